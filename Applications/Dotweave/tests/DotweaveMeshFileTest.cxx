/*
 * Checks DotweaveMeshFile::ReadPoints and DotweaveMeshFile::Read against VTK's own legacy polydata
 * reader. Each readable case is either hand-written text or a five-point mesh that VTK writes,
 * with the version, point type and encoding taken from the case's name. VtkReaderPoints gives the
 * expected outcome and points. ReadPoints must match it exactly, and so must Read whenever it
 * returns a mesh. A second list of malformed files must be refused by both readers, and a missing
 * file by ReadPoints.
 */
#include <gtest/gtest.h>

#include <vtkErrorCode.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkPolyDataWriter.h>

#include "DotweaveMeshFile.h"
#include "DotweaveTestMeshes.h"
#include "TestSupport.h"

namespace
{

// What the VTK reader makes of a file: its points, or false.
bool VtkReaderPoints(const std::string & path, std::vector<double> & coordinates)
{
  vtkNew<vtkPolyDataReader> reader;
  reader->SetFileName(path.c_str());
  reader->Update();
  // A reader error makes the expected outcome a refusal, and coordinates then keep whatever they
  // held before.
  if (reader->GetErrorCode() != vtkErrorCode::NoError)
    return false;
  coordinates.clear();
  // Points are flattened to x, y, z per point, the same layout that ReadPoints fills, so the two
  // vectors can be compared with exact double equality.
  for (vtkIdType i = 0; i < reader->GetOutput()->GetNumberOfPoints(); ++i)
  {
    double p[3];
    reader->GetOutput()->GetPoint(i, p);
    coordinates.insert(coordinates.end(), p, p + 3);
  }
  return true;
}

// Writes a points-only polydata of five points through WriteWithVtkWriter, so each generated case
// is a file exactly as VTK itself writes it.
void WriteWithVtk(const std::string & path, bool doublePoints, int version, bool binary)
{
  vtkNew<vtkPoints> points;
  points->SetDataTypeToDouble();
  // Float storage is chosen after double, so with doublePoints false every coordinate is rounded
  // to float before writing, and the float and double files hold different values for 1/3.
  if (!doublePoints)
    points->SetDataTypeToFloat();
  for (int i = 0; i < 5; ++i)
    points->InsertNextPoint(0.1 * i + 1.0 / 3, -2.5e-7 * i, 12345.678 * i);
  vtkNew<vtkPolyData> mesh;
  mesh->SetPoints(points);
  WriteWithVtkWriter(path, mesh, version, binary);
}

} // namespace

