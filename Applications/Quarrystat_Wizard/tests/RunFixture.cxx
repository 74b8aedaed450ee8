#include "RunFixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

#include "OutputCapture.h"

namespace WizardTest
{
namespace
{

// Returned by the event loop when the run left the window open.
constexpr int StillOpen = 77;

const char * const ControlVariables[] = {
  "QUARRYSTAT_STANDIN_LOG",  "QUARRYSTAT_STANDIN_FLOOD", "QUARRYSTAT_STANDIN_CRASH",
  "QUARRYSTAT_STANDIN_EXIT", "SLICER3_STANDIN_LOG",
};

} // namespace

void RunFixture::SetUp()
{
  WindowFixture::SetUp();
  // Saved before any SearchOnly call replaces PATH wholesale; TearDown puts it back.
  m_SavedPath = qgetenv("PATH");
  qputenv("QUARRYSTAT_STANDIN_LOG", QByteArray::fromStdString(scratch / "quarrystat.args"));
  qputenv("SLICER3_STANDIN_LOG", QByteArray::fromStdString(scratch / "slicer3.args"));
}

void RunFixture::TearDown()
{
  qputenv("PATH", m_SavedPath);
  for (const char * variable : ControlVariables)
    qunsetenv(variable);
  // A wait cursor left behind would stay for every later test.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor outlived the run";
  // Override cursors stack, so restoring once per level empties the stack even after the
  // expectation above has failed.
  while (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
  WindowFixture::TearDown();
}

std::string RunFixture::Install(const std::string & program, const std::string & folder) const
{
  std::filesystem::create_directories(scratch / folder);
  const std::string link = scratch / (folder + "/" + program);
  // create_symlink throws when the link already exists, so each program can be installed once per
  // folder in a scratch folder.
  std::filesystem::create_symlink(std::string(SUITE_STANDIN_DIR) + "/" + program, link);
  return link;
}

void RunFixture::SearchOnly(const std::vector<std::string> & folders) const
{
  std::vector<std::string> paths;
  for (const std::string & folder : folders)
  {
    std::filesystem::create_directories(scratch / folder);
    paths.push_back(scratch / folder);
  }
  QByteArray value;
  // Joins with ":" and no leading separator: {"bin", "viewer"} gives
  // "<scratch>/bin:<scratch>/viewer", and an empty list gives an empty PATH.
  for (const std::string & path : paths)
    value += (value.isEmpty() ? "" : ":") + QByteArray::fromStdString(path);
  qputenv("PATH", value);
}

void RunFixture::QuarrystatOnPath() const
{
  Install("Quarrystat", "bin");
  SearchOnly({ "bin" });
}

std::string RunFixture::LoadedTable(const std::string & fileName, const std::string & contents)
{
  const std::string file = scratch / fileName;
  TestSupport::WriteFile(file, contents);
  Tick("checkBox_load");
  Access::file_name(*window) = QString::fromStdString(file);
  return file;
}

void RunFixture::Headers(const QStringList & texts) const
{
  auto * table = W<QTableWidget>("tableWidget");
  // Only widens the table; extra columns of a wider table keep their headers.
  if (table->columnCount() < texts.size())
    table->setColumnCount(texts.size());
  for (int column = 0; column < texts.size(); ++column)
    table->setHorizontalHeaderItem(column, new QTableWidgetItem(texts[column]));
}

void RunFixture::GiveRole(const char * box, const std::vector<int> & columns) const
{
  Tick(box);
  // Row 0 serves for every column, and the box is unticked afterwards so it does not stay on.
  for (const int column : columns)
    emit W<QTableWidget>("tableWidget")->cellDoubleClicked(0, column);
  Tick(box, false);
}

RunFixture::Outcome RunFixture::ClickRun() const
{
  OutputCapture capture;
  // With a zero delay the click runs only once exec below has started, so a quit from the click
  // handler ends that loop.
  QTimer::singleShot(0, window.get(), [this] {
    W<QPushButton>("pushButton_apply")->click();
    // Quitting closes the window at once; an open window means no quit.
    if (window->isVisible())
      QCoreApplication::exit(StillOpen);
  });
  const int status = QApplication::exec();
  // Any status other than 77 counts as a quit.
  return { capture.Finish(), status != StillOpen };
}

bool RunFixture::QuarrystatRan() const
{
  return TestSupport::FileExists(scratch / "quarrystat.args");
}

std::vector<std::string> RunFixture::QuarrystatArguments() const
{
  if (!QuarrystatRan())
    return {};
  return TestSupport::SplitLines(TestSupport::ReadFile(scratch / "quarrystat.args"));
}

bool RunFixture::SlicerStarted() const
{
  return TestSupport::FileExists(scratch / "slicer3.args");
}

std::vector<std::string> RunFixture::SlicerStart() const
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!SlicerStarted() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (!SlicerStarted())
    return {};
  return TestSupport::SplitLines(TestSupport::ReadFile(scratch / "slicer3.args"));
}

std::vector<std::string> Describe(const std::vector<SeenDialog> & seen)
{
  std::vector<std::string> lines;
  for (const SeenDialog & dialog : seen)
    lines.push_back((dialog.className + "|" + dialog.title + "|" + dialog.text).toStdString());
  return lines;
}

} // namespace WizardTest
