// The window's form as it is first shown: every object in its place, with
// its texts, style sheets, states and sizes.

#include <map>
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "WizardWindowTest.h"

using namespace WizardTest;

namespace
{

// One object of the form. A widget's parent is its parent widget; a
// layout's is the widget it is installed on, "" when it is nested. "in" is
// the layout that holds the object, "" for none. Rows are in creation order,
// which is also the order of every layout's items.
struct FormObject
{
  const char * name;
  const char * className;
  const char * parent;
  const char * in;
};

const char * const Page = "(tab page)";

const FormObject FormObjects[] = {
  { "verticalLayout_4", "QVBoxLayout", "MainWindow", "" },
  { "verticalLayout_5", "QVBoxLayout", "", "verticalLayout_4" },
  { "tabWidget", "QTabWidget", "MainWindow", "verticalLayout_5" },
  // First tab
  { "csvedit", "QWidget", Page, "" },
  { "verticalLayout_2", "QVBoxLayout", "csvedit", "" },
  { "horizontalLayout", "QHBoxLayout", "", "verticalLayout_2" },
  { "verticalLayout", "QVBoxLayout", "", "horizontalLayout" },
  { "frame_2", "QFrame", "csvedit", "verticalLayout" },
  { "frame_3", "QFrame", "frame_2", "" },
  { "verticalLayout_7", "QVBoxLayout", "frame_3", "" },
  { "checkBox_load", "QCheckBox", "frame_3", "verticalLayout_7" },
  { "pushButton_load", "QPushButton", "frame_3", "verticalLayout_7" },
  { "lineEdit_path", "QLineEdit", "frame_3", "verticalLayout_7" },
  { "lineEdit_file", "QLineEdit", "frame_3", "verticalLayout_7" },
  { "pushButton_path", "QPushButton", "frame_3", "verticalLayout_7" },
  { "pushButton_Drow", "QPushButton", "frame_3", "verticalLayout_7" },
  { "pushButton_Arow", "QPushButton", "frame_3", "verticalLayout_7" },
  { "pushButton_Dcol", "QPushButton", "frame_3", "verticalLayout_7" },
  { "label_7", "QLabel", "frame_3", "verticalLayout_7" },
  { "frame_17", "QFrame", "frame_3", "verticalLayout_7" },
  { "horizontalLayout_5", "QHBoxLayout", "frame_17", "" },
  { "lineEdit_new_header", "QLineEdit", "frame_17", "horizontalLayout_5" },
  { "pushButton_Acol", "QPushButton", "frame_17", "horizontalLayout_5" },
  { "frame_27", "QFrame", "frame_2", "" },
  { "verticalLayout_15", "QVBoxLayout", "frame_27", "" },
  { "checkBox_NEWCSV", "QCheckBox", "frame_27", "verticalLayout_15" },
  { "frame_28", "QFrame", "frame_27", "verticalLayout_15" },
  { "horizontalLayout_19", "QHBoxLayout", "frame_28", "" },
  { "frame_29", "QFrame", "frame_28", "horizontalLayout_19" },
  { "verticalLayout_16", "QVBoxLayout", "frame_29", "" },
  { "label_13", "QLabel", "frame_29", "verticalLayout_16" },
  { "label_14", "QLabel", "frame_29", "verticalLayout_16" },
  { "frame_30", "QFrame", "frame_28", "horizontalLayout_19" },
  { "verticalLayout_17", "QVBoxLayout", "frame_30", "" },
  { "spinBox_data", "QSpinBox", "frame_30", "verticalLayout_17" },
  { "spinBox_col", "QSpinBox", "frame_30", "verticalLayout_17" },
  { "pushButton_para", "QPushButton", "frame_27", "verticalLayout_15" },
  { "verticalSpacer_7", "QSpacerItem", "", "verticalLayout_15" },
  { "pushButton_folder", "QPushButton", "frame_27", "verticalLayout_15" },
  { "label_15", "QLabel", "frame_27", "verticalLayout_15" },
  { "lineEdit_path_new", "QLineEdit", "frame_27", "verticalLayout_15" },
  { "label_16", "QLabel", "frame_27", "verticalLayout_15" },
  { "lineEdit_namecsv", "QLineEdit", "frame_27", "verticalLayout_15" },
  { "frame_31", "QFrame", "frame_2", "" },
  { "horizontalLayout_20", "QHBoxLayout", "frame_31", "" },
  { "frame_32", "QFrame", "frame_31", "horizontalLayout_20" },
  { "verticalLayout_18", "QVBoxLayout", "frame_32", "" },
  { "frame_33", "QFrame", "frame_32", "verticalLayout_18" },
  { "horizontalLayout_21", "QHBoxLayout", "frame_33", "" },
  { "checkBox_infile", "QCheckBox", "frame_33", "horizontalLayout_21" },
  { "label_infile", "QLabel", "frame_33", "horizontalLayout_21" },
  { "horizontalSpacer", "QSpacerItem", "", "horizontalLayout_21" },
  { "lineEdit_infile", "QLineEdit", "frame_33", "horizontalLayout_21" },
  { "frame_34", "QFrame", "frame_32", "verticalLayout_18" },
  { "horizontalLayout_22", "QHBoxLayout", "frame_34", "" },
  { "checkBox_gp", "QCheckBox", "frame_34", "horizontalLayout_22" },
  { "label_group", "QLabel", "frame_34", "horizontalLayout_22" },
  { "horizontalSpacer_10", "QSpacerItem", "", "horizontalLayout_22" },
  { "lineEdit_inde_selectedgp", "QLineEdit", "frame_34", "horizontalLayout_22" },
  { "frame_35", "QFrame", "frame_32", "verticalLayout_18" },
  { "horizontalLayout_23", "QHBoxLayout", "frame_35", "" },
  { "checkBox_inde", "QCheckBox", "frame_35", "horizontalLayout_23" },
  { "label_inde_var", "QLabel", "frame_35", "horizontalLayout_23" },
  { "horizontalSpacer_11", "QSpacerItem", "", "horizontalLayout_23" },
  { "lineEdit_inde_selected", "QLineEdit", "frame_35", "horizontalLayout_23" },
  { "frame_36", "QFrame", "frame_32", "verticalLayout_18" },
  { "horizontalLayout_24", "QHBoxLayout", "frame_36", "" },
  { "checkBox_unselect", "QCheckBox", "frame_36", "horizontalLayout_24" },
  { "label_unselect", "QLabel", "frame_36", "horizontalLayout_24" },
  { "horizontalSpacer_2", "QSpacerItem", "", "horizontalLayout_24" },
  { "frame_37", "QFrame", "frame_31", "horizontalLayout_20" },
  { "verticalLayout_19", "QVBoxLayout", "frame_37", "" },
  { "pushButton_header", "QPushButton", "frame_37", "verticalLayout_19" },
  { "verticalSpacer_8", "QSpacerItem", "", "verticalLayout_19" },
  { "checkBox_scale", "QCheckBox", "frame_37", "verticalLayout_19" },
  { "frame_38", "QFrame", "frame_37", "verticalLayout_19" },
  { "horizontalLayout_25", "QHBoxLayout", "frame_38", "" },
  { "checkBox_selectscale", "QCheckBox", "frame_38", "horizontalLayout_25" },
  { "label_scale_2", "QLabel", "frame_38", "horizontalLayout_25" },
  { "lineEdit_type_sacle", "QLineEdit", "frame_38", "horizontalLayout_25" },
  { "verticalSpacer_9", "QSpacerItem", "", "verticalLayout_19" },
  { "pushButton_save", "QPushButton", "frame_2", "" },
  { "tableWidget", "QTableWidget", "csvedit", "horizontalLayout" },
  // Second tab
  { "Quarrystat", "QWidget", Page, "" },
  { "layoutWidget", "QWidget", "Quarrystat", "" },
  { "verticalLayout_6", "QVBoxLayout", "layoutWidget", "" },
  { "horizontalLayout_2", "QHBoxLayout", "", "verticalLayout_6" },
  { "frame_19", "QFrame", "layoutWidget", "horizontalLayout_2" },
  { "verticalLayout_3", "QVBoxLayout", "frame_19", "" },
  { "label_stat_type", "QLabel", "frame_19", "verticalLayout_3" },
  { "radioButton_pillai", "QRadioButton", "frame_19", "verticalLayout_3" },
  { "radioButton_hotelling", "QRadioButton", "frame_19", "verticalLayout_3" },
  { "radioButton_wilks", "QRadioButton", "frame_19", "verticalLayout_3" },
  { "radioButton_roy", "QRadioButton", "frame_19", "verticalLayout_3" },
  { "verticalSpacer_5", "QSpacerItem", "", "verticalLayout_3" },
  { "checkBox_GLTinput", "QCheckBox", "frame_19", "verticalLayout_3" },
  { "checkBox_computescale", "QCheckBox", "frame_19", "verticalLayout_3" },
  { "checkBox_computeScaleFactorsFromVolumes", "QCheckBox", "frame_19", "verticalLayout_3" },
  { "verticalSpacer_6", "QSpacerItem", "", "verticalLayout_3" },
  { "frame", "QFrame", "frame_19", "verticalLayout_3" },
  { "horizontalLayout_3", "QHBoxLayout", "frame", "" },
  { "label_fdrp", "QLabel", "frame", "horizontalLayout_3" },
  { "lineEdit_fdrp", "QLineEdit", "frame", "horizontalLayout_3" },
  { "frame_21", "QFrame", "frame_19", "verticalLayout_3" },
  { "horizontalLayout_4", "QHBoxLayout", "frame_21", "" },
  { "label_8", "QLabel", "frame_21", "horizontalLayout_4" },
  { "lineEdit_pvalue", "QLineEdit", "frame_21", "horizontalLayout_4" },
  { "frame_20", "QFrame", "layoutWidget", "horizontalLayout_2" },
  { "verticalLayout_8", "QVBoxLayout", "frame_20", "" },
  { "checkBox_gptest", "QCheckBox", "frame_20", "verticalLayout_8" },
  { "checkBox_intertest", "QCheckBox", "frame_20", "verticalLayout_8" },
  { "frame_23", "QFrame", "frame_20", "verticalLayout_8" },
  { "horizontalLayout_15", "QHBoxLayout", "frame_23", "" },
  { "L", "QLabel", "frame_23", "horizontalLayout_15" },
  { "comboBox_testCol", "QComboBox", "frame_23", "horizontalLayout_15" },
  { "verticalSpacer_3", "QSpacerItem", "", "verticalLayout_8" },
  { "label_9", "QLabel", "frame_20", "verticalLayout_8" },
  { "radioButton_testforcorrelation", "QRadioButton", "frame_20", "verticalLayout_8" },
  { "radioButton_negativecorrelation", "QRadioButton", "frame_20", "verticalLayout_8" },
  { "radioButton_postivecorrelation", "QRadioButton", "frame_20", "verticalLayout_8" },
  { "verticalSpacer_4", "QSpacerItem", "", "verticalLayout_8" },
  { "frame_22", "QFrame", "frame_20", "verticalLayout_8" },
  { "horizontalLayout_14", "QHBoxLayout", "frame_22", "" },
  { "label_permu", "QLabel", "frame_22", "horizontalLayout_14" },
  { "lineEdit_permu", "QLineEdit", "frame_22", "horizontalLayout_14" },
  { "frame_18", "QFrame", "layoutWidget", "verticalLayout_6" },
  { "horizontalLayout_16", "QHBoxLayout", "frame_18", "" },
  { "checkBox_debug", "QCheckBox", "frame_18", "horizontalLayout_16" },
  { "horizontalSpacer_3", "QSpacerItem", "", "horizontalLayout_16" },
  { "pushButton_apply", "QPushButton", "frame_18", "horizontalLayout_16" },
  { "horizontalSpacer_4", "QSpacerItem", "", "horizontalLayout_16" },
  { "pushButton_quit", "QPushButton", "frame_18", "horizontalLayout_16" },
};

bool IsA(const FormObject & o, const char * className)
{
  // Compares the text of the names, so class names from different literals still match.
  return std::string(o.className) == className;
}

bool IsLayout(const FormObject & o)
{
  // Only box layouts count; any other layout class would be treated as a widget by IsWidget.
  return IsA(o, "QVBoxLayout") || IsA(o, "QHBoxLayout");
}

bool IsWidget(const FormObject & o)
{
  // Frames, the tab widget, the table and the page widgets all count as widgets here.
  return !IsLayout(o) && !IsA(o, "QSpacerItem");
}

class FormTest : public WindowFixture
{
protected:
  // The spacers have no object name: reach them through the form.
  std::map<const QSpacerItem *, std::string> SpacerNames()
  {
    // Spacers cannot be found by name, so the pointers are taken from the form's members.
    Ui::MainWindow & f = Access::Form(*window);
    // Thirteen entries, one for each QSpacerItem row in FormObjects; a spacer missing here shows
    // up as "(unknown item)" in the layout comparison.
    return { { f.verticalSpacer_7, "verticalSpacer_7" },
             { f.horizontalSpacer, "horizontalSpacer" },
             { f.horizontalSpacer_10, "horizontalSpacer_10" },
             { f.horizontalSpacer_11, "horizontalSpacer_11" },
             { f.horizontalSpacer_2, "horizontalSpacer_2" },
             { f.verticalSpacer_8, "verticalSpacer_8" },
             { f.verticalSpacer_9, "verticalSpacer_9" },
             { f.verticalSpacer_5, "verticalSpacer_5" },
             { f.verticalSpacer_6, "verticalSpacer_6" },
             { f.verticalSpacer_3, "verticalSpacer_3" },
             { f.verticalSpacer_4, "verticalSpacer_4" },
             { f.horizontalSpacer_3, "horizontalSpacer_3" },
             { f.horizontalSpacer_4, "horizontalSpacer_4" } };
  }

