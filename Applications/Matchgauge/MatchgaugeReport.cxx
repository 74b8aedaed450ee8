/*
 * Checks, before any work, whether the report path can take a file, and at the end writes the
 * report: a header naming the mesh list, then one section per requested evaluation, one line per
 * number of modes.
 */
#include "MatchgaugeReport.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

void
WriteSection(std::ostream &              out,
             const char *                heading,
             const std::vector<double> & means,
             const std::vector<double> & errors)
{
  out << heading << "\n";
  // Each line is "modes mean error"; errors is indexed like means, so it must be at least as long.
  for (std::size_t modes = 0; modes < means.size(); ++modes)
  {
    out << static_cast<unsigned int>(modes) << " " << means[modes] << " " << errors[modes] << "\n";
  }
}

} // namespace

bool
MatchgaugeReportCanBeCreated(const std::string & outputFile)
{
  struct stat status
  {};
  if (stat(outputFile.c_str(), &status) == 0)
  {
    return !S_ISDIR(status.st_mode) && access(outputFile.c_str(), W_OK) == 0;
  }
  // Only a missing entry (ENOENT) can still be created; any other stat failure refuses the path.
  const bool                  missing = errno == ENOENT;
  const std::filesystem::path file(outputFile);
  if (!missing || !file.has_filename())
  {
    return false; // a folder on the way is a file, or the path ends in "/"
  }
  // A bare name such as "report.txt" has no parent path, so the current folder is checked; a new
  // entry needs write and search permission there.
  const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  return stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && access(folder.c_str(), W_OK | X_OK) == 0;
}

bool
WriteMatchgaugeReport(const MatchgaugeArguments & arguments, const MatchgaugeResults & results)
{
  std::ofstream report(arguments.outputFile, std::ios::out | std::ios::trunc);
  if (!report)
  {
    return false;
  }
  report << "Correspondence evaluation for: " << arguments.meshListFile << "\n\n";
  if (arguments.generalization)
  {
    WriteSection(report, "Generalization: ", results.generalization, results.generalizationError);
  }
  if (arguments.specificity)
  {
    WriteSection(report, "Specificity: ", results.specificity, results.specificityError);
  }
  report.close(); // a full disk shows only when the buffer is written out
  return !report.fail();
}
