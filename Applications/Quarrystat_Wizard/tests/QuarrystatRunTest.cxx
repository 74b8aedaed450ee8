// The run of Quarrystat: its argument list from the options and the column
// roles, the printed command line, the search for the program, and the
// offer to open the scene after any end of the run.

#include <filesystem>
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "RunFixture.h"

using namespace WizardTest;

namespace
{

using Arguments = std::vector<std::string>;

// Each printed check expects this banner, then "Quarrystat ", the arguments joined by single
// blanks, and two newlines.
const std::string Banner = "-----------------command line Quarrystat-----------------\n";
// Two data rows under four headers; StudyWithRoles gives these columns the codes 1, 4, 4, 3, so
// column 0 holds mesh files, 1 and 2 are groups and 3 is independent.
const std::string StudyTable = "mesh,group1,group2,age\n/m/a.vtk,0,1,30\n/m/b.vtk,1,0,41\n";
// The offer as Describe reports a seen dialog: class, title and text joined by |. Most runs end
// with this as the last seen dialog.
const std::string Offer =
  "QMessageBox|Slicer|Do you want to open Slicer with the Mrml scene already loaded?";
// The first dialog when the search does not find the program; the tests answer it with Ok and then
// expect a file dialog for choosing the folder.
const std::string NotFound =
  "QMessageBox|Quarrystat|Select the folder where Quarrystat* is saved .";

// Puts one blank between arguments and none at either end, so {"a", "--b 1"} gives "a --b 1". An
// argument ending in a blank, such as "--numPerms ", keeps that blank, which is how the printed
// line shows empty fields.
std::string Joined(const Arguments & arguments)
{
  std::string line;
  for (size_t i = 0; i < arguments.size(); ++i)
    line += (i ? " " : "") + arguments[i];
  return line;
}

// Adds to RunFixture the steps these tests repeat: a loaded table with roles, a test choice and a
// dialog answer that records the cursor.
class QuarrystatRun : public RunFixture
{
protected:
  // The table of the worked example: mesh files in column 0, groups in 1
  // and 2, an independent variable in 3.
  std::string StudyWithRoles()
  {
    const std::string table = LoadedTable("study.csv", StudyTable);
    Headers({ "mesh", "group1", "group2", "age" });
    // Codes as the role boxes give them: 0 none, 1 mesh file, 2 scale, 3 independent, 4 group.
    // This list yields --infileColumn 0, --columnGroupTypes 1,2 and --columnIndependent 3 in the
    // expected arguments.
    Roles() = { 1, 4, 4, 3 };
    // The path as loaded, which each case puts first in its expected list.
    return table;
  }
  // The entry indexes the combo box's list, not the table. Under checkBox_gptest the list holds
  // the group columns, under checkBox_intertest the independent ones. On the study table, entry 1
  // under the group test is column 2 ("group2"), giving --testColumn 2.
  void ChooseTest(const char * box, int entry) const
  {
    Tick(box);
    W<QComboBox>("comboBox_testCol")->setCurrentIndex(entry);
  }
  void Select(const char * radio) const { W<QRadioButton>(radio)->setChecked(true); }
  void Type(const char * field, const QString & text) const { W<QLineEdit>(field)->setText(text); }
  // What the offer's question saw of the wait cursor.
  ModalAnswerer::Answer NoteCursorAndAnswerNo()
  {
    // Records whether an override cursor is still set while the question is open, then answers No
    // so the window stays up.
    return [this](QWidget * dialog) {
      cursorAtOffer = QApplication::overrideCursor() != nullptr;
      ModalAnswerer::Press(QMessageBox::No)(dialog);
    };
  }
  // Starts true, so a run whose offer never reaches this answer fails the
  // EXPECT_FALSE(cursorAtOffer) checks.
  bool cursorAtOffer = true;
};

} // namespace

