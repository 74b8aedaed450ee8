// Loading, checking and saving the subject table through the window: the
// name test, the comma check, the status line, line and cell parsing, and
// the saves with their refusals.

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>

#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include "TableFixture.h"

using namespace WizardTest;

namespace
{

const char * const Ok = " CSV : Ok ";
const char * const Problem = " your csv has a problem";
const char * const NotATable = " the file is not a .csv/.txt !";

using Grid = std::vector<std::vector<QString>>;
const QString None = "<none>";

const std::vector<QString> FormHeaders = { "0", "1", "2", "3" };
const Grid                 FormRows(4, std::vector<QString>(4, "<none>"));

// The refusals of a save over a file that its load cut or refused.
QString CutRefusal(const std::string & file)
{
  return "the file \"" + QString::fromStdString(file) +
         "\" was cut to the table's limits (500 rows, 99 columns) when it was loaded, so the table is "
         "not saved over it; nothing was saved";
}
QString NotLoadedRefusal(const std::string & file)
{
  return "the table was not loaded from the file \"" + QString::fromStdString(file) +
         "\" (or that file was forgotten), so it is not saved over it; nothing was saved";
}

} // namespace

class QuarrystatWizardTable : public TableFixture
{
protected:
  // The road from Load CSV to a new table, which asks nothing once Load CSV
  // is unticked: New CSV, Apply, then the folder and the file name.
  void NewTableIn(const std::string & folder, const char * fileName) const
  {
    Tick("checkBox_load", false);
    Tick("checkBox_NEWCSV");
    Click("pushButton_para");
    Access::path(*window) = QString::fromStdString(folder);
    W<QLineEdit>("lineEdit_namecsv")->setText(fileName);
  }
};

