// Test main for the window's tests: one QApplication for the whole run,
// offscreen unless the environment asks for another platform (the test list
// is also read at build time, where no display may exist).

#include <gtest/gtest.h>

#include <QApplication>

#include "QtTestEnvironment.h"

int main(int argc, char * argv[])
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  const WizardTest::PrivateRuntimeFolder runtimeFolder;
  WizardTest::DropOffscreenNoise();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
