#ifndef DotweaveTestSupport_h
#define DotweaveTestSupport_h

// What the Dotweave tests need beyond the suite's test support: a look at
// the pipeline object's private state, and the console output of code that
// runs in-process.

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "DotweaveParameters.h"

// Declared a friend by DotweaveParameters.
class DotweaveTestAccess
{
public:
  static const std::vector<std::string> & Data(const DotweaveParameters & p) { return p.Data; }
  static const std::vector<std::string> & Data2(const DotweaveParameters & p) { return p.Data2; }
  static int & nbPoints(DotweaveParameters & p) { return p.nbPoints; }

  static std::string Convert_Double_To_CharArray(double value)
  {
    return DotweaveParameters::Convert_Double_To_CharArray(value);
  }
  static std::string Convert_Int_To_CharArray(long long value)
  {
    return DotweaveParameters::Convert_Int_To_CharArray(value);
  }
};

// Collects what is written on std::cout and std::cerr while it lives.
class CapturedConsole
{
public:
  CapturedConsole()
    : m_Out(std::cout.rdbuf(m_OutText.rdbuf()))
    , m_Err(std::cerr.rdbuf(m_ErrText.rdbuf()))
  {}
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
