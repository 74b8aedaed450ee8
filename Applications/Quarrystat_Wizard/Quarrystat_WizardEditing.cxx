// Load and new-table modes, and editing rows, columns and headers.

#include "Quarrystat_Wizard.h"

// Every body below is still to come.

void Quarrystat_Wizard::mutual_exclusion_load() {}

void Quarrystat_Wizard::mutual_exclusion_new() {}

void Quarrystat_Wizard::deletePath() {}

void Quarrystat_Wizard::deleteRow() {}

void Quarrystat_Wizard::deleteCol() {}

void Quarrystat_Wizard::addRow() {}

void Quarrystat_Wizard::add_header() {}

void Quarrystat_Wizard::saveParameter() {}

void Quarrystat_Wizard::openSelectionFolderDialog() {}

void Quarrystat_Wizard::modifyHeader() {}

void Quarrystat_Wizard::openColumnTitleDialog(int) {}

void Quarrystat_Wizard::ajustCol() {}

void Quarrystat_Wizard::ajustRow() {}
