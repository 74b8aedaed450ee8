#ifndef QuarrystatCommandLine_h
#define QuarrystatCommandLine_h

// What the window hands to the group-statistics program Quarrystat: the
// subject table's path, the argument list built from the options of the
// "Test parameters" tab and the column roles, and the name of the scene
// that the program writes next to the table.

#include <QList>
#include <QString>
#include <QStringList>

namespace Ui
{
class MainWindow;
}

namespace QuarrystatCommandLine
{

// The table a study runs on: the loaded file in Load CSV mode, otherwise
// the new table's folder and file name. A relative path that begins with
// "-" gets "./" in front, so that no program takes it for an option.
QString TablePath(const Ui::MainWindow & form, const QString & loadedFile, const QString & folder,
                  const QString & fileName);

// Every argument in the program's order. A flag with a value is one
// argument, the flag and the value separated by one blank; the widgets are
// read as they stand, nothing is checked.
QStringList Arguments(const Ui::MainWindow & form, const QString & table, const QList<int> & roles);

// The scene written for a table: its path less the four characters of the
// extension, then "_MRMLscene.mrml".
QString ScenePath(const QString & table);

} // namespace QuarrystatCommandLine

#endif
