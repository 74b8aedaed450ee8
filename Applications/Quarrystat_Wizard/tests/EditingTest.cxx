// Table editing and modes: the two mode boxes and their questions, Apply,
// the folder of a new table, rows and columns to their limits, renaming a
// header and forgetting the loaded file.

#include <QLabel>
#include <QMessageBox>

#include "TableFixture.h"

using namespace WizardTest;

namespace
{

// Compared word for word against the box shown when New CSV is ticked while Load CSV is on, so any
// change to the window's wording must also be made here.
const char * const ToNewQuestion =
  "Are you sure you want to create a csv file instead of using the one loaded?";
const char * const ToLoadQuestion =
  "Are you sure you want to load a csv file instead of creating a new one?";

} // namespace

using QuarrystatWizardEditing = TableFixture;

// Each row of the case table starts from a fresh window, sets up the first mode, queues one answer
// and ticks the second box. It then checks which question appeared and the states of both boxes
// and three buttons.
TEST_F(QuarrystatWizardEditing, ModeSwitchesAndTheirQuestions)
{
  const char * const Load = "checkBox_load";
  const char * const New = "checkBox_NEWCSV";
  const auto         Yes = QMessageBox::Yes;
  const auto         No = QMessageBox::No;
  const auto         Escape = QMessageBox::Escape; // the box closed without an answer
  const struct
  {
    const char *                what;
    const char *                first; // the mode ticked before; nullptr: none
    const char *                box;   // the box then ticked, or unticked when it is first
    QMessageBox::StandardButton answer;
    const char *                question; // nullptr: none is asked
    // The expected states after the tick: Load CSV checked, New CSV checked, and whether Load
    // File, Apply and the folder button are enabled. For example, "New, then Load: No" keeps New,
    // Apply and the folder button, while "none, then New" leaves the folder button off because
    // Apply was never clicked.
    bool                        load, newTable, loadButton, apply, folder;
  } cases[] = {
    { "none, then Load", nullptr, Load, No, nullptr, true, false, true, false, false },
    { "none, then New", nullptr, New, No, nullptr, false, true, false, true, false },
    { "Load, then New: Yes", Load, New, Yes, ToNewQuestion, false, true, false, true, false },
    { "Load, then New: No", Load, New, No, ToNewQuestion, true, false, true, false, false },
    { "Load, then New: closed", Load, New, Escape, ToNewQuestion, true, false, true, false, false },
    { "New, then Load: Yes", New, Load, Yes, ToLoadQuestion, true, false, true, false, false },
    { "New, then Load: No", New, Load, No, ToLoadQuestion, false, true, false, true, true },
    { "Load, unticked", Load, Load, No, nullptr, false, false, true, false, false },
    { "New, unticked", New, New, No, nullptr, false, false, false, true, true },
  };
  for (const auto & c : cases)
  {
    // The expected states assume neither box is ticked at the start, so every case reopens the
    // window before its own steps.
    Reopen("nofile");
    if (c.first)
    {
      Tick(c.first);
      // The pointers are compared, not the strings; this works because the rows store the very
      // constants New and Load.
      if (c.first == New)
        Click("pushButton_para"); // Apply enables the folder choice
    }
    // The answer is queued before the tick so that it is ready when a box opens during Tick. When
    // no question is expected, it is simply left unused and Seen() stays empty.
    ModalAnswerer answers;
    if (c.answer == Escape)
      answers.Then(ModalAnswerer::Cancel());
    else
      answers.Then(ModalAnswerer::Press(c.answer));
    // The second argument is false only when the box being clicked is the one ticked first, which
    // is how the two "unticked" rows untick it.
    Tick(c.box, c.box != c.first);

    // ASSERT stops the test before Seen()[0] is read when the number of boxes is wrong; as a
    // result, the remaining cases are skipped.
    ASSERT_EQ(answers.Seen().size(), c.question ? 1u : 0u) << c.what;
    if (c.question)
    {
      EXPECT_EQ(answers.Seen()[0].title, "Warning") << c.what;
      EXPECT_EQ(answers.Seen()[0].text, c.question) << c.what;
    }
    EXPECT_EQ(W<QCheckBox>(Load)->isChecked(), c.load) << c.what;
    EXPECT_EQ(W<QCheckBox>(New)->isChecked(), c.newTable) << c.what;
    EXPECT_EQ(W<QPushButton>("pushButton_load")->isEnabled(), c.loadButton) << c.what;
    EXPECT_EQ(W<QPushButton>("pushButton_para")->isEnabled(), c.apply) << c.what;
    EXPECT_EQ(W<QPushButton>("pushButton_folder")->isEnabled(), c.folder) << c.what;
  }
}