  // Names a layout item by its widget, then by its nested layout, then by its spacer pointer. The
  // map is rebuilt on each call.
  std::string ItemName(QLayoutItem * item)
  {
    if (item->widget())
      return item->widget()->objectName().toStdString();
    if (item->layout())
      return item->layout()->objectName().toStdString();
    const auto names = SpacerNames();
    // For a QSpacerItem, spacerItem() returns the item itself, which is the pointer held by the
    // form's member.
    const auto found = names.find(item->spacerItem());
    return found == names.end() ? "(unknown item)" : found->second;
  }
};

} // namespace

TEST_F(FormTest, EveryObjectHasItsClassParentAndPlaceInItsLayout)
{
  // Guards the table itself, so that a dropped or duplicated row fails here rather than silently
  // shrinking the checks.
  EXPECT_EQ(std::size(FormObjects), 132u);
  std::map<std::string, std::vector<std::string>> expectedItems;
  for (const FormObject & o : FormObjects)
  {
    if (*o.in)
      expectedItems[o.in].push_back(o.name);
    // Spacers have no object name to look up; they are checked only through the layout item lists.
    if (IsA(o, "QSpacerItem"))
      continue;
    QObject * object = Find<QObject>(*window, o.name);
    EXPECT_STREQ(object->metaObject()->className(), o.className) << o.name;
    if (IsLayout(o))
    {
      // An empty parent means the layout is nested inside another layout; otherwise it must be the
      // layout installed on the named widget.
      const std::string on = o.parent;
      if (on.empty())
      {
        EXPECT_TRUE(object->parent()->inherits("QLayout")) << o.name << " should be nested";
      }
      else
      {
        // The "MainWindow" row refers to the window object itself rather than to a child widget
        // looked up by name.
        EXPECT_EQ((on == "MainWindow" ? window.get() : W<QWidget>(o.parent))->layout(), object)
          << o.name << " is not installed on " << on;
      }
    }
    else if (o.parent != Page)
    {
      QWidget * parent = qobject_cast<QWidget *>(object)->parentWidget();
      ASSERT_NE(parent, nullptr) << o.name;
      EXPECT_EQ(parent->objectName().toStdString(), o.parent) << o.name;
    }
  }
  auto * tabs = W<QTabWidget>("tabWidget");
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->widget(0), W<QWidget>("csvedit"));
  EXPECT_EQ(tabs->widget(1), W<QWidget>("Quarrystat"));

  // Each layout's items are listed by ItemName in itemAt order and must equal the table's order
  // for that layout exactly.
  for (const auto & [layoutName, items] : expectedItems)
  {
    QLayout *                layout = Find<QLayout>(*window, layoutName.c_str());
    std::vector<std::string> actual;
    for (int i = 0; i < layout->count(); ++i)
      actual.push_back(ItemName(layout->itemAt(i)));
    EXPECT_EQ(actual, items) << layoutName;
  }
}

