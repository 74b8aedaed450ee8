// The check that a Meta mesh file passes before MetaIO reads it: every file
// that ITK writes passes, and each way in which a file could make MetaIO
// allocate without bound, loop for ever or read past its data is refused.

#include "MatchgaugeShapeList.h"
#include "MatchgaugeTestMeshes.h"
#include "MetaMeshCheck.h"
#include "MetaMeshWriter.h"
#include "TestSupport.h"

#include "itkMeshSpatialObject.h"
#include "itkMetaMeshConverter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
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

// The coordinates that MetaIO itself reads from a Meta mesh file.
std::vector<double>
ReadByMetaIO(const std::string & path)
{
  using Converter = itk::MetaMeshConverter<3, double, MatchgaugeMeshTraits>;
  const auto object = Converter::New()->ReadMeta(path.c_str());
  auto *     mesh = dynamic_cast<itk::MeshSpatialObject<MatchgaugeMeshType> *>(object.GetPointer());
  return Coordinates(*mesh->GetMesh());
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

TEST(MetaMeshCheck, BinaryPointsOfEveryTypeAreReadAsMetaIOReadsThemOrRefused)
{
  // What MetaIO reads is each value converted to float; the values it gets
  // wrong are refused, and the expected coordinates show how it gets them.
  const double Big = 4294967296.0; // 2^32, the float nearest to 2^32 − 1 and 2^32 − 2
  const struct
  {
    const char *        type;
    std::string         points; // two
    std::vector<double> metaIO;
    std::string         problem; // empty: read
    const char *        field = "";
  } cases[] = {
    { "MET_CHAR", BinaryPoints<std::int8_t>({ -128, 127, -2, 0, 1, 5 }), { -128, 127, -2, 0, 1, 5 }, "" },
    { "MET_UCHAR", BinaryPoints<std::uint8_t>({ 255, 128, 0, 1, 200, 7 }), { 255, 128, 0, 1, 200, 7 }, "" },
    { "MET_SHORT", BinaryPoints<std::int16_t>({ -32768, 32767, -2, 0, 300, 5 }), { -32768, 32767, -2, 0, 300, 5 }, "" },
    { "MET_USHORT", BinaryPoints<std::uint16_t>({ 65535, 40000, 0, 1, 300, 5 }), { 65535, 40000, 0, 1, 300, 5 }, "" },
    { "MET_INT",
      BinaryPoints<std::int32_t>({ INT32_MIN, INT32_MAX, 16777217, -2, 0, 5 }),
      { -2147483648.0, 2147483648.0, 16777216, -2, 0, 5 },
      "" },
    { "MET_UINT",
      BinaryPoints<std::uint32_t>({ UINT32_MAX, 4000000000u, 16777217, 0, 1, 5 }),
      { Big, 4000000000.0, 16777216, 0, 1, 5 },
      "" },
    { "MET_LONG",
      BinaryPoints<std::int32_t>({ INT32_MAX, 16777217, 0, 1, 2, 5 }),
      { 2147483648.0, 16777216, 0, 1, 2, 5 },
      "" },
    { "MET_ULONG",
      BinaryPoints<std::uint32_t>({ UINT32_MAX, 16777217, 0, 1, 2, 5 }),
      { Big, 16777216, 0, 1, 2, 5 },
      "" },
    { "MET_FLOAT",
      BinaryPoints<float>({ 0.1f, -2.25f, 3e38f, 1e-45f, -0.0f, 5 }),
      { 0.1f, -2.25, 3e38f, 1e-45f, 0, 5 },
      "" },
    // Rounded to the nearest float, a tie to even; below float, to zero;
    // just short of the overflow, to the largest float.
    { "MET_DOUBLE",
      BinaryPoints<double>({ 0.1, -2.25, 1e-300, 1.0000000596046448, 0x1.fffffefffffffp+127, -5 }),
      { 0.1f, -2.25, 0, 1, FLT_MAX, -5 },
      "" },
    // The byte-order fields are not looked at: the values are little-endian.
    { "MET_FLOAT",
      BinaryPoints<float>({ 1, 2, 3, 4, 5, 6 }),
      { 1, 2, 3, 4, 5, 6 },
      "",
      "BinaryDataByteOrderMSB = True\n" },
    { "MET_SHORT",
      BinaryPoints<std::int16_t>({ 1, 2, 3, 4, 5, 6 }),
      { 1, 2, 3, 4, 5, 6 },
      "",
      "ElementByteOrderMSB = True\n" },
    // What MetaIO gets wrong.
    { "MET_LONG",
      BinaryPoints<std::int32_t>({ 1, -2, 3, 4, 5, 6 }),
      { 1, Big, 3, 4, 5, 6 },
      "a negative binary MET_LONG coordinate (-2), which MetaIO reads as 4294967294" },
    { "MET_LONG_LONG",
      BinaryPoints<std::int64_t>({ 1, 2, 3, 4, 5, 6 }),
      { 0, 0, 0, 0, 0, 0 },
      "binary MET_LONG_LONG points are not read: MetaIO reads them as zeros" },
    { "MET_ULONG_LONG",
      BinaryPoints<std::uint64_t>({ 1, 2, 3, 4, 5, 6 }),
      { 0, 0, 0, 0, 0, 0 },
      "binary MET_ULONG_LONG points are not read: MetaIO reads them as zeros" },
    { "MET_DOUBLE",
      BinaryPoints<double>({ 1, 2, 3, 4, 5, 1e300 }),
      { 1, 2, 3, 4, 5, INFINITY },
      "a binary coordinate (1e+300) beyond the float range in which MetaIO stores points" },
    { "MET_DOUBLE",
      BinaryPoints<double>({ 1, 2, 3, 4, 5, -0x1.ffffffp+127 }),
      { 1, 2, 3, 4, 5, -INFINITY },
      "a binary coordinate (-3.40282e+38) beyond the float range in which MetaIO stores points" },
  };
  const TestSupport::TemporaryDirectory folder("metamesh-types");
  const std::string                     path = folder / "points.meta";
  for (const auto & c : cases)
  {
    const std::string text = MetaHeader(c.field, "True", "0", c.type) + "NPoints = 2\nPoints = \n" + c.points;
    TestSupport::WriteFile(path, text);
    EXPECT_EQ(MetaMeshProblem(text), c.problem) << c.type << " " << c.field;
    EXPECT_EQ(ReadByMetaIO(path), c.metaIO) << c.type << " " << c.field;

    std::string problem;
    const auto  mesh = ReadMeshFile(path, problem);
    EXPECT_EQ(problem, c.problem) << c.type << " " << c.field;
    EXPECT_EQ(Coordinates(*mesh), c.problem.empty() ? c.metaIO : std::vector<double>{}) << c.type << " " << c.field;
  }
}

TEST(MetaMeshCheck, RefusesABinaryCoordinateThatIsNotAFiniteNumberNamingItsPoint)
{
  // MetaIO takes such a value, and the decomposition of the shapes then
  // fails far from the file. Four points, the value in the first, a middle
  // and the last one.
  const struct
  {
    std::size_t  coordinate;
    const char * named;
  } places[] = { { 0, "the x coordinate of point 0" },
                 { 4, "the y coordinate of point 1" },
                 { 11, "the z coordinate of point 3" } };
  const struct
  {
    double       value;
    const char * shown;
  } values[] = { { NAN, "nan" }, { -NAN, "nan" }, { INFINITY, "inf" }, { -INFINITY, "-inf" } };
  for (const char * type : { "MET_FLOAT", "MET_DOUBLE" })
  {
    for (const auto & place : places)
    {
      for (const auto & value : values)
      {
        std::vector<double> coordinates(12, 1.5);
        coordinates[place.coordinate] = value.value;
        EXPECT_EQ(MetaMeshProblem(BinaryRealMesh(type, coordinates)),
                  std::string("not a finite number \"") + value.shown + "\" among the points: " + place.named)
          << type << " " << place.named << " " << value.value;
      }
    }
  }
  // The point is named by its number, not by its place in the file.
  std::string       mesh = BinaryRealMesh("MET_FLOAT", { 1, 2, 3, 4, INFINITY, 6 });
  const std::size_t second = mesh.size() - 16;
  mesh.replace(second - 16, 4, Binary({ 1 })).replace(second, 4, Binary({ 0 }));
  EXPECT_EQ(MetaMeshProblem(mesh), "not a finite number \"inf\" among the points: the y coordinate of point 0");
}
