// Loading, checking and saving the subject table. Paths stay QString and
// reach the file system through QFile (file names are UTF-8 here); the
// file's contents are Latin-1.

#include "Quarrystat_Wizard.h"

#include <algorithm>
#include <initializer_list>

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QTableWidgetItem>

#include "SubjectTableText.h"

namespace
{

// What a load keeps of a larger file, as the status and a refused save say.
const char TableLimits[] = "the table's limits (500 rows, 99 columns)";

void ShowStatus(QLineEdit * status, const char * text, const char * styleSheet)
{
  status->setText(QCoreApplication::translate("MainWindow", text));
  status->setStyleSheet(styleSheet);
}

void Warn(QWidget * parent, const QString & text)
{
  QMessageBox::critical(parent, "Warning", text, QMessageBox::Ok);
}

QString NotLoadedRefusal(const QString & file)
{
  return QString(
           "the table was not loaded from the file \"%1\" (or that file was forgotten), so it is not "
           "saved over it; nothing was saved")
    .arg(file);
}

bool ReadWholeFile(const QString & fileName, QByteArray & bytes)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) // binary: carriage returns stay
    return false;
  bytes = file.readAll();
  return file.error() == QFileDevice::NoError;
}

QString TextOf(const QTableWidgetItem * item)
{
  return item ? item->text() : QString();
}

} // namespace

void Quarrystat_Wizard::openSelectionFileDialog()
{
  file_name = QFileDialog::getOpenFileName(this, "select your input");
  infile_ok_display();
}

void Quarrystat_Wizard::infile_ok_display()
{
  nbRow.append(0);
  InitialisationVectorHeader();
  forgetLoadedFile();
  if (file_name.isEmpty())
    return;
  lineEdit_path->setText(file_name);

  // A refused file is remembered, so that no save writes the table over it.
  const auto refuse = [this](const char * status) {
    ShowStatus(lineEdit_file, status, "background: orange");
    loadedFile = file_name;
    loadedFileOutcome = LoadOutcome::Refused;
  };
  // The name test looks for the text anywhere in the path, not only at its end.
  if (!file_name.contains(".csv") && !file_name.contains(".txt"))
    return refuse(" the file is not a .csv/.txt !");
  const int commas = NumberComa();
  if (commas == 0)
    return refuse(" your csv has a problem");
  ShowStatus(lineEdit_file, " CSV : Ok ", "background: lightgreen");
  pushButton_path->setEnabled(true);
  pushButton_load->setEnabled(false);

  QByteArray bytes;
  bool       emptyLastRowLeftOut = false;
  if (ReadWholeFile(file_name, bytes))
  {
    const LoadedLines loaded = loadTableLines(commas, bytes);
    loadedFile = file_name;
    loadedFileOutcome = loaded.cut ? LoadOutcome::Cut : LoadOutcome::Whole;
    loadedFileCommentLines = loaded.commentLines;
    emptyLastRowLeftOut = loaded.emptyLastRowLeftOut;
    // The table shows only the part that fits: say so.
    if (loaded.cut)
      ShowStatus(lineEdit_file, (QByteArray(" CSV cut to ") + TableLimits + " !").constData(),
                 "background: orange");
  }
  ajustRow();
  if (!emptyLastRowLeftOut)
    ifEmptyLine();

  for (QWidget * widget : std::initializer_list<QWidget *>{
         pushButton_Drow, pushButton_Arow, lineEdit_new_header, pushButton_Acol, pushButton_header,
         pushButton_save, checkBox_gp, checkBox_inde, checkBox_infile, checkBox_scale, label_infile,
         label_group, checkBox_unselect, label_unselect, pushButton_Dcol, tableWidget })
    widget->setEnabled(true);
  InitialisationVectorHeader();
}

