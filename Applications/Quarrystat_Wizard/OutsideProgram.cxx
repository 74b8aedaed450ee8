/*
 * Locates an outside program either through Qt's executable search or by asking the user for its
 * folder, then joining the program name to it.
 */
#include "OutsideProgram.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace OutsideProgram
{

QString FindOnSearchPath(const QString & name)
{
  return QStandardPaths::findExecutable(name);
}

bool IsProgram(const QString & path)
{
  const QFileInfo file(path);
  // A folder or a missing path fails isFile, so only an existing runnable file passes.
  return file.isFile() && file.isExecutable();
}

QString AskForFolder(QWidget * parent, const QString & name)
{
  QMessageBox::information(parent, name, "Select the folder where " + name + "* is saved .",
                           QMessageBox::Ok, QMessageBox::NoButton);
  const QString folder =
    QFileDialog::getExistingDirectory(parent, QString(), QString(), QFileDialog::ShowDirsOnly);
  if (folder.isEmpty())
    return QString();
  return folder + "/" + name;
}

} // namespace OutsideProgram
