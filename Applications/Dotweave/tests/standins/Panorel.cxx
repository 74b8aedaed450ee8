// Stand-in for the scene builder Panorel:
//   Panorel SCENE [23 arguments per shape ...]
// with, per shape: -t -f TRANSFORM -n TNAME -l MATRIX -m -f MESH -n FILE
// -p TNAME -q -id ID -lbl LABEL -sc R,G,B -pos X,Y,Z. It checks every group,
// then writes each transform file and a small MRML-like scene; relative
// paths are taken from the scene's folder.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StandinLog.h"
#include "StandinTools.h"

namespace
{

const std::string Program = "Panorel";
// The number of arguments that describe one shape, as the usage line lists them.
constexpr int     GroupSize = 23;

// The fixed arguments of a group, by position.
const struct
{
  // The argument's position within a group of 23; the positions not listed here carry the values
  // checked further on.
  int          at;
  const char * text;
} FixedArguments[] = { { 0, "-t" },    { 1, "-f" },   { 3, "-n" },   { 5, "-l" },  { 7, "-m" },
                       { 8, "-f" },    { 10, "-n" },  { 12, "-p" },  { 14, "-q" }, { 15, "-id" },
                       { 17, "-lbl" }, { 19, "-sc" }, { 21, "-pos" } };

// Escapes the characters that would end or break a double-quoted XML attribute value.
std::string XmlText(const std::string & text)
{
  std::string result;
  for (const char c : text)
  {
    switch (c)
    {
      case '&':
        result += "&amp;";
        break;
      case '<':
        result += "&lt;";
        break;
      case '>':
        result += "&gt;";
        break;
      case '"':
        result += "&quot;";
        break;
      default:
        result += c;
    }
  }
  return result;
}

// Joins values[from] up to values[to - 1] with single spaces; matrix entries 9 to 11 are the
// translation of the 12 affine parameters.
std::string Joined(const std::vector<double> & values, std::size_t from, std::size_t to)
{
  std::ostringstream text;
  for (std::size_t i = from; i < to; ++i)
    text << (i > from ? " " : "") << values[i];
  return text.str();
}

// An absolute path is kept, and any other path, empty ones included, is placed in the scene's
// folder.
std::string FromScene(const std::string & sceneFolder, const std::string & path)
{
  return !path.empty() && path[0] == '/' ? path : sceneFolder + "/" + path;
}

} // namespace

int main(int argc, char * argv[])
{
  StandinLog::Recorder record(argc, argv);
  // With no groups at all the scene is still written, holding no nodes.
  if (argc < 2 || (argc - 2) % GroupSize != 0)
    return StandinTools::Fail(Program, "usage: Panorel SCENE followed by groups of " +
                                         std::to_string(GroupSize) + " arguments per shape");
  const std::string scene = argv[1];
  const std::string sceneFolder = StandinTools::FolderOf(scene);

  std::ostringstream nodes;
  // A group's checks all pass before its transform file is written, while the scene itself is
  // written only after every group has been handled.
  for (int g = 0; 2 + g * GroupSize < argc; ++g)
  {
    const std::vector<std::string> a(argv + 2 + g * GroupSize, argv + 2 + (g + 1) * GroupSize);
    const std::string              where = "shape " + std::to_string(g) + ": ";
    for (const auto & fixed : FixedArguments)
      if (a[fixed.at] != fixed.text)
        return StandinTools::Fail(Program, where + "expected " + fixed.text + ", got \"" +
                                             a[fixed.at] + "\"");
    std::vector<double> matrix, colour, position;
    if (!StandinTools::ParseNumberList(a[6], 12, matrix))
      return StandinTools::Fail(Program, where + "bad matrix \"" + a[6] + "\"");
    if (!StandinTools::ParseNumberList(a[20], 3, colour))
      return StandinTools::Fail(Program, where + "bad colour \"" + a[20] + "\"");
    if (!StandinTools::ParseNumberList(a[22], 3, position))
      return StandinTools::Fail(Program, where + "bad position \"" + a[22] + "\"");
    // The -p argument must name this group's own transform, given at position 4.
    if (a[13] != a[4])
      return StandinTools::Fail(Program, where + "-p names \"" + a[13] +
                                           "\", not the transform \"" + a[4] + "\"");
    // The -n argument must be exactly the file name part of the mesh path given after -f.
    if (a[11] != StandinTools::FileNameOf(a[9]))
      return StandinTools::Fail(Program, where + "-n \"" + a[11] + "\" is not the file of " + a[9]);
    if (!StandinTools::FileExists(FromScene(sceneFolder, a[9])))
      return StandinTools::Fail(Program, where + "no mesh " + a[9]);

    std::ofstream transform(FromScene(sceneFolder, a[2]), std::ios::trunc);
    transform << "#Transform written by the Panorel stand-in\n"
              << "Transform: AffineTransform_double_3_3\n"
              << "Parameters: " << Joined(matrix, 0, 12) << "\n"
              << "FixedParameters: 0 0 0\n";
    if (!transform)
      return StandinTools::Fail(Program, where + "cannot write " + a[2]);

    // Node ids are numbered from 1 in the order of the groups, so each model refers to the
    // transform of its own group.
    const std::string n = std::to_string(g + 1);
    nodes << " <LinearTransform id=\"transform" << n << "\" name=\"" << XmlText(a[4])
          << "\" fileName=\"" << XmlText(a[2]) << "\" translation=\"" << Joined(matrix, 9, 12)
          << "\"/>\n"
          << " <Model id=\"model" << n << "\" name=\"" << XmlText(a[11]) << "\" fileName=\""
          << XmlText(a[9]) << "\" transformNodeRef=\"transform" << n << "\" color=\""
          << Joined(colour, 0, 3) << "\"/>\n"
          << " <Label id=\"" << XmlText(a[16]) << "\" text=\"" << XmlText(a[18]) << "\" position=\""
          << Joined(position, 0, 3) << "\"/>\n";
  }

  std::ofstream file(scene, std::ios::trunc);
  file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MRML>\n" << nodes.str() << "</MRML>\n";
  if (!file)
    return StandinTools::Fail(Program, "cannot write " + scene);
  return 0;
}
