// The window class: its meta-object, construction with and without a
// preloaded table, its wiring, the two text conversions, and the event
// loop's end.

#include <climits>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include "ModalAnswerer.h"
#include "Quarrystat_WizardEntry.h"
#include "OutputCapture.h"
#include "TestSupport.h"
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

// Looks only at the first dialog the answerer recorded, so a later dialog cannot satisfy it; an
// empty record never matches, and a null text means only the title is compared.
bool FirstDialogIs(const std::vector<SeenDialog> & seen, const char * title,
                   const char * text = nullptr)
{
  return !seen.empty() && seen[0].title == title && (!text || seen[0].text == text);
}

// Ticks a box without a signal, so that no slot learns of it.
void TickUnnoticed(QWidget & window, const char * box, bool on = true)
{
  QCheckBox * const    checkBox = Find<QCheckBox>(window, box);
  // The blocker holds the box's signals until the function returns, so the change below sends no
  // stateChanged and no slot runs.
  const QSignalBlocker quiet(checkBox);
  checkBox->setChecked(on);
}

// The five boxes the wiring test treats as a group: ticking one of them must leave it the only one
// of the five ticked.
const char * const RoleBoxes[] = { "checkBox_infile", "checkBox_inde", "checkBox_gp",
                                   "checkBox_unselect", "checkBox_selectscale" };

} // namespace

TEST(QuarrystatWizardClass, MetaObjectListsTheTwoSignalsThenTheSlotsInOrder)
{
  const QMetaObject & meta = Quarrystat_Wizard::staticMetaObject;
  EXPECT_STREQ(meta.className(), "Quarrystat_Wizard");
  EXPECT_EQ(meta.superClass(), &QWidget::staticMetaObject);

  // Order matters: the two signals come first, then the slots in the order the meta-object lists
  // them, and entry i is compared with the method at offset plus i.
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
  // Counts only the methods the class adds beyond those inherited from QWidget, so an extra or
  // missing slot fails here before the per-index checks.
  ASSERT_EQ(meta.methodCount() - meta.methodOffset(), static_cast<int>(expected.size()));
  for (int i = 0; i < static_cast<int>(expected.size()); ++i)
  {
    const QMetaMethod method = meta.method(meta.methodOffset() + i);
    // The first two entries are the signals; every later entry is expected to be a private slot.
    const bool        isSignal = i < 2;
    EXPECT_EQ(method.methodSignature().toStdString(), expected[i]) << "index " << i;
    EXPECT_EQ(method.methodType(), isSignal ? QMetaMethod::Signal : QMetaMethod::Slot)
      << expected[i];
    EXPECT_EQ(method.access(), isSignal ? QMetaMethod::Protected : QMetaMethod::Private)
      << expected[i];
    EXPECT_EQ(method.returnType(), QMetaType::Void) << expected[i];
  }
  // The class adds no property: its property count equals the inherited offset.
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
  // The list starts with the single element zero; the wiring test's header button case expects
  // that element to become 1.
  EXPECT_EQ(Access::modifyHeaderName(w), QList<int>{ 0 });
  // Iterates over pointers to the members so each one is checked where it lives in the window.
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
  // Each case pairs a value passed to the window with the file name it is expected to keep. None
  // of these is the exact word "nofile", so every one, an empty value, other spellings and a
  // missing file alike, ticks checkBox_load and is stored unchanged.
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
  // A byte-by-byte Latin-1 reading gives a different string, so equality above shows UTF-8
  // decoding rather than a byte copy.
  EXPECT_NE(Access::file_name(*OpenWindow(utf8Path)), QString::fromLatin1(utf8Path.c_str()));

  // An empty value loads nothing and so leaves the way open to choose a file.
  const auto empty = OpenWindow("");
  EXPECT_TRUE(Find<QPushButton>(*empty, "pushButton_load")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(*empty, "lineEdit_file")->text(), "");
}

