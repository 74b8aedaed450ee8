/*
 * Runs each fuzz target's replay program as a child process: Replay puts the program path
 * FUZZ_REPLAY_DIR/<target>Replay in front of the arguments and hands them to TestSupport::Run. One
 * test checks that a missing folder, a folder holding nothing or only .gitkeep, or no folder at
 * all ends with status 1 and the matching message before any case is replayed. The other replays
 * the checked-in corpus of three targets, once and with -repeat=2, and requires success and an
 * empty TMPDIR afterwards.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "TestSupport.h"

using TestSupport::ProcessResult;

namespace
{

const std::string Corpus = SUITE_SOURCE_DIR "/fuzz/corpus/";

ProcessResult Replay(const std::string & target, std::vector<std::string> args,
                     const TestSupport::ProcessOptions & options = {})
{
  // args is taken by value, so putting the program in front leaves the caller's vector untouched.
  args.insert(args.begin(), FUZZ_REPLAY_DIR "/" + target + "Replay");
  return TestSupport::Run(args, options);
}

} // namespace

TEST(FuzzReplay, FailsOnAFolderThatIsMissingOrHoldsNoCase)
{
  TestSupport::TemporaryDirectory scratch;
  const std::string               empty = scratch / "empty";
  const std::string               keptOnly = scratch / "kept-only";
  std::filesystem::create_directory(empty);
  std::filesystem::create_directory(keptOnly);
  TestSupport::WriteFile(keptOnly + "/.gitkeep", "");
  const std::string missing = scratch / "missing";
  // A real corpus folder, so pairing it with a bad one shows that a single bad folder refuses the
  // whole run, whichever position it takes.
  const std::string good = Corpus + "DotweaveTableFuzzer";

  struct Case
  {
    std::vector<std::string> folders;
    std::string              message;
  };
  // A folder holding only .gitkeep counts as holding no case, and -repeat=2 alone is not a folder,
  // so it still gets the usage message.
  for (const Case & c : std::vector<Case>{ { { missing }, "no folder " + missing },
                                           { { good, missing }, "no folder " + missing },
                                           { { empty }, "no case in " + empty },
                                           { { keptOnly, good }, "no case in " + keptOnly },
                                           { { "-repeat=2", empty }, "no case in " + empty },
                                           { {}, "usage: " },
                                           { { "-repeat=2" }, "usage: " } })
  {
    const ProcessResult r = Replay("DotweaveTableFuzzer", c.folders);
    EXPECT_EQ(r.signal, 0) << c.message;
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Refused before any case runs.
    EXPECT_EQ(r.err.find("replaying"), std::string::npos) << r.err;
  }
}

TEST(FuzzReplay, LeavesNothingInTheTemporaryFolder)
{
  for (const char * target :
       { "DotweaveTableFuzzer", "DotweaveMeshFuzzer", "MatchgaugeMeshFuzzer" })
  {
    TestSupport::TemporaryDirectory temporary;
    TestSupport::ProcessOptions     options;
    // TMPDIR points at a fresh folder, so anything the target's scratch files leave behind shows
    // up in the is_empty check.
    options.setEnvironment["TMPDIR"] = temporary.Path();
    for (const std::vector<std::string> & args :
         { std::vector<std::string>{ Corpus + target },
           std::vector<std::string>{ "-repeat=2", Corpus + target } })
    {
      const ProcessResult r = Replay(target, args, options);
      EXPECT_EQ(r.exitCode, 0) << target << "\n" << r.err;
      EXPECT_NE(r.err.find("cases replayed"), std::string::npos) << r.err;
      // The folder must be wholly empty after both runs, so folders a case made must go as well as
      // files.
      EXPECT_TRUE(std::filesystem::is_empty(temporary.Path())) << target;
    }
  }
}
