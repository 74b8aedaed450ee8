#ifndef DotweaveTestSupport_h
#define DotweaveTestSupport_h

// What the Dotweave tests need beyond the suite's test support: a look at
// the pipeline object's private state, and the console output of code that
// runs in-process.

#include <cstdlib>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "DotweaveParameters.h"

// Declared a friend by DotweaveParameters.
class DotweaveTestAccess
{
public:
  static std::vector<std::string> & Data(DotweaveParameters & p) { return p.Data; }
  static std::vector<std::string> & Data2(DotweaveParameters & p) { return p.Data2; }
  static int &                      nbPoints(DotweaveParameters & p) { return p.nbPoints; }
  static std::vector<std::string> & LPTS(DotweaveParameters & p) { return p.LPTS; }
  static std::vector<std::string> & mhaFile(DotweaveParameters & p) { return p.mhaFile; }
  static std::vector<std::string> & VTKCorrespFile(DotweaveParameters & p)
  {
    return p.VTKCorrespFile;
  }
  static double string_to_double(const std::string & s)
  {
    return DotweaveParameters::string_to_double(s);
  }

  static std::string Convert_Double_To_CharArray(double value)
  {
    return DotweaveParameters::Convert_Double_To_CharArray(value);
  }
  static std::string Convert_Int_To_CharArray(long long value)
  {
    return DotweaveParameters::Convert_Int_To_CharArray(value);
  }
};

// Sets environment variables of the test process (which outside programs
// started in-process inherit) while it lives.
class ScopedEnvironment
{
public:
  explicit ScopedEnvironment(const std::map<std::string, std::string> & values)
  {
    for (const auto & [name, value] : values)
    {
      const char * old = std::getenv(name.c_str());
      m_Saved.push_back({ name, old != nullptr, old ? old : "" });
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~ScopedEnvironment()
  {
    for (const Saved & saved : m_Saved)
    {
      if (saved.existed)
        setenv(saved.name.c_str(), saved.value.c_str(), 1);
      else
        unsetenv(saved.name.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment &) = delete;
  ScopedEnvironment & operator=(const ScopedEnvironment &) = delete;

private:
  struct Saved
  {
    std::string name;
    bool        existed;
    std::string value;
  };
  std::vector<Saved> m_Saved;
};

// Root may read and write any file: while it lives, the process takes the
// rights of the user nobody for its file accesses (and back at the end).
class WithoutRootRights
{
public:
  WithoutRootRights()
    : m_Root(::geteuid() == 0)
  {
    if (m_Root && ::seteuid(65534) != 0)
      throw std::runtime_error("cannot take the rights of the user nobody");
  }
  ~WithoutRootRights()
  {
    if (m_Root && ::seteuid(0) != 0)
      std::abort();
  }
  WithoutRootRights(const WithoutRootRights &) = delete;
  WithoutRootRights & operator=(const WithoutRootRights &) = delete;

private:
  bool m_Root;
};

// Console output without the progress lines that the runner renews while an
// outside program runs, whose count depends on the machine's speed.
inline std::string WithoutProgressLines(const std::string & out)
{
  return std::regex_replace(out, std::regex(R"(\(processing since \d+ seconds\) \r)"), "");
}

// Collects what is written on std::cout and std::cerr while it lives.
class CapturedConsole
{
public:
  CapturedConsole()
    : m_Out(std::cout.rdbuf(m_OutText.rdbuf()))
    , m_Err(std::cerr.rdbuf(m_ErrText.rdbuf()))
  {
  }
  ~CapturedConsole()
  {
    std::cout.rdbuf(m_Out);
    std::cerr.rdbuf(m_Err);
  }
  CapturedConsole(const CapturedConsole &) = delete;
  CapturedConsole & operator=(const CapturedConsole &) = delete;

  std::string Out() const { return m_OutText.str(); }
  std::string Err() const { return m_ErrText.str(); }

private:
  std::ostringstream m_OutText, m_ErrText;
  std::streambuf *   m_Out;
  std::streambuf *   m_Err;
};

#endif