TEST_F(QuarrystatWizardTable, LoadCases)
{
  const struct
  {
    const char *         what;
    const char *         fileName; // in the scratch folder
    const char *         bytes;    // nullptr: no such file
    const char *         status;
    std::vector<QString> headers; // empty: the form's table stays
    Grid                 rows;
  } cases[] = {
    { "good",
      "table.csv",
      "name,mesh,group\ns1,/m/s1.vtk,1\ns2,/m/s2.vtk,2\n",
      Ok,
      { "name", "mesh", "group" },
      { { "s1", "/m/s1.vtk", "1" }, { "s2", "/m/s2.vtk", "2" } } },
    { "name test finds .csv anywhere",
      "table.csv.old",
      "a,b\n1,2\n",
      Ok,
      { "a", "b" },
      { { "1", "2" } } },
    { "... and in a folder name",
      "set.txt/table",
      "a,b\n1,2\n",
      Ok,
      { "a", "b" },
      { { "1", "2" } } },
    { "a folder is no table", "set.txt", nullptr, Problem, {}, {} },
    { "capitals fail the name test", "table.CSV", "a,b\n1,2\n", NotATable, {}, {} },
    { "wrong name", "table.dat", "a,b\n1,2\n", NotATable, {}, {} },
    { "ragged", "table.csv", "a,b,c\n1,2\n", Problem, {}, {} },
    { "one column", "table.csv", "a\nb\n", Problem, {}, {} },
    { "missing", "missing.csv", nullptr, Problem, {}, {} },
    { "CR line ends: the CR ends the last cell",
      "table.csv",
      "a,b\r\n1,2\r\n",
      Ok,
      { "a", "b\r" },
      { { "1", "2\r" } } },
    { "CR line ends with an empty line", "table.csv", "a,b\r\n\r\n1,2\r\n", Problem, {}, {} },
    { "# lines are not rows",
      "table.csv",
      "# by hand\nname,mesh\n#x,y\ns1,m1\n#z,w\n",
      Ok,
      { "name", "mesh" },
      { { "s1", "m1" } } },
    { "a # header makes the first data row the header",
      "table.csv",
      "#name,mesh\ns1,m1\ns2,m2\n",
      Ok,
      { "s1", "m1" },
      { { "s2", "m2" } } },
    { "blank-only line is a row",
      "table.csv",
      "a,b\n1,2\n   \n",
      Ok,
      { "a", "b" },
      { { "1", "2" }, { "   ", None } } },
    { "Latin-1 bytes",
      "table.csv",
      "caf\xe9,mesh\n\xe0,m\n",
      Ok,
      { QString::fromUtf8("caf\u00e9"), "mesh" },
      { { QString::fromUtf8("\u00e0"), "m" } } },
    { "an extra empty line", "table.csv", "a,b\n1,2\n\n", Ok, { "a", "b" }, { { "1", "2" } } },
    { "a line ending in a comma",
      "table.csv",
      "a,b,\n1,2,g\n",
      Ok,
      { "a", "b", "" },
      { { "1", "2", "g" } } },
    { "a last row with only its first cell empty stays",
      "table.csv",
      "a,b\n1,2\n,x\n",
      Ok,
      { "a", "b" },
      { { "1", "2" }, { "", "x" } } },
    { "a last row of empty cells goes",
      "table.csv",
      "a,b\n1,2\n,\n",
      Ok,
      { "a", "b" },
      { { "1", "2" } } },
    { "no data rows", "table.csv", "a,b\n", Ok, { "a", "b" }, {} },
  };
  for (const auto & c : cases)
  {
    Reopen("nofile");
    const std::string file = scratch / c.fileName;
    QDir().mkpath(QFileInfo(QString::fromStdString(file)).absolutePath());
    if (c.bytes)
      TestSupport::WriteFile(file, c.bytes);
    Load(file);

    const bool loaded = c.status == Ok;
    EXPECT_EQ(Text("lineEdit_file"), c.status) << c.what;
    EXPECT_EQ(W<QLineEdit>("lineEdit_file")->styleSheet(),
              loaded ? "background: lightgreen" : "background: orange")
      << c.what;
    EXPECT_EQ(Text("lineEdit_path"), QString::fromStdString(file)) << c.what;
    EXPECT_EQ(Headers(), loaded ? c.headers : FormHeaders) << c.what;
    EXPECT_EQ(Rows(), loaded ? c.rows : FormRows) << c.what;
    EXPECT_EQ(W<QSpinBox>("spinBox_col")->value(), Table().columnCount()) << c.what;
    EXPECT_EQ(W<QSpinBox>("spinBox_data")->value(), Table().rowCount()) << c.what;
    EXPECT_EQ(W<QPushButton>("pushButton_path")->isEnabled(), loaded) << c.what;
    EXPECT_EQ(W<QPushButton>("pushButton_Drow")->isEnabled(), loaded) << c.what;
    if (c.bytes)
      QFile::remove(QString::fromStdString(file));
  }
}

TEST_F(QuarrystatWizardTable, TheCheckCountsEveryLineAndACancelledChoiceLoadsNothing)
{
  LoadTable("title\n\na,b\n   \n1,2\n");
  EXPECT_EQ(Access::nbRow(*window).value(0), 5);

  // The Load File button: the dialog's path is loaded; a cancel empties
  // the path and changes nothing else.
  const std::string second = scratch / "second.csv";
  TestSupport::WriteFile(second, "x,y\n7,8\n");
  Tick("checkBox_load");
  Click("pushButton_path"); // forget the first file, so Load File is on again
  {
    ModalAnswerer answers;
    answers.Then(ModalAnswerer::ChooseFile(QString::fromStdString(second)));
    Click("pushButton_load");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, "select your input");
  }
  EXPECT_EQ(Headers(), (std::vector<QString>{ "x", "y" }));
  Click("pushButton_path");
  {
    ModalAnswerer answers;
    answers.Then(ModalAnswerer::Cancel());
    Click("pushButton_load");
  }
  EXPECT_EQ(Access::file_name(*window), "");
  EXPECT_EQ(Headers(), (std::vector<QString>{ "x", "y" }));
  EXPECT_EQ(Text("lineEdit_file"), " CSV unselected !");
}

