#include "MatchgaugeReport.h"

#include <fstream>

namespace
{

void
WriteSection(std::ostream &              out,
             const char *                heading,
             const std::vector<double> & means,
             const std::vector<double> & errors)
{
  out << heading << "\n";
  for (std::size_t modes = 0; modes < means.size(); ++modes)
  {
    out << static_cast<unsigned int>(modes) << " " << means[modes] << " " << errors[modes] << "\n";
  }
}

} // namespace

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
  report.close();  // a full disk shows only when the buffer is written out
  return !report.fail();
}
