// Load and new-table modes, and editing rows, columns and headers.

#include "Quarrystat_Wizard.h"

#include <initializer_list>

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTableWidgetItem>

namespace
{

bool Confirmed(QWidget * parent, const char * question)
{
  return QMessageBox::question(parent, "Warning", question, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

} // namespace

void Quarrystat_Wizard::forgetLoadedFile()
{
  loadedFile.clear();
  loadedFileOutcome = LoadOutcome::Whole;
  loadedFileCommentLines = 0;
}

void Quarrystat_Wizard::forgetRoles()
{
  headerVector.clear();
  for (QLineEdit * display :
       { lineEdit_infile, lineEdit_inde_selectedgp, lineEdit_inde_selected, lineEdit_type_sacle })
    display->clear();
  groupColumn.clear();
  independentColumn.clear();
  for (QLabel * label : { label_inde_var, label_infile, label_group, label_scale_2 })
    label->setStyleSheet("color: rgb(0,0,0);");
}

// Both switches read the boxes, not the state the signal carries; an
// untick below re-enters the other box's slot, which then does nothing.
void Quarrystat_Wizard::mutual_exclusion_load()
{
  if (!checkBox_load->isChecked())
    return;
  if (!checkBox_NEWCSV->isChecked())
  {
    pushButton_load->setEnabled(true);
    pushButton_para->setEnabled(false);
    pushButton_folder->setEnabled(false);
    return;
  }
  if (Confirmed(this, "Are you sure you want to load a csv file instead of creating a new one?"))
  {
    // The table stays as it is until the next load replaces it.
    checkBox_NEWCSV->setChecked(false);
    pushButton_para->setEnabled(false);
    pushButton_load->setEnabled(true);
    pushButton_folder->setEnabled(false);
    forgetRoles();
  }
  else
  {
    checkBox_NEWCSV->setChecked(true);
    checkBox_load->setChecked(false);
  }
}

void Quarrystat_Wizard::mutual_exclusion_new()
{
  if (!checkBox_NEWCSV->isChecked())
    return;
  if (!checkBox_load->isChecked())
  {
    lineEdit_namecsv->setEnabled(true);
    pushButton_para->setEnabled(true);
    pushButton_load->setEnabled(false);
    return;
  }
  if (Confirmed(this,
                "Are you sure you want to create a csv file instead of using the one loaded?"))
  {
    checkBox_load->setChecked(false);
    pushButton_para->setEnabled(true);
    lineEdit_namecsv->setEnabled(true);
    pushButton_load->setEnabled(false);
    lineEdit_path->clear();
    tableWidget->clear(); // every cell and header item; the counts stay
    forgetRoles();
    forgetLoadedFile();
  }
  else
  {
    checkBox_NEWCSV->setChecked(false);
    checkBox_load->setChecked(true);
  }
}

void Quarrystat_Wizard::saveParameter()
{
  InitialisationVectorHeader();
  ajustCol();
  ajustRow();
  for (QWidget * widget : std::initializer_list<QWidget *>{
         pushButton_folder, pushButton_header, tableWidget, checkBox_gp, checkBox_inde,
         checkBox_infile, label_infile, label_group, pushButton_save, checkBox_unselect,
         label_unselect, checkBox_scale })
    widget->setEnabled(true);
  InitialisationVectorHeader();
}

void Quarrystat_Wizard::ajustCol()
{
  // New columns are headed by their zero-based index.
  while (tableWidget->columnCount() < spinBox_col->value())
  {
    const int column = tableWidget->columnCount();
    tableWidget->insertColumn(column);
    auto * header = new QTableWidgetItem(QString::fromStdString(intToString(column)));
    table_display.append(header);
    tableWidget->setHorizontalHeaderItem(column, header);
  }
  while (tableWidget->columnCount() > spinBox_col->value())
    tableWidget->removeColumn(tableWidget->columnCount() - 1);
  InitialisationVectorHeader();
}

void Quarrystat_Wizard::ajustRow()
{
  while (tableWidget->rowCount() < spinBox_data->value())
    tableWidget->insertRow(tableWidget->rowCount());
  while (tableWidget->rowCount() > spinBox_data->value())
    tableWidget->removeRow(tableWidget->rowCount() - 1);
}

void Quarrystat_Wizard::openSelectionFolderDialog()
{
  // A cancel empties the folder; saving a new table then asks for one.
  path = QFileDialog::getExistingDirectory(this);
  lineEdit_path_new->setText(path);
  pushButton_save->setEnabled(true);
}

// Rows and columns are added and removed at the table's real end, and the
// count boxes follow the table, even after a count was edited by hand.
void Quarrystat_Wizard::addRow()
{
  if (tableWidget->rowCount() < spinBox_data->maximum())
    tableWidget->insertRow(tableWidget->rowCount());
  spinBox_data->setValue(tableWidget->rowCount());
}

void Quarrystat_Wizard::deleteRow()
{
  if (tableWidget->rowCount() > 0)
    tableWidget->removeRow(tableWidget->rowCount() - 1);
  spinBox_data->setValue(tableWidget->rowCount());
}

void Quarrystat_Wizard::add_header()
{
  const int column = tableWidget->columnCount();
  if (column >= spinBox_col->maximum())
  {
    spinBox_col->setValue(column);
    return;
  }
  tableWidget->insertColumn(column);
  auto * header = new QTableWidgetItem(lineEdit_new_header->text());
  table_display.append(header);
  tableWidget->setHorizontalHeaderItem(column, header);
  spinBox_col->setValue(tableWidget->columnCount());
  pushButton_Dcol->setEnabled(true);
  lineEdit_new_header->clear();
  // The role codes are not extended: the new column has role 0 all the same.
}

void Quarrystat_Wizard::deleteCol()
{
  if (tableWidget->columnCount() > 0)
    tableWidget->removeColumn(tableWidget->columnCount() - 1);
  spinBox_col->setValue(tableWidget->columnCount());
  InitialisationVectorHeader(); // the removed column's role goes with it
  if (spinBox_col->value() == 4)
    pushButton_Dcol->setEnabled(false);
}

void Quarrystat_Wizard::modifyHeader()
{
  modifyHeaderName[0] = 1;
  for (QCheckBox * box : { checkBox_inde, checkBox_gp, checkBox_infile })
    box->setChecked(false);
}

void Quarrystat_Wizard::openColumnTitleDialog(int column)
{
  if (modifyHeaderName.value(0) != 1 || column < 0 || column >= tableWidget->columnCount())
    return;
  bool          ok = false;
  const QString text =
    QInputDialog::getText(this, "header", "name of the column:", QLineEdit::Normal, QString(), &ok);
  // A cancel or an empty name keeps the rename armed for the next click.
  if (!ok || text.isEmpty())
    return;
  auto * header = new QTableWidgetItem(text);
  table_header.append(header);
  tableWidget->setHorizontalHeaderItem(column, header); // deletes the former item
  paintHeaderByRole(column);
  modifyHeaderName[0] = 0;
}

void Quarrystat_Wizard::deletePath()
{
  lineEdit_file->setText(" CSV unselected !");
  lineEdit_file->setStyleSheet("background: lightgray");
  lineEdit_path->clear();
  pushButton_path->setEnabled(false);
  pushButton_load->setEnabled(true);
  for (QWidget * widget : std::initializer_list<QWidget *>{
         lineEdit_new_header, pushButton_Acol, pushButton_Drow, pushButton_Arow, pushButton_Dcol })
    widget->setEnabled(false);
  const int meshFileColumn = WhereInfileColumn();
  if (meshFileColumn != -1)
  {
    paintForeGround(0, 0, 0, meshFileColumn);
    setRole(meshFileColumn, NoRole);
  }
  // The items stay in the table, which owns them.
  table_display.clear();
  forgetLoadedFile();
}
