// Stand-in for the particle optimiser RaredAzazaVuv: "RaredAzazaVuv P"
// reads its parameter file strictly and writes, for point file k (counted
// from 0), PREFIX.k.lpts holding that file's particles unchanged and
// PREFIX.k.wpts holding them centred on their mean. The files are made from
// the last k down, so that their creation order is not the subjects' order.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StandinLog.h"
#include "StandinTools.h"

namespace
{

// Name put before every refusal message passed to StandinTools::Fail.
const std::string Program = "RaredAzazaVuv";

// The number lines, in the order in which they must stand.
struct NumberLine
{
  const char * key;
  bool         optional;
  bool         integer;
};
// Each entry is looked for once, in this order. An optional key whose line is absent is skipped.
// An integer key's value must be plain decimal digits.
const NumberLine NumberLines[] = {
  { "number_of_particles", false, true },    { "starting_regularization", false, false },
  { "ending_regularization", false, false }, { "optimization_iterations", false, true },
  { "checkpointing_interval", false, true }, { "relative_weighting", true, false },
  { "adaptivity_strength", true, false },    { "procrustes_interval", true, true },
  { "procrustes_scaling", true, true },
};

// Accepts only a line that begins and ends with a double quote and holds no other quote, and gives
// what lies between them.
bool Unquote(const std::string & line, std::string & path)
{
  if (line.size() < 2 || line.front() != '"' || line.back() != '"')
    return false;
  path = line.substr(1, line.size() - 2);
  return path.find('"') == std::string::npos;
}

// Reads the quoted paths that follow a heading line, up to the line ")".
bool ReadPathList(const std::vector<std::string> & lines, std::size_t & at,
                  const std::string & heading, std::vector<std::string> & paths)
{
  // The heading must equal the whole line, so "(point_files " must keep its trailing blank and
  // "(inputs" must have none.
  if (at >= lines.size() || lines[at] != heading)
    return false;
  for (++at; at < lines.size() && lines[at] != ")"; ++at)
  {
    std::string path;
    if (!Unquote(lines[at], path))
      return false;
    paths.push_back(path);
  }
  // True only when the closing ")" was found; at is then left on the line after it, where the next
  // reader starts.
  return at++ < lines.size();
}

bool ReadPoints(const std::string & path, std::vector<double> & coordinates)
{
  std::vector<std::string> lines;
  if (!StandinTools::ReadLines(path, lines))
    return false;
  for (const std::string & line : lines)
  {
    std::istringstream fields(line);
    double             x, y, z;
    std::string        rest;
    // Each line must hold exactly three numbers; fewer, or any further field, refuses the whole
    // file.
    if (!(fields >> x >> y >> z) || (fields >> rest))
      return false;
    coordinates.insert(coordinates.end(), { x, y, z });
  }
  return true;
}

bool WriteText(const std::string & path, const std::string & text)
{
  // Truncates any earlier file of that name; the result is the stream's state after the write, so
  // a failed open or write gives false.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  return static_cast<bool>(file);
}

} // namespace

int main(int argc, char * argv[])
{
  // Made before any check, so that its destructor logs the call on every return, refusals
  // included.
  StandinLog::Recorder record(argc, argv);
  if (argc != 2)
    return StandinTools::Fail(Program, "usage: RaredAzazaVuv PARAMETER_FILE");
  std::vector<std::string> lines;
  if (!StandinTools::ReadLines(argv[1], lines))
    return StandinTools::Fail(Program, std::string("cannot read ") + argv[1]);

  std::size_t              at = 0;
  std::vector<std::string> inputs, pointFiles;
  if (!ReadPathList(lines, at, "(inputs", inputs) ||
      !ReadPathList(lines, at, "(point_files ", pointFiles))
    return StandinTools::Fail(Program, "malformed input or point file list");
  for (const NumberLine & number : NumberLines)
  {
    // A number line reads "(key value) ", ending in a parenthesis and a blank. For
    // "(number_of_particles 128) " the start is 21 characters long and the value is "128".
    const std::string start = std::string("(") + number.key + " ";
    if (at >= lines.size() || lines[at].rfind(start, 0) != 0)
    {
      if (number.optional)
        continue;
      return StandinTools::Fail(Program, std::string("missing line ") + number.key);
    }
    const std::string & line = lines[at++];
    // Two characters beyond the start are needed for the closing ") "; an empty value then fails
    // the parse below.
    if (line.size() < start.size() + 2 || line.compare(line.size() - 2, 2, ") ") != 0)
      return StandinTools::Fail(Program, "malformed line \"" + line + "\"");
    const std::string value = line.substr(start.size(), line.size() - start.size() - 2);
    double            parsed = 0;
    long long         count = 0;
    // The parsed value is only checked for its form and is not used afterwards.
    if (!(number.integer ? StandinTools::ParseCount(value, count)
                         : StandinTools::ParseNumber(value, parsed)))
      return StandinTools::Fail(Program, "malformed line \"" + line + "\"");
  }
  const std::string prefixStart = "(output_points_prefix ";
  std::string       prefix;
  // The prefix line must be the very last line and end in ")" with no blank:
  // "(output_points_prefix "out/p")" gives the prefix out/p.
  if (at + 1 != lines.size() || lines[at].rfind(prefixStart, 0) != 0 || lines[at].back() != ')' ||
      !Unquote(lines[at].substr(prefixStart.size(), lines[at].size() - prefixStart.size() - 1),
               prefix))
    return StandinTools::Fail(Program, "malformed or misplaced output_points_prefix line");

  // Inputs and point files pair up one to one.
  if (inputs.size() != pointFiles.size())
    return StandinTools::Fail(Program, std::to_string(inputs.size()) + " inputs for " +
                                         std::to_string(pointFiles.size()) + " point files");
  for (const std::string & input : inputs)
    if (!StandinTools::FileExists(input))
      return StandinTools::Fail(Program, "no input " + input);

  // Every point file is checked before anything is written; then they are
  // read again one at a time, so that memory does not grow with their number.
  for (const std::string & pointFile : pointFiles)
  {
    std::vector<double> points;
    if (!ReadPoints(pointFile, points))
      return StandinTools::Fail(Program, "cannot read the point file " + pointFile);
  }

  // The test comes before the decrement, so the loop ends after k = 0 and does not run at all for
  // no point files: with three files k takes 2, 1, 0.
  for (std::size_t k = pointFiles.size(); k-- > 0;)
  {
    const std::string   base = prefix + "." + std::to_string(k);
    std::vector<double> points;
    ReadPoints(pointFiles[k], points);
    // The .lpts copy takes the file's bytes as they stand, not the parsed numbers, so its
    // formatting is kept.
    std::ifstream      original(pointFiles[k], std::ios::binary);
    std::ostringstream unchanged;
    unchanged << original.rdbuf();

    double            mean[3] = { 0, 0, 0 };
    const std::size_t count = points.size() / 3;
    for (std::size_t i = 0; i < points.size(); ++i)
      mean[i % 3] += points[i] / static_cast<double>(count);
    std::ostringstream centred;
    // Written with the stream's default precision of six significant digits.
    for (std::size_t i = 0; i < points.size(); i += 3)
      centred << points[i] - mean[0] << " " << points[i + 1] - mean[1] << " "
              << points[i + 2] - mean[2] << "\n";

    // The .wpts file is written only when the .lpts one was.
    if (!WriteText(base + ".lpts", unchanged.str()) || !WriteText(base + ".wpts", centred.str()))
      return StandinTools::Fail(Program, "cannot write " + base + ".lpts/.wpts");
  }
  return 0;
}
