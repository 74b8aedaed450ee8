// The test support itself: the window's later tests lean on the dialog
// answers and the output capture, so these must hold; and a test process
// prints nothing of Qt's own but real warnings.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include "ModalAnswerer.h"
#include "OutputCapture.h"
#include "QtTestEnvironment.h"
#include "TestSupport.h"

using namespace WizardTest;

TEST(WizardTestSupport, ModalAnswererAnswersEachDialogInTurn)
{
  TestSupport::TemporaryDirectory scratch;
  TestSupport::WriteFile(scratch / "table.csv", "a,b\n");

  ModalAnswerer answers;
  answers.Then(ModalAnswerer::Press(QMessageBox::No))
    .Then(ModalAnswerer::EnterText("new name"))
    .Then(ModalAnswerer::Cancel())
    .Then(ModalAnswerer::ChooseFile(QString::fromStdString(scratch / "table.csv")))
    .Then(ModalAnswerer::ChooseFile(QString::fromStdString(scratch.Path())));

  EXPECT_EQ(QMessageBox::question(nullptr, "Warning", "Sure?", QMessageBox::Yes | QMessageBox::No),
            QMessageBox::No);
  bool ok = false;
  EXPECT_EQ(
    QInputDialog::getText(nullptr, "header", "name of the column:", QLineEdit::Normal, "", &ok),
    "new name");
  EXPECT_TRUE(ok);
  EXPECT_EQ(QInputDialog::getText(nullptr, "header", "again:", QLineEdit::Normal, "", &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(QFileDialog::getOpenFileName(nullptr, "select your input"),
            QString::fromStdString(scratch / "table.csv"));
  EXPECT_EQ(QFileDialog::getExistingDirectory(nullptr), QString::fromStdString(scratch.Path()));

  ASSERT_EQ(answers.Seen().size(), 5u);
  EXPECT_EQ(answers.Seen()[0].className, "QMessageBox");
  EXPECT_EQ(answers.Seen()[0].title, "Warning");
  EXPECT_EQ(answers.Seen()[0].text, "Sure?");
  EXPECT_EQ(answers.Seen()[1].text, "name of the column:");
  EXPECT_EQ(answers.Seen()[3].className, "QFileDialog");
  EXPECT_EQ(answers.Unused(), 0u);
}

TEST(WizardTestSupport, ModalAnswererRejectsWhatItWasNotToldToAnswer)
{
  ModalAnswerer answers;
  // The file dialog refuses a missing file with a warning of its own and
  // stays open: the warning is closed, then the dialog itself.
  answers.Then(ModalAnswerer::ChooseFile("/no/such/file.csv"));
  EXPECT_EQ(QFileDialog::getOpenFileName(nullptr, "select your input"), "");
  EXPECT_EQ(
    QMessageBox::question(nullptr, "Warning", "unexpected", QMessageBox::Yes | QMessageBox::No),
    QMessageBox::No);
  ASSERT_EQ(answers.Seen().size(), 3u);
  EXPECT_TRUE(answers.Seen()[0].answered);
  EXPECT_EQ(answers.Seen()[1].className, "QMessageBox");
  EXPECT_FALSE(answers.Seen()[1].answered);
  EXPECT_EQ(answers.Seen()[2].text, "unexpected");
  EXPECT_FALSE(answers.Seen()[2].answered);
}

TEST(WizardTestSupport, StdoutCaptureTakesEveryWriterAndRestoresTheStream)
{
  std::string text;
  {
    OutputCapture capture;
    std::cout << "from cout ";
    std::printf("from printf\n");
    text = capture.Finish();
  }
  EXPECT_EQ(text, "from cout from printf\n");

  OutputCapture outer;
  {
    OutputCapture inner;
    std::cout << "inner" << std::flush;
  } // dropped without Finish: the outer capture is back in place
  std::cout << "outer";
  EXPECT_EQ(outer.Finish(), "outer");
}

TEST(WizardTestSupport, OutputCaptureTakesStandardErrorToo)
{
  OutputCapture errors(STDERR_FILENO);
  std::cerr << "from cerr ";
  std::fprintf(stderr, "from fprintf\n");
  qWarning("from qWarning");
  EXPECT_EQ(errors.Finish(), "from cerr from fprintf\nfrom qWarning\n");
}

namespace
{

// Shows a message box as the window does and closes it again.
void ShowAMessageBox()
{
  QMessageBox box(QMessageBox::Warning, "Warning", "shown", QMessageBox::Ok);
  box.show();
  QApplication::processEvents();
}

std::vector<QString> seenMessages;

void RecordMessage(QtMsgType, const QMessageLogContext &, const QString & message)
{
  seenMessages.push_back(message);
}

} // namespace

TEST(WizardTestSupport, OnlyTheOffscreenSizeHintWarningIsDropped)
{
  // Without the filter, showing a box gives the warning (else this test
  // would prove nothing).
  const QtMessageHandler filter = qInstallMessageHandler(RecordMessage);
  ShowAMessageBox();
  qInstallMessageHandler(filter);
  EXPECT_NE(std::find(seenMessages.begin(), seenMessages.end(),
                      "This plugin does not support propagateSizeHints()"),
            seenMessages.end());

  OutputCapture errors(STDERR_FILENO);
  ShowAMessageBox();
  qWarning("a real warning");
  qWarning("This plugin does not support propagateSizeHints() and more");
  qCritical("This plugin does not support propagateSizeHints()");
  EXPECT_EQ(errors.Finish(), "a real warning\n"
                             "This plugin does not support propagateSizeHints() and more\n"
                             "This plugin does not support propagateSizeHints()\n");
}

TEST(WizardTestSupport, TheProcessHasARuntimeFolderOfItsOwn)
{
  const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
  struct stat      status = {};
  ASSERT_EQ(stat(folder.constData(), &status), 0) << folder.constData();
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 07777, 0700u);
  EXPECT_EQ(status.st_uid, geteuid());
  OutputCapture errors(STDERR_FILENO);
  EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), folder);
  EXPECT_EQ(errors.Finish(), "");
}

// As the build lists the tests: no runtime folder given, and nothing on
// standard error; the folder made instead is gone afterwards.
TEST(WizardTestSupport, ListingTheTestsWithoutARuntimeFolderPrintsNoWarning)
{
  TestSupport::TemporaryDirectory temporary;
  TestSupport::ProcessOptions     options;
  options.unsetEnvironment = { "XDG_RUNTIME_DIR" };
  options.setEnvironment = { { "TMPDIR", temporary.Path() } };
  const TestSupport::ProcessResult listing = TestSupport::Run(
    { QCoreApplication::applicationFilePath().toStdString(), "--gtest_list_tests" }, options);
  EXPECT_EQ(listing.exitCode, 0);
  EXPECT_NE(listing.out.find("TheProcessHasARuntimeFolderOfItsOwn"), std::string::npos);
  EXPECT_EQ(listing.err, "");
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
}