TEST_F(QuarrystatRun, WorkedExampleGivesElevenArguments)
{
  // All through the window: load the table, mark the roles, choose the
  // test and its column, run.
  QuarrystatOnPath();
  // The table is written in the scratch folder so the scene file can be looked for beside it.
  const std::string table = Scratch("study.csv");
  TestSupport::WriteFile(table, StudyTable);
  Tick("checkBox_load");
  // Answers are used in order: the file chooser of the load, then the offer after the run. Seen()
  // must hold exactly these two.
  answers.Then(ModalAnswerer::ChooseFile(QString::fromStdString(table)))
    .Then(NoteCursorAndAnswerNo());
  W<QPushButton>("pushButton_load")->click();
  GiveRole("checkBox_infile", { 0 });
  // Group roles given to columns 2 and then 1 still come out as --columnGroupTypes 1,2, in column
  // order.
  GiveRole("checkBox_gp", { 2, 1 });
  GiveRole("checkBox_inde", { 3 });
  ChooseTest("checkBox_gptest", 1);
  // Entry 1 of the group columns 1, 2 is column 2, named group2.
  EXPECT_EQ(W<QComboBox>("comboBox_testCol")->currentText(), "group2");

  const Outcome run = ClickRun();

  // Order checked: table path, statistic, the two levels, test column, independent columns and
  // their count, group columns and their count, permutations, mesh column. The 0.05 levels and
  // 10000 permutations come from the untouched fields.
  const Arguments expected{ table,
                            "--hotelling",
                            "--significanceLevelRawP 0.05",
                            "--FDRdiscoveryLevel 0.05",
                            "--testColumn 2",
                            "--columnIndependent 3",
                            "--numIndependent 1",
                            "--columnGroupTypes 1,2",
                            "--numGroupTypes 2",
                            "--numPerms 10000",
                            "--infileColumn 0" };
  EXPECT_EQ(QuarrystatArguments(), expected);
  EXPECT_EQ(run.printed, Banner + "Quarrystat " + Joined(expected) + "\n\n");
  // The scene is named after the table's base name with _MRMLscene.mrml and lies in the table's
  // folder.
  EXPECT_TRUE(TestSupport::FileExists(Scratch("study_MRMLscene.mrml")));
  // The size is checked first so that index 1 below exists.
  ASSERT_EQ(answers.Seen().size(), 2u);
  EXPECT_EQ(Describe(answers.Seen())[1], Offer);
  EXPECT_FALSE(cursorAtOffer) << "the offer keeps the wait cursor";
  EXPECT_FALSE(run.quit);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(QuarrystatRun, ANewTableBuiltInTheWindowIsRunAndItsSceneOpened)
{
  QuarrystatOnPath();
  // The viewer is placed under viewer, and the search is limited to bin and viewer.
  Install("Slicer3", "viewer");
  SearchOnly({ "bin", "viewer" });
  // The folder name holds a blank; the table path must still arrive as one argument.
  const std::string folder = Scratch("new study");
  std::filesystem::create_directories(folder);

  Tick("checkBox_NEWCSV");
  // Three columns and two data rows; pushButton_para builds the empty table of that size for the
  // cells below.
  W<QSpinBox>("spinBox_col")->setValue(3);
  W<QSpinBox>("spinBox_data")->setValue(2);
  W<QPushButton>("pushButton_para")->click();
  answers.Then(ModalAnswerer::ChooseFile(QString::fromStdString(folder)));
  W<QPushButton>("pushButton_folder")->click();
  auto *             table = W<QTableWidget>("tableWidget");
  const char * const cells[2][3] = { { "/m/a.vtk", "0", "30" }, { "/m/b.vtk", "1", "41" } };
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column)
      table->setItem(row, column, new QTableWidgetItem(cells[row][column]));
  GiveRole("checkBox_infile", { 0 });
  GiveRole("checkBox_gp", { 1 });
  GiveRole("checkBox_inde", { 2 });
  W<QLineEdit>("lineEdit_namecsv")->setText("cohort.csv");
  // Saving writes cohort.csv into the chosen folder; the run must use that path as its first
  // argument.
  W<QPushButton>("pushButton_save")->click();
  ASSERT_TRUE(TestSupport::FileExists(folder + "/cohort.csv"));
  // Entry 0 of the single independent column 2 gives --testColumn 2. The interaction test adds
  // --simpleCorrs, --interactionTest and the default --trendCorrelation before --hotelling.
  ChooseTest("checkBox_intertest", 0);
  // Yes to the offer starts the viewer and quits, unlike the No answers elsewhere.
  answers.Then(ModalAnswerer::Press(QMessageBox::Yes));

  const Outcome run = ClickRun();

  const Arguments expected{
    folder + "/cohort.csv",     "--simpleCorrs",        "--interactionTest",
    "--trendCorrelation",       "--hotelling",          "--significanceLevelRawP 0.05",
    "--FDRdiscoveryLevel 0.05", "--testColumn 2",       "--columnIndependent 2",
    "--numIndependent 1",       "--columnGroupTypes 1", "--numGroupTypes 1",
    "--numPerms 10000",         "--infileColumn 0"
  };
  EXPECT_EQ(QuarrystatArguments(), expected);
  const std::string scene = folder + "/cohort_MRMLscene.mrml";
  EXPECT_TRUE(TestSupport::FileExists(scene));
  // The viewer is expected to start with its own path, then the scene path twice.
  EXPECT_EQ(SlicerStart(), (std::vector<std::string>{ Scratch("viewer/Slicer3"), scene, scene }));
  EXPECT_TRUE(run.quit);
}

