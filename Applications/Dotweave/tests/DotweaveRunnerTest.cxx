#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "DotweaveComputation.h"
#include "DotweaveTestSupport.h"
#include "TestSupport.h"

namespace
{

// Tiny outside programs in a folder put in front of PATH for each test.
class DotweaveRunner : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const char * path = std::getenv("PATH");
    m_SavedPath = path ? path : "";
    setenv("PATH", (m_Folder.Path() + ":" + m_SavedPath).c_str(), 1);

    AddScript("dw-ok", "exit 0\n");
    AddScript("dw-exit3", "exit 3\n");
    AddScript("dw-crash", "kill -SEGV $$\n");
    AddScript("dw-chatty", "head -c 4000000 /dev/zero\nhead -c 4000000 /dev/zero >&2\nexit 0\n");
    AddScript("dw-slow", "sleep 2\n");
    AddScript("dw-brief", "sleep 0.3\n");
    AddScript("dw-args", "out=\"$1\"; shift; printf '%s\\n' \"$@\" > \"$out\"\n");
    TestSupport::WriteFile(m_Folder / "dw-noexec", "#!/bin/sh\nexit 0\n");
    // Found on PATH, but its interpreter is not there: the start fails with
    // "No such file or directory" all the same.
    TestSupport::WriteFile(m_Folder / "dw-no-interpreter", "#!/no/such/interpreter\n");
    std::filesystem::permissions(m_Folder / "dw-no-interpreter", std::filesystem::perms::owner_all);
  }

  void TearDown() override { setenv("PATH", m_SavedPath.c_str(), 1); }

  void AddScript(const std::string & name, const std::string & body)
  {
    TestSupport::WriteFile(m_Folder / name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(m_Folder / name, std::filesystem::perms::owner_all);
  }

  struct Outcome
  {
    std::string out, err;
    bool        failed = false;
  };

  Outcome RunProgram(const std::vector<std::string> & args, bool timeOn)
  {
    DotweaveComputation computation;
    Outcome             outcome;
    {
      CapturedConsole console;
      computation.Run(args, timeOn);
      outcome.out = console.Out();
      outcome.err = console.Err();
    }
    outcome.failed = computation.HasFailures();
    return outcome;
  }

  TestSupport::TemporaryDirectory m_Folder{ "dotweave-runner" };
  std::string                     m_SavedPath;
};

double CpuSeconds()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

TEST_F(DotweaveRunner, AbnormalEndsAreReportedOnBothStreams)
{
  const struct
  {
    const char * program;
    std::string  message;
  } cases[] = {
    { "dw-ok", "" },
    { "dw-no-such-program",
      "Error: dw-no-such-program was not found on the executable search path (PATH)\n" },
    { "dw-no-interpreter", "Error: Could not run dw-no-interpreter:\nNo such file or directory\n" },
    { "dw-noexec", "Error: Could not run dw-noexec:\nPermission denied\n" },
    { "dw-crash", "Error: dw-crash terminated with an exception: Segmentation fault\n" },
    { "dw-exit3", "Error: dw-exit3 exited with code 3\n" },
  };
  for (const auto & c : cases)
  {
    const Outcome r = RunProgram({ c.program }, false);
    EXPECT_EQ(r.err, c.message) << c.program;
    EXPECT_EQ(r.out, c.message) << c.program;
    EXPECT_EQ(r.failed, !c.message.empty()) << c.program;
  }
}

TEST_F(DotweaveRunner, ArgumentsReachTheProgramUnchangedWithoutAShell)
{
  const std::string              record = m_Folder / "args.txt";
  const std::vector<std::string> arguments = {
    "two words", "$(touch injected)", "; touch injected2", "*", "'quoted'", "\"dq\"", "-scaleMesh",
    "2,2,2",
  };
  std::vector<std::string> args = { "dw-args", record };
  args.insert(args.end(), arguments.begin(), arguments.end());

  const Outcome r = RunProgram(args, false);
  EXPECT_EQ(r.out + r.err, "");
  EXPECT_EQ(TestSupport::SplitLines(TestSupport::ReadFile(record)), arguments);
  // A shell would have run the touch commands in the working folder.
  EXPECT_FALSE(TestSupport::FileExists("injected"));
  EXPECT_FALSE(TestSupport::FileExists("injected2"));
}

TEST_F(DotweaveRunner, MegabytesOfOutputAreDrainedAndDropped)
{
  const Outcome r = RunProgram({ "dw-chatty" }, false);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(r.failed);
}

TEST_F(DotweaveRunner, ProgressLineCountsTheSecondsWithoutSpinning)
{
  // Every bound follows the run's own wall-clock time, so that a loaded
  // machine, which starts the child late and wakes the runner late, changes
  // what is expected instead of failing the test.
  const double  cpuBefore = CpuSeconds();
  const auto    wallBefore = std::chrono::steady_clock::now();
  const Outcome r = RunProgram({ "dw-slow" }, true);
  const double  wall =
    std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  const double cpuUsed = CpuSeconds() - cpuBefore;

  EXPECT_EQ(r.err, "");
  ASSERT_FALSE(r.out.empty());
  ASSERT_EQ(r.out.back(), '\r');
  const std::regex line(R"(\(processing since (\d+) seconds\) )");
  std::size_t      start = 0, lines = 0;
  long             previous = 0;
  while (start < r.out.size())
  {
    const std::size_t end = r.out.find('\r', start);
    const std::string piece = r.out.substr(start, end - start);
    std::smatch       match;
    ASSERT_TRUE(std::regex_match(piece, match, line)) << "\"" << piece << "\"";
    const long seconds = std::stol(match[1]);
    EXPECT_GE(seconds, previous);
    previous = seconds;
    ++lines;
    start = end + 1;
  }
  // The child sleeps 2 s; whole seconds of the clock count at most one more
  // than the run took.
  EXPECT_GE(previous, 1);
  EXPECT_LE(previous, static_cast<long>(wall) + 1) << wall << " s";
  // The child writes nothing, so each line stands for a wait of 0.05 s that
  // ran out: about 20 lines a second. A late wake-up makes fewer, a busy
  // loop thousands, and it burns the processor for the whole run.
  EXPECT_GE(static_cast<double>(lines), wall / 0.25) << wall << " s";
  EXPECT_LE(static_cast<double>(lines), 2 * wall / 0.05 + 2) << wall << " s";
  EXPECT_LT(cpuUsed, 0.25 * wall) << wall << " s";

  // Without the progress line nothing at all is written.
  EXPECT_EQ(RunProgram({ "dw-brief" }, false).out, "");
}
