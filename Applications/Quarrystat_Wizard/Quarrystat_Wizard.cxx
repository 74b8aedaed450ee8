#include "Quarrystat_Wizard.h"

#include <sstream>

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>

Quarrystat_Wizard::Quarrystat_Wizard(std::string infile, QWidget * parent, Qt::WindowFlags f)
  : QWidget(parent, f)
  , modifyHeaderName{ 0 }
{
  setupUi(this);

  // Preload before anything is connected, so that ticking the box here runs
  // no slot and asks no question.
  if (infile != "nofile")
  {
    checkBox_load->setChecked(true);
    pushButton_load->setEnabled(true);
    // File names are UTF-8 here: decoding them as such names the same file
    // again when the path goes back to the file system.
    file_name = QFile::decodeName(QByteArray::fromStdString(infile));
    infile_ok_display();
  }

  // Each slot hangs on exactly one widget signal; the slots without a
  // parameter read the boxes themselves rather than the state they get.
  QObject * const application = QCoreApplication::instance();
  const struct
  {
    QObject *    sender;
    const char * signal;
    QObject *    receiver;
    const char * slot;
  } wiring[] = {
    { checkBox_load, SIGNAL(stateChanged(int)), this, SLOT(mutual_exclusion_load()) },
    { checkBox_NEWCSV, SIGNAL(stateChanged(int)), this, SLOT(mutual_exclusion_new()) },
    { pushButton_load, SIGNAL(clicked()), this, SLOT(openSelectionFileDialog()) },
    { pushButton_path, SIGNAL(clicked()), this, SLOT(deletePath()) },
    { pushButton_Drow, SIGNAL(clicked()), this, SLOT(deleteRow()) },
    { pushButton_Arow, SIGNAL(clicked()), this, SLOT(addRow()) },
    { pushButton_Dcol, SIGNAL(clicked()), this, SLOT(deleteCol()) },
    { pushButton_Acol, SIGNAL(clicked()), this, SLOT(add_header()) },
    { pushButton_para, SIGNAL(clicked()), this, SLOT(saveParameter()) },
    { pushButton_folder, SIGNAL(clicked()), this, SLOT(openSelectionFolderDialog()) },
    { pushButton_header, SIGNAL(clicked()), this, SLOT(modifyHeader()) },
    { tableWidget->horizontalHeader(), SIGNAL(sectionClicked(int)), this,
      SLOT(openColumnTitleDialog(int)) },
    { checkBox_infile, SIGNAL(stateChanged(int)), this, SLOT(mutual_exclusion_infile(int)) },
    { checkBox_inde, SIGNAL(stateChanged(int)), this, SLOT(mutual_exclusion_inde(int)) },
    { checkBox_gp, SIGNAL(stateChanged(int)), this, SLOT(mutual_exclusion_gp(int)) },
    { checkBox_unselect, SIGNAL(stateChanged(int)), this, SLOT(mutual_exclusion_unseclect(int)) },
    { checkBox_selectscale, SIGNAL(stateChanged(int)), this, SLOT(mutual_exclusion_scale(int)) },
    { tableWidget, SIGNAL(cellDoubleClicked(int,int)), this,
      SLOT(selection_Group_IndeVariabl_DataDialog(int,int)) },
    { checkBox_scale, SIGNAL(stateChanged(int)), this, SLOT(ScaleInTheFile(int)) },
    { pushButton_save, SIGNAL(clicked()), this, SLOT(saveInfile()) },
    { checkBox_gptest, SIGNAL(stateChanged(int)), this, SLOT(m_exclu_gptest()) },
    { checkBox_intertest, SIGNAL(stateChanged(int)), this, SLOT(m_exclu_intertest()) },
    { pushButton_apply, SIGNAL(clicked()), this, SLOT(generate()) },
    { this, SIGNAL(readyToOpenSlicer()), this, SLOT(openPopUp()) },
    { pushButton_quit, SIGNAL(clicked()), application, SLOT(quit()) },
  };
  for (const auto & w : wiring)
    connect(w.sender, w.signal, w.receiver, w.slot);
}

Quarrystat_Wizard::~Quarrystat_Wizard() = default;

QByteArray Quarrystat_Wizard::QStringToChar(QString text)
{
  QByteArray latin1;
  for (const char32_t character : text.toUcs4())
    latin1.append(character <= 0xFF ? static_cast<char>(character) : '?');
  return latin1;
}

std::string Quarrystat_Wizard::intToString(int number)
{
  std::ostringstream text;
  text << number;
  return text.str();
}