// Each row drives one signal of the wiring as the toolkit sends it and looks
// for a mark that only the slot it belongs to leaves: a slot missing, or
// another slot in its place, leaves no mark or the wrong one.
TEST(QuarrystatWizardClass, EverySignalReachesItsSlot)
{
  using Window = Quarrystat_Wizard;
  using Seen = std::vector<SeenDialog>;
  // Each factory returns either a fire action or a mark check bound to widget names; the names are
  // string literals, so the captured pointers outlive every call.
  const auto button = [](const char * name) {
    // Emits clicked directly, as the toolkit would after a press, whatever the button's enabled
    // state.
    return [name](Window & w, ModalAnswerer &) { emit Find<QAbstractButton>(w, name)->clicked(); };
  };
  const auto tick = [](const char * name) {
    return [name](Window & w, ModalAnswerer &) { Find<QCheckBox>(w, name)->setChecked(true); };
  };
  // The first box ticked unnoticed, then the second one ticked.
  const auto tickAfter = [](const char * first, const char * second) {
    return [first, second](Window & w, ModalAnswerer &) {
      TickUnnoticed(w, first);
      Find<QCheckBox>(w, second)->setChecked(true);
    };
  };
  // Every role box ticked but this one, unnoticed; then this one ticked.
  const auto tickOnlyRoleBox = [](const char * name) {
    return [name](Window & w, ModalAnswerer &) {
      // The named box itself is passed false, so it is unticked quietly and the final setChecked
      // is a real change that sends stateChanged.
      for (const char * box : RoleBoxes)
        TickUnnoticed(w, box, std::string(box) != name);
      Find<QCheckBox>(w, name)->setChecked(true);
    };
  };
  // True only when the named box is ticked and every other role box is unticked, so a slot that
  // fails to clear the others leaves no mark.
  const auto onlyRoleBoxTicked = [](const char * name) {
    return [name](Window & w, const Seen &) {
      for (const char * box : RoleBoxes)
        if (Find<QCheckBox>(w, box)->isChecked() != (std::string(box) == name))
          return false;
      return true;
    };
  };
  // With on set to false the check expects the widget disabled, as the checkBox_scale case uses
  // it.
  const auto enabled = [](const char * name, bool on = true) {
    return
      [name, on](Window & w, const Seen &) { return Find<QWidget>(w, name)->isEnabled() == on; };
  };
  const auto unticked = [](const char * name) {
    return [name](Window & w, const Seen &) { return !Find<QCheckBox>(w, name)->isChecked(); };
  };
  // The marks assume the table starts 4 by 4: removing a row gives 3 by 4, adding a column gives 4
  // by 5.
  const auto size = [](int rows, int columns) {
    return [rows, columns](Window & w, const Seen &) {
      const auto * table = Find<QTableWidget>(w, "tableWidget");
      return table->rowCount() == rows && table->columnCount() == columns;
    };
  };
  const auto firstDialog = [](const char * title, const char * text = nullptr) {
    return [title, text](Window &, const Seen & seen) { return FirstDialogIs(seen, title, text); };
  };
  // Only the folder button case uses this folder, as the path it chooses and then expects in
  // lineEdit_path_new.
  TestSupport::TemporaryDirectory folder("wizard-wiring");
  // Filled by the apply case's fire action and read by its mark.
  std::string                     printed;
  bool                            quitClosedTheWindow = false;

  // signal labels the failure message, fire drives one signal and marked checks for the trace only
  // its slot leaves; each row runs on a fresh window.
  const struct
  {
    const char *                                   signal;
    std::function<void(Window &, ModalAnswerer &)> fire;
    std::function<bool(Window &, const Seen &)>    marked;
  } cases[] = {
    { "checkBox_load stateChanged", tick("checkBox_load"), enabled("pushButton_load") },
    { "checkBox_NEWCSV stateChanged", tick("checkBox_NEWCSV"), enabled("pushButton_para") },
    { "pushButton_load clicked", button("pushButton_load"), firstDialog("select your input") },
    { "pushButton_path clicked", button("pushButton_path"),
      [](Window & w, const Seen &) {
        // The exact text, leading blank included, that the mark expects in the file line edit
        // after the click.
        return Find<QLineEdit>(w, "lineEdit_file")->text() == " CSV unselected !";
      } },
    { "pushButton_Drow clicked", button("pushButton_Drow"), size(3, 4) },
    { "pushButton_Arow clicked", button("pushButton_Arow"), size(5, 4) },
    { "pushButton_Dcol clicked", button("pushButton_Dcol"), size(4, 3) },
    { "pushButton_Acol clicked", button("pushButton_Acol"), size(4, 5) },
    { "pushButton_para clicked", button("pushButton_para"), enabled("pushButton_folder") },
    { "pushButton_folder clicked",
      [&](Window & w, ModalAnswerer & answers) {
        // Queued before the click, so the answerer applies it to the folder dialog the click
        // opens.
        answers.Then(ModalAnswerer::ChooseFile(QString::fromStdString(folder.Path())));
        button("pushButton_folder")(w, answers);
      },
      [&](Window & w, const Seen &) {
        return Find<QLineEdit>(w, "lineEdit_path_new")->text() ==
               QString::fromStdString(folder.Path());
      } },
    { "pushButton_header clicked", button("pushButton_header"),
      [](Window & w, const Seen &) { return Access::modifyHeaderName(w).value(0) == 1; } },
    { "header sectionClicked",
      [](Window & w, ModalAnswerer &) {
        // Puts the window in the state the header button leaves (first element 1, as the
        // pushButton_header case checks) before section 2 is clicked.
        Access::modifyHeaderName(w)[0] = 1;
        emit Find<QTableWidget>(w, "tableWidget")->horizontalHeader()->sectionClicked(2);
      },
      firstDialog("header", "name of the column:") },
    { "checkBox_infile stateChanged", tickOnlyRoleBox("checkBox_infile"),
      onlyRoleBoxTicked("checkBox_infile") },
    { "checkBox_inde stateChanged", tickOnlyRoleBox("checkBox_inde"),
      onlyRoleBoxTicked("checkBox_inde") },
    { "checkBox_gp stateChanged", tickOnlyRoleBox("checkBox_gp"),
      onlyRoleBoxTicked("checkBox_gp") },
    { "checkBox_unselect stateChanged", tickOnlyRoleBox("checkBox_unselect"),
      onlyRoleBoxTicked("checkBox_unselect") },
    { "checkBox_selectscale stateChanged", tickOnlyRoleBox("checkBox_selectscale"),
      onlyRoleBoxTicked("checkBox_selectscale") },
    { "tableWidget cellDoubleClicked",
      [](Window & w, ModalAnswerer &) {
        // With checkBox_infile ticked quietly, a double click on row 1, column 2 is expected to
        // put the column number 2 into lineEdit_infile.
        TickUnnoticed(w, "checkBox_infile");
        emit Find<QTableWidget>(w, "tableWidget")->cellDoubleClicked(1, 2);
      },
      [](Window & w, const Seen &) {
        return Find<QLineEdit>(w, "lineEdit_infile")->text() == "2";
      } },
    { "checkBox_scale stateChanged",
      [](Window & w, ModalAnswerer &) {
        // Ticking then unticking sends stateChanged twice and leaves the box unticked; the mark
        // expects checkBox_selectscale disabled afterwards.
        Find<QCheckBox>(w, "checkBox_scale")->setChecked(true);
        Find<QCheckBox>(w, "checkBox_scale")->setChecked(false);
      },
      enabled("checkBox_selectscale", false) },
    { "pushButton_save clicked", button("pushButton_save"),
      firstDialog("Warning", "choose the column where the paths to the datas are") },
    { "checkBox_gptest stateChanged", tickAfter("checkBox_intertest", "checkBox_gptest"),
      unticked("checkBox_intertest") },
    { "checkBox_intertest stateChanged", tickAfter("checkBox_gptest", "checkBox_intertest"),
      unticked("checkBox_gptest") },
    { "pushButton_apply clicked",
      [&](Window & w, ModalAnswerer & answers) {
        // No program on an empty search path: the run asks for its folder.
        const QByteArray searchPath = qgetenv("PATH");
        qputenv("PATH", "");
        // Captures standard output around the click only; the capture is finished before PATH is
        // restored, and both happen before the mark runs.
        OutputCapture capture;
        button("pushButton_apply")(w, answers);
        printed = capture.Finish();
        qputenv("PATH", searchPath);
      },
      [&](Window &, const Seen & seen) {
        // rfind from position 0 is a prefix test: the output must begin with the banner line
        // followed by "Quarrystat ", and the first dialog must be titled Quarrystat.
        return printed.rfind(
                 "-----------------command line Quarrystat-----------------\nQuarrystat ", 0) ==
                 0 &&
               FirstDialogIs(seen, "Quarrystat");
      } },
    { "window readyToOpenSlicer", [](Window & w, ModalAnswerer &) { Access::readyToOpenSlicer(w); },
      firstDialog("Slicer", "Do you want to open Slicer with the Mrml scene already loaded?") },
    { "pushButton_quit clicked",
      [&](Window & w, ModalAnswerer &) {
        // The application quits only from a running event loop, and closes
        // every window first.
        QTimer::singleShot(0, &w, [&w] {
          // Runs inside exec: if the click leaves the window visible, exit(1) ends the loop so the
          // case fails instead of waiting.
          emit Find<QPushButton>(w, "pushButton_quit")->clicked();
          if (w.isVisible())
            QCoreApplication::exit(1);
        });
        // exec returns 1 after the fallback exit above, so 0 together with a hidden window means
        // the quit button itself ended the loop and closed the window.
        quitClosedTheWindow = QApplication::exec() == 0 && !w.isVisible();
      },
      [&](Window &, const Seen &) { return quitClosedTheWindow; } },
  };
  for (const auto & c : cases)
  {
    // A fresh window per case, so no state carries from one signal's slot into the next check.
    const auto    window = OpenWindow();
    ModalAnswerer answers; // a dialog with no answer queued is closed as Escape closes it
    c.fire(*window, answers);
    // Seen lists every dialog met during fire, answered or closed with Escape.
    EXPECT_TRUE(c.marked(*window, answers.Seen())) << c.signal << " did not reach its slot";
  }
}