TEST_F(QuarrystatWizardTable, ATableGivenOnTheCommandLineOpensLoaded)
{
  const std::string file = scratch / "preloaded.csv";
  TestSupport::WriteFile(file, "name,mesh\ns1,m1\n");
  Reopen(file);
  EXPECT_EQ(Headers(), (std::vector<QString>{ "name", "mesh" }));
  EXPECT_EQ(Text("lineEdit_file"), Ok);
  EXPECT_TRUE(W<QCheckBox>("checkBox_load")->isChecked());
  EXPECT_FALSE(W<QPushButton>("pushButton_load")->isEnabled());
  EXPECT_TRUE(W<QPushButton>("pushButton_path")->isEnabled());
  EXPECT_FALSE(W<QPushButton>("pushButton_para")->isEnabled()); // no mode slot ran
}

// A file at the table's limits loads and saves as it is; one beyond them
// shows its first 500 data rows and 99 columns, says that it was cut, and
// is never written over, which would lose the rest. An all-empty last row
// is dropped as in a smaller table, so alone beyond the limit it cuts
// nothing.
TEST_F(QuarrystatWizardTable, TablesAtAndBeyondTheLimits)
{
  const std::string emptyRow = std::string(98, ',') + "\n";
  const std::string lastCellOnly = std::string(98, ',') + "x\n";
  const struct
  {
    int                      columns, dataRows;
    std::vector<std::string> trailing; // rows after the generated ones
    bool                     cut;
  } cases[] = {
    { 99, 500, {}, false },
    { 100, 500, {}, true },
    { 99, 501, {}, true },
    { 120, 600, {}, true },
    { 99, 500, { emptyRow }, false },
    { 99, 500, { lastCellOnly }, true },
    { 99, 500, { emptyRow, emptyRow }, true },
    // The row left out was the one drop: the empty row before it stays.
    { 99, 499, { emptyRow, emptyRow }, false },
  };
  for (const auto & c : cases)
  {
    SCOPED_TRACE(std::to_string(c.columns) + " columns, " + std::to_string(c.dataRows) +
                 " data rows, " + std::to_string(c.trailing.size()) + " more");
    Reopen("nofile");
    std::string bytes;
    for (int line = 0; line <= c.dataRows; ++line)
    {
      for (int column = 0; column < c.columns; ++column)
        bytes += (column ? "," : "") + std::to_string(line) + "." + std::to_string(column);
      bytes += "\n";
    }
    std::string whole = bytes; // the file as a save writes it: the last empty row dropped
    for (const std::string & row : c.trailing)
    {
      whole = bytes;
      bytes += row;
    }
    const std::string file = LoadTable(bytes);
    const int         lastFull = std::min(c.dataRows, 500);
    EXPECT_EQ(Table().columnCount(), 99);
    EXPECT_EQ(Table().rowCount(), 500);
    EXPECT_EQ(Header(98), "0.98");
    EXPECT_EQ(Cell(lastFull - 1, 98), std::to_string(lastFull).c_str() + QString(".98"));
    EXPECT_EQ(W<QSpinBox>("spinBox_data")->value(), 500);
    EXPECT_EQ(Text("lineEdit_file"),
              c.cut ? " CSV cut to the table's limits (500 rows, 99 columns) !" : Ok);
    EXPECT_EQ(W<QLineEdit>("lineEdit_file")->styleSheet(),
              c.cut ? "background: orange" : "background: lightgreen");
    EXPECT_TRUE(W<QPushButton>("pushButton_path")->isEnabled());

    GiveRole("checkBox_infile", 1);
    TestSupport::WriteFile(file, "replaced\n"); // so that a save shows
    ModalAnswerer answers;
    Click("pushButton_save");
    if (c.cut)
    {
      ASSERT_EQ(answers.Seen().size(), 1u);
      EXPECT_EQ(answers.Seen()[0].title, "Warning");
      EXPECT_EQ(answers.Seen()[0].text, CutRefusal(file));
      EXPECT_EQ(TestSupport::ReadFile(file), "replaced\n");
    }
    else
    {
      EXPECT_TRUE(answers.Seen().empty());
      EXPECT_EQ(TestSupport::ReadFile(file), whole);
    }
  }
}

