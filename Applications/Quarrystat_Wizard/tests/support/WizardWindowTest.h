#ifndef WizardWindowTest_h
#define WizardWindowTest_h

// A test fixture that gives each test a fresh, shown wizard window.

#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Quarrystat_Wizard.h"
#include "Quarrystat_WizardTestAccess.h"

namespace WizardTest
{

using Access = Quarrystat_WizardTestAccess;

// A window as main builds it: no parent, no flags, shown.
std::unique_ptr<Quarrystat_Wizard> OpenWindow(const std::string & infile = "nofile");

// The descendant of parent with the given object name and class; throws
// when there is none, so that the test fails instead of crashing.
template <class T>
T * Find(const QObject & parent, const QString & objectName)
{
  T * child = parent.findChild<T *>(objectName);
  if (!child)
    throw std::runtime_error("no " + std::string(T::staticMetaObject.className()) + " named " +
                             objectName.toStdString());
  return child;
}

class WindowFixture : public ::testing::Test
{
protected:
  void SetUp() override { window = OpenWindow(); }
  void TearDown() override { window.reset(); }

  // Replaces the window by one built with the given --csvFile value.
  void Reopen(const std::string & infile) { window = OpenWindow(infile); }

  template <class T>
  T * W(const QString & objectName) const
  {
    return Find<T>(*window, objectName);
  }

  std::unique_ptr<Quarrystat_Wizard> window;
};

} // namespace WizardTest

#endif