TEST_F(FormTest, TextsAreShownExactly)
{
  EXPECT_EQ(window->windowTitle(), "Quarrystat_Wizard");
  auto * tabs = W<QTabWidget>("tabWidget");
  EXPECT_EQ(tabs->tabText(0), "CSV File");
  EXPECT_EQ(tabs->tabText(1), "Test parameters");

  // An empty expected text means the widget must show no text at all.
  const std::pair<const char *, const char *> texts[] = {
    { "checkBox_load", "Load CSV" },
    { "pushButton_load", "Load File" },
    { "lineEdit_path", "" },
    { "lineEdit_file", "" },
    { "pushButton_path", "Delete File" },
    { "pushButton_Drow", "Delete last row" },
    { "pushButton_Arow", "Add last row" },
    { "pushButton_Dcol", "Delete column" },
    { "label_7", "Add column :" },
    { "lineEdit_new_header", "new header" },
    { "pushButton_Acol", "PushButton" },
    { "checkBox_NEWCSV", "New CSV" },
    { "label_13", "Number of data" },
    { "label_14", "Number of columns" },
    { "pushButton_para", "Apply" },
    { "pushButton_folder", "select the folder" },
    { "label_15", "Folder:" },
    { "lineEdit_path_new", "" },
    { "label_16", "File name:" },
    { "lineEdit_namecsv", "your_file_name.csv" },
    { "checkBox_infile", "" },
    { "label_infile", "select input file column:" },
    { "lineEdit_infile", "" },
    { "checkBox_gp", "" },
    { "label_group", "select  groups : " },
    { "lineEdit_inde_selectedgp", "" },
    { "checkBox_inde", "" },
    { "label_inde_var", "inde varibales" },
    { "lineEdit_inde_selected", "" },
    { "checkBox_unselect", "" },
    { "label_unselect", "unselect a column" },
    { "pushButton_header", "Modify a header entry" },
    { "checkBox_scale", "there is a scale column" },
    { "checkBox_selectscale", "" },
    { "label_scale_2", "select scale column :" },
    { "lineEdit_type_sacle", "" },
    { "pushButton_save", "Save the file" },
    { "label_stat_type", "Statistic type :" },
    { "radioButton_pillai", "use Pillai statistic" },
    { "radioButton_hotelling", "use Hotelling statistic" },
    { "radioButton_wilks", "use Wilks statistic" },
    { "radioButton_roy", "use Roy statistic" },
    { "checkBox_GLTinput",
      " Input data will be obtained from a Glintora readable feature (vector) file \n"
      " instead of the 3-d coordinates in a MeshFile. " },
    { "checkBox_computescale",
      "Reinterprets the scaling column values as volumes and compute the scaling factor \n"
      "from them.\n"
      "WARNING: This is different from the traditional file format where these scaling were \n"
      "already pre-computed." },
    { "checkBox_computeScaleFactorsFromVolumes", "computeScaleFactorsFromVolumes" },
    { "label_fdrp", "FDRdiscoveryLevel" },
    { "lineEdit_fdrp", "0.05" },
    { "label_8", "Cutoff of p-values considering significant" },
    { "lineEdit_pvalue", "0.05" },
    { "checkBox_gptest", "group Test" },
    { "checkBox_intertest", "interaction Test" },
    { "L", "Test column" },
    { "label_9", "simple correlations (Spearman and Pearson) :" },
    { "radioButton_testforcorrelation", "test for  trend correlation" },
    { "radioButton_negativecorrelation", "test for negative correlation" },
    { "radioButton_postivecorrelation", "test for positive correlation" },
    { "label_permu", "Number of permutations:" },
    { "lineEdit_permu", "10000" },
    { "checkBox_debug", "outputs additional debugging information" },
    { "pushButton_apply", "                                       Run                             "
                          "(usually it tkes several minutes)                           " },
    { "pushButton_quit", "Quit" },
  };
  // Reading the "text" property covers labels, buttons, boxes and line edits with one call; a
  // widget without that property yields an empty string.
  for (const auto & [name, text] : texts)
    EXPECT_EQ(W<QWidget>(name)->property("text").toString().toStdString(), text) << name;
  // Pins the exact length of the padded Run label, whose runs of spaces are easy to alter
  // unnoticed in the literal above.
  EXPECT_EQ(W<QPushButton>("pushButton_apply")->text().size(), 131);
  EXPECT_EQ(W<QComboBox>("comboBox_testCol")->count(), 0);
}

