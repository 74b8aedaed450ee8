// The window class: its meta-object, construction with and without a
// preloaded table, its wiring, the two text conversions, and the event
// loop's end.

#include <climits>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QMetaMethod>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "Quarrystat_WizardEntry.h"
#include "WizardWindowTest.h"

using namespace WizardTest;

namespace
{

// QObject::receivers is protected; a pointer to it, formed through a
// subclass, can be called on any object.
struct ReceiverCount : QObject
{
  static int Of(const QObject & sender, const char * signal)
  {
    int (QObject::*receivers)(const char *) const = &ReceiverCount::receivers;
    return (sender.*receivers)(signal);
  }
};

} // namespace

TEST(QuarrystatWizardClass, MetaObjectListsTheTwoSignalsThenTheSlotsInOrder)
{
  const QMetaObject & meta = Quarrystat_Wizard::staticMetaObject;
  EXPECT_STREQ(meta.className(), "Quarrystat_Wizard");
  EXPECT_EQ(meta.superClass(), &QWidget::staticMetaObject);

  const std::vector<const char *> expected = {
    "readyToOpenSlicer()",
    "readyToQuarrystat()",
    "mutual_exclusion_load()",
    "mutual_exclusion_new()",
    "openSelectionFileDialog()",
    "deletePath()",
    "deleteRow()",
    "deleteCol()",
    "addRow()",
    "add_header()",
    "saveParameter()",
    "openSelectionFolderDialog()",
    "modifyHeader()",
    "openColumnTitleDialog(int)",
    "mutual_exclusion_infile(int)",
    "mutual_exclusion_inde(int)",
    "mutual_exclusion_gp(int)",
    "mutual_exclusion_unseclect(int)",
    "mutual_exclusion_scale(int)",
    "ScaleInTheFile(int)",
    "selection_Group_IndeVariabl_DataDialog(int,int)",
    "saveInfile()",
    "m_exclu_gptest()",
    "m_exclu_intertest()",
    "generate()",
    "openPopUp()",
  };
  ASSERT_EQ(meta.methodCount() - meta.methodOffset(), static_cast<int>(expected.size()));
  for (int i = 0; i < static_cast<int>(expected.size()); ++i)
  {
    const QMetaMethod method = meta.method(meta.methodOffset() + i);
    const bool        isSignal = i < 2;
    EXPECT_EQ(method.methodSignature().toStdString(), expected[i]) << "index " << i;
    EXPECT_EQ(method.methodType(), isSignal ? QMetaMethod::Signal : QMetaMethod::Slot) << expected[i];
    EXPECT_EQ(method.access(), isSignal ? QMetaMethod::Protected : QMetaMethod::Private) << expected[i];
    EXPECT_EQ(method.returnType(), QMetaType::Void) << expected[i];
  }
  EXPECT_EQ(meta.propertyCount(), meta.propertyOffset());
}

TEST(QuarrystatWizardClass, StartsWithTheFormsStateAndNoPreload)
{
  const auto window = OpenWindow();
  EXPECT_FALSE(Find<QCheckBox>(*window, "checkBox_load")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(*window, "checkBox_NEWCSV")->isChecked());
  EXPECT_FALSE(Find<QPushButton>(*window, "pushButton_load")->isEnabled());
  EXPECT_EQ(window->objectName(), "MainWindow");
  EXPECT_TRUE(window->isWindow());

  Quarrystat_Wizard & w = *window;
  EXPECT_EQ(Access::modifyHeaderName(w), QList<int>{ 0 });
  for (QString * text : { &Access::file_name(w), &Access::path(w), &Access::name(w) })
    EXPECT_TRUE(text->isEmpty());
  for (QList<int> * list : { &Access::headerVector(w), &Access::independentColumn(w),
                             &Access::groupColumn(w), &Access::nbRow(w) })
    EXPECT_TRUE(list->isEmpty());
  for (QList<QTableWidgetItem *> * list :
       { &Access::table_display(w), &Access::table_header(w), &Access::path_data(w) })
    EXPECT_TRUE(list->isEmpty());
}

