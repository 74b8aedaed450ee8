// Column roles: mesh-file, scale, independent-variable and group columns.

#include "Quarrystat_Wizard.h"

// Every body below is still to come.

void Quarrystat_Wizard::mutual_exclusion_infile(int) {}

void Quarrystat_Wizard::mutual_exclusion_inde(int) {}

void Quarrystat_Wizard::mutual_exclusion_gp(int) {}

void Quarrystat_Wizard::mutual_exclusion_unseclect(int) {}

void Quarrystat_Wizard::mutual_exclusion_scale(int) {}

void Quarrystat_Wizard::ScaleInTheFile(int) {}

void Quarrystat_Wizard::selection_Group_IndeVariabl_DataDialog(int, int) {}

void Quarrystat_Wizard::InitialisationVectorHeader() {}

int Quarrystat_Wizard::WhereInfileColumn()
{
  return -1;  // no mesh-file column
}

int Quarrystat_Wizard::WhereScaleColumn()
{
  return -1;  // no scale column
}

void Quarrystat_Wizard::lineEditInfileOrScaleDisplay(int, int) {}

void Quarrystat_Wizard::paintForeGround(int, int, int, int) {}

void Quarrystat_Wizard::deleteLineGoup(int) {}

void Quarrystat_Wizard::deleteLineIndependent(int) {}

void Quarrystat_Wizard::deleteScale(int) {}

void Quarrystat_Wizard::displayLineEditIndependent(int) {}

void Quarrystat_Wizard::displayLineEditGroup(int) {}
