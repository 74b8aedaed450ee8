// Statistics test options, the run of Quarrystat and the offer to open its
// scene in Slicer3.

#include "Quarrystat_Wizard.h"

// Every body below is still to come.

void Quarrystat_Wizard::m_exclu_gptest() {}

void Quarrystat_Wizard::m_exclu_intertest() {}

void Quarrystat_Wizard::setComboBoxGroupColumn() {}

void Quarrystat_Wizard::setComboBoxIndeVariablesColumn() {}

void Quarrystat_Wizard::generate() {}

void Quarrystat_Wizard::openPopUp() {}