TEST(QuarrystatWizardClass, AnyCsvFileValueButNofileArmsLoading)
{
  // The path is decoded as UTF-8, the file names' encoding here: byte by
  // byte as Latin-1 it would name another file.
  const std::string utf8Path = "/tmp/caf\xc3\xa9 \xe2\x82\xac/table.csv";
  const struct
  {
    std::string infile;
    QString     fileName;
  } cases[] = {
    { "", "" },
    { "NOFILE", "NOFILE" },
    { "nofile ", "nofile " },
    { "/no/such/folder/table.csv", "/no/such/folder/table.csv" },
    { utf8Path, QString::fromUtf8("/tmp/caf\u00e9 \u20ac/table.csv") },
  };
  for (const auto & c : cases)
  {
    const auto window = OpenWindow(c.infile);
    EXPECT_TRUE(window->isVisible()) << c.infile;
    EXPECT_TRUE(Find<QCheckBox>(*window, "checkBox_load")->isChecked()) << c.infile;
    EXPECT_FALSE(Find<QCheckBox>(*window, "checkBox_NEWCSV")->isChecked()) << c.infile;
    EXPECT_EQ(Access::file_name(*window), c.fileName) << c.infile;
  }
  EXPECT_NE(Access::file_name(*OpenWindow(utf8Path)), QString::fromLatin1(utf8Path.c_str()));

  // An empty value loads nothing and so leaves the way open to choose a file.
  const auto empty = OpenWindow("");
  EXPECT_TRUE(Find<QPushButton>(*empty, "pushButton_load")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(*empty, "lineEdit_file")->text(), "");
}

TEST(QuarrystatWizardClass, EveryActionIsWiredToItsSlotOnce)
{
  const auto window = OpenWindow();
  QObject *  application = QCoreApplication::instance();
  // The same form on a plain widget: what the toolkit connects by itself.
  QWidget        bare;
  Ui::MainWindow form;
  form.setupUi(&bare);

  const struct
  {
    const char * sender;  // object name; "header" is the table's horizontal header
    const char * signal;
    const char * slot;
    bool         toApplication;
  } wiring[] = {
    { "checkBox_load", SIGNAL(stateChanged(int)), SLOT(mutual_exclusion_load()), false },
    { "checkBox_NEWCSV", SIGNAL(stateChanged(int)), SLOT(mutual_exclusion_new()), false },
    { "pushButton_load", SIGNAL(clicked()), SLOT(openSelectionFileDialog()), false },
    { "pushButton_path", SIGNAL(clicked()), SLOT(deletePath()), false },
    { "pushButton_Drow", SIGNAL(clicked()), SLOT(deleteRow()), false },
    { "pushButton_Arow", SIGNAL(clicked()), SLOT(addRow()), false },
    { "pushButton_Dcol", SIGNAL(clicked()), SLOT(deleteCol()), false },
    { "pushButton_Acol", SIGNAL(clicked()), SLOT(add_header()), false },
    { "pushButton_para", SIGNAL(clicked()), SLOT(saveParameter()), false },
    { "pushButton_folder", SIGNAL(clicked()), SLOT(openSelectionFolderDialog()), false },
    { "pushButton_header", SIGNAL(clicked()), SLOT(modifyHeader()), false },
    { "header", SIGNAL(sectionClicked(int)), SLOT(openColumnTitleDialog(int)), false },
    { "checkBox_infile", SIGNAL(stateChanged(int)), SLOT(mutual_exclusion_infile(int)), false },
    { "checkBox_inde", SIGNAL(stateChanged(int)), SLOT(mutual_exclusion_inde(int)), false },
    { "checkBox_gp", SIGNAL(stateChanged(int)), SLOT(mutual_exclusion_gp(int)), false },
    { "checkBox_unselect", SIGNAL(stateChanged(int)), SLOT(mutual_exclusion_unseclect(int)), false },
    { "checkBox_selectscale", SIGNAL(stateChanged(int)), SLOT(mutual_exclusion_scale(int)), false },
    { "tableWidget", SIGNAL(cellDoubleClicked(int,int)),
      SLOT(selection_Group_IndeVariabl_DataDialog(int,int)), false },
    { "checkBox_scale", SIGNAL(stateChanged(int)), SLOT(ScaleInTheFile(int)), false },
    { "pushButton_save", SIGNAL(clicked()), SLOT(saveInfile()), false },
    { "checkBox_gptest", SIGNAL(stateChanged(int)), SLOT(m_exclu_gptest()), false },
    { "checkBox_intertest", SIGNAL(stateChanged(int)), SLOT(m_exclu_intertest()), false },
    { "pushButton_apply", SIGNAL(clicked()), SLOT(generate()), false },
    { "MainWindow", SIGNAL(readyToOpenSlicer()), SLOT(openPopUp()), false },
    { "pushButton_quit", SIGNAL(clicked()), SLOT(quit()), true },
  };
  auto sender = [](QWidget & top, const char * name) -> QObject * {
    if (std::string(name) == "header")
      return Find<QTableWidget>(top, "tableWidget")->horizontalHeader();
    if (top.objectName() == name)
      return &top;
    return Find<QObject>(top, name);
  };
  for (const auto & w : wiring)
  {
    QObject * fromWindow = sender(*window, w.sender);
    QObject * fromBare = w.sender == std::string("MainWindow") ? nullptr : sender(bare, w.sender);
    const int before = fromBare ? ReceiverCount::Of(*fromBare, w.signal) : 0;
    EXPECT_EQ(ReceiverCount::Of(*fromWindow, w.signal), before + 1) << w.sender << " " << w.signal + 1;
    // A unique connection is refused when exactly this one exists already.
    QObject * receiver = w.toApplication ? application : window.get();
    const bool added = QObject::connect(fromWindow, w.signal, receiver, w.slot, Qt::UniqueConnection);
    EXPECT_FALSE(added) << w.sender << " " << w.signal + 1 << " is not connected to " << w.slot + 1;
  }
  EXPECT_EQ(ReceiverCount::Of(*window, SIGNAL(readyToQuarrystat())), 0);
}

