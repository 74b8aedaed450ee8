// Column roles: the five role boxes, the double-click rule with its header
// colours and displays, the mesh-file picker and the scale switch, all on
// the form's initial 4 x 4 table (headers "0" to "3").

#include <QLabel>

#include "TableFixture.h"

using namespace WizardTest;

namespace
{

const char * const RoleBoxes[] = {
  "checkBox_infile", "checkBox_gp", "checkBox_inde", "checkBox_selectscale", "checkBox_unselect",
};

} // namespace

using QuarrystatWizardRoles = TableFixture;

TEST_F(QuarrystatWizardRoles, CheckingOneRoleBoxUnchecksTheOthers)
{
  for (const char * box : RoleBoxes)
  {
    for (const char * other : RoleBoxes)
      if (other != box)
        Tick(other); // each unchecks the one before
    Tick(box);
    for (const char * other : RoleBoxes)
      EXPECT_EQ(W<QCheckBox>(other)->isChecked(), other == box) << box << " then " << other;
    Tick(box, false);
    for (const char * other : RoleBoxes)
      EXPECT_FALSE(W<QCheckBox>(other)->isChecked()) << box << " unchecked, " << other;
  }
}

// Every checked box against every code the column had: the resulting code,
// its colour, the two column lists and the four displays agree, and the
// mesh-file picker opens exactly for the mesh-file column with no role box
// (or only the unselect box) in the way.
TEST_F(QuarrystatWizardRoles, EveryBoxAgainstEveryFormerCode)
{
  const char * const NoBox = nullptr;
  const char * const roleBoxForCode[] = { nullptr, "checkBox_infile", "checkBox_selectscale",
                                          "checkBox_inde", "checkBox_gp" };
  const struct
  {
    const char * box;
    int          result[5]; // by former code 0..4
  } rule[] = {
    { "checkBox_inde", { 3, 1, 3, 3, 3 } },     { "checkBox_gp", { 4, 1, 4, 4, 4 } },
    { "checkBox_infile", { 1, 1, 1, 1, 1 } },   { "checkBox_selectscale", { 2, 1, 2, 2, 2 } },
    { "checkBox_unselect", { 0, 1, 0, 0, 0 } }, { NoBox, { 0, 1, 2, 3, 4 } },
  };
  const int column = 2;
  for (const auto & r : rule)
    for (int former = 0; former <= 4; ++former)
    {
      const std::string what =
        std::string(r.box ? r.box : "no box") + ", former code " + std::to_string(former);
      Reopen("nofile");
      Quarrystat_Wizard & w = *window;
      Table().setItem(1, column, new QTableWidgetItem("mesh.vtk"));
      if (former != 0)
        GiveRole(roleBoxForCode[former], column);
      ASSERT_EQ(Roles().value(column), former) << what;
      if (r.box)
        Tick(r.box);

      ModalAnswerer answers; // nothing queued: a picker is cancelled
      DoubleClick(1, column);

      const int code = r.result[former];
      EXPECT_EQ(Roles().value(column), code) << what;
      EXPECT_EQ(HeaderColour(column), RoleColour[code]) << what;
      EXPECT_EQ(Header(column), "2") << what;
      EXPECT_EQ(Access::independentColumn(w), code == 3 ? QList<int>{ column } : QList<int>{})
        << what;
      EXPECT_EQ(Access::groupColumn(w), code == 4 ? QList<int>{ column } : QList<int>{}) << what;
      EXPECT_EQ(Text("lineEdit_inde_selected"), code == 3 ? "2" : "") << what;
      EXPECT_EQ(Text("lineEdit_inde_selectedgp"), code == 4 ? "2" : "") << what;
      EXPECT_EQ(Text("lineEdit_infile"), code == 1 ? "2" : "") << what;
      EXPECT_EQ(Text("lineEdit_type_sacle"), code == 2 ? "2" : "") << what;

      const bool picker = former == 1 && (!r.box || r.box == std::string("checkBox_unselect"));
      ASSERT_EQ(answers.Seen().size(), picker ? 1u : 0u) << what;
      if (picker)
      {
        EXPECT_EQ(answers.Seen()[0].title, "select your data") << what;
      }
      EXPECT_EQ(Cell(1, column), "mesh.vtk") << what << ": a cancelled picker keeps the cell";
    }
}

TEST_F(QuarrystatWizardRoles, ListRolesShowSortedColumnsAndMoveBetweenLists)
{
  Quarrystat_Wizard & w = *window;
  EXPECT_EQ(Access::WhereInfileColumn(w), -1);
  EXPECT_EQ(Access::WhereScaleColumn(w), -1);

  // The codes start empty; a role given beyond their end extends them.
  GiveRole("checkBox_inde", 3);
  EXPECT_EQ(Roles(), (QList<int>{ 0, 0, 0, 3 }));
  GiveRole("checkBox_inde", 1);
  EXPECT_EQ(Text("lineEdit_inde_selected"), "1,3");
  EXPECT_EQ(W<QLabel>("label_inde_var")->styleSheet(), "color: rgb(202, 128, 35);");

  GiveRole("checkBox_gp", 0);
  EXPECT_EQ(Text("lineEdit_inde_selectedgp"), "0");
  EXPECT_EQ(W<QLabel>("label_group")->styleSheet(), "color: rgb(68, 166, 60);");

  // A group column made independent leaves the group list.
  GiveRole("checkBox_inde", 0);
  EXPECT_EQ(Text("lineEdit_inde_selectedgp"), "");
  EXPECT_EQ(Text("lineEdit_inde_selected"), "0,1,3");
  EXPECT_EQ(HeaderColour(0), RoleColour[3]);

  for (int column : { 1, 0, 3 })
    GiveRole("checkBox_unselect", column);
  EXPECT_EQ(Text("lineEdit_inde_selected"), "");
  EXPECT_EQ(Roles(), (QList<int>{ 0, 0, 0, 0 }));
  EXPECT_EQ(HeaderColour(3), RoleColour[0]);
  // Taking a role away leaves its label coloured.
  EXPECT_EQ(W<QLabel>("label_inde_var")->styleSheet(), "color: rgb(202, 128, 35);");

  // One mesh-file column: choosing another takes the role from the first.
  GiveRole("checkBox_infile", 3);
  GiveRole("checkBox_infile", 1);
  EXPECT_EQ(Roles(), (QList<int>{ 0, 1, 0, 0 }));
  EXPECT_EQ(HeaderColour(3), RoleColour[0]);
  EXPECT_EQ(HeaderColour(1), RoleColour[1]);
  EXPECT_EQ(Text("lineEdit_infile"), "1");
  EXPECT_EQ(W<QLabel>("label_infile")->styleSheet(), "color: rgb(39, 74, 255);");
  EXPECT_EQ(Access::WhereInfileColumn(w), 1);
  EXPECT_EQ(Headers(), (std::vector<QString>{ "0", "1", "2", "3" }));
}

