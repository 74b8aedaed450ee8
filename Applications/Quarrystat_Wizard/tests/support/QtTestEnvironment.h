#ifndef QtTestEnvironment_h
#define QtTestEnvironment_h

// What a window test process sets up before its QApplication, so that its
// output holds only what the tests and the code under test say: a runtime
// folder of its own, and the offscreen platform's known noise dropped.

#include <QString>
#include <QtGlobal>

#include "TestSupport.h"

namespace WizardTest
{

// Points XDG_RUNTIME_DIR at a new folder (mode 0700) for this process and
// the programs it starts, and removes the folder when it goes. Without
// one, Qt warns at start-up, also while the build lists the tests.
class PrivateRuntimeFolder
{
public:
  PrivateRuntimeFolder();

  const std::string & Path() const { return m_Folder.Path(); }

private:
  TestSupport::TemporaryDirectory m_Folder{ "wizard-test-runtime" };
};

// Whether a message is the offscreen platform's warning on showing a window
// whose size is bounded (every message box), which says nothing of the
// code under test. Only that exact warning counts.
bool IsOffscreenNoise(QtMsgType type, const QString & message);

// Installs a message handler that drops the offscreen noise and hands
// every other message to the handler installed before it.
void DropOffscreenNoise();

} // namespace WizardTest

#endif
