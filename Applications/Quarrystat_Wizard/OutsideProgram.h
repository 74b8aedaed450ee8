#ifndef OutsideProgram_h
#define OutsideProgram_h

// Finding the outside programs that the window starts (Quarrystat, Slicer3):
// on the executable search path, or in a folder that the user picks.

#include <QString>

class QWidget;

namespace OutsideProgram
{

// Full path of the program on the executable search path, or empty text.
// The current folder is never searched, so a program planted beside the
// user's data cannot stand in for the real one.
QString FindOnSearchPath(const QString & name);

// Whether the path names a file that can be run.
bool IsProgram(const QString & path);

// Tells the user that the program was not found and asks for the folder it
// is saved in. Returns that folder + "/" + name, or empty text when the
// user cancels the folder choice.
QString AskForFolder(QWidget * parent, const QString & name);

} // namespace OutsideProgram

#endif