Quarrystat_Wizard::LoadedLines Quarrystat_Wizard::loadTableLines(int                commas,
                                                                 const QByteArray & bytes)
{
  const QByteArrayList lines = SubjectTableText::SplitLines(bytes);

  // A load replaces the whole table: nothing of an earlier one survives.
  tableWidget->setRowCount(0);
  tableWidget->setColumnCount(0);
  spinBox_col->setValue(commas + 1);
  spinBox_data->setValue(static_cast<int>(lines.size()) - 1);
  ajustCol();
  ajustRow();

  // The first line that is neither empty nor a "#" line is the header row,
  // each later one a data row. A "#" line's cells land where the next
  // line's will, which overwrites them.
  LoadedLines loaded;
  int         row = 0;
  bool        lastRowEmpty = false;
  for (const QByteArray & line : lines)
  {
    if (line.isEmpty())
      continue;
    if (row - 1 < tableWidget->rowCount())
    {
      const QStringList cells = SubjectTableText::SplitCells(line);
      const int fitting = std::min(static_cast<int>(cells.size()), tableWidget->columnCount());
      for (int column = 0; column < fitting; ++column)
      {
        auto * item = new QTableWidgetItem(cells[column]);
        table_display.append(item);
        if (row == 0)
          tableWidget->setHorizontalHeaderItem(column, item);
        else
          tableWidget->setItem(row - 1, column, item);
      }
    }
    if (SubjectTableText::IsComment(line))
    {
      ++loaded.commentLines;
      continue;
    }
    lastRowEmpty = row > 0 && SubjectTableText::IsEmptyRow(line);
    ++row;
  }

  // The mesh-file column's header was just replaced: give its colour back.
  const int meshFileColumn = WhereInfileColumn();
  if (meshFileColumn != -1)
    lineEditInfileOrScaleDisplay(meshFileColumn, MeshFileRole);
  spinBox_data->setValue(std::max(row - 1, 0));

  // A smaller table drops an all-empty last row, so such a row alone
  // beyond the limit loses nothing.
  const int rowsBeyond = row - 1 - spinBox_data->maximum();
  loaded.emptyLastRowLeftOut = rowsBeyond == 1 && lastRowEmpty;
  loaded.cut = commas >= spinBox_col->maximum() || (rowsBeyond > 0 && !loaded.emptyLastRowLeftOut);
  return loaded;
}

int Quarrystat_Wizard::NumberComa()
{
  if (nbRow.isEmpty())
    nbRow.append(0);
  QByteArray bytes;
  if (!ReadWholeFile(file_name, bytes))
  {
    nbRow[0] = 0;
    return 0;
  }
  const SubjectTableText::CommaCheck check = SubjectTableText::CheckCommas(bytes);
  nbRow[0] = check.lines;
  return check.commas;
}

void Quarrystat_Wizard::ifEmptyLine()
{
  // Only a last row whose cells are all empty goes: a row with an empty
  // first cell may still hold a subject.
  const int last = tableWidget->rowCount() - 1;
  if (last < 0)
    return;
  for (int column = 0; column < tableWidget->columnCount(); ++column)
    if (!TextOf(tableWidget->item(last, column)).isEmpty())
      return;
  tableWidget->removeRow(last);
  spinBox_data->setValue(tableWidget->rowCount());
}

void Quarrystat_Wizard::saveInfile()
{
  if (WhereInfileColumn() == -1)
    return Warn(this, "choose the column where the paths to the datas are");

  QString target = file_name;
  if (checkBox_NEWCSV->isChecked())
  {
    name = lineEdit_namecsv->text();
    if (!name.endsWith(".csv"))
      return Warn(this, "the end of your file name must be '.csv'");
    if (path.isEmpty())
      return Warn(this, "choose the folder of your new file first (\"select the folder\")");
    target = path + "/" + name;
  }
  // Outside New CSV mode only the file the table came from: another would be
  // lost.
  else if (file_name.isEmpty() || file_name != loadedFile)
    return Warn(this, NotLoadedRefusal(file_name));
  if (const QString refusal = overwriteRefusal(target); !refusal.isEmpty())
    return Warn(this, refusal);
  if (commentLinesMayGo(target))
    saveFile(QFile::encodeName(target).constData());
}