TEST(DotweaveMeshFile, PointsReadAsTheVtkReaderReadsThem)
{
  TestSupport::TemporaryDirectory folder("dotweave-meshfile");
  const std::string header = "# vtk DataFile Version 3.0\ntitle\nASCII\nDATASET POLYDATA\n";
  const std::string polygons = "POLYGONS 1 4\n3 0 1 2\n";
  // The hand-written cases cover signs, leading dots and blank lines in the values, a
  // 300-character title, lower-case keywords, int points at the 32-bit limits, a FIELD block
  // before POINTS, zero points, repeated POINTS sections, another dataset type and a file that is
  // not VTK.
  const struct
  {
    const char * name;
    std::string  text; // empty: written by VTK as named
  } readable[] = {
    { "hand.vtk",
      header + "POINTS 3 float\n1e-05 +2 .5\n\n  5. -0\t3\n1.234567891 1e-40 0\n" + polygons },
    { "long-title.vtk", "# vtk DataFile Version 3.0\n" + std::string(300, 't') +
                          "\nASCII\nDATASET POLYDATA\nPOINTS 1 float\n1 2 3\n" },
    { "upper-lower.vtk",
      "# vtk DataFile Version 2.0\n\nascii\n\ndataset polydata\npoints 1 double\n"
      "0.1000000000000000055511151231257827 2 3\n" },
    { "vtk42-float.vtk", "" },
    { "vtk42-double.vtk", "" },
    { "vtk51.vtk", "" },
    { "vtk42-binary.vtk", "" },
    { "int-points.vtk", header + "POINTS 2 int\n1 -2 3\n2147483647 -2147483648 0\n" },
    { "field-first.vtk", header + "FIELD FieldData 1\nname 1 1 float\n7\nPOINTS 1 float\n1 2 3\n" },
    { "no-points.vtk", header + "POINTS 0 float\n" },
    // The reader reads every POINTS section and keeps the last one.
    { "points-twice.vtk",
      header + "POINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOINTS 3 float\n5 5 5 6 5 5 5 6 5\n" +
        polygons },
    { "points-again-after-cells.vtk", header + "POINTS 3 float\n0 0 0 1 0 0 0 1 0\n" + polygons +
                                        "POINTS 4 double\n0.1 5 5 6 5 5 5 6 5 7 7 7\n" },
    { "not-polydata.vtk",
      "# vtk DataFile Version 3.0\nt\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 1 1 1\n" },
    { "not-vtk.vtk", "solid ascii\n" },
  };
  for (const auto & c : readable)
  {
    const std::string path = folder / c.name;
    const std::string name = c.name;
    // An empty text means VTK writes the file. The name picks the settings: "double" selects
    // double points, "51" selects the 5.1 legacy format (otherwise 4.2), and "binary" selects
    // binary encoding. For example, "vtk42-binary.vtk" is written as float, 4.2, binary.
    if (!c.text.empty())
      TestSupport::WriteFile(path, c.text);
    else
      WriteWithVtk(path, name.find("double") != std::string::npos,
                   name.find("51") != std::string::npos
                     ? vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_5_1
                     : vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_4_2,
                   name.find("binary") != std::string::npos);
    std::vector<double> expected, read;
    const bool          expectedRead = VtkReaderPoints(path, expected);
    // Acceptance must agree both ways: ReadPoints returns false exactly where VTK's reader reports
    // an error.
    EXPECT_EQ(DotweaveMeshFile::ReadPoints(path, read), expectedRead) << c.name;
    if (!expectedRead)
      continue;
    // The comparison is exact, so the 0.1 written with 34 digits in upper-lower.vtk must parse to
    // the same double that VTK gets.
    EXPECT_EQ(read, expected) << c.name;
    // The whole mesh, where it is polydata, has the same points.
    if (const vtkSmartPointer<vtkPolyData> mesh = DotweaveMeshFile::Read(path))
    {
      // One slot per coordinate, with the index computed in size_t, so GetPoint can write each
      // point straight into its three slots.
      std::vector<double> whole(3 * static_cast<std::size_t>(mesh->GetNumberOfPoints()));
      for (vtkIdType i = 0; i < mesh->GetNumberOfPoints(); ++i)
        mesh->GetPoint(i, &whole[3 * static_cast<std::size_t>(i)]);
      EXPECT_EQ(whole, expected) << c.name;
    }
  }

  // Points that the VTK reader would fill with whatever its buffer held,
  // and files that the whole mesh's check refuses after good points: the
  // points alone pass the same check.
  const std::string points = "POINTS 3 float\n0 0 0 1 0 0 0 1 0\n";
  // Each of these texts must be refused by both ReadPoints and Read, whatever VTK's reader makes
  // of it. They cover NaN, hexadecimal and float-overflowing values, too few or too many values,
  // trailing characters, cells that overrun their counts or the last point set, and an unknown
  // version number.
  const std::string malformed[] = {
    header + "POINTS 2 float\n1 2 nan\n4 5 6\n" + polygons,
    header + "POINTS 1 float\n0x10 2 3\n",
    header + "POINTS 1 float\n1e39 2 3\n", // beyond float
    header + "POINTS 3 float\n1 2 3\n4 5\n",
    header + "POINTS 1 double\n1 2 3x\n",
    header + "POINTS 1 float\n1 2 3 4\n",        // a value too many
    header + points + "POLYGONS 1 4\n9 0 1 2\n", // a list that runs past its counts
    // The reader keeps the last points, which the polygon then runs past.
    header + "POINTS 4 float\n0 0 0 1 0 0 0 1 0 2 2 2\nPOLYGONS 1 4\n3 0 1 3\n" + points,
    "# vtk DataFile Version 7.0\ntitle\nASCII\nDATASET POLYDATA\n" + points,
  };
  for (const std::string & text : malformed)
  {
    // Each case overwrites the same file, so the earlier cases leave nothing behind that could
    // affect the later ones.
    TestSupport::WriteFile(folder / "malformed.vtk", text);
    std::vector<double> read;
    EXPECT_FALSE(DotweaveMeshFile::ReadPoints(folder / "malformed.vtk", read)) << text;
    EXPECT_FALSE(DotweaveMeshFile::Read(folder / "malformed.vtk")) << text;
  }
  std::vector<double> none;
  // A path that does not exist is refused like a malformed file.
  EXPECT_FALSE(DotweaveMeshFile::ReadPoints(folder / "missing.vtk", none));
}