TEST_F(QuarrystatRun, ArgumentsFollowTheOptionsAndRoles)
{
  // The loaded path is not known when the table is built; it replaces T in each expected list
  // before the comparison.
  const std::string T = "<table>"; // stands for the loaded table's path
  const Arguments   levels{ "--significanceLevelRawP 0.05", "--FDRdiscoveryLevel 0.05" };
  const struct
  {
    const char *          what;
    std::function<void()> set;
    Arguments             expected;
  } cases[] = {
    { "interaction test, trend correlation",
      [&] { ChooseTest("checkBox_intertest", 0); },
      { T, "--simpleCorrs", "--interactionTest", "--trendCorrelation", "--hotelling", levels[0],
        levels[1], "--testColumn 3", "--columnIndependent 3", "--numIndependent 1",
        "--columnGroupTypes 1,2", "--numGroupTypes 2", "--numPerms 10000", "--infileColumn 0" } },
    { "interaction test, negative correlation",
      [&] {
        ChooseTest("checkBox_intertest", 0);
        Select("radioButton_negativecorrelation");
      },
      { T, "--simpleCorrs", "--interactionTest", "--negativeCorrelation", "--hotelling", levels[0],
        levels[1], "--testColumn 3", "--columnIndependent 3", "--numIndependent 1",
        "--columnGroupTypes 1,2", "--numGroupTypes 2", "--numPerms 10000", "--infileColumn 0" } },
    { "interaction test, positive correlation, chosen before the test",
      [&] {
        Select("radioButton_postivecorrelation");
        ChooseTest("checkBox_intertest", 0);
      },
      { T, "--simpleCorrs", "--interactionTest", "--positiveCorrelation", "--hotelling", levels[0],
        levels[1], "--testColumn 3", "--columnIndependent 3", "--numIndependent 1",
        "--columnGroupTypes 1,2", "--numGroupTypes 2", "--numPerms 10000", "--infileColumn 0" } },
    { "group test: a correlation button left selected writes nothing",
      [&] {
        Select("radioButton_negativecorrelation");
        ChooseTest("checkBox_gptest", 0);
      },
      { T, "--hotelling", levels[0], levels[1], "--testColumn 1", "--columnIndependent 3",
        "--numIndependent 1", "--columnGroupTypes 1,2", "--numGroupTypes 2", "--numPerms 10000",
        "--infileColumn 0" } },
    { "Pillai",
      [&] { Select("radioButton_pillai"); },
      { T, "--pillai", levels[0], levels[1], "--testColumn 0", "--columnIndependent 3",
        "--numIndependent 1", "--columnGroupTypes 1,2", "--numGroupTypes 2", "--numPerms 10000",
        "--infileColumn 0" } },
    { "Wilks",
      [&] { Select("radioButton_wilks"); },
      { T, "--wilks", levels[0], levels[1], "--testColumn 0", "--columnIndependent 3",
        "--numIndependent 1", "--columnGroupTypes 1,2", "--numGroupTypes 2", "--numPerms 10000",
        "--infileColumn 0" } },
    { "Roy, debug and GLT input",
      [&] {
        Select("radioButton_roy");
        Tick("checkBox_debug");
        Tick("checkBox_GLTinput");
      },
      { T, "--roy", "--debug", levels[0], levels[1], "--GLTinput", "--testColumn 0",
        "--columnIndependent 3", "--numIndependent 1", "--columnGroupTypes 1,2",
        "--numGroupTypes 2", "--numPerms 10000", "--infileColumn 0" } },
    { "scale column",
      [&] {
        Headers({ "mesh", "group1", "group2", "age", "size" });
        Roles() = { 1, 4, 4, 3, 2 };
        Tick("checkBox_scale");
      },
      { T, "--hotelling", "--scale", "--scaleColumn 4", levels[0], levels[1], "--testColumn 0",
        "--columnIndependent 3", "--numIndependent 1", "--columnGroupTypes 1,2",
        "--numGroupTypes 2", "--numPerms 10000", "--infileColumn 0" } },
    { "both volume boxes and the scale column: the flag twice",
      [&] {
        // Five codes while four headers stay: the scale code on column 4 is still written as
        // --scaleColumn 4.
        Roles() = { 1, 4, 4, 3, 2 };
        Tick("checkBox_scale");
        Tick("checkBox_computescale");
        // Each volume box writes its own copy of the flag, one before --scale and one after
        // --scaleColumn 4.
        Tick("checkBox_computeScaleFactorsFromVolumes");
      },
      { T, "--hotelling", "--computeScaleFactorFromVolumes", "--scale", "--scaleColumn 4",
        "--computeScaleFactorFromVolumes", levels[0], levels[1], "--testColumn 0",
        "--columnIndependent 3", "--numIndependent 1", "--columnGroupTypes 1,2",
        "--numGroupTypes 2", "--numPerms 10000", "--infileColumn 0" } },
    { "volume boxes without the scale column",
      [&] {
        Roles() = { 1, 4, 4, 3, 2 };
        // Without checkBox_scale the volume box writes nothing at all.
        Tick("checkBox_computescale");
      },
      { T, "--hotelling", levels[0], levels[1], "--testColumn 0", "--columnIndependent 3",
        "--numIndependent 1", "--columnGroupTypes 1,2", "--numGroupTypes 2", "--numPerms 10000",
        "--infileColumn 0" } },
    { "fields passed as typed, empty ones too",
      [&] {
        // Fields are neither trimmed nor checked: an empty field leaves the option name with its
        // trailing blank, as in "--numPerms ", and " 0.1 x " goes as it stands.
        Type("lineEdit_pvalue", "");
        Type("lineEdit_fdrp", " 0.1 x ");
        Type("lineEdit_permu", "");
      },
      { T, "--hotelling", "--significanceLevelRawP ", "--FDRdiscoveryLevel  0.1 x ",
        "--testColumn 0", "--columnIndependent 3", "--numIndependent 1", "--columnGroupTypes 1,2",
        "--numGroupTypes 2", "--numPerms ", "--infileColumn 0" } },
    { "no role at all",
      [&] {
        // With no codes, the independent options vanish, while the group options stay with an
        // empty list and count 0.
        Roles().clear();
        ChooseTest("checkBox_gptest", 0);
      },
      { T, "--hotelling", levels[0], levels[1], "--testColumn 0", "--columnGroupTypes ",
        "--numGroupTypes 0", "--numPerms 10000", "--infileColumn 0" } },
    { "several columns per role, mesh files not in column 0",
      [&] {
        Headers({ "a", "mesh", "g1", "b", "g2", "c" });
        // Codes 3, 1, 4, 3, 4, 3 give mesh column 1, groups 2 and 4, and independents 0, 3, 5.
        // Entry 2 of the independent list 0, 3, 5 is column 5.
        Roles() = { 3, 1, 4, 3, 4, 3 };
        ChooseTest("checkBox_intertest", 2);
      },
      { T, "--simpleCorrs", "--interactionTest", "--trendCorrelation", "--hotelling", levels[0],
        levels[1], "--testColumn 5", "--columnIndependent 0,3,5", "--numIndependent 3",
        "--columnGroupTypes 2,4", "--numGroupTypes 2", "--numPerms 10000", "--infileColumn 1" } },
    { "a group role removed after the test column was chosen",
      [&] {
        ChooseTest("checkBox_gptest", 1);
        // Taking the group role from column 1 after choosing column 2 drops the choice:
        // --testColumn 0, and only column 2 stays a group.
        Roles()[1] = 0;
      },
      { T, "--hotelling", levels[0], levels[1], "--testColumn 0", "--columnIndependent 3",
        "--numIndependent 1", "--columnGroupTypes 2", "--numGroupTypes 1", "--numPerms 10000",
        "--infileColumn 0" } },
    { "a group role added before the chosen column",
      [&] {
        ChooseTest("checkBox_gptest", 1);
        // Column 3 turns from independent to group, so the independent options vanish. Entry 1 of
        // the groups 1, 2, 3 is still column 2.
        Roles() = { 1, 4, 4, 4 };
      },
      { T, "--hotelling", levels[0], levels[1], "--testColumn 2", "--columnGroupTypes 1,2,3",
        "--numGroupTypes 3", "--numPerms 10000", "--infileColumn 0" } },
    { "the test box unticked after choosing",
      [&] {
        ChooseTest("checkBox_gptest", 1);
        // Unticking the test box after choosing brings back --testColumn 0.
        Tick("checkBox_gptest", false);
      },
      { T, "--hotelling", levels[0], levels[1], "--testColumn 0", "--columnIndependent 3",
        "--numIndependent 1", "--columnGroupTypes 1,2", "--numGroupTypes 2", "--numPerms 10000",
        "--infileColumn 0" } },
  };

  QuarrystatOnPath();
  for (const auto & c : cases)
  {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh window, and the recorded arguments are removed so
    // QuarrystatArguments reads only this run.
    Reopen("nofile");
    std::filesystem::remove(Scratch("quarrystat.args"));
    const std::string table = StudyWithRoles();
    c.set();

    const Outcome run = ClickRun();

    Arguments expected = c.expected;
    // Puts the real loaded path in place of T.
    expected.front() = table;
    EXPECT_EQ(QuarrystatArguments(), expected);
    EXPECT_EQ(run.printed, Banner + "Quarrystat " + Joined(expected) + "\n\n");
  }
}

