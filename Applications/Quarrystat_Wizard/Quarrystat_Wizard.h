#ifndef Quarrystat_Wizard_h
#define Quarrystat_Wizard_h

// The wizard's only window: the subject-table editor on the first tab and
// the statistics options and run on the second. Every user action is one
// slot of this class, wired to its widget in the constructor.

#include <string>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

#include "ColumnRole.h"
#include "ui_Quarrystat_Wizard.h"

class QTableWidgetItem;

class Quarrystat_Wizard
  : public QWidget
  , private Ui::MainWindow
{
  Q_OBJECT

public:
  // infile names the subject table to preload, or is "nofile" for none.
  Quarrystat_Wizard(std::string infile, QWidget * parent = nullptr, Qt::WindowFlags f = {});
  ~Quarrystat_Wizard() override;

protected:
  // The statistics program has finished: offer to open its scene.
  Q_SIGNAL void readyToOpenSlicer();
  // Nothing emits this one and nothing listens to it.
  Q_SIGNAL void readyToQuarrystat();

private Q_SLOTS:
  // Table editing and modes
  void mutual_exclusion_load();
  void mutual_exclusion_new();
  void openSelectionFileDialog();
  void deletePath();
  void deleteRow();
  void deleteCol();
  void addRow();
  void add_header();
  void saveParameter();
  void openSelectionFolderDialog();
  void modifyHeader();
  void openColumnTitleDialog(int);
  // Column roles
  void mutual_exclusion_infile(int);
  void mutual_exclusion_inde(int);
  void mutual_exclusion_gp(int);
  void mutual_exclusion_unseclect(int);
  void mutual_exclusion_scale(int);
  void ScaleInTheFile(int);
  void selection_Group_IndeVariabl_DataDialog(int, int);
  // Saving, test options and the statistics run
  void saveInfile();
  void m_exclu_gptest();
  void m_exclu_intertest();
  void generate();
  void openPopUp();

private:
  void infile_ok_display();
  int  NumberComa();
  void InitialisationVectorHeader();
  int  WhereInfileColumn();
  int  WhereScaleColumn();
  // Latin-1 form of a text, one byte per character, '?' for a character
  // beyond Latin-1; the array keeps a terminating zero byte.
  static QByteArray QStringToChar(QString text);
  // Decimal text of a number, as a standard stream writes it.
  static std::string intToString(int number);
  void               lineEditInfileOrScaleDisplay(int, int);
  void               paintForeGround(int, int, int, int);
  void               deleteLineGoup(int);
  void               deleteLineIndependent(int);
  void               deleteScale(int);
  void               displayLineEditIndependent(int);
  void               displayLineEditGroup(int);
  void               ajustCol();
  void               ajustRow();
  void               saveFile(char const * char_file);
  void               setComboBoxGroupColumn();
  void               setComboBoxIndeVariablesColumn();
  void               ifEmptyLine();

  // Role code of a column; 0 at or beyond the end of headerVector.
  int roleOf(int column) const;
  // Gives a column a role code, first extending headerVector with zeros.
  void setRole(int column, int code);
  // Paints a column's header in the colour of its role; role 0 keeps it.
  void paintHeaderByRole(int column);
  // Makes a column an independent-variable or group column (code 3 or 4),
  // taking away the other list role or the scale role first.
  void giveListRole(int column, int code);
  // Takes role 3 or 4 from a column's list and display; other codes stay.
  void takeListRole(int column);

  // What a load kept of a table file's lines.
  struct LoadedLines
  {
    // Columns or data rows beyond the table's limits were left out.
    bool cut = false;
    // The one data row beyond them was all empty: leaving it out is the
    // drop of an empty last row, so no other row may go.
    bool emptyLastRowLeftOut = false;
    // Lines that begin with "#": no row holds them.
    int commentLines = 0;
  };
  // Replaces the table by the lines of a checked table file.
  LoadedLines loadTableLines(int commas, const QByteArray & bytes);
  // Why no save, whatever its mode, may write the table over target: the
  // last load cut that file or refused it. Empty when it may.
  QString overwriteRefusal(const QString & target) const;
  // Whether a path names the file that the last load named, however it is
  // spelled.
  bool isLoadedFile(const QString & target) const;
  // Whether the user lets a save over target lose the loaded file's comment
  // lines; true when it loses none.
  bool commentLinesMayGo(const QString & target);
  // Forgets every column role, as a confirmed switch of mode does.
  void forgetRoles();
  // From now on no save writes over the file the table came from.
  void forgetLoadedFile();

  // The in-process tests read and drive the window's private state.
  friend class Quarrystat_WizardTestAccess;

  // Element 0: 1 while the next click on a column header renames it.
  QList<int> modifyHeaderName;
  QString    file_name; // the loaded subject table
  QString    path;      // folder of a new table
  QString    name;      // file name of a new table
  // Role code of each column (ColumnRole). A column at or beyond its end
  // has role 0.
  QList<int> headerVector;
  // Items created by the window; the table owns them, and may already have
  // deleted one (a replaced header, a cleared table). These lists only
  // record what was created: nothing ever reads them.
  QList<QTableWidgetItem *> table_display;
  QList<QTableWidgetItem *> table_header;
  QList<QTableWidgetItem *> path_data;
  QList<int>                independentColumn; // columns of role 3, ascending
  QList<int>                groupColumn;       // columns of role 4, ascending
  QList<int>                nbRow;             // element 0: line count of the last table check

  // What the last load made of the file it named.
  enum class LoadOutcome
  {
    Whole,
    Cut,     // to the table's limits
    Refused, // by the name test or the line check
  };
  // The file the last load named, what that load made of it, and how many
  // comment lines it held; empty after Forget file and a confirmed switch to
  // a new table. A save outside New CSV mode writes only over this file; no
  // save writes over it unless it came whole, and a save over it asks first
  // while it holds comment lines.
  QString     loadedFile;
  LoadOutcome loadedFileOutcome = LoadOutcome::Whole;
  int         loadedFileCommentLines = 0;
};

#endif