TEST_F(FormTest, StyleSheetsAndFramesAreSetOnlyWhereTheFormSaysSo)
{
  const QString                  page = "background-color: rgb(253, 245, 230);";
  const QString                  panel = "background-color:rgb(255, 250, 240)";
  const QString                  button = "background-color: rgb(220, 220, 220);";
  const QString                  field = "background-color: rgb(255, 255, 255);";
  const std::set<std::string>    panels = { "frame_3", "frame_27", "frame_31", "frame_19",
                                            "frame_20" };
  // Every widget not named here, nor covered by the button and field loop below, is read through
  // operator[], which gives an empty QString. That means it must have no style sheet at all.
  std::map<std::string, QString> sheets = { { "tabWidget", page },
                                            { "csvedit", page },
                                            { "Quarrystat", page },
                                            { "checkBox_debug", panel },
                                            { "comboBox_testCol",
                                              "background-color: rgb(230, 230, 230);" } };
  for (const auto & p : panels)
    sheets[p] = panel;
  // Every push button and line edit shares one sheet; none of them also appears among the names
  // given above.
  for (const FormObject & o : FormObjects)
  {
    if (IsA(o, "QPushButton"))
      sheets[o.name] = button;
    if (IsA(o, "QLineEdit"))
      sheets[o.name] = field;
  }
  // The window itself carries no sheet; the colours come only from the widgets listed above.
  EXPECT_EQ(window->styleSheet(), "");
  int frames = 0;
  for (const FormObject & o : FormObjects)
  {
    if (!IsWidget(o))
      continue;
    EXPECT_EQ(W<QWidget>(o.name)->styleSheet(), sheets[o.name]) << o.name;
    if (!IsA(o, "QFrame"))
      continue;
    ++frames;
    auto *     frame = W<QFrame>(o.name);
    const bool isPanel = panels.count(o.name) > 0;
    // Frames that are not panels must be NoFrame with line width 1; all frames, panels included,
    // are Raised.
    EXPECT_EQ(frame->frameShape(), isPanel ? QFrame::WinPanel : QFrame::NoFrame) << o.name;
    EXPECT_EQ(frame->frameShadow(), QFrame::Raised) << o.name;
    EXPECT_EQ(frame->lineWidth(), isPanel ? 2 : 1) << o.name;
  }
  EXPECT_EQ(frames, 22);
  EXPECT_EQ(W<QTableWidget>("tableWidget")->frameShape(), QFrame::NoFrame);
}

