// Column roles: mesh-file, scale, independent-variable and group columns.
// The user ticks one of five role boxes, then double-clicks a cell of the
// column; the role codes live in headerVector and show as header colours
// and as column numbers beside the boxes.

#include "Quarrystat_Wizard.h"

#include <algorithm>

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>
#include <QTableWidgetItem>

namespace
{

struct RoleColour
{
  int red;
  int green;
  int blue;
};

// Header colour per role code; code 0 is black.
constexpr RoleColour RoleColours[] = {
  { 0, 0, 0 }, { 39, 74, 255 }, { 190, 49, 213 }, { 202, 128, 35 }, { 68, 166, 60 },
};

// The style sheet that a role's label takes when the role is given.
QString LabelSheet(int code)
{
  const RoleColour & c = RoleColours[code];
  return QString("color: rgb(%1, %2, %3);").arg(c.red).arg(c.green).arg(c.blue);
}

QString Displayed(const std::string & text)
{
  return QCoreApplication::translate("MainWindow", text.c_str());
}

// Checking one role box unchecks the others; unchecking one does nothing
// more, and an unchecked box emits nothing, so the slots do not loop.
void UncheckOtherRoleBoxes(Ui_MainWindow & form, QCheckBox * kept)
{
  for (QCheckBox * box : { form.checkBox_infile, form.checkBox_gp, form.checkBox_inde,
                           form.checkBox_selectscale, form.checkBox_unselect })
    if (box != kept)
      box->setChecked(false);
}

} // namespace

int Quarrystat_Wizard::roleOf(int column) const
{
  return column >= 0 && column < headerVector.size() ? headerVector[column] : NoRole;
}

void Quarrystat_Wizard::setRole(int column, int code)
{
  if (column < 0)
    return;
  while (headerVector.size() <= column)
    headerVector.append(NoRole);
  headerVector[column] = code;
}

void Quarrystat_Wizard::paintHeaderByRole(int column)
{
  const int code = roleOf(column);
  if (code == NoRole)
    return;
  const RoleColour & c = RoleColours[code];
  paintForeGround(c.red, c.green, c.blue, column);
}

void Quarrystat_Wizard::mutual_exclusion_infile(int state)
{
  if (state == Qt::Checked)
    UncheckOtherRoleBoxes(*this, checkBox_infile);
}

void Quarrystat_Wizard::mutual_exclusion_inde(int state)
{
  if (state == Qt::Checked)
    UncheckOtherRoleBoxes(*this, checkBox_inde);
}

void Quarrystat_Wizard::mutual_exclusion_gp(int state)
{
  if (state == Qt::Checked)
    UncheckOtherRoleBoxes(*this, checkBox_gp);
}

void Quarrystat_Wizard::mutual_exclusion_unseclect(int)
{
  // Acts on the box's own state, whatever the signal carried.
  if (checkBox_unselect->isChecked())
    UncheckOtherRoleBoxes(*this, checkBox_unselect);
}

void Quarrystat_Wizard::mutual_exclusion_scale(int state)
{
  if (state == Qt::Checked)
    UncheckOtherRoleBoxes(*this, checkBox_selectscale);
}

void Quarrystat_Wizard::ScaleInTheFile(int state)
{
  if (state == Qt::Checked)
  {
    checkBox_selectscale->setEnabled(true);
    label_scale_2->setEnabled(true);
    return;
  }
  // Greying keeps the box's tick and the scale column's role.
  checkBox_selectscale->setEnabled(false);
  label_scale_2->setStyleSheet("color: rgb(118,116, 113);");
  label_scale_2->setEnabled(false);
}

void Quarrystat_Wizard::takeListRole(int column)
{
  if (roleOf(column) == IndependentRole)
  {
    deleteLineIndependent(column);
    displayLineEditIndependent(column);
  }
  else if (roleOf(column) == GroupRole)
  {
    deleteLineGoup(column);
    displayLineEditGroup(column);
  }
}

void Quarrystat_Wizard::giveListRole(int column, int code)
{
  if (roleOf(column) != code)
    takeListRole(column);
  if (roleOf(column) == ScaleRole)
    deleteScale(column);
  if (roleOf(column) == code)
    return;
  QList<int> & columns = code == IndependentRole ? independentColumn : groupColumn;
  columns.append(column);
  std::sort(columns.begin(), columns.end());
  if (code == IndependentRole)
    displayLineEditIndependent(column);
  else
    displayLineEditGroup(column);
  setRole(column, code);
  paintHeaderByRole(column);
  (code == IndependentRole ? label_inde_var : label_group)->setStyleSheet(LabelSheet(code));
}