TEST_F(QuarrystatRun, TheTablePathFollowsTheMode)
{
  // Blanks stay inside their argument: no shell splits the list.
  QuarrystatOnPath();
  // In load mode the loaded path goes first. Otherwise the folder and file name are joined with /,
  // and blanks stay inside that one argument.
  const struct
  {
    const char * what;
    bool         loadMode;
    QString      loaded, folder, fileName;
    std::string  first;
  } cases[] = {
    { "new table", false, "/elsewhere/old.csv", "/data/my study", "new table.csv",
      "/data/my study/new table.csv" },
    { "Load CSV mode, nothing loaded", true, "", "/data", "new.csv", "" },
    // A relative path that looks like an option goes as a path.
    { "a loaded table whose path begins with -", true, "-dash.csv", "/data", "new.csv",
      "./-dash.csv" },
    { "a new table in a folder whose path begins with -", false, "", "-data", "new.csv",
      "./-data/new.csv" },
    { "an absolute path keeps its - inside", true, "/data/-dash.csv", "", "", "/data/-dash.csv" },
  };
  for (const auto & c : cases)
  {
    SCOPED_TRACE(c.what);
    Reopen("nofile");
    Tick("checkBox_load", c.loadMode);
    Access::file_name(*window) = c.loaded;
    Access::path(*window) = c.folder;
    Access::name(*window) = c.fileName;
    // A single mesh-file role means no groups and no independents, hence the short expected list
    // with an empty --columnGroupTypes.
    Roles() = { 1 };

    const Outcome run = ClickRun();

    const Arguments expected{ c.first,
                              "--hotelling",
                              "--significanceLevelRawP 0.05",
                              "--FDRdiscoveryLevel 0.05",
                              "--testColumn 0",
                              "--columnGroupTypes ",
                              "--numGroupTypes 0",
                              "--numPerms 10000",
                              "--infileColumn 0" };
    EXPECT_EQ(QuarrystatArguments(), expected);
    EXPECT_EQ(run.printed, Banner + "Quarrystat " + Joined(expected) + "\n\n");
    // The stand-in found no table; the offer comes all the same.
    EXPECT_EQ(Describe(answers.Seen()).back(), Offer);
  }
}

