#include <gtest/gtest.h>

#include "DotweaveFiles.h"

TEST(DotweaveFiles, NaturalOrderComparesDigitRunsAsNumbers)
{
  const struct
  {
    const char * a;
    const char * b;
    bool         less;
  } cases[] = {
    { "corresp.2.lpts", "corresp.10.lpts", true },
    { "corresp.10.lpts", "corresp.2.lpts", false },
    { "corresp.9.lpts", "corresp.9.lpts", false },
    { "a2b10", "a2b9", false },
    { "a02", "a2", true }, // equal numbers: byte order decides
    { "a2", "a02", false },
    { "a", "a1", true },
    { "a10", "b1", true },
    { "x99999999999999999999", "x100000000000000000000", true }, // beyond 64 bits
    { "s1_scale_DistanceMap.mha", "s1_scale_x_scale_DistanceMap.mha", true },
  };
  for (const auto & c : cases)
    EXPECT_EQ(DotweaveFiles::NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(DotweaveFiles, ArgumentPathsNeverLookLikeOptions)
{
  EXPECT_EQ(DotweaveFiles::ArgumentPath("-out/a.vtk"), "./-out/a.vtk");
  EXPECT_EQ(DotweaveFiles::ArgumentPath("out/-a.vtk"), "out/-a.vtk");
  EXPECT_EQ(DotweaveFiles::ArgumentPath("/data/-a.vtk"), "/data/-a.vtk");
  EXPECT_EQ(DotweaveFiles::ArgumentPath(""), "");
}
