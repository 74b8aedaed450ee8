// The offer after a run: Slicer3 found on PATH (through the launcher above
// its bin folder) or in a chosen folder, started detached on the scene
// beside the table, and the wizard quits; a refused offer or a viewer that
// cannot be started leaves the window open.

#include <filesystem>

#include <QApplication>

#include "RunFixture.h"

using namespace WizardTest;

namespace
{

const std::string StudyTable = "mesh,group\n/m/a.vtk,0\n";
const std::string FolderQuestion =
  "QMessageBox|Slicer3|Select the folder where Slicer3* is saved .";

class SlicerOffer : public RunFixture
{
protected:
  void SetUp() override
  {
    RunFixture::SetUp();
    Install("Quarrystat", "bin");
  }
  // A fresh window on a loaded table, its run ready to go.
  std::string FreshStudy(const std::string & fileName = "study.csv")
  {
    Reopen("nofile");
    std::filesystem::remove(Scratch("slicer3.args"));
    const std::string table = LoadedTable(fileName, StudyTable);
    Roles() = { 1, 4 };
    return table;
  }
  std::vector<std::string> StartedOn(const std::string & program, const std::string & scene) const
  {
    return { program, scene, scene };
  }
};

} // namespace

TEST_F(SlicerOffer, FoundOnPathTheLauncherAboveBinIsStarted)
{
  const struct
  {
    std::string found;   // folder on PATH holding Slicer3
    std::string started; // folder of the program started
  } cases[] = {
    { "opt/Slicer3/bin", "opt/Slicer3" },
    { "usr/bin", "usr" },
    { "opt/Slicer3-plain", "opt/Slicer3-plain" },
    // Only the last "bin/Slicer3" is rewritten.
    { "bin/Slicer3/bin", "bin/Slicer3" },
  };
  for (const auto & c : cases)
  {
    SCOPED_TRACE(c.found);
    FreshStudy();
    const std::string found = Install("Slicer3", c.found);
    if (c.started != c.found)
      Install("Slicer3", c.started);
    SearchOnly({ "bin", c.found });
    answers.Then(ModalAnswerer::Press(QMessageBox::Yes));

    const Outcome run = ClickRun();

    EXPECT_TRUE(run.quit);
    const std::string shown = " \npath to Slicer" + found + "\n";
    EXPECT_EQ(run.printed.substr(run.printed.size() - std::min(run.printed.size(), shown.size())),
              shown);
    EXPECT_EQ(SlicerStart(),
              StartedOn(Scratch(c.started + "/Slicer3"), Scratch("study_MRMLscene.mrml")));
  }
}

TEST_F(SlicerOffer, TheScenePathComesFromTheTablePath)
{
  Install("Slicer3", "viewer");
  SearchOnly({ "bin", "viewer" });
  const std::string viewer = Scratch("viewer/Slicer3");

  // New-table mode: the folder and the file name of the new table.
  FreshStudy();
  Tick("checkBox_load", false);
  Access::path(*window) = QString::fromStdString(Scratch("new data"));
  Access::name(*window) = "new.csv";
  answers.Then(ModalAnswerer::Press(QMessageBox::Yes));
  EXPECT_TRUE(ClickRun().quit);
  EXPECT_EQ(SlicerStart(), StartedOn(viewer, Scratch("new data/new_MRMLscene.mrml")));

  // A character beyond Latin-1 becomes "?" in the first copy only; one
  // within Latin-1 stays in both.
  FreshStudy("\xC3\xA9tude \xCE\xA9.csv"); // "étude Ω.csv"
  answers.Then(ModalAnswerer::Press(QMessageBox::Yes));
  EXPECT_TRUE(ClickRun().quit);
  const std::string scene = Scratch("\xC3\xA9tude \xCE\xA9_MRMLscene.mrml");
  EXPECT_TRUE(TestSupport::FileExists(scene)) << "the run read the table under its own name";
  EXPECT_EQ(SlicerStart(),
            (std::vector<std::string>{ viewer, Scratch("\xC3\xA9tude ?_MRMLscene.mrml"), scene }));

  // A table given as --csvFile -dash.csv, in the working folder, reaches
  // both programs as a path, never as an option.
  const std::filesystem::path workingFolder = std::filesystem::current_path();
  std::filesystem::current_path(scratch.Path());
  std::filesystem::remove(Scratch("slicer3.args"));
  TestSupport::WriteFile(Scratch("-dash.csv"), StudyTable);
  Reopen("-dash.csv");
  Roles() = { 1, 4 };
  answers.Then(ModalAnswerer::Press(QMessageBox::Yes));
  const Outcome                  run = ClickRun();
  const std::vector<std::string> slicer = SlicerStart();
  std::filesystem::current_path(workingFolder);
  EXPECT_TRUE(run.quit);
  EXPECT_EQ(QuarrystatArguments().front(), "./-dash.csv");
  EXPECT_NE(run.printed.find("\nQuarrystat ./-dash.csv --hotelling "), std::string::npos)
    << run.printed;
  EXPECT_TRUE(TestSupport::FileExists(Scratch("-dash_MRMLscene.mrml")));
  EXPECT_EQ(slicer, StartedOn(viewer, "./-dash_MRMLscene.mrml"));
}