TEST_F(QuarrystatRun, EveryEndOfTheProgramLeadsToTheOffer)
{
  QuarrystatOnPath();
  const struct
  {
    const char * what;
    const char * variable;
    // Each variable makes the program end in its own way: non-zero exit, crash or a flood of
    // output.
    const char * value;
  } ends[] = {
    { "non-zero exit", "QUARRYSTAT_STANDIN_EXIT", "3" },
    { "crash", "QUARRYSTAT_STANDIN_CRASH", "1" },
    { "megabytes of output on both streams", "QUARRYSTAT_STANDIN_FLOOD", "24" },
  };
  for (const auto & end : ends)
  {
    SCOPED_TRACE(end.what);
    Reopen("nofile");
    std::filesystem::remove(Scratch("quarrystat.args"));
    StudyWithRoles();
    // Set just before the run and unset right after, so each way of ending touches only its own
    // run.
    qputenv(end.variable, end.value);
    // Reset because the previous case's answer left it false.
    cursorAtOffer = true;
    answers.Then(NoteCursorAndAnswerNo());

    // Dialogs from Reopen and the load are counted first, so only this run's dialogs are checked.
    const size_t  before = answers.Seen().size();
    const Outcome run = ClickRun();
    qunsetenv(end.variable);

    EXPECT_TRUE(QuarrystatRan());
    // Exactly one new dialog, the offer, whatever way the program ended.
    ASSERT_EQ(answers.Seen().size(), before + 1);
    EXPECT_EQ(Describe(answers.Seen()).back(), Offer);
    EXPECT_FALSE(cursorAtOffer);
    EXPECT_FALSE(run.quit);
  }
}

