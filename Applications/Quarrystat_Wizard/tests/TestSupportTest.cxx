// The test support itself: the window's later tests lean on the dialog
// answers and the output capture, so these must hold.

#include <cstdio>
#include <iostream>

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "ModalAnswerer.h"
#include "StdoutCapture.h"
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
    StdoutCapture capture;
    std::cout << "from cout ";
    std::printf("from printf\n");
    text = capture.Finish();
  }
  EXPECT_EQ(text, "from cout from printf\n");

  StdoutCapture outer;
  {
    StdoutCapture inner;
    std::cout << "inner" << std::flush;
  } // dropped without Finish: the outer capture is back in place
  std::cout << "outer";
  EXPECT_EQ(outer.Finish(), "outer");
}