TEST_F(SlicerOffer, NotOnPathTheUserChoosesTheFolder)
{
  FreshStudy();
  Install("Slicer3", "viewer");
  SearchOnly({ "bin" });
  answers.Then(ModalAnswerer::Press(QMessageBox::Yes))
    .Then(ModalAnswerer::Press(QMessageBox::Ok))
    .Then(ModalAnswerer::ChooseFile(QString::fromStdString(Scratch("viewer"))));

  const Outcome run = ClickRun();

  EXPECT_TRUE(run.quit);
  EXPECT_EQ(run.printed.find("path to Slicer"), std::string::npos);
  ASSERT_EQ(answers.Seen().size(), 3u);
  EXPECT_EQ(Describe(answers.Seen())[1], FolderQuestion);
  EXPECT_EQ(answers.Seen()[2].className, "QFileDialog");
  EXPECT_EQ(SlicerStart(), StartedOn(Scratch("viewer/Slicer3"), Scratch("study_MRMLscene.mrml")));
}

TEST_F(SlicerOffer, AViewerThatCannotStartIsReportedAndTheWindowStays)
{
  const std::string prefix = "QMessageBox|Slicer3|Slicer3 could not be started: ";
  const struct
  {
    const char *                       what;
    std::vector<std::string>           path;
    std::vector<ModalAnswerer::Answer> folder; // answers after Yes
    std::string                        report;
  } cases[] = {
    { "folder choice cancelled",
      { "bin" },
      { ModalAnswerer::Press(QMessageBox::Ok), ModalAnswerer::Cancel() },
      prefix + "no folder was selected." },
    { "folder without the viewer",
      { "bin" },
      { ModalAnswerer::Press(QMessageBox::Ok),
        ModalAnswerer::ChooseFile(QString::fromStdString(Scratch("empty"))) },
      prefix + Scratch("empty/Slicer3") + " did not run." },
    { "no launcher above bin",
      { "bin", "lonely/bin" },
      {},
      prefix + Scratch("lonely/Slicer3") + " did not run." },
  };
  Install("Slicer3", "lonely/bin");
  std::filesystem::create_directories(Scratch("empty"));
  for (const auto & c : cases)
  {
    SCOPED_TRACE(c.what);
    FreshStudy();
    SearchOnly(c.path);
    answers.Then(ModalAnswerer::Press(QMessageBox::Yes));
    for (const auto & answer : c.folder)
      answers.Then(answer);
    answers.Then(ModalAnswerer::Press(QMessageBox::Ok));

    const Outcome run = ClickRun();

    EXPECT_FALSE(run.quit);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Describe(answers.Seen()).back(), c.report);
    EXPECT_EQ(answers.Unused(), 0u);
    EXPECT_FALSE(SlicerStarted());
  }
}

TEST_F(SlicerOffer, RefusingStartsNothingAndAnotherRunCanBeMade)
{
  Install("Slicer3", "viewer");
  SearchOnly({ "bin", "viewer" });
  FreshStudy();
  // An explicit No, then a question closed without an answer.
  answers.Then(ModalAnswerer::Press(QMessageBox::No));
  for (int run = 0; run < 2; ++run)
  {
    SCOPED_TRACE(run);
    std::filesystem::remove(Scratch("quarrystat.args"));
    const Outcome outcome = ClickRun();
    EXPECT_TRUE(QuarrystatRan());
    EXPECT_FALSE(outcome.quit);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(answers.Seen().size(), 2u);
  EXPECT_FALSE(SlicerStarted());
}