TEST_F(QuarrystatWizardEditing, ConfirmedSwitchesForgetTheRolesAndANewTableClearsTheTable)
{
  // Gives the four role boxes columns 0 to 3 so that every role display and label has something to
  // reset.
  const auto giveEveryRole = [this] {
    GiveRole("checkBox_gp", 0);
    GiveRole("checkBox_infile", 1);
    GiveRole("checkBox_inde", 2);
    GiveRole("checkBox_selectscale", 3);
  };
  const auto expectRolesForgotten = [this](const char * what) {
    EXPECT_TRUE(Roles().isEmpty()) << what;
    EXPECT_TRUE(Access::groupColumn(*window).isEmpty()) << what;
    EXPECT_TRUE(Access::independentColumn(*window).isEmpty()) << what;
    for (const char * display : { "lineEdit_infile", "lineEdit_inde_selectedgp",
                                  "lineEdit_inde_selected", "lineEdit_type_sacle" })
      EXPECT_EQ(Text(display), "") << what << ": " << display;
    // After a confirmed switch, each of these labels must be back to black text.
    for (const char * label : { "label_inde_var", "label_infile", "label_group", "label_scale_2" })
      EXPECT_EQ(W<QLabel>(label)->styleSheet(), "color: rgb(0,0,0);") << what << ": " << label;
  };

  // Load CSV to New CSV: every cell and header item goes, the counts stay.
  Tick("checkBox_load");
  // Five columns and two data rows; this is why the cleared table below is 5 wide and 2 high.
  LoadTable("g,mesh,v,s,x\n1,m1,2,3,4\n2,m2,3,4,5\n");
  giveEveryRole();
  {
    // The scope limits the answerer to the single tick that asks the question.
    ModalAnswerer answers;
    answers.Then(ModalAnswerer::Press(QMessageBox::Yes));
    Tick("checkBox_NEWCSV");
  }
  expectRolesForgotten("to New CSV");
  EXPECT_EQ(Text("lineEdit_path"), "");
  EXPECT_EQ(Headers(), std::vector<QString>(5, "<none>"));
  EXPECT_EQ(Rows(), std::vector<std::vector<QString>>(2, std::vector<QString>(5, "<none>")));
  // Apply heads only the columns it adds.
  W<QSpinBox>("spinBox_col")->setValue(6);
  Click("pushButton_para");
  EXPECT_EQ(Header(4), "<none>");
  // Apply numbers only the new column 5; column 4, emptied by the switch, keeps no header item.
  EXPECT_EQ(Header(5), "5");
  EXPECT_EQ(Roles(), QList<int>(6, 0));

  // New CSV to Load CSV: the table and its coloured headers stay.
  Reopen("nofile");
  Tick("checkBox_NEWCSV");
  Click("pushButton_para");
  giveEveryRole();
  Table().setItem(0, 0, new QTableWidgetItem("kept"));
  {
    ModalAnswerer answers;
    answers.Then(ModalAnswerer::Press(QMessageBox::Yes));
    Tick("checkBox_load");
  }
  expectRolesForgotten("to Load CSV");
  EXPECT_EQ(Cell(0, 0), "kept");
  // The headers keep the colours their roles gave them even though Roles() is now empty.
  EXPECT_EQ(HeaderColour(1), RoleColour[1]);
  EXPECT_EQ(HeaderColour(0), RoleColour[4]);
}