// No widget signal has a second receiver in the window, and the signal
// that nothing emits has none.
TEST(QuarrystatWizardClass, NoSignalIsConnectedTwice)
{
  const auto window = OpenWindow();
  // The same form on a plain widget: what the toolkit connects by itself.
  QWidget        bare;
  Ui::MainWindow form;
  form.setupUi(&bare);
  const auto objectsOf = [](QWidget & top) {
    QList<QObject *> objects = top.findChildren<QObject *>();
    // The top widget goes first in both lists; pairing by index below assumes findChildren walks
    // both trees in the same order, and only the sizes are asserted.
    objects.prepend(&top);
    return objects;
  };
  const QList<QObject *> inWindow = objectsOf(*window);
  const QList<QObject *> inBare = objectsOf(bare);
  ASSERT_EQ(inWindow.size(), inBare.size());
  for (qsizetype i = 0; i < inWindow.size(); ++i)
  {
    const QMetaObject * meta = inWindow[i]->metaObject();
    for (int m = 0; m < meta->methodCount(); ++m)
    {
      const QMetaMethod method = meta->method(m);
      if (method.methodType() != QMetaMethod::Signal)
        continue;
      const QByteArray signal = "2" + method.methodSignature(); // as SIGNAL() writes it
      // When the paired objects differ in class, as the window and the plain widget at index 0 do,
      // the baseline is zero.
      const int        bareReceivers =
        meta == inBare[i]->metaObject() ? ReceiverCount::Of(*inBare[i], signal) : 0;
      // Allows at most one connection beyond those the form makes by itself.
      EXPECT_LE(ReceiverCount::Of(*inWindow[i], signal), bareReceivers + 1)
        << inWindow[i]->objectName().toStdString() << " " << method.methodSignature().toStdString();
    }
  }
  // No connection at all is expected on this signal.
  EXPECT_EQ(ReceiverCount::Of(*window, SIGNAL(readyToQuarrystat())), 0);
}