TEST_F(QuarrystatRun, NotOnThePathTheUserChoosesTheFolder)
{
  StudyWithRoles();
  Install("Quarrystat", "tools");
  SearchOnly({ "empty" });
  // Answered in order: Ok to NotFound, the tools folder in the file dialog, then No to the offer.
  answers.Then(ModalAnswerer::Press(QMessageBox::Ok))
    .Then(ModalAnswerer::ChooseFile(QString::fromStdString(Scratch("tools"))))
    .Then(ModalAnswerer::Press(QMessageBox::No));

  ClickRun();

  const std::vector<std::string> seen = Describe(answers.Seen());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], NotFound);
  EXPECT_EQ(answers.Seen()[1].className, "QFileDialog");
  EXPECT_EQ(seen[2], Offer);
  // Eleven arguments, as in the worked example on the same table and roles.
  EXPECT_EQ(QuarrystatArguments().size(), 11u);
  EXPECT_TRUE(TestSupport::FileExists(Scratch("study_MRMLscene.mrml")));
}

TEST_F(QuarrystatRun, NoRunWithoutAProgramToStart)
{
  // Neither a cancelled folder choice, nor a folder without the program,
  // nor a program in the current folder (an empty PATH entry names it for
  // a shell) leads to a run, a wait cursor or the offer. A folder without
  // the program says so.
  Install("Quarrystat", "data");                                    // planted beside the table
  // A directory named Quarrystat must not be taken for the program.
  std::filesystem::create_directories(Scratch("empty/Quarrystat")); // a folder is no program
  const struct
  {
    const char *             what;
    ModalAnswerer::Answer    folder;
    std::vector<std::string> report; // the dialogs after the folder choice
  } cases[] = {
    { "folder choice cancelled", ModalAnswerer::Cancel(), {} },
    { "folder without the program",
      ModalAnswerer::ChooseFile(QString::fromStdString(Scratch("empty"))),
      { "QMessageBox|Quarrystat|No program named Quarrystat was found in the folder \"" +
        Scratch("empty") + "\"." } },
  };
  const std::filesystem::path workingFolder = std::filesystem::current_path();
  // The program sits in data, now the working folder, so an empty PATH entry would find it there.
  // The old working folder is restored after the loop.
  std::filesystem::current_path(Scratch("data"));
  for (const auto & c : cases)
  {
    SCOPED_TRACE(c.what);
    Reopen("nofile");
    const std::string table = LoadedTable("data/study.csv", StudyTable);
    Roles() = { 1, 4 };
    SearchOnly({ "empty" });
    // The leading and trailing colons add empty PATH entries.
    qputenv("PATH", ":" + qgetenv("PATH") + ":");
    answers.Then(ModalAnswerer::Press(QMessageBox::Ok)).Then(c.folder);
    const size_t before = answers.Seen().size();

    const Outcome run = ClickRun();

    EXPECT_FALSE(QuarrystatRan());
    const std::vector<std::string> seen = Describe(answers.Seen());
    // NotFound, the file dialog, and the report if any, but no offer.
    ASSERT_EQ(seen.size(), before + 2 + c.report.size()) << "no offer after no run";
    EXPECT_EQ(seen[before], NotFound);
    EXPECT_EQ(answers.Seen()[before + 1].className, "QFileDialog");
    EXPECT_EQ(std::vector<std::string>(seen.end() - static_cast<std::ptrdiff_t>(c.report.size()),
                                       seen.end()),
              c.report);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(run.quit);
    EXPECT_TRUE(window->isVisible());
    // The failed run leaves the loaded table's path unchanged.
    EXPECT_EQ(Access::file_name(*window).toStdString(), table);
  }
  std::filesystem::current_path(workingFolder);
}