TEST_F(QuarrystatWizardEditing, ApplySizesTheTableAndKeepsWhatRemains)
{
  Tick("checkBox_NEWCSV");
  // Disabled beforehand so that the check at the end shows that Apply is what enabled the save
  // button.
  W<QPushButton>("pushButton_save")->setEnabled(false);
  GiveRole("checkBox_inde", 3);
  Table().setItem(1, 3, new QTableWidgetItem("kept"));
  // Row 3 lies beyond the two rows Apply will keep, so this item must be dropped.
  Table().setItem(3, 0, new QTableWidgetItem("dropped"));
  W<QSpinBox>("spinBox_col")->setValue(6);
  W<QSpinBox>("spinBox_data")->setValue(2);
  Click("pushButton_para");
  EXPECT_EQ(Headers(), (std::vector<QString>{ "0", "1", "2", "3", "4", "5" }));
  // The role of column 3 survives the resize, and the two new columns start at 0.
  EXPECT_EQ(Roles(), (QList<int>{ 0, 0, 0, 3, 0, 0 }));
  EXPECT_EQ(Table().rowCount(), 2);
  EXPECT_EQ(Cell(1, 3), "kept");
  EXPECT_TRUE(W<QPushButton>("pushButton_folder")->isEnabled());
  EXPECT_TRUE(W<QPushButton>("pushButton_save")->isEnabled());

  // Going from 2 to 4 rows and from 6 to 2 columns removes column 3 along with its "kept" item.
  // All four rows are then empty, and Roles() is cut down to two zeros.
  W<QSpinBox>("spinBox_data")->setValue(4);
  W<QSpinBox>("spinBox_col")->setValue(2);
  Click("pushButton_para");
  EXPECT_EQ(Rows(), (std::vector<std::vector<QString>>{ { "<none>", "<none>" },
                                                        { "<none>", "<none>" },
                                                        { "<none>", "<none>" },
                                                        { "<none>", "<none>" } }));
  EXPECT_EQ(Roles(), (QList<int>{ 0, 0 }));
}

TEST_F(QuarrystatWizardEditing, TheFolderOfANewTable)
{
  // Disabled so that the check below shows the folder slot enabled it.
  W<QPushButton>("pushButton_save")->setEnabled(false);
  const QString folder = QString::fromStdString(scratch.Path());
  ModalAnswerer answers;
  // The first dialog picks the scratch folder and the second is cancelled.
  answers.Then(ModalAnswerer::ChooseFile(folder)).Then(ModalAnswerer::Cancel());
  // The slot, as Apply would first have enabled its button.
  QMetaObject::invokeMethod(window.get(), "openSelectionFolderDialog");
  EXPECT_EQ(Access::path(*window), folder);
  EXPECT_EQ(Text("lineEdit_path_new"), folder);
  EXPECT_TRUE(W<QPushButton>("pushButton_save")->isEnabled());

  W<QPushButton>("pushButton_save")->setEnabled(false);
  QMetaObject::invokeMethod(window.get(), "openSelectionFolderDialog");
  // A cancelled choice empties the stored path and its field rather than keeping the earlier
  // folder, yet the save button still ends up enabled.
  EXPECT_EQ(Access::path(*window), "");
  EXPECT_EQ(Text("lineEdit_path_new"), "");
  EXPECT_TRUE(W<QPushButton>("pushButton_save")->isEnabled());
  ASSERT_EQ(answers.Seen().size(), 2u);
  EXPECT_EQ(answers.Seen()[0].className, "QFileDialog");
}