QString Quarrystat_Wizard::overwriteRefusal(const QString & target) const
{
  // The table does not hold such a file whole: the rest of a cut one would
  // be lost, and all of a refused one. A new table saved where it lies too.
  if (!isLoadedFile(target))
    return QString();
  switch (loadedFileOutcome)
  {
    case LoadOutcome::Whole:
      return QString();
    case LoadOutcome::Cut:
      return QString(
               "the file \"%1\" was cut to %2 when it was loaded, so the table is not saved over it; "
               "nothing was saved")
        .arg(loadedFile, TableLimits);
    case LoadOutcome::Refused:
      return NotLoadedRefusal(loadedFile);
  }
  return QString();
}

bool Quarrystat_Wizard::isLoadedFile(const QString & target) const
{
  // Another path to the same file counts too: a new table saved where the
  // loaded one lies, a relative path, a symbolic link.
  return !loadedFile.isEmpty() &&
         (target == loadedFile ||
          (QFileInfo::exists(target) && QFileInfo(target) == QFileInfo(loadedFile)));
}

bool Quarrystat_Wizard::commentLinesMayGo(const QString & target)
{
  // A load skips them, so the table cannot write them back.
  if (loadedFileCommentLines == 0 || !isLoadedFile(target))
    return true;
  const QString lines = loadedFileCommentLines == 1
                          ? QString("1 comment line")
                          : QString("%1 comment lines").arg(loadedFileCommentLines);
  const QString question =
    QString("Saving the table over the file \"%1\" removes %2 that the file held when it was "
            "loaded (lines that begin with \"#\", which a load skips). Save anyway?")
      .arg(target, lines);
  return QMessageBox::question(this, "Warning", question, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void Quarrystat_Wizard::saveFile(char const * char_file)
{
  // The path comes in the file system's own byte form.
  const QString fileName = QFile::decodeName(char_file);

  // A comma or a line feed inside a field would shift the columns or the
  // rows of every reader, and a line that begins with "#" is skipped as a
  // comment: refuse before anything is written.
  // Row -1 is the header row. A cell or header without an item is empty.
  const int  columns = tableWidget->columnCount();
  const int  rows = tableWidget->rowCount();
  const auto field = [this](int row, int column) {
    return TextOf(row < 0 ? tableWidget->horizontalHeaderItem(column)
                          : tableWidget->item(row, column));
  };
  for (int row = -1; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
    {
      const QString text = field(row, column);
      const char *  problem =
        !SubjectTableText::FitsOneField(text)
           ? " holds a comma or a line feed, which the table file cannot hold"
         : column == 0 && SubjectTableText::IsComment(QStringToChar(text))
           ? " begins with \"#\", which would make its line a comment that a load skips"
           : nullptr;
      if (!problem)
        continue;
      const QString where = row < 0
                              ? QString("the header of column %1").arg(column)
                              : QString("the cell in row %1, column %2").arg(row + 1).arg(column);
      return Warn(this, where + problem + "; nothing was saved");
    }

  // The table as the widget shows it.
  QByteArray contents;
  for (int row = -1; row < rows; ++row)
  {
    QByteArrayList fields;
    for (int column = 0; column < columns; ++column)
      fields.append(QStringToChar(field(row, column)));
    contents += SubjectTableText::JoinLine(fields);
  }

  // Written aside and renamed over the old file only when all went well.
  QSaveFile  file(fileName);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() &&
                       file.flush() && file.commit();
  if (!written)
    return Warn(
      this, QString("the file \"%1\" could not be written: %2").arg(fileName, file.errorString()));
  // The loaded file no longer holds the comment lines it was loaded with.
  if (isLoadedFile(fileName))
    loadedFileCommentLines = 0;
}
