#ifndef TableFixture_h
#define TableFixture_h

// A window fixture with short ways to read the subject table as the user
// sees it (header texts and colours, cells) and to act on it.

#include <ostream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QColor>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "ModalAnswerer.h"
#include "TestSupport.h"
#include "WizardWindowTest.h"

// Texts in failure messages, as text.
inline void PrintTo(const QString & text, std::ostream * out)
{
  *out << '"' << text.toStdString() << '"';
}

namespace WizardTest
{

// Header colours of the role codes 0 to 4.
const QColor RoleColour[] = {
  QColor(0, 0, 0),      QColor(39, 74, 255), QColor(190, 49, 213),
  QColor(202, 128, 35), QColor(68, 166, 60),
};

class TableFixture : public WindowFixture
{
protected:
  QTableWidget & Table() const { return *W<QTableWidget>("tableWidget"); }

  // Text of a column header; "<none>" when the column has no header item.
  QString Header(int column) const
  {
    QTableWidgetItem * item = Table().horizontalHeaderItem(column);
    return item ? item->text() : QString("<none>");
  }
  QColor HeaderColour(int column) const
  {
    QTableWidgetItem * item = Table().horizontalHeaderItem(column);
    return item ? item->foreground().color() : QColor();
  }
  // Text of a cell; "<none>" when the cell has no item.
  QString Cell(int row, int column) const
  {
    QTableWidgetItem * item = Table().item(row, column);
    return item ? item->text() : QString("<none>");
  }
  std::vector<QString> Headers() const
  {
    std::vector<QString> texts;
    for (int c = 0; c < Table().columnCount(); ++c)
      texts.push_back(Header(c));
    return texts;
  }

  // Every row's cells, as Cell shows them.
  std::vector<std::vector<QString>> Rows() const
  {
    std::vector<std::vector<QString>> rows(Table().rowCount());
    for (int r = 0; r < Table().rowCount(); ++r)
      for (int c = 0; c < Table().columnCount(); ++c)
        rows[r].push_back(Cell(r, c));
    return rows;
  }

  QList<int> & Roles() const { return Access::headerVector(*window); }
  void         Tick(const char * box, bool on = true) const { W<QCheckBox>(box)->setChecked(on); }
  void         Click(const char * button) const { W<QPushButton>(button)->click(); }
  // The table's signal, as a double click on a cell sends it.
  void    DoubleClick(int row, int column) const { emit Table().cellDoubleClicked(row, column); }
  void    ClickHeader(int column) const { emit Table().horizontalHeader()->sectionClicked(column); }
  QString Text(const char * lineEdit) const { return W<QLineEdit>(lineEdit)->text(); }

  // Gives a column a role through its box and a double click.
  void GiveRole(const char * box, int column) const
  {
    Tick(box);
    DoubleClick(0, column);
    Tick(box, false);
  }

  // Loads a file as the Load File button does after the dialog.
  void Load(const std::string & file) const
  {
    Access::file_name(*window) = QString::fromStdString(file);
    Access::infile_ok_display(*window);
  }
  // Writes the bytes as a table file in the scratch folder and loads it.
  std::string LoadTable(const std::string & bytes, const std::string & fileName = "table.csv") const
  {
    const std::string file = scratch / fileName;
    TestSupport::WriteFile(file, bytes);
    Load(file);
    return file;
  }

  TestSupport::TemporaryDirectory scratch{ "wizard-table" };
};

} // namespace WizardTest

#endif