TEST_F(QuarrystatWizardEditing, AddAndDeleteColumns)
{
  QPushButton * deleteColumn = W<QPushButton>("pushButton_Dcol");
  // At start: the field's text heads the first new column, then nothing.
  Click("pushButton_Acol");
  EXPECT_EQ(Header(4), "new header");
  EXPECT_TRUE(deleteColumn->isEnabled());
  EXPECT_EQ(Text("lineEdit_new_header"), "");
  Click("pushButton_Acol");
  EXPECT_EQ(Header(5), "");
  EXPECT_EQ(W<QSpinBox>("spinBox_col")->value(), 6);
  // Going from 6 to 5 columns keeps Delete column enabled; the second delete, back to 4, disables
  // it.
  Click("pushButton_Dcol");
  EXPECT_TRUE(deleteColumn->isEnabled());
  Click("pushButton_Dcol");
  EXPECT_EQ(Table().columnCount(), 4);
  EXPECT_FALSE(deleteColumn->isEnabled());

  // After a load of three columns it stays enabled down to none.
  LoadTable("a,b,c\n1,2,3\n");
  // Three clicks remove the loaded columns; the last two find none and leave the count at 0.
  for (int click = 0; click < 5; ++click)
    Click("pushButton_Dcol");
  EXPECT_EQ(Table().columnCount(), 0);
  EXPECT_EQ(W<QSpinBox>("spinBox_col")->value(), 0);

  // Up to 99 columns and no further.
  for (int click = 0; click < 100; ++click)
    Click("pushButton_Acol");
  EXPECT_EQ(Table().columnCount(), 99);
  EXPECT_EQ(W<QSpinBox>("spinBox_col")->value(), 99);
}

TEST_F(QuarrystatWizardEditing, ARemovedColumnTakesItsRoleAlong)
{
  LoadTable("a,b,c,d,e\n1,2,3,4,5\n");
  // Column 4 is the last of the five, so the delete below removes the column that holds the role.
  GiveRole("checkBox_inde", 4);
  Click("pushButton_Dcol");
  EXPECT_EQ(Roles(), (QList<int>{ 0, 0, 0, 0 }));
  // The re-added column 4 has no role, and its header gets the colour of role 0.
  Click("pushButton_Acol");
  EXPECT_EQ(Roles().value(4, 0), 0);
  EXPECT_EQ(HeaderColour(4), RoleColour[0]);
  // The list and its display keep the index until the next mode switch.
  EXPECT_EQ(Text("lineEdit_inde_selected"), "4");
}

TEST_F(QuarrystatWizardEditing, AddAndDeleteRowsUpTo500)
{
  LoadTable("a,b\n1,2\n");
  // The table starts with one row, so 499 clicks reach 500; the last click adds nothing.
  for (int click = 0; click < 500; ++click)
    Click("pushButton_Arow");
  EXPECT_EQ(Table().rowCount(), 500);
  EXPECT_EQ(W<QSpinBox>("spinBox_data")->value(), 500);
  // 500 clicks empty the table; the extra one acts on an empty table and changes nothing.
  for (int click = 0; click < 501; ++click)
    Click("pushButton_Drow");
  EXPECT_EQ(Table().rowCount(), 0);
  EXPECT_EQ(W<QSpinBox>("spinBox_data")->value(), 0);
}

// A count edited by hand: the buttons still act at the table's real end,
// and the count follows the table again.
TEST_F(QuarrystatWizardEditing, RowsAndColumnsChangeAtTheRealEndAfterACountWasEditedByHand)
{
  LoadTable("a,b,c\n1,2,3\n4,5,6\n7,8,9\n");
  QSpinBox *                              rows = W<QSpinBox>("spinBox_data");
  QSpinBox *                              columns = W<QSpinBox>("spinBox_col");
  const std::vector<std::vector<QString>> loaded = Rows();

  // The count is set to 1, but the new row still goes after the third one, and the count jumps to
  // the real 4.
  rows->setValue(1);
  Click("pushButton_Arow");
  EXPECT_EQ(Table().rowCount(), 4);
  EXPECT_EQ(rows->value(), 4);
  // With the count set to 10, the delete still removes the added row 4, leaving the loaded three
  // rows unchanged.
  rows->setValue(10);
  Click("pushButton_Drow");
  EXPECT_EQ(rows->value(), 3);
  EXPECT_EQ(Rows(), loaded);

  // The same holds for columns: the new one goes after c, and the count follows the table to 4.
  columns->setValue(1);
  Click("pushButton_Acol");
  EXPECT_EQ(Headers(), (std::vector<QString>{ "a", "b", "c", "new header" }));
  EXPECT_EQ(columns->value(), 4);
  columns->setValue(0);
  Click("pushButton_Dcol");
  EXPECT_EQ(columns->value(), 3);
  EXPECT_EQ(Headers(), (std::vector<QString>{ "a", "b", "c" }));
  EXPECT_EQ(Rows(), loaded);
}

