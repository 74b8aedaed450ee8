#ifndef ParseErrorCheck_h
#define ParseErrorCheck_h

// How a module program ends on a command line it cannot parse: the parser's
// report on standard error, nothing on standard output, status 1.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace TestSupport
{

inline testing::AssertionResult IsParseError(const ProcessResult & r)
{
  if (r.signal != 0)
    return testing::AssertionFailure() << "ended by signal " << r.signal;
  if (r.exitCode != 1)
    return testing::AssertionFailure() << "status " << r.exitCode << "\n" << r.err;
  if (!r.out.empty())
    return testing::AssertionFailure() << "standard output: " << r.out;
  if (r.err.find("PARSE ERROR") == std::string::npos)
    return testing::AssertionFailure() << "no parse error report: " << r.err;
  return testing::AssertionSuccess();
}

// The words of a command line in brackets, so that blanks and empty words show.
inline std::string Bracketed(const std::vector<std::string> & words)
{
  std::string text;
  for (const auto & w : words)
    text += "[" + w + "]";
  return text;
}

} // namespace TestSupport

#endif
