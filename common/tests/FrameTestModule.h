/*
 * Declares the Values struct, whose members the parameter table fills through their addresses, and
 * the two builders that the module program and its tests share.
 */
#ifndef FrameTestModule_h
#define FrameTestModule_h

#include <string>
#include <vector>

#include "ModuleCommandLine.h"

namespace FrameTestModule
{

struct Values
{
  std::string inputFile, folder;
  int         count = 0;
  float       ratio = 0;
  double      weight = 0;
  bool        flagState = false;
};

ModuleCommandLine::ModuleTexts            Texts();
std::vector<ModuleCommandLine::Parameter> Table(Values & values);

} // namespace FrameTestModule

#endif