TEST_F(QuarrystatWizardEditing, RenamingAHeader)
{
  GiveRole("checkBox_inde", 2);
  ModalAnswerer answers;
  ClickHeader(2); // not armed: nothing
  EXPECT_TRUE(answers.Seen().empty());

  // These ticks make sure that arming the rename clears some role boxes and leaves the rest.
  Tick("checkBox_gp");
  Tick("checkBox_selectscale");
  Tick("checkBox_unselect");
  Click("pushButton_header");
  EXPECT_EQ(Access::modifyHeaderName(*window).value(0), 1);
  EXPECT_TRUE(W<QCheckBox>("checkBox_unselect")->isChecked()); // only inde, gp and infile go

  // A cancel or an empty name changes nothing and keeps the rename armed.
  answers.Then(ModalAnswerer::Cancel())
    .Then(ModalAnswerer::EnterText(""))
    .Then(ModalAnswerer::EnterText("Age"));
  // The first click is cancelled and the second gets an empty name; the header stays "2" and the
  // rename stays armed.
  ClickHeader(2);
  ClickHeader(2);
  EXPECT_EQ(Header(2), "2");
  ClickHeader(2);
  ASSERT_EQ(answers.Seen().size(), 3u);
  EXPECT_EQ(answers.Seen()[2].title, "header");
  EXPECT_EQ(answers.Seen()[2].text, "name of the column:");
  EXPECT_EQ(Header(2), "Age");
  // The renamed header keeps the colour of the role given to column 2 at the start.
  EXPECT_EQ(HeaderColour(2), RoleColour[3]);
  // One successful rename disarms the mode, so the next click on the header asks nothing.
  EXPECT_EQ(Access::modifyHeaderName(*window).value(0), 0);
  ClickHeader(2);
  EXPECT_EQ(answers.Seen().size(), 3u);

  // A column without a role keeps the new item's own colour.
  answers.Then(ModalAnswerer::EnterText("Id"));
  Click("pushButton_header");
  ClickHeader(0);
  EXPECT_EQ(Header(0), "Id");
  // Column 0 has no role, so the fresh header item keeps no foreground brush.
  EXPECT_EQ(Table().horizontalHeaderItem(0)->foreground().style(), Qt::NoBrush);
}

TEST_F(QuarrystatWizardEditing, ForgettingTheLoadedFile)
{
  const std::string file = LoadTable("g,mesh\n1,m1\n");
  GiveRole("checkBox_gp", 0);
  GiveRole("checkBox_infile", 1);
  // The "Delete File" button.
  Click("pushButton_path");

  EXPECT_EQ(Text("lineEdit_file"), " CSV unselected !");
  EXPECT_EQ(W<QLineEdit>("lineEdit_file")->styleSheet(), "background: lightgray");
  EXPECT_EQ(Text("lineEdit_path"), "");
  EXPECT_FALSE(W<QPushButton>("pushButton_path")->isEnabled());
  EXPECT_TRUE(W<QPushButton>("pushButton_load")->isEnabled());
  for (const char * off :
       { "pushButton_Acol", "pushButton_Drow", "pushButton_Arow", "pushButton_Dcol" })
    EXPECT_FALSE(W<QPushButton>(off)->isEnabled()) << off;
  EXPECT_FALSE(W<QLineEdit>("lineEdit_new_header")->isEnabled());

  // The group role on column 0 survives and the infile role on column 1 is dropped; the header
  // colours follow. The infile display, the rows and the stored file name all stay.
  EXPECT_EQ(Roles(), (QList<int>{ 4, 0 }));
  EXPECT_EQ(HeaderColour(1), RoleColour[0]);
  EXPECT_EQ(HeaderColour(0), RoleColour[4]);
  EXPECT_EQ(Text("lineEdit_infile"), "1");
  EXPECT_EQ(Rows(), (std::vector<std::vector<QString>>{ { "1", "m1" } }));
  EXPECT_EQ(Access::file_name(*window), QString::fromStdString(file));
  EXPECT_TRUE(Access::table_display(*window).isEmpty());
}
