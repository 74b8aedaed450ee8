// The check that a Meta mesh file passes before MetaIO reads it: every file
// that ITK writes passes, and each way in which a file could make MetaIO
// allocate without bound, loop for ever or read past its data is refused.

#include "MatchgaugeTestMeshes.h"
#include "MetaMeshCheck.h"
#include "MetaMeshWriter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{

// The header of the check's meshes, at unit spacing.
std::string
Header(const char * cellTypes = "0", const char * binary = "False")
{
  return MetaHeader("ElementSpacing = 1 1 1\n", binary, cellTypes);
}

// Little-endian binary records of 32-bit values.
std::string
Binary(std::initializer_list<std::int32_t> integers)
{
  std::string bytes;
  for (const std::int32_t value : integers)
  {
    char four[4];
    std::memcpy(four, &value, 4);
    bytes.append(four, 4);
  }
  return bytes;
}

} // namespace

TEST(MetaMeshCheck, FilesWrittenByITKPass)
{
  TestSupport::TemporaryDirectory folder("metamesh-check");
  const TriangleSurface           surface{ { 0, 0, 0, 1, 0, 0, 0, 1, 0, 0.5, 0.5, 1 }, { { 0, 1, 2 }, { 1, 2, 3 } } };
  for (const bool binary : { false, true })
  {
    const std::string path = folder / (binary ? "binary.meta" : "ascii.meta");
    ASSERT_TRUE(WriteMetaMesh(path, surface, binary));
    EXPECT_EQ(MetaMeshProblem(TestSupport::ReadFile(path)), "") << path;
  }
}

TEST(MetaMeshCheck, RefusesWhatMetaIOCannotBeTrustedWith)
{
  const std::string points = "NPoints = 2\nPoints = \n0 1 2 3 \n1 4 5 6 \n";
  const std::string triangle = "CellType = TRI\nNCells = 1\nCells = \n0 0 1 1 \n";
  const struct
  {
    std::string text;
    std::string problem; // empty: passes
  } cases[] = {
    // Passing: the layouts that ITK and hand-written files use.
    { Header() + points, "" },
    { Header("1") + points + triangle, "" },
    { Header() + "NPoints = 2\nPoints = \n1 4 5 6 0\n1 2 3 \n", "" },
    { Header() + "NPoints = 0\nPoints = \n", "" },
    { Header("0", "True") + "NPoints = 1\nPoints = \n" + Binary({ 0, 0, 0, 0 }), "" },
    { Header() + points + "NPointData = 1\nPointDataSize = 8\nPointData = \n" + Binary({ 0, 0 }) + "\n", "" },
    { WithCarriageReturns(Header("1") + points + triangle), "" },
    // Header.
    { "ObjectType = Mesh\nNDims = 2\n", "not a mesh in 3 dimensions: NDims = 2" },
    { Header() + "Rows = 3\n" + points, "unknown header field Rows" },
    { Header() + "NDims = 3\n" + points, "header field NDims given twice" },
    { "ObjectType = Mesh\nElementSpacing = 1 1 1\nNDims = 3\n", "ElementSpacing before NDims" },
    { Header().replace(Header().find("ElementSpacing = 1 1 1"), 22, "ElementSpacing = 1 1") + points,
      "malformed ElementSpacing = 1 1" },
    { Header() + "Name = " + std::string(300, 'n') + "\n" + points, "Name longer than 200" },
    { Header().substr(0, Header().find("PointType")) + points, "no PointType in the header" },
    { Header() + "NPoints = -1\nPoints = \n", "not a count: NPoints = -1" },
    { Header("10") + points, "malformed NCellTypes = 10" },
    // Only a file that fails on its first line is said to be no Meta mesh.
    { Header() + "NPoints 2\n", "no header line \"Key = Value\" where one is expected" },
    { "# vtk DataFile Version 4.2\nsurface\nASCII\nDATASET POLYDATA\n",
      "no header line \"Key = Value\" where one is expected; a Meta mesh is expected, with a text header such as "
      "\"ObjectType = Mesh\"" },
    // Points.
    { Header() + "NPoints = 3\nPoints = \n0 1 2 3 \n1 4 5 6 \n", "fewer points than the header announces" },
    { Header() + "NPoints = 2\nPoints = \n0 1 2 3 \n2 4 5 6 \n", "points numbered 2, outside 0 … 1" },
    { Header() + "NPoints = 2\nPoints = \n1 1 2 3 \n1 4 5 6 \n", "two points numbered 1" },
    { Header() + "NPoints = 1\nPoints = \n0.5 1 2 3 \n", "unreadable number \"0.5\" among the points" },
    { Header() + "NPoints = 1\nPoints = \n0 1 2 nan \n", "unreadable number \"nan\" among the points" },
    { Header() + "NPoints = 1\nPoints = \n0 1 2 1e39 \n", "unreadable number \"1e39\" among the points" },
    { Header() + "NPoints = 1\nPoints = \n0 1 2 0x10 \n", "unreadable number \"0x10\" among the points" },
    { Header("0", "True") + "NPoints = 2\nPoints = \n" + Binary({ 0, 0, 0, 0 }),
      "fewer points than the header announces" },
    { Header("0", "True") + "NPoints = 1\nPoints = \n" + Binary({ 5, 0, 0, 0 }), "points numbered 5, outside 0 … 0" },
    { Header("0", "True") + "NPoints = 2\nPoints = \n" + Binary({ 0, 0, 0, 0, 0, 0, 0, 0 }), "two points numbered 0" },
    // Cells and data.
    { Header("1") + points, "\"CellType = \" expected" },
    { Header("1") + points + "CellType = HEP\nNCells = 1\nCells = \n0 0 1 1 \n", "unknown cell type HEP" },
    { Header("1") + points + "CellType = TRI\nNCells = 1000000\nCells = \n0 0 1 1 \n",
      "fewer cells than the header announces" },
    { Header("1") + points + "CellType = TRI\nNCells = 1\nCells = \n0 0 1 x \n",
      "unreadable number \"x\" among the cells" },
    { Header("1") + points + "CellType = TRI\nNCells = 1\nCells = \n-1 0 1 1 \n",
      "cells numbered -1, outside 0 … 2147483647" },
    // The line after a last point without a trailing blank is lost to MetaIO.
    { Header("1") + "NPoints = 1\nPoints = \n0 1 2 3\n" + triangle, "\"CellType = \" expected" },
    { Header() + points + "NCellLinks = 1\n", "cell links are not read" },
    { Header() + points + "NPointData = 1000\nPointDataSize = 8\nPointData = \n" + Binary({ 0, 0 }) + "\n",
      "PointDataSize 8 does not hold 1000 values" },
    { Header() + points + "trailing words\n", "unexpected text after the mesh: \"trailing words\n\"" },
    { WithCarriageReturns(Header("0", "True")) + "NPoints = 1\r\nPoints = \r\n" + Binary({ 0, 0, 0, 0 }),
      "a carriage return before the binary points" },
  };
  for (const auto & c : cases)
  {
    EXPECT_EQ(MetaMeshProblem(c.text), c.problem) << c.text;
  }
}
