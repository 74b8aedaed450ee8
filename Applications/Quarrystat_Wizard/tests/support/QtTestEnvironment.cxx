#include "QtTestEnvironment.h"

#include <QByteArray>

namespace WizardTest
{
namespace
{

QtMessageHandler earlierHandler = nullptr;

void HandleMessage(QtMsgType type, const QMessageLogContext & context, const QString & message)
{
  if (!IsOffscreenNoise(type, message))
    earlierHandler(type, context, message);
}

} // namespace

PrivateRuntimeFolder::PrivateRuntimeFolder()
{
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(m_Folder.Path()));
}

bool IsOffscreenNoise(QtMsgType type, const QString & message)
{
  return type == QtWarningMsg && message == "This plugin does not support propagateSizeHints()";
}

void DropOffscreenNoise()
{
  if (earlierHandler)
    return; // installed already: it would hand messages to itself
  // Qt gives back its default handler when none was installed.
  earlierHandler = qInstallMessageHandler(HandleMessage);
}

} // namespace WizardTest