void Quarrystat_Wizard::selection_Group_IndeVariabl_DataDialog(int r, int c)
{
  // At most one role box is ticked, so at most one of these acts. The
  // mesh-file column keeps its role against every box but its own.
  if (checkBox_inde->isChecked() && roleOf(c) != MeshFileRole)
    giveListRole(c, IndependentRole);

  if (checkBox_gp->isChecked() && roleOf(c) != MeshFileRole)
    giveListRole(c, GroupRole);

  if (checkBox_infile->isChecked())
  {
    takeListRole(c);
    if (roleOf(c) == ScaleRole)
      deleteScale(c);
    const int former = WhereInfileColumn();
    if (former != -1)
    {
      paintForeGround(0, 0, 0, former);
      setRole(former, NoRole);
    }
    lineEditInfileOrScaleDisplay(c, MeshFileRole);
  }

  if (checkBox_selectscale->isChecked() && roleOf(c) != MeshFileRole)
  {
    takeListRole(c);
    const int former = WhereScaleColumn();
    if (former != -1)
    {
      paintForeGround(0, 0, 0, former);
      setRole(former, NoRole);
    }
    lineEditInfileOrScaleDisplay(c, ScaleRole);
  }

  if (checkBox_unselect->isChecked())
  {
    const int code = roleOf(c);
    if (code == IndependentRole || code == GroupRole)
    {
      takeListRole(c);
      paintForeGround(0, 0, 0, c);
      setRole(c, NoRole);
    }
    else if (code == ScaleRole)
    {
      deleteScale(c);
      checkBox_scale->setChecked(false);
    }
  }

  // A cell of the mesh-file column with no role box in the way: pick that
  // subject's mesh file. A cancelled dialog leaves the cell as it was.
  if (WhereInfileColumn() == c && r >= 0 && r < tableWidget->rowCount() &&
      !checkBox_inde->isChecked() && !checkBox_gp->isChecked() && !checkBox_infile->isChecked() &&
      !checkBox_selectscale->isChecked())
  {
    const QString chosen = QFileDialog::getOpenFileName(this, "select your data");
    if (chosen.isEmpty())
      return;
    auto * item = new QTableWidgetItem(chosen);
    path_data.append(item);
    tableWidget->setItem(r, c, item);
  }
}

void Quarrystat_Wizard::InitialisationVectorHeader()
{
  const int columns = spinBox_col->value();
  while (headerVector.size() > columns)
    headerVector.removeLast();
  while (headerVector.size() < columns)
    headerVector.append(NoRole);
}

int Quarrystat_Wizard::WhereInfileColumn()
{
  return static_cast<int>(headerVector.indexOf(MeshFileRole));
}

int Quarrystat_Wizard::WhereScaleColumn()
{
  return static_cast<int>(headerVector.indexOf(ScaleRole));
}

void Quarrystat_Wizard::lineEditInfileOrScaleDisplay(int c, int type)
{
  // Only gives the role; the caller has taken it from its former column.
  const int   code = type == MeshFileRole ? MeshFileRole : ScaleRole;
  QLineEdit * display = code == MeshFileRole ? lineEdit_infile : lineEdit_type_sacle;
  QLabel *    label = code == MeshFileRole ? label_infile : label_scale_2;
  display->setText(Displayed(intToString(c)));
  label->setStyleSheet(LabelSheet(code));
  setRole(c, code);
  paintHeaderByRole(c);
}

void Quarrystat_Wizard::paintForeGround(int R, int G, int B, int col)
{
  // A column without a header item (headers cleared by a switch to a new
  // table) keeps its bare section number: an item would have to invent a
  // text, which a save would then write.
  QTableWidgetItem * const former =
    col >= 0 && col < tableWidget->columnCount() ? tableWidget->horizontalHeaderItem(col) : nullptr;
  if (!former)
    return;
  // The text passes through its Latin-1 form, as every text the file keeps.
  auto * item = new QTableWidgetItem(QString::fromLatin1(QStringToChar(former->text())));
  item->setForeground(QBrush(QColor(R, G, B, 255)));
  table_display.append(item);
  tableWidget->setHorizontalHeaderItem(col, item); // deletes the former item
}

void Quarrystat_Wizard::deleteLineGoup(int col)
{
  groupColumn.removeOne(col);
}

void Quarrystat_Wizard::deleteLineIndependent(int col)
{
  independentColumn.removeOne(col);
}

void Quarrystat_Wizard::deleteScale(int c)
{
  lineEdit_type_sacle->clear();
  paintForeGround(0, 0, 0, c);
  setRole(c, NoRole);
}

namespace
{

std::string JoinedColumns(const QList<int> & columns, std::string (*decimal)(int))
{
  std::string text;
  for (const int column : columns)
    text += (text.empty() ? "" : ",") + decimal(column);
  return text;
}

} // namespace

void Quarrystat_Wizard::displayLineEditIndependent(int)
{
  lineEdit_inde_selected->setText(Displayed(JoinedColumns(independentColumn, intToString)));
}

void Quarrystat_Wizard::displayLineEditGroup(int)
{
  lineEdit_inde_selectedgp->setText(Displayed(JoinedColumns(groupColumn, intToString)));
}
