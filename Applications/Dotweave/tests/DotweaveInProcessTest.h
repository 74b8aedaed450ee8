#ifndef DotweaveInProcessTest_h
#define DotweaveInProcessTest_h

// Base of the tests that run pipeline steps in-process: one pipeline object
// on an output folder whose tree is made, with the stand-ins of the outside
// programs on PATH and their calls logged.

#include <gtest/gtest.h>

#include "DotweaveComputation.h"
#include "DotweaveTestSupport.h"
#include "StandinLog.h"
#include "TestSupport.h"

class DotweaveInProcessTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_Pipeline.SetOutputDirectory(m_Out);
    m_Pipeline.OrganizeOutputDirectory();
  }

  std::vector<StandinLog::Call> Calls() const
  {
    return TestSupport::FileExists(m_Log) ? StandinLog::Read(m_Log)
                                          : std::vector<StandinLog::Call>();
  }

  TestSupport::TemporaryDirectory m_Folder{ "dotweave-steps" };
  const std::string               m_Out = m_Folder / "out";
  const std::string               m_Log = m_Folder / "calls.log";
  ScopedEnvironment   m_Environment{ { { "PATH", TestSupport::PathWith({ SUITE_STANDIN_DIR }) },
                                       { StandinLog::Variable, m_Log } } };
  DotweaveComputation m_Pipeline;
};

#endif