TEST_F(QuarrystatWizardTable, ALoadReplacesTheWholeTable)
{
  LoadTable("a,b,c\n1,2,3\n4,5,6\n7,8,9\n");
  // A blank-only line fills only its first cell; a first line without a
  // comma fills only the first header.
  LoadTable("t\nx,y\n   \n5,6\n", "second.csv");
  EXPECT_EQ(Headers(), (std::vector<QString>{ "t", "1" }));
  EXPECT_EQ(Rows(), (Grid{ { "x", "y" }, { "   ", None }, { "5", "6" } }));
}

TEST_F(QuarrystatWizardTable, RolesOutliveALoadAndOnlyTheMeshFileColumnGetsItsColourBack)
{
  LoadTable("g,mesh,v\n1,m1,2\n");
  GiveRole("checkBox_gp", 0);
  GiveRole("checkBox_infile", 1);
  LoadTable("g2,mesh2,v2\n1,m1,2\n", "second.csv");
  EXPECT_EQ(Roles(), (QList<int>{ 4, 1, 0 }));
  EXPECT_EQ(HeaderColour(1), RoleColour[1]);
  EXPECT_EQ(HeaderColour(0), RoleColour[0]);
  EXPECT_EQ(Header(1), "mesh2");
}

// The file read back byte for byte, through a folder whose name is not
// ASCII: the path goes to the file system as the UTF-8 it came as.
TEST_F(QuarrystatWizardTable, ASavedTableIsTheLoadedFileByteForByte)
{
  const std::string bytes = "Sub ject ,mesh,gr\xe9\n s1 ,/a b/s1.vtk,\n,/m/s2.vtk,2\n";
  QDir().mkpath(QString::fromStdString(scratch / "\xc3\xa9t\xc3\xa9 \xe2\x82\xac"));
  const std::string file = LoadTable(bytes, "\xc3\xa9t\xc3\xa9 \xe2\x82\xac/t\xc3\xa2"
                                            "ble.csv");
  GiveRole("checkBox_infile", 1);
  TestSupport::WriteFile(file, "replaced\n");

  ModalAnswerer answers;
  Click("pushButton_save");
  EXPECT_TRUE(answers.Seen().empty());
  EXPECT_EQ(TestSupport::ReadFile(file), bytes);
}

TEST_F(QuarrystatWizardTable, ANewTableFromScratch)
{
  Tick("checkBox_NEWCSV");
  W<QSpinBox>("spinBox_data")->setValue(2);
  W<QSpinBox>("spinBox_col")->setValue(3);
  Click("pushButton_para");
  Table().setItem(0, 0, new QTableWidgetItem(QString::fromUtf8("s\u00e9")));
  Table().setItem(0, 2, new QTableWidgetItem("/m/1.vtk"));
  Table().setItem(1, 1, new QTableWidgetItem(QString::fromUtf8("\u20ac"))); // beyond Latin-1
  GiveRole("checkBox_infile", 2);
  {
    ModalAnswerer answers;
    answers.Then(ModalAnswerer::ChooseFile(QString::fromStdString(scratch.Path())));
    Click("pushButton_folder");
  }
  EXPECT_EQ(Text("lineEdit_path_new"), QString::fromStdString(scratch.Path()));
  W<QLineEdit>("lineEdit_namecsv")->setText("study.csv");
  Click("pushButton_save");
  EXPECT_EQ(Access::name(*window), "study.csv");
  EXPECT_EQ(TestSupport::ReadFile(scratch / "study.csv"), "0,1,2\ns\xe9,,/m/1.vtk\n,?,\n");

  // No rows: the header line alone.
  W<QSpinBox>("spinBox_data")->setValue(0);
  Click("pushButton_para");
  Click("pushButton_save");
  EXPECT_EQ(TestSupport::ReadFile(scratch / "study.csv"), "0,1,2\n");
}