TEST(QuarrystatStandin, RecordsItsArgumentsAndWritesTheSceneBesideTheTable)
{
  TestSupport::TemporaryDirectory scratch;
  TestSupport::WriteFile(scratch / "my study.csv", "mesh\n/m/a.vtk\n");
  // A path with a blank, an option with a trailing blank and an empty argument; the log holds one
  // argument per line and must match exactly, so none may be split or dropped.
  const std::vector<std::string> arguments{ scratch / "my study.csv", "--numPerms ", "",
                                            "--columnGroupTypes 1,2" };
  TestSupport::ProcessOptions    options;
  // The log path is passed through the environment; every later run copies these options.
  options.setEnvironment["QUARRYSTAT_STANDIN_LOG"] = scratch / "args";

  std::vector<std::string> argv{ std::string(SUITE_STANDIN_DIR) + "/Quarrystat" };
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const TestSupport::ProcessResult run = TestSupport::Run(argv, options);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(TestSupport::SplitLines(TestSupport::ReadFile(scratch / "args")), arguments);
  EXPECT_TRUE(TestSupport::FileExists(scratch / "my study_MRMLscene.mrml"));

  const struct
  {
    const char * variable;
    const char * value;
    int          exitCode, signal;
  } controls[] = { { "QUARRYSTAT_STANDIN_EXIT", "5", 5, 0 },
                   { "QUARRYSTAT_STANDIN_CRASH", "1", -1, 11 } };
  for (const auto & control : controls)
  {
    TestSupport::ProcessOptions steered = options;
    steered.setEnvironment[control.variable] = control.value;
    const TestSupport::ProcessResult result = TestSupport::Run(argv, steered);
    EXPECT_EQ(result.signal, control.signal) << control.variable;
    // The exit code is compared only when no signal ended the process.
    if (!control.signal)
    {
      EXPECT_EQ(result.exitCode, control.exitCode) << control.variable;
    }
  }
}
