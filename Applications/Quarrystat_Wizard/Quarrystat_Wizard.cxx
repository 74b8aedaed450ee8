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
  using W = Quarrystat_Wizard;
  connect(checkBox_load, &QCheckBox::stateChanged, this, &W::mutual_exclusion_load);
  connect(checkBox_NEWCSV, &QCheckBox::stateChanged, this, &W::mutual_exclusion_new);
  connect(pushButton_load, &QPushButton::clicked, this, &W::openSelectionFileDialog);
  connect(pushButton_path, &QPushButton::clicked, this, &W::deletePath);
  connect(pushButton_Drow, &QPushButton::clicked, this, &W::deleteRow);
  connect(pushButton_Arow, &QPushButton::clicked, this, &W::addRow);
  connect(pushButton_Dcol, &QPushButton::clicked, this, &W::deleteCol);
  connect(pushButton_Acol, &QPushButton::clicked, this, &W::add_header);
  connect(pushButton_para, &QPushButton::clicked, this, &W::saveParameter);
  connect(pushButton_folder, &QPushButton::clicked, this, &W::openSelectionFolderDialog);
  connect(pushButton_header, &QPushButton::clicked, this, &W::modifyHeader);
  connect(tableWidget->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &W::openColumnTitleDialog);
  connect(checkBox_infile, &QCheckBox::stateChanged, this, &W::mutual_exclusion_infile);
  connect(checkBox_inde, &QCheckBox::stateChanged, this, &W::mutual_exclusion_inde);
  connect(checkBox_gp, &QCheckBox::stateChanged, this, &W::mutual_exclusion_gp);
  connect(checkBox_unselect, &QCheckBox::stateChanged, this, &W::mutual_exclusion_unseclect);
  connect(checkBox_selectscale, &QCheckBox::stateChanged, this, &W::mutual_exclusion_scale);
  connect(tableWidget, &QTableWidget::cellDoubleClicked, this,
          &W::selection_Group_IndeVariabl_DataDialog);
  connect(checkBox_scale, &QCheckBox::stateChanged, this, &W::ScaleInTheFile);
  connect(pushButton_save, &QPushButton::clicked, this, &W::saveInfile);
  connect(checkBox_gptest, &QCheckBox::stateChanged, this, &W::m_exclu_gptest);
  connect(checkBox_intertest, &QCheckBox::stateChanged, this, &W::m_exclu_intertest);
  connect(pushButton_apply, &QPushButton::clicked, this, &W::generate);
  connect(this, &W::readyToOpenSlicer, this, &W::openPopUp);
  connect(pushButton_quit, &QPushButton::clicked, QCoreApplication::instance(),
          &QCoreApplication::quit);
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