TEST_F(QuarrystatWizardTable, SavingInLoadModeOverwritesTheLoadedFileWithoutAsking)
{
  const std::string file = LoadTable("a,mesh\n1,m1\n2,m2\n3,m3\n");
  GiveRole("checkBox_infile", 1);
  // A "#" that does not begin a line is an ordinary character.
  Table().item(0, 0)->setText("one#");
  Table().item(1, 1)->setText("#m2");
  Table().horizontalHeaderItem(1)->setText("#mesh");
  // A count edited by hand does not hide rows from the save.
  W<QSpinBox>("spinBox_data")->setValue(1);
  ModalAnswerer answers;
  Click("pushButton_save");
  EXPECT_TRUE(answers.Seen().empty());
  EXPECT_EQ(TestSupport::ReadFile(file), "a,#mesh\none#,m1\n2,#m2\n3,m3\n");
}

namespace
{

QString CommentQuestion(const std::string & file, const char * lines)
{
  return "Saving the table over the file \"" + QString::fromStdString(file) + "\" removes " +
         lines +
         " that the file held when it was loaded (lines that begin with \"#\", which a load "
         "skips). Save anyway?";
}

// Return picks the box's default button.
void PressReturn(QWidget * dialog)
{
  QTest::keyClick(dialog, Qt::Key_Return);
}

} // namespace

// A save over the loaded file loses the lines that the load skipped: those
// that begin with "#" only after a question, whose default is No.
TEST_F(QuarrystatWizardTable, ASaveOverAFileWithCommentLinesAsksFirst)
{
  const std::string bytes = "# subjects typed by hand\nname,mesh\n#s0,m0\ns1,m1\n\n";
  const struct
  {
    const char *          what;
    ModalAnswerer::Answer answer;
    bool                  written;
  } cases[] = {
    { "No", ModalAnswerer::Press(QMessageBox::No), false },
    { "Escape", ModalAnswerer::Cancel(), false },
    { "Return", PressReturn, false },
    { "Yes", ModalAnswerer::Press(QMessageBox::Yes), true },
  };
  std::string file;
  for (const auto & c : cases)
  {
    SCOPED_TRACE(c.what);
    Reopen("nofile");
    file = LoadTable(bytes);
    GiveRole("checkBox_infile", 1);
    ModalAnswerer answers;
    answers.Then(c.answer);
    Click("pushButton_save");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].className, "QMessageBox");
    EXPECT_EQ(answers.Seen()[0].title, "Warning");
    EXPECT_EQ(answers.Seen()[0].text, CommentQuestion(file, "2 comment lines"));
    EXPECT_EQ(TestSupport::ReadFile(file), c.written ? "name,mesh\ns1,m1\n" : bytes);
  }

  // The file holds no comment line any more: the next save asks nothing.
  Table().item(0, 0)->setText("s2");
  ModalAnswerer answers;
  Click("pushButton_save");
  EXPECT_TRUE(answers.Seen().empty());
  EXPECT_EQ(TestSupport::ReadFile(file), "name,mesh\ns2,m1\n");
}