TEST_F(FormTest, RetranslatingSetsTextsOnlyAndLeavesStyleSheetsAlone)
{
  auto * load = W<QCheckBox>("checkBox_load");
  auto * frame = W<QFrame>("frame_3");
  load->setText("changed");
  frame->setStyleSheet("background: orange");
  // retranslateUi must restore the texts but must not touch style sheets.
  Access::Form(*window).retranslateUi(window.get());
  EXPECT_EQ(load->text(), "Load CSV");
  EXPECT_EQ(frame->styleSheet(), "background: orange");
}

TEST_F(FormTest, SevenWidgetsStartDisabledAndOnlyTwoRadioButtonsChecked)
{
  const std::set<std::string> disabled = { "pushButton_load",  "pushButton_path", "pushButton_Drow",
                                           "pushButton_Arow",  "pushButton_Dcol", "pushButton_para",
                                           "pushButton_folder" };
  const std::set<std::string> checked = { "radioButton_hotelling",
                                          "radioButton_testforcorrelation" };
  int                         checkBoxes = 0, radioButtons = 0;
  for (const FormObject & o : FormObjects)
  {
    if (!IsWidget(o))
      continue;
    EXPECT_EQ(W<QWidget>(o.name)->isEnabled(), disabled.count(o.name) == 0) << o.name;
    if (IsA(o, "QLineEdit"))
    {
      EXPECT_FALSE(W<QLineEdit>(o.name)->isReadOnly()) << o.name;
    }
    if (IsA(o, "QCheckBox") || IsA(o, "QRadioButton"))
    {
      // The conditional expression selects which counter to increment, by reference.
      ++(IsA(o, "QCheckBox") ? checkBoxes : radioButtons);
      EXPECT_EQ(W<QAbstractButton>(o.name)->isChecked(), checked.count(o.name) > 0) << o.name;
    }
  }
  // The form holds 14 check boxes and 7 radio buttons, and only the two in the checked set start
  // checked.
  EXPECT_EQ(checkBoxes, 14);
  EXPECT_EQ(radioButtons, 7);
}

