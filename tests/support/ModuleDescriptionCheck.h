#ifndef ModuleDescriptionCheck_h
#define ModuleDescriptionCheck_h

// Compares a program's module description XML with the parameter table and
// texts that it hands to the command-line frame.

#include <string>
#include <vector>

#include "ModuleCommandLine.h"

namespace TestSupport
{

struct XmlElement
{
  std::string             name;
  std::string             text; // character data directly inside the element
  std::vector<XmlElement> children;

  const XmlElement *              Child(const std::string & childName) const;
  std::vector<const XmlElement *> Children(const std::string & childName) const;
  std::string                     ChildText(const std::string & childName) const; // trimmed
};

// Parses a whole document with expat; throws std::runtime_error when it is
// not well-formed. Returns the root element.
XmlElement ParseXml(const std::string & document);

std::string Trim(const std::string & text);

// Every difference between the description and the table and texts, as
// readable lines; empty when they agree. The author line is checked against
// the last contributor element.
std::vector<std::string> CompareDescription(
  const std::string & xml, const ModuleCommandLine::ModuleTexts & texts,
  const std::vector<ModuleCommandLine::Parameter> & table);

} // namespace TestSupport

#endif