TEST_F(QuarrystatWizardRoles, OneScaleColumnAndTheScaleSwitch)
{
  QCheckBox * selectScale = W<QCheckBox>("checkBox_selectscale");
  QLabel *    label = W<QLabel>("label_scale_2");
  // The scale role can be given before the switch was ever used.
  GiveRole("checkBox_selectscale", 1);
  GiveRole("checkBox_selectscale", 3);
  GiveRole("checkBox_selectscale", 3);
  EXPECT_EQ(Roles(), (QList<int>{ 0, 0, 0, 2 }));
  EXPECT_EQ(HeaderColour(1), RoleColour[0]);
  EXPECT_EQ(HeaderColour(3), RoleColour[2]);
  EXPECT_EQ(Text("lineEdit_type_sacle"), "3");
  EXPECT_EQ(label->styleSheet(), "color: rgb(190, 49, 213);");

  // Greying keeps the box's tick and the role; enabling keeps the grey.
  Tick("checkBox_scale");
  Tick("checkBox_selectscale");
  Tick("checkBox_scale", false);
  EXPECT_FALSE(selectScale->isEnabled());
  EXPECT_TRUE(selectScale->isChecked());
  EXPECT_FALSE(label->isEnabled());
  EXPECT_EQ(label->styleSheet(), "color: rgb(118,116, 113);");
  Tick("checkBox_scale");
  EXPECT_TRUE(selectScale->isEnabled());
  EXPECT_TRUE(label->isEnabled());
  EXPECT_EQ(label->styleSheet(), "color: rgb(118,116, 113);");
  EXPECT_EQ(Access::WhereScaleColumn(*window), 3);

  // Unselecting the scale column also switches the scale off.
  GiveRole("checkBox_unselect", 3);
  EXPECT_EQ(Access::WhereScaleColumn(*window), -1);
  EXPECT_EQ(Text("lineEdit_type_sacle"), "");
  EXPECT_FALSE(W<QCheckBox>("checkBox_scale")->isChecked());
  EXPECT_FALSE(selectScale->isEnabled());
}

TEST_F(QuarrystatWizardRoles, MeshFilePickerFillsTheCellWithThePathAsChosen)
{
  TestSupport::TemporaryDirectory scratch;
  const std::string mesh = scratch / "sujet \xc3\xa9t\xc3\xa9 \xe2\x82\xac.vtk"; // UTF-8 name
  TestSupport::WriteFile(mesh, "");
  GiveRole("checkBox_infile", 0);
  Table().setItem(2, 0, new QTableWidgetItem("old.vtk"));

  {
    ModalAnswerer answers;
    answers.Then(ModalAnswerer::ChooseFile(QString::fromUtf8(mesh.c_str())));
    DoubleClick(2, 0);
    EXPECT_EQ(answers.Unused(), 0u);
  }
  EXPECT_EQ(Cell(2, 0), QString::fromUtf8(mesh.c_str()));
  EXPECT_EQ(Access::path_data(*window).size(), 1);

  // Only the unselect box in the way: the picker opens all the same;
  // cancelled, it leaves the cell as it was.
  Tick("checkBox_unselect");
  {
    ModalAnswerer answers;
    answers.Then(ModalAnswerer::Cancel());
    DoubleClick(2, 0);
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  EXPECT_EQ(Cell(2, 0), QString::fromUtf8(mesh.c_str()));
  EXPECT_EQ(Roles().value(0), 1);

  // Any other column, or a role box in the way: no picker.
  Tick("checkBox_unselect", false);
  Tick("checkBox_gp");
  ModalAnswerer answers;
  DoubleClick(2, 0);
  Tick("checkBox_gp", false);
  DoubleClick(2, 1);
  EXPECT_TRUE(answers.Seen().empty());
}

TEST_F(QuarrystatWizardRoles, ARoleForAColumnWithoutHeaderItemIsStillGiven)
{
  Table().clear(); // as a switch to a new table leaves the headers
  GiveRole("checkBox_gp", 1);
  GiveRole("checkBox_infile", 2);
  EXPECT_EQ(Roles(), (QList<int>{ 0, 4, 1 }));
  EXPECT_EQ(Table().horizontalHeaderItem(1), nullptr);
  EXPECT_EQ(Text("lineEdit_inde_selectedgp"), "1");
  EXPECT_EQ(Text("lineEdit_infile"), "2");
}
