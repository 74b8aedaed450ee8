/*
 * Turns the window's widgets and the per-column role codes into what Quarrystat is run with.
 * ScanRoles walks the role list once to collect the columns of each role. Arguments reads the
 * checkboxes and fields, pairing each possible argument with the condition that writes it and
 * keeping the order of that table. TablePath picks the table's path from the load mode, and
 * ScenePath derives the scene name from it. Arguments takes the table path as its first argument,
 * so TablePath runs first.
 */
#include "QuarrystatCommandLine.h"

#include <utility>

#include "ColumnRole.h"
#include "ui_Quarrystat_Wizard.h"

namespace QuarrystatCommandLine
{
namespace
{

// Columns found for each role; a role that no column holds leaves its index at 0 and its list
// empty.
struct ColumnsByRole
{
  QStringList independent; // column indexes, ascending
  QStringList group;
  int         testColumn = 0;
  int         meshFileColumn = 0;
  int         scaleColumn = 0;
};

// One scan in column order. The test column is the testIndex-th column of
// the chosen test's role: the combo box lists the same columns in the same
// order, as long as the roles have not changed since it was filled.
ColumnsByRole ScanRoles(const QList<int> & roles, int testIndex, bool groupTest,
                        bool interactionTest)
{
  ColumnsByRole columns;
  for (int column = 0; column < roles.size(); ++column)
  {
    switch (roles[column])
    {
      case MeshFileRole:
        // With several mesh-file columns the last one wins; the same holds for scale.
        columns.meshFileColumn = column;
        break;
      case ScaleRole:
        columns.scaleColumn = column;
        break;
      case IndependentRole:
        // Checked before the append, so the count is the number of earlier columns of this role:
        // testIndex 1 with independent columns 2 and 5 picks 5.
        if (interactionTest && columns.independent.size() == testIndex)
          columns.testColumn = column;
        columns.independent << QString::number(column);
        break;
      case GroupRole:
        if (groupTest && columns.group.size() == testIndex)
          columns.testColumn = column;
        columns.group << QString::number(column);
        break;
      default:
        break;
    }
  }
  return columns;
}

} // namespace

QString TablePath(const Ui::MainWindow & form, const QString & loadedFile, const QString & folder,
                  const QString & fileName)
{
  const QString table = form.checkBox_load->isChecked() ? loadedFile : folder + "/" + fileName;
  // For example "-data.csv" becomes "./-data.csv".
  return table.startsWith('-') ? "./" + table : table;
}

QStringList Arguments(const Ui::MainWindow & form, const QString & table, const QList<int> & roles)
{
  const bool          interaction = form.checkBox_intertest->isChecked();
  const bool          scale = form.checkBox_scale->isChecked();
  // The combo box's current index is -1 when it is empty, which matches no count, so the test
  // column stays 0.
  const ColumnsByRole columns = ScanRoles(roles, form.comboBox_testCol->currentIndex(),
                                          form.checkBox_gptest->isChecked(), interaction);
  const bool          anyIndependent = !columns.independent.isEmpty();

  // Each entry pairs a condition with an argument; the loop below keeps the true ones in this
  // order, which is the order the program receives them in.
  const std::pair<bool, QString> candidates[] = {
    { true, table },
    { interaction, "--simpleCorrs" },
    { interaction, "--interactionTest" },
    { interaction && form.radioButton_testforcorrelation->isChecked(), "--trendCorrelation" },
    { interaction && form.radioButton_negativecorrelation->isChecked(), "--negativeCorrelation" },
    { interaction && form.radioButton_postivecorrelation->isChecked(), "--positiveCorrelation" },
    { form.radioButton_pillai->isChecked(), "--pillai" },
    { form.radioButton_hotelling->isChecked(), "--hotelling" },
    { form.radioButton_wilks->isChecked(), "--wilks" },
    { form.radioButton_roy->isChecked(), "--roy" },
    { form.checkBox_debug->isChecked(), "--debug" },
    { form.checkBox_computeScaleFactorsFromVolumes->isChecked(),
      "--computeScaleFactorFromVolumes" },
    { scale, "--scale" },
    { scale, "--scaleColumn " + QString::number(columns.scaleColumn) },
    // A second box for the same flag: with both ticked it stands twice.
    { scale && form.checkBox_computescale->isChecked(), "--computeScaleFactorFromVolumes" },
    { true, "--significanceLevelRawP " + form.lineEdit_pvalue->text() },
    { true, "--FDRdiscoveryLevel " + form.lineEdit_fdrp->text() },
    { form.checkBox_GLTinput->isChecked(), "--GLTinput" },
    { true, "--testColumn " + QString::number(columns.testColumn) },
    { anyIndependent, "--columnIndependent " + columns.independent.join(',') },
    { anyIndependent, "--numIndependent " + QString::number(columns.independent.size()) },
    { true, "--columnGroupTypes " + columns.group.join(',') },
    { true, "--numGroupTypes " + QString::number(columns.group.size()) },
    { true, "--numPerms " + form.lineEdit_permu->text() },
    { true, "--infileColumn " + QString::number(columns.meshFileColumn) },
  };

  QStringList arguments;
  for (const auto & [written, argument] : candidates)
    if (written)
      arguments << argument;
  return arguments;
}

QString ScenePath(const QString & table)
{
  QString scene = table;
  scene.chop(4); // ".csv" or ".txt"; a shorter path leaves nothing
  // For example "study.csv" gives "study_MRMLscene.mrml".
  return scene + "_MRMLscene.mrml";
}

} // namespace QuarrystatCommandLine