TEST(QuarrystatWizardConversions, IntToStringWritesPlainDecimal)
{
  // Covers both ends of the int range, where a sign or carry mistake would show first.
  const std::pair<int, const char *> cases[] = {
    { -7, "-7" },
    { 0, "0" },
    { 12, "12" },
    { 100000, "100000" },
    { INT_MIN, "-2147483648" },
    { INT_MAX, "2147483647" },
  };
  for (const auto & [number, text] : cases)
    EXPECT_EQ(Access::intToString(number), text);
}

TEST(QuarrystatWizardConversions, QStringToCharGivesLatin1WithAQuestionMarkPerForeignCharacter)
{
  // Each character outside Latin-1 becomes one question mark, even one stored as two UTF-16 units,
  // while Latin-1 characters such as the no-break space keep their single byte; the empty string
  // gives a null array.
  const std::pair<QString, QByteArray> cases[] = {
    { "", QByteArray() },
    { "a,b c", "a,b c" },
    { QString::fromUtf8("caf\u00e9 \u00ff"), "caf\xe9 \xff" },
    { QString::fromUtf8("\u20ac5"), "?5" },
    { QString::fromUtf8("x\U0001F600y"), "x?y" }, // one character, two UTF-16 units
    { QString::fromUtf8("\u0100\u00a0"), "?\xa0" },
  };
  for (const auto & [text, latin1] : cases)
  {
    const QByteArray converted = Access::QStringToChar(text);
    EXPECT_EQ(converted, latin1) << text.toStdString();
    // Reading the byte at size is valid for QByteArray, which keeps a terminating zero, also when
    // the array is null.
    EXPECT_EQ(converted.constData()[converted.size()], '\0') << "zero-terminated";
  }
}

