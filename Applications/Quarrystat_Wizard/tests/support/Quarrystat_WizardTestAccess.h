/*
 * Static pass-throughs that give in-process tests direct access to a Quarrystat_Wizard's private
 * fields, private operations and protected signal. Every accessor takes the window by reference
 * and returns references into it, so a test can change the window's own lists and texts before
 * calling one of its operations. Nothing is cached here: each call reaches the live window. The
 * two conversion helpers are static and need no window.
 */
#ifndef Quarrystat_WizardTestAccess_h
#define Quarrystat_WizardTestAccess_h

// Reaches the window's private state and operations from the in-process
// tests (the class names this one as its friend). Widgets are better found
// by object name with findChild; the form itself is here for members that
// have no object name, such as the spacers.

#include "Quarrystat_Wizard.h"

class Quarrystat_WizardTestAccess
{
public:
  using W = Quarrystat_Wizard;

  // Returns the same window object viewed as its generated Ui::MainWindow form, so spacers and
  // other unnamed form members can be reached.
  static Ui::MainWindow & Form(W & w) { return w; }

  // Members
  static QList<int> &                modifyHeaderName(W & w) { return w.modifyHeaderName; }
  // Returns a reference, not a copy: assigning through it changes the text the window itself uses
  // afterwards.
  static QString &                   file_name(W & w) { return w.file_name; }
  static QString &                   path(W & w) { return w.path; }
  static QString &                   name(W & w) { return w.name; }
  static QList<int> &                headerVector(W & w) { return w.headerVector; }
  static QList<QTableWidgetItem *> & table_display(W & w) { return w.table_display; }
  static QList<QTableWidgetItem *> & table_header(W & w) { return w.table_header; }
  static QList<QTableWidgetItem *> & path_data(W & w) { return w.path_data; }
  static QList<int> &                independentColumn(W & w) { return w.independentColumn; }
  static QList<int> &                groupColumn(W & w) { return w.groupColumn; }
  static QList<int> &                nbRow(W & w) { return w.nbRow; }

  // Signals (protected) and private operations
  static void        readyToOpenSlicer(W & w) { emit w.readyToOpenSlicer(); }
  static void        infile_ok_display(W & w) { w.infile_ok_display(); }
  static int         NumberComa(W & w) { return w.NumberComa(); }
  static void        InitialisationVectorHeader(W & w) { w.InitialisationVectorHeader(); }
  static int         WhereInfileColumn(W & w) { return w.WhereInfileColumn(); }
  static int         WhereScaleColumn(W & w) { return w.WhereScaleColumn(); }
  // Static on the window class, so it is called without any instance.
  static QByteArray  QStringToChar(const QString & text) { return W::QStringToChar(text); }
  static std::string intToString(int number) { return W::intToString(number); }
  // Forwards both integers unchanged, in the same order.
  static void        lineEditInfileOrScaleDisplay(W & w, int a, int b)
  {
    w.lineEditInfileOrScaleDisplay(a, b);
  }
  static void paintForeGround(W & w, int r, int g, int b, int column)
  {
    w.paintForeGround(r, g, b, column);
  }
  static void deleteLineGoup(W & w, int column) { w.deleteLineGoup(column); }
  static void deleteLineIndependent(W & w, int column) { w.deleteLineIndependent(column); }
  static void deleteScale(W & w, int column) { w.deleteScale(column); }
  static void displayLineEditIndependent(W & w, int column)
  {
    w.displayLineEditIndependent(column);
  }
  static void displayLineEditGroup(W & w, int column) { w.displayLineEditGroup(column); }
  static void ajustCol(W & w) { w.ajustCol(); }
  static void ajustRow(W & w) { w.ajustRow(); }
  // The file name is passed through as given; the window's saveFile decides what is written there.
  static void saveFile(W & w, const char * file) { w.saveFile(file); }
  static void setComboBoxGroupColumn(W & w) { w.setComboBoxGroupColumn(); }
  static void setComboBoxIndeVariablesColumn(W & w) { w.setComboBoxIndeVariablesColumn(); }
  static void ifEmptyLine(W & w) { w.ifEmptyLine(); }
};

#endif
