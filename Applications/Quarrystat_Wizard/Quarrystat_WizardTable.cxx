// Loading, checking and saving the subject table.

#include "Quarrystat_Wizard.h"

// Every body below is still to come.

void Quarrystat_Wizard::openSelectionFileDialog() {}

void Quarrystat_Wizard::infile_ok_display() {}

int Quarrystat_Wizard::NumberComa()
{
  return 0;  // no consistent comma count
}

void Quarrystat_Wizard::ifEmptyLine() {}

void Quarrystat_Wizard::saveInfile() {}

void Quarrystat_Wizard::saveFile(char const *) {}