TEST(QuarrystatWizardLifecycle, TheEventLoopEndsWithStatusZeroAndTheWindowGoes)
{
  // Returns the first top-level widget that is a Quarrystat_Wizard, or null when none is left.
  auto topWindow = []() -> Quarrystat_Wizard * {
    for (QWidget * widget : QApplication::topLevelWidgets())
      if (auto * w = qobject_cast<Quarrystat_Wizard *>(widget))
        return w;
    return nullptr;
  };
  const struct
  {
    const char *                             how;
    std::string                              infile;
    std::function<void(Quarrystat_Wizard &)> end;
  } cases[] = {
    { "quit button", "nofile",
      [](Quarrystat_Wizard & w) { Find<QPushButton>(w, "pushButton_quit")->click(); } },
    { "closing the window", "nofile", [](Quarrystat_Wizard & w) { w.close(); } },
    { "unreadable --csvFile, then quit", "/no/such/folder/table.csv",
      [](Quarrystat_Wizard & w) { Find<QPushButton>(w, "pushButton_quit")->click(); } },
  };
  for (const auto & c : cases)
  {
    bool shown = false;
    // Queued before RunWindow starts its loop, so it runs once the window is up; with no window
    // found it exits with 99, which fails the status check below.
    QTimer::singleShot(0, [&] {
      Quarrystat_Wizard * w = topWindow();
      if (!w)
        return QCoreApplication::exit(99);
      // Besides visibility, the load box must match the value: unticked for "nofile", ticked for
      // the missing table.
      shown = w->isVisible() &&
              Find<QCheckBox>(*w, "checkBox_load")->isChecked() == (c.infile != "nofile");
      c.end(*w);
    });
    // RunWindow gives the event loop's status; each way of ending must give 0.
    EXPECT_EQ(Quarrystat_WizardEntry::RunWindow(c.infile), 0) << c.how;
    EXPECT_TRUE(shown) << c.how;
    // After the loop the window must be gone from the top-level widgets, so a later case cannot
    // find a stale one.
    EXPECT_EQ(topWindow(), nullptr) << c.how << ": the window outlived the event loop";
  }
}
