// The choice of test on the "Test parameters" tab: the two boxes exclude
// each other, the test column box lists the chosen test's columns in column
// order, and only the interaction test uses the correlation buttons.

#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>

#include "RunFixture.h"

using namespace WizardTest;

namespace
{

class TestOptions : public RunFixture
{
protected:
  QStringList Entries() const
  {
    QStringList texts;
    auto *      box = W<QComboBox>("comboBox_testCol");
    for (int i = 0; i < box->count(); ++i)
      texts << box->itemText(i);
    return texts;
  }
  int  Current() const { return W<QComboBox>("comboBox_testCol")->currentIndex(); }
  bool Ticked(const char * box) const { return W<QCheckBox>(box)->isChecked(); }
  // Enabled state of the trend, negative and positive buttons.
  std::vector<bool> CorrelationsEnabled() const
  {
    return { W<QRadioButton>("radioButton_testforcorrelation")->isEnabled(),
             W<QRadioButton>("radioButton_negativecorrelation")->isEnabled(),
             W<QRadioButton>("radioButton_postivecorrelation")->isEnabled() };
  }
};

const std::vector<bool> AllEnabled{ true, true, true };
const std::vector<bool> AllDisabled{ false, false, false };

} // namespace

TEST_F(TestOptions, EveryTransitionOfTheChoice)
{
  // Roles given in no particular order: the box follows the column order.
  Headers({ "mesh", "age", "g2", "weight", "x", "g5", "y", "g7" });
  GiveRole("checkBox_infile", { 0 });
  GiveRole("checkBox_inde", { 3, 1 });
  GiveRole("checkBox_gp", { 5, 2, 7 });
  W<QRadioButton>("radioButton_negativecorrelation")->setChecked(true);

  const QStringList groups{ "g2", "g5", "g7" };
  const QStringList independents{ "age", "weight" };
  const struct
  {
    const char *      box;
    bool              tick;
    bool              groupTicked, interactionTicked;
    QStringList       entries;
    std::vector<bool> correlations;
  } steps[] = {
    { "checkBox_gptest", true, true, false, groups, AllDisabled },
    { "checkBox_intertest", true, false, true, independents, AllEnabled },
    { "checkBox_gptest", true, true, false, groups, AllDisabled },
    { "checkBox_gptest", false, false, false, groups, AllDisabled }, // untick: all stays
    { "checkBox_intertest", true, false, true, independents, AllEnabled },
    { "checkBox_intertest", false, false, false, independents, AllEnabled },
  };
  int n = 0;
  for (const auto & step : steps)
  {
    SCOPED_TRACE(testing::Message() << "step " << ++n);
    Tick(step.box, step.tick);
    EXPECT_EQ(Ticked("checkBox_gptest"), step.groupTicked);
    EXPECT_EQ(Ticked("checkBox_intertest"), step.interactionTicked);
    EXPECT_EQ(Entries(), step.entries);
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(CorrelationsEnabled(), step.correlations);
    // Disabling the group keeps its selection.
    EXPECT_TRUE(W<QRadioButton>("radioButton_negativecorrelation")->isChecked());
  }
}

TEST_F(TestOptions, NoColumnOfTheTestsRoleLeavesTheBoxEmpty)
{
  Roles() = { 1, 3, 3 };
  Tick("checkBox_intertest");
  EXPECT_EQ(Entries().size(), 2);
  Tick("checkBox_gptest");
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(Current(), -1);

  Roles().clear();
  Tick("checkBox_intertest");
  EXPECT_TRUE(Entries().isEmpty());
  EXPECT_EQ(Current(), -1);
}

TEST_F(TestOptions, LaterChangesShowOnlyWhenTheBoxIsTickedAgain)
{
  Headers({ "mesh", "g1", "g2", "age" });
  Roles() = { 1, 4, 4, 3 };
  Tick("checkBox_gptest");
  W<QComboBox>("comboBox_testCol")->setCurrentIndex(1);

  W<QTableWidget>("tableWidget")->horizontalHeaderItem(1)->setText("renamed");
  Roles()[2] = 0;
  EXPECT_EQ(Entries(), QStringList({ "g1", "g2" }));
  EXPECT_EQ(Current(), 1);

  Tick("checkBox_gptest", false);
  Tick("checkBox_gptest");
  EXPECT_EQ(Entries(), QStringList({ "renamed" }));
  EXPECT_EQ(Current(), 0);
}

TEST_F(TestOptions, ColumnsWithoutHeaderItemKeepTheirPlaceInTheBox)
{
  // A new table loses every header item; the columns are still listed,
  // under the number the header shows.
  W<QTableWidget>("tableWidget")->clear();
  Roles() = { 4, 1, 4, 0, 4 }; // one column more than the table has
  Tick("checkBox_gptest");
  EXPECT_EQ(Entries().size(), 3);
  EXPECT_EQ(Entries().value(0), "1");
  EXPECT_EQ(Entries().value(1), "3");
}
