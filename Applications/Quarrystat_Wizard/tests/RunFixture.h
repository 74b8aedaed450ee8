#ifndef RunFixture_h
#define RunFixture_h

// A window fixture for the statistics run and the Slicer3 offer: a scratch
// folder, the stand-ins of Quarrystat and Slicer3 linked into folders of
// it, PATH made of exactly the folders a test names, and a run button that
// is clicked inside the event loop, so that quitting can be seen.

#include <string>
#include <vector>

#include <QByteArray>
#include <QCheckBox>
#include <QList>
#include <QPushButton>
#include <QString>

#include "ModalAnswerer.h"
#include "TestSupport.h"
#include "WizardWindowTest.h"

namespace WizardTest
{

class RunFixture : public WindowFixture
{
protected:
  void SetUp() override;
  void TearDown() override;

  // Links the stand-in of `program` ("Quarrystat" or "Slicer3") into the
  // scratch folder `folder` under the name `program`; returns the link.
  std::string Install(const std::string & program, const std::string & folder) const;
  // PATH becomes exactly these scratch folders, in this order.
  void SearchOnly(const std::vector<std::string> & folders) const;
  // Quarrystat in scratch/bin, and PATH that folder alone.
  void QuarrystatOnPath() const;

  // A subject table file in the scratch folder, loaded as the Load CSV mode
  // holds it. The window's own loader is not involved.
  std::string LoadedTable(const std::string & fileName, const std::string & contents);
  // Header texts of the first columns, and the table made that wide.
  void         Headers(const QStringList & texts) const;
  QList<int> & Roles() const { return Access::headerVector(*window); }
  void         Tick(const char * box, bool on = true) const { W<QCheckBox>(box)->setChecked(on); }
  // Gives columns a role as the user does: the role box, then a double
  // click on a cell of each column in turn.
  void GiveRole(const char * box, const std::vector<int> & columns) const;

  struct Outcome
  {
    std::string printed; // standard output of the run
    bool        quit;    // the event loop was told to end
  };
  // Clicks the run button inside the event loop and returns when the click
  // has been handled.
  Outcome ClickRun() const;

  // The arguments the Quarrystat stand-in recorded; none when it never ran.
  bool                     QuarrystatRan() const;
  std::vector<std::string> QuarrystatArguments() const;
  // What the Slicer3 stand-in recorded (program path, then arguments),
  // waited for since it runs detached; empty when it did not appear.
  std::vector<std::string> SlicerStart() const;
  bool                     SlicerStarted() const;

  std::string Scratch(const std::string & relative) const { return scratch / relative; }

  TestSupport::TemporaryDirectory scratch{ "wizard-run" };
  ModalAnswerer                   answers;

private:
  QByteArray m_SavedPath;
};

// The dialogs seen so far, one "class|title|text" line each, for whole-list
// comparisons.
std::vector<std::string> Describe(const std::vector<SeenDialog> & seen);

} // namespace WizardTest

#endif