TEST(QuarrystatWizardConversions, IntToStringWritesPlainDecimal)
{
  const std::pair<int, const char *> cases[] = {
    { -7, "-7" }, { 0, "0" }, { 12, "12" }, { 100000, "100000" },
    { INT_MIN, "-2147483648" }, { INT_MAX, "2147483647" },
  };
  for (const auto & [number, text] : cases)
    EXPECT_EQ(Access::intToString(number), text);
}

TEST(QuarrystatWizardConversions, QStringToCharGivesLatin1WithAQuestionMarkPerForeignCharacter)
{
  const std::pair<QString, QByteArray> cases[] = {
    { "", QByteArray() },
    { "a,b c", "a,b c" },
    { QString::fromUtf8("caf\u00e9 \u00ff"), "caf\xe9 \xff" },
    { QString::fromUtf8("\u20ac5"), "?5" },
    { QString::fromUtf8("x\U0001F600y"), "x?y" },  // one character, two UTF-16 units
    { QString::fromUtf8("\u0100\u00a0"), "?\xa0" },
  };
  for (const auto & [text, latin1] : cases)
  {
    const QByteArray converted = Access::QStringToChar(text);
    EXPECT_EQ(converted, latin1) << text.toStdString();
    EXPECT_EQ(converted.constData()[converted.size()], '\0') << "zero-terminated";
  }
}

TEST(QuarrystatWizardLifecycle, TheEventLoopEndsWithStatusZeroAndTheWindowGoes)
{
  auto topWindow = []() -> Quarrystat_Wizard * {
    for (QWidget * widget : QApplication::topLevelWidgets())
      if (auto * w = qobject_cast<Quarrystat_Wizard *>(widget))
        return w;
    return nullptr;
  };
  const struct
  {
    const char *                              how;
    std::string                               infile;
    std::function<void(Quarrystat_Wizard &)> end;
  } cases[] = {
    { "quit button", "nofile", [](Quarrystat_Wizard & w) { Find<QPushButton>(w, "pushButton_quit")->click(); } },
    { "closing the window", "nofile", [](Quarrystat_Wizard & w) { w.close(); } },
    { "unreadable --csvFile, then quit", "/no/such/folder/table.csv",
      [](Quarrystat_Wizard & w) { Find<QPushButton>(w, "pushButton_quit")->click(); } },
  };
  for (const auto & c : cases)
  {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      Quarrystat_Wizard * w = topWindow();
      if (!w)
        return QCoreApplication::exit(99);
      shown = w->isVisible() && Find<QCheckBox>(*w, "checkBox_load")->isChecked() == (c.infile != "nofile");
      c.end(*w);
    });
    EXPECT_EQ(Quarrystat_WizardEntry::RunWindow(c.infile), 0) << c.how;
    EXPECT_TRUE(shown) << c.how;
    EXPECT_EQ(topWindow(), nullptr) << c.how << ": the window outlived the event loop";
  }
}