TEST_F(QuarrystatWizardTable, WhichSavesAskAboutCommentLines)
{
  const std::string table = scratch / "table.csv";
  const struct
  {
    const char *          what;
    std::string           bytes;
    std::function<void()> setUp;
    std::string           target;   // the file the save writes
    const char *          question; // the count it names; nullptr: none asked
  } cases[] = {
    { "one comment line", "name,mesh\n#gone,m0\ns1,m1\n", [] {}, table, "1 comment line" },
    { "empty lines are no comments", "name,mesh\n\ns1,m1\n\n", [] {}, table, nullptr },
    { "a new table saved where the loaded one lies, by another path", "#x\nname,mesh\ns1,m1\n",
      [&] { NewTableIn(scratch / ".", "table.csv"); }, scratch / "./table.csv", "1 comment line" },
    { "a new table saved elsewhere", "#x\nname,mesh\ns1,m1\n",
      [&] { NewTableIn(scratch.Path(), "other.csv"); }, scratch / "other.csv", nullptr },
  };
  for (const auto & c : cases)
  {
    SCOPED_TRACE(c.what);
    Reopen("nofile");
    Tick("checkBox_load");
    LoadTable(c.bytes);
    GiveRole("checkBox_infile", 1);
    c.setUp();
    ModalAnswerer answers;
    answers.Then(ModalAnswerer::Press(QMessageBox::Yes));
    Click("pushButton_save");
    if (c.question)
    {
      ASSERT_EQ(answers.Seen().size(), 1u);
      EXPECT_EQ(answers.Seen()[0].text, CommentQuestion(c.target, c.question));
    }
    else
    {
      EXPECT_TRUE(answers.Seen().empty());
    }
    EXPECT_EQ(TestSupport::ReadFile(c.target), "name,mesh\ns1,m1\n");
    QFile::remove(QString::fromStdString(scratch / "other.csv"));
  }
}

// Each refusal shows a critical box titled "Warning" and writes nothing:
// neither the loaded table nor a file that a refused load named changes.
TEST_F(QuarrystatWizardTable, SaveRefusals)
{
  const auto newTableNamed = [this](const char * name) {
    Tick("checkBox_NEWCSV");
    W<QLineEdit>("lineEdit_namecsv")->setText(name);
  };
  // A name that exists nowhere, so that a write into "/" would show.
  const std::string                        unique = "wizard-" + std::to_string(getpid()) + ".csv";
  const std::string                        table = scratch / "table.csv";
  const std::string                        thesis = scratch / "thesis.dat";
  const std::string                        ragged = scratch / "ragged.csv";
  const std::map<std::string, std::string> files = { { table, "a,mesh,c\n1,m1,3\n4,m2,6\n" },
                                                     { thesis, "my thesis\n" },
                                                     { ragged, "a,b\n1,2,3\n" } };
  const struct
  {
    const char *          what;
    bool                  meshFileColumn;
    std::function<void()> setUp;
    QString               text; // the whole text, or a part of it
  } cases[] = {
    { "no mesh-file column", false, [] {}, "choose the column where the paths to the datas are" },
    { "new table named in capitals", true, [&] { newTableNamed("study.CSV"); },
      "the end of your file name must be '.csv'" },
    { "new table before a folder was chosen", true, [&] { newTableNamed(unique.c_str()); },
      "choose the folder of your new file" },
    { "new table after the folder choice was cancelled", true,
      [&] {
        newTableNamed(unique.c_str());
        ModalAnswerer answers;
        answers.Then(ModalAnswerer::ChooseFile(QString::fromStdString(scratch.Path())))
          .Then(ModalAnswerer::Cancel());
        Click("pushButton_folder");
        Click("pushButton_folder");
      },
      "choose the folder of your new file" },
    { "a comma in a header", true, [this] { Table().horizontalHeaderItem(0)->setText("a,b"); },
      "the header of column 0 holds a comma or a line feed" },
    { "a line feed in a cell", true, [this] { Table().item(1, 2)->setText("x\ny"); },
      "the cell in row 2, column 2 holds a comma or a line feed" },
    { "a header row that begins with #", true,
      [this] { Table().horizontalHeaderItem(0)->setText("#a"); },
      "the header of column 0 begins with \"#\", which would make its line a comment that a load skips; "
      "nothing was saved" },
    { "a data row that begins with #", true, [this] { Table().item(1, 0)->setText("# 4"); },
      "the cell in row 2, column 0 begins with \"#\"" },
    { "a file refused by the name test", true, [&] { Load(thesis); }, NotLoadedRefusal(thesis) },
    { "a .csv refused by the line check", true, [&] { Load(ragged); }, NotLoadedRefusal(ragged) },
    // Delete File takes the mesh-file role away: the user gives it again.
    { "Delete File, then a refused load", true,
      [&] {
        Click("pushButton_path");
        Load(ragged);
        GiveRole("checkBox_infile", 1);
      },
      NotLoadedRefusal(ragged) },
    { "Delete File", true,
      [&] {
        Click("pushButton_path");
        GiveRole("checkBox_infile", 1);
      },
      NotLoadedRefusal(table) },
    { "a cancelled file choice", true,
      [&] {
        ModalAnswerer answers;
        answers.Then(ModalAnswerer::Cancel());
        Tick("checkBox_load"); // enables Load File
        Click("pushButton_load");
      },
      NotLoadedRefusal("") },
    { "a confirmed switch to a new table, then neither mode", true,
      [&] {
        Tick("checkBox_load");
        {
          ModalAnswerer answers;
          answers.Then(ModalAnswerer::Press(QMessageBox::Yes));
          Tick("checkBox_NEWCSV");
        }
        Tick("checkBox_NEWCSV", false);
        GiveRole("checkBox_infile", 1);
      },
      NotLoadedRefusal(table) },
  };
  for (const auto & c : cases)
  {
    SCOPED_TRACE(c.what);
    Reopen("nofile");
    for (const auto & [file, bytes] : files)
      TestSupport::WriteFile(file, bytes);
    Load(table);
    if (c.meshFileColumn)
      GiveRole("checkBox_infile", 1);
    c.setUp();

    ModalAnswerer answers;
    Click("pushButton_save");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].className, "QMessageBox");
    EXPECT_EQ(answers.Seen()[0].title, "Warning");
    EXPECT_TRUE(answers.Seen()[0].text.contains(c.text)) << answers.Seen()[0].text.toStdString();
    for (const auto & [file, bytes] : files)
      EXPECT_EQ(TestSupport::ReadFile(file), bytes) << file;
    EXPECT_FALSE(TestSupport::FileExists("/" + unique));
    EXPECT_FALSE(TestSupport::FileExists(scratch / unique));
  }
}