TEST_F(FormTest, TheTwoRadioGroupsAreIndependent)
{
  // The statistic radio buttons sit in frame_19 and the correlation ones in frame_20.
  // Auto-exclusive radio buttons only exclude siblings with the same parent, so each click below
  // must change only its own group.
  W<QRadioButton>("radioButton_wilks")->click();
  EXPECT_FALSE(W<QRadioButton>("radioButton_hotelling")->isChecked());
  EXPECT_TRUE(W<QRadioButton>("radioButton_testforcorrelation")->isChecked());

  W<QRadioButton>("radioButton_postivecorrelation")->click();
  EXPECT_FALSE(W<QRadioButton>("radioButton_testforcorrelation")->isChecked());
  EXPECT_TRUE(W<QRadioButton>("radioButton_wilks")->isChecked());
}

TEST_F(FormTest, SpinBoxesHoldTheirRangesAndValues)
{
  const struct
  {
    const char * name;
    int          maximum;
  } boxes[] = { { "spinBox_data", 500 }, { "spinBox_col", 99 } };
  for (const auto & b : boxes)
  {
    auto * box = W<QSpinBox>(b.name);
    EXPECT_EQ(box->minimum(), 0) << b.name;
    EXPECT_EQ(box->maximum(), b.maximum) << b.name;
    // Both boxes start at 4, which matches the four rows and four columns of the initial table.
    EXPECT_EQ(box->value(), 4) << b.name;
    // A value above the maximum is clamped rather than rejected; 501 becomes 500 and 100 becomes
    // 99.
    box->setValue(b.maximum + 1);
    EXPECT_EQ(box->value(), b.maximum) << b.name;
  }
}

