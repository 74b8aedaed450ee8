// Statistics test options, the run of Quarrystat and the offer to open its
// scene in Slicer3.

#include "Quarrystat_Wizard.h"

#include <iostream>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QProcess>

#include "OutsideProgram.h"
#include "QuarrystatCommandLine.h"

namespace
{

// Lists, in column order, the header of every column with the given role.
// A column without a header item gets the text its header shows, so that
// the positions in the box stay those that the run counts.
void ListColumnsWithRole(QComboBox & box, const QTableWidget & table, const QList<int> & roles,
                         int role)
{
  box.clear();
  for (int column = 0; column < roles.size(); ++column)
    if (roles[column] == role)
      box.addItem(table.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
}

// Leaves the chosen test's box the only one ticked (unticking the other box
// re-enters that box's slot, which stops at once); only the interaction
// test uses the correlation buttons. A disabled button group keeps its
// selection.
void SettleTestChoice(Ui::MainWindow & form, QCheckBox * chosen, QCheckBox * other,
                      bool correlations)
{
  other->setChecked(false);
  chosen->setChecked(true);
  for (QRadioButton * button :
       { form.radioButton_testforcorrelation, form.radioButton_negativecorrelation,
         form.radioButton_postivecorrelation })
    button->setEnabled(correlations);
}

// A viewer found at .../bin/Slicer3 is started through the launcher one
// folder above bin.
QString SlicerLauncher(QString found)
{
  const QString inBin = "bin/Slicer3";
  const int     at = found.lastIndexOf(inBin);
  if (at >= 0)
    found.replace(at, inBin.size(), "Slicer3");
  return found;
}

void ReportSlicerNotStarted(QWidget * parent, const QString & why)
{
  QMessageBox::information(parent, "Slicer3", "Slicer3 could not be started: " + why,
                           QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace

void Quarrystat_Wizard::m_exclu_gptest()
{
  if (!checkBox_gptest->isChecked())
    return;
  setComboBoxGroupColumn();
  SettleTestChoice(*this, checkBox_gptest, checkBox_intertest, false);
}

void Quarrystat_Wizard::m_exclu_intertest()
{
  if (!checkBox_intertest->isChecked())
    return;
  setComboBoxIndeVariablesColumn();
  SettleTestChoice(*this, checkBox_intertest, checkBox_gptest, true);
}

void Quarrystat_Wizard::setComboBoxGroupColumn()
{
  ListColumnsWithRole(*comboBox_testCol, *tableWidget, headerVector, GroupRole);
}

void Quarrystat_Wizard::setComboBoxIndeVariablesColumn()
{
  ListColumnsWithRole(*comboBox_testCol, *tableWidget, headerVector, IndependentRole);
}

void Quarrystat_Wizard::generate()
{
  const QString     table = QuarrystatCommandLine::TablePath(*this, file_name, path, name);
  const QStringList arguments = QuarrystatCommandLine::Arguments(*this, table, headerVector);

  // Flushed now: the window blocks for the whole run.
  std::cout << "-----------------command line Quarrystat-----------------\n"
            << "Quarrystat " << QStringToChar(arguments.join(' ')).toStdString() << "\n\n"
            << std::flush;

  QString program = OutsideProgram::FindOnSearchPath("Quarrystat");
  if (program.isEmpty())
  {
    program = OutsideProgram::AskForFolder(this, "Quarrystat");
    if (program.isEmpty())
      return; // no folder chosen: no run
    if (!OutsideProgram::IsProgram(program))
    {
      QMessageBox::information(this, "Quarrystat",
                               "No program named Quarrystat was found in the folder \"" +
                                 QFileInfo(program).path() + "\".",
                               QMessageBox::Ok, QMessageBox::NoButton);
      return;
    }
  }

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // An argument list, never a shell: blanks inside an argument stay in it.
  auto * process = new QProcess(this);
  process->start(program, arguments);
  if (!process->waitForFinished(-1))
  {
    // It never started: nothing to offer.
    QApplication::restoreOverrideCursor();
    return;
  }
  // Whatever its exit code: the offer restores the cursor.
  emit readyToOpenSlicer();
}

void Quarrystat_Wizard::openPopUp()
{
  QApplication::restoreOverrideCursor();
  if (QMessageBox::question(
        this, "Slicer", "Do you want to open Slicer with the Mrml scene already loaded?",
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) != QMessageBox::Yes)
    return;

  QString program = OutsideProgram::FindOnSearchPath("Slicer3");
  if (!program.isEmpty())
  {
    std::cout << " \n"
              << "path to Slicer" << QFile::encodeName(program).toStdString() << "\n"
              << std::flush;
    program = SlicerLauncher(program);
  }
  else
  {
    program = OutsideProgram::AskForFolder(this, "Slicer3");
    if (program.isEmpty())
      return ReportSlicerNotStarted(this, "no folder was selected.");
  }

  const QString scene = QuarrystatCommandLine::ScenePath(
    QuarrystatCommandLine::TablePath(*this, file_name, path, name));
  // The first copy as an 8-bit viewer reads it, the second as it is.
  const QStringList arguments{ QString::fromLatin1(QStringToChar(scene)), scene };
  if (!QProcess::startDetached(program, arguments))
    return ReportSlicerNotStarted(this, program + " did not run.");
  QCoreApplication::quit();
}