// A file that its load cut or refused is written over by no save: neither
// in load mode nor by a new table saved where it lies, however its path is
// spelled. Each road shows the box of the load-mode refusal and leaves the
// file as it was; a file loaded whole is written over on every road.
TEST_F(QuarrystatWizardTable, NoSaveWritesOverAFileThatItsLoadCutOrRefused)
{
  enum Outcome
  {
    Whole,
    Cut,
    Refused
  };
  std::string rows = "a,mesh\n";
  for (int row = 1; row <= 600; ++row)
    rows += std::to_string(row) + ",m" + std::to_string(row) + "\n";
  const std::string columns =
    std::string("a,mesh") + std::string(118, ',') + "\n1,m1" + std::string(118, ',') + "\n";
  const struct
  {
    const char * what;
    std::string  bytes;
    Outcome      outcome;
  } files[] = {
    { "600 data rows", rows, Cut },
    { "120 columns", columns, Cut },
    { "refused by the line check", "a,mesh\n1,m1,x\n", Refused },
    { "loaded whole", "a,mesh\n1,m1\n", Whole },
  };

  const std::string table = scratch / "table.csv";
  const std::string relative = std::filesystem::relative(scratch.Path()).string();
  ASSERT_FALSE(relative.empty());
  std::filesystem::create_symlink("table.csv", scratch / "link.csv");
  std::filesystem::create_directory_symlink(".", scratch / "linked");
  const struct
  {
    const char *          what;
    std::string           loadedAs;
    std::function<void()> setUp; // then Save
  } roads[] = {
    { "load mode", table, [] {} },
    { "load mode, loaded by a relative path", relative + "/table.csv", [] {} },
    { "new table, loaded by a relative path", relative + "/table.csv",
      [&] { NewTableIn(scratch.Path(), "table.csv"); } },
    { "new table in a relative folder", table, [&] { NewTableIn(relative, "table.csv"); } },
    { "new table named by a symbolic link", table,
      [&] { NewTableIn(scratch.Path(), "link.csv"); } },
    { "new table, loaded through a linked folder", scratch / "linked/table.csv",
      [&] { NewTableIn(scratch.Path(), "table.csv"); } },
    { "new table in the folder chosen in the dialog", table,
      [&] {
        NewTableIn("", "table.csv");
        ModalAnswerer answers;
        answers.Then(ModalAnswerer::ChooseFile(QString::fromStdString(scratch.Path())));
        Click("pushButton_folder");
      } },
    { "new table, after one saved elsewhere", table,
      [&] {
        NewTableIn(scratch.Path(), "other.csv");
        Click("pushButton_save");
        ASSERT_TRUE(TestSupport::FileExists(scratch / "other.csv"));
        W<QLineEdit>("lineEdit_namecsv")->setText("table.csv");
      } },
  };
  for (const auto & file : files)
    for (const auto & road : roads)
    {
      SCOPED_TRACE(std::string(file.what) + ", " + road.what);
      Reopen("nofile");
      TestSupport::WriteFile(table, file.bytes);
      Tick("checkBox_load");
      Load(road.loadedAs);
      GiveRole("checkBox_infile", 1);
      Table().horizontalHeaderItem(0)->setText("edited"); // so that a save shows
      road.setUp();

      ModalAnswerer answers;
      Click("pushButton_save");
      if (file.outcome == Whole)
      {
        EXPECT_TRUE(answers.Seen().empty());
        EXPECT_EQ(TestSupport::ReadFile(table), "edited,mesh\n1,m1\n");
      }
      else
      {
        EXPECT_EQ(answers.Seen().size(), 1u);
        for (const SeenDialog & box : answers.Seen())
        {
          EXPECT_EQ(box.className, "QMessageBox");
          EXPECT_EQ(box.title, "Warning");
          EXPECT_EQ(box.text, file.outcome == Cut ? CutRefusal(road.loadedAs)
                                                  : NotLoadedRefusal(road.loadedAs));
        }
        EXPECT_EQ(TestSupport::ReadFile(table), file.bytes);
      }
      // A save through the link writes the file it names, and keeps the link.
      EXPECT_TRUE(std::filesystem::is_symlink(scratch / "link.csv"));
      std::filesystem::remove(scratch / "other.csv");
    }
}