TEST_F(FormTest, TableStartsAsFourEmptyRowsAndColumns)
{
  auto * table = W<QTableWidget>("tableWidget");
  ASSERT_EQ(table->rowCount(), 4);
  ASSERT_EQ(table->columnCount(), 4);
  for (int i = 0; i < 4; ++i)
  {
    ASSERT_NE(table->horizontalHeaderItem(i), nullptr);
    ASSERT_NE(table->verticalHeaderItem(i), nullptr);
    // Column headers are numbered from 0 and row headers from 1, and no cell has an item.
    EXPECT_EQ(table->horizontalHeaderItem(i)->text(), QString::number(i));
    EXPECT_EQ(table->verticalHeaderItem(i)->text(), QString::number(i + 1));
    // The header items are plain items, not a user subclass.
    EXPECT_EQ(table->horizontalHeaderItem(i)->type(), QTableWidgetItem::Type);
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(table->item(row, i), nullptr) << row << "," << i;
  }
  EXPECT_TRUE(table->alternatingRowColors());
  EXPECT_FALSE(table->horizontalHeader()->cascadingSectionResizes());
}

TEST_F(FormTest, SizesAndFixedPlacesHoldWhenTheWindowIsResized)
{
  EXPECT_EQ(window->size(), QSize(1198, 720));
  EXPECT_EQ(W<QTabWidget>("tabWidget")->currentIndex(), 0);
  EXPECT_EQ(W<QFrame>("frame_2")->minimumSize(), QSize(531, 0));
  EXPECT_EQ(W<QPushButton>("pushButton_save")->minimumSize(), QSize(531, 0));
  EXPECT_EQ(W<QFrame>("frame_19")->maximumSize(), QSize(581, 411));
  EXPECT_EQ(W<QFrame>("frame_20")->maximumSize(), QSize(571, 411));
  EXPECT_EQ(Find<QLayout>(*window, "verticalLayout_6")->contentsMargins(), QMargins(0, 0, 0, 0));

  // These widgets sit in no layout (their "in" is empty), so their geometry must stay exactly the
  // same after the resize.
  const std::pair<const char *, QRect> fixed[] = {
    { "frame_3", QRect(10, 10, 261, 351) },       { "frame_27", QRect(270, 10, 261, 351) },
    { "frame_31", QRect(10, 370, 521, 221) },     { "pushButton_save", QRect(0, 600, 531, 27) },
    { "layoutWidget", QRect(11, 14, 1103, 466) },
  };
  auto * table = W<QTableWidget>("tableWidget");
  // Pending layout events are processed first, so that the width is measured after the layout has
  // settled.
  QApplication::processEvents();
  const int tableWidth = table->width();
  window->resize(1500, 900);
  QApplication::processEvents();
  for (const auto & [name, rect] : fixed)
    EXPECT_EQ(W<QWidget>(name)->geometry(), rect) << name;
  // The table sits in horizontalLayout and is the part that must grow with the window.
  EXPECT_GT(table->width(), tableWidth) << "the table takes the window's extra width";
}