TEST_F(QuarrystatWizardTable, AFailedSaveSaysSoAndKeepsTheOldFile)
{
  // A path that cannot be opened any more: its folder became a regular file.
  QDir().mkpath(QString::fromStdString(scratch / "plain"));
  const std::string gone = LoadTable("a,mesh\n1,m1\n", "plain/t.csv");
  GiveRole("checkBox_infile", 1);
  std::filesystem::remove_all(scratch / "plain");
  TestSupport::WriteFile(scratch / "plain", "");
  {
    ModalAnswerer answers;
    Click("pushButton_save");
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, "Warning");
    EXPECT_TRUE(answers.Seen()[0].text.startsWith("the file \"" + QString::fromStdString(gone) +
                                                  "\" could not be written"));
  }

  // A write that fails half-way (the file size limit): the old file stays.
  const std::string bytes = "a,mesh\n1," + std::string(200, 'm') + "\n";
  const std::string file = LoadTable(bytes);
  Table().item(0, 0)->setText("2");
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit     small = saved;
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  ModalAnswerer answers;
  Click("pushButton_save");
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_TRUE(answers.Seen()[0].text.contains(QString::fromStdString(file)));
  EXPECT_EQ(TestSupport::ReadFile(file), bytes);
  EXPECT_EQ(QDir(QString::fromStdString(scratch.Path())).entryList(QDir::Files).size(), 2)
    << "no temporary file left behind";
}