TEST_F(FormTest, SpacersHaveTheirSizesAndPolicies)
{
  for (const auto & [spacer, name] : SpacerNames())
  {
    // True when the name starts with "horizontal", which sets the expected hint and policies.
    const bool        horizontal = name.rfind("horizontal", 0) == 0;
    const QSizePolicy policy = spacer->sizePolicy();
    // The one exception is verticalSpacer_7, which has a zero size hint and a MinimumExpanding
    // vertical policy.
    if (name == "verticalSpacer_7")
    {
      EXPECT_EQ(spacer->sizeHint(), QSize(0, 0));
      EXPECT_EQ(policy.horizontalPolicy(), QSizePolicy::Minimum);
      EXPECT_EQ(policy.verticalPolicy(), QSizePolicy::MinimumExpanding);
      continue;
    }
    // Every other spacer is 40×20 when horizontal and 20×40 when vertical, and expands only along
    // its own direction.
    EXPECT_EQ(spacer->sizeHint(), horizontal ? QSize(40, 20) : QSize(20, 40)) << name;
    EXPECT_EQ(policy.horizontalPolicy(), horizontal ? QSizePolicy::Expanding : QSizePolicy::Minimum)
      << name;
    EXPECT_EQ(policy.verticalPolicy(), horizontal ? QSizePolicy::Minimum : QSizePolicy::Expanding)
      << name;
  }
}
