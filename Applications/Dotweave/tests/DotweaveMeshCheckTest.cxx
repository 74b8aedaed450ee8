// The check that a legacy VTK mesh passes before the VTK reader sees it:
// every layout that VTK writes passes, and each way in which a file could
// make the reader allocate without bound or read past its data is refused.

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkFieldData.h>
#include <vtkFloatArray.h>
#include <vtkIntArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkCellData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataWriter.h>

#include "DotweaveMeshCheck.h"
#include "DotweaveMeshFile.h"
#include "DotweaveTestMeshes.h"
#include "TestSupport.h"

namespace
{

// Every kind of cell, point data with and without a lookup table, cell
// data and field data.
vtkSmartPointer<vtkPolyData> RichMesh()
{
  vtkNew<vtkPoints> points;
  for (int i = 0; i < 4; ++i)
    points->InsertNextPoint(i, i * 0.5, -i);
  auto mesh = vtkSmartPointer<vtkPolyData>::New();
  mesh->SetPoints(points);
  const vtkIdType triangle[] = { 0, 1, 2 }, line[] = { 2, 3 }, vertex[] = { 3 }, strip[] = { 0, 1, 2, 3 };
  vtkNew<vtkCellArray> polys, lines, verts, strips;
  polys->InsertNextCell(3, triangle);
  lines->InsertNextCell(2, line);
  verts->InsertNextCell(1, vertex);
  strips->InsertNextCell(4, strip);
  mesh->SetPolys(polys);
  mesh->SetLines(lines);
  mesh->SetVerts(verts);
  mesh->SetStrips(strips);
  vtkNew<vtkFloatArray> scalars, normals;
  scalars->SetName("height");
  normals->SetName("normals");
  normals->SetNumberOfComponents(3);
  for (int i = 0; i < 4; ++i)
  {
    scalars->InsertNextValue(i);
    normals->InsertNextTuple3(0, 0, 1);
  }
  mesh->GetPointData()->SetScalars(scalars);
  mesh->GetPointData()->SetNormals(normals);
  vtkNew<vtkIntArray> labels;
  labels->SetName("label");
  for (int c = 0; c < 4; ++c)
    labels->InsertNextValue(c);
  mesh->GetCellData()->AddArray(labels);
  vtkNew<vtkDoubleArray> field;
  field->SetName("scale");
  field->InsertNextValue(2.5);
  mesh->GetFieldData()->AddArray(field);
  return mesh;
}

} // namespace

TEST(DotweaveMeshCheck, FilesWrittenByVtkPass)
{
  TestSupport::TemporaryDirectory folder("dotweave-meshcheck");
  const vtkSmartPointer<vtkPolyData> mesh = RichMesh();
  for (const int version :
       { vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_4_2, vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_5_1 })
    for (const bool binary : { false, true })
    {
      const std::string path = folder / ("mesh" + std::to_string(version) + (binary ? "b" : "a") + ".vtk");
      ASSERT_TRUE(WriteWithVtkWriter(path, mesh, version, binary));
      EXPECT_EQ(DotweaveMeshCheck::Problem(TestSupport::ReadFile(path)), "") << path;
      const vtkSmartPointer<vtkPolyData> read = DotweaveMeshFile::Read(path);
      ASSERT_TRUE(read) << path;
      EXPECT_EQ(read->GetNumberOfPolys(), 1) << path;
    }
}

TEST(DotweaveMeshCheck, RefusesWhatTheVtkReaderCannotBeTrustedWith)
{
  const std::string header = "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA\n";
  const std::string version5 = "# vtk DataFile Version 5.1\nt\nASCII\nDATASET POLYDATA\n";
  const std::string points = "POINTS 3 float\n0 0 0 1 0 0 0 1 0\n";
  const struct
  {
    std::string text;
    std::string problem; // empty: passes
  } cases[] = {
    { header + points + "POLYGONS 1 4\n3 0 1 2\n", "" },
    { version5 + points + "POLYGONS 2 3\nOFFSETS vtktypeint64\n0 3\nCONNECTIVITY vtktypeint64\n0 1 2\n", "" },
    { "# vtk DataFile Version 3.0\nt\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 1 1 1\n", "" },
    // Header.
    { "solid ascii\n", "not a legacy VTK file" },
    { "# vtk DataFile Version x\nt\nASCII\n", "unknown file version: # vtk DataFile Version x" },
    { "# vtk DataFile Version 3.0\n" + std::string(300, 't') + "\n", "no title line" },
    { "# vtk DataFile Version 3.0\nt\nTEXT\n", "neither ASCII nor BINARY" },
    { "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA>>\n", "not DATASET POLYDATA: polydata>>" },
    { header + points + "SURFACE 3\n", "unknown section surface" },
    // Counts that the file cannot hold, or values the reader cannot read.
    { header + "POINTS 900000000 float\n0 0 0\n", "more values announced in POINTS than the file holds" },
    { header + "POINTS 4 float\n0 0 0 1 0 0 0 1 0\n", "fewer values than announced in POINTS" },
    { header + "POINTS 1 float\n0 0 1e39\n", "unreadable value \"1e39\" in POINTS" },
    { header + "POINTS 1 float\n0 0 nan\n", "unreadable value \"nan\" in POINTS" },
    { header + "POINTS 1 quaternion\n", "unreadable data type \"quaternion\" after POINTS" },
    { header + points + "POINT_DATA 2000000000\nSCALARS s float 4\nLOOKUP_TABLE default\n1\n",
      "more values announced in scalars than the file holds" },
    { header + points + "FIELD f 1\nx 1 3 string\na b c\n", "unreadable data type \"string\" after a FIELD array" },
    { header + points + "POINT_DATA 3\nSCALARS s float\n0 1 2\n", "malformed SCALARS" },
    { header + points + "POINT_DATA 3\nSCALARS s float 1\n0 1 2\n", "no LOOKUP_TABLE after SCALARS" },
    { header + points + "POINT_DATA 3\nSCALARS s float 1\nLOOKUP_TABLE default\n0 1 2\nMETADATA\n",
      "unknown section metadata" },
    // Cells that walk past their list or name points that are not there.
    { header + points + "POLYGONS 1 4\n9 0 1 2\n", "the cell list of polygons does not match its counts" },
    { header + points + "POLYGONS 2 4\n3 0 1 2\n", "the cell list of polygons does not match its counts" },
    { header + points + "POLYGONS 1 4\n3 0 1 3\n", "a value out of place in polygons" },
    { header + points + "LINES 1 3\n2 0 -1\n", "a value out of place in lines" },
    { header + "POLYGONS 1 2\n1 0\n" + points, "a value out of place in polygons" },
    { version5 + points + "POLYGONS 2 3\nOFFSETS vtktypeint64\n0 7\nCONNECTIVITY vtktypeint64\n0 1 2\n",
      "a value out of place in polygons" },
    { version5 + points + "POLYGONS 3 3\nOFFSETS vtktypeint64\n0 3 2\nCONNECTIVITY vtktypeint64\n0 1 2\n",
      "a value out of place in polygons" },
    { version5 + points + "POLYGONS 2 3\n3 0 1 2\n", "no integer OFFSETS in polygons" },
    { "# vtk DataFile Version 4.2\nb\nBINARY\nDATASET POLYDATA\nPOINTS 3 float\n" + std::string(36, '\0') +
        "\nLINES 1 3\n" + std::string("\0\0\x2a\0\0\0\0\0\0\0\0\x01", 12) + "\n",
      "the cell list of lines does not match its counts" },
  };
  for (const auto & c : cases)
    EXPECT_EQ(DotweaveMeshCheck::Problem(c.text), c.problem) << c.text;

  // Such a file is not handed to the VTK reader: the reading gives no mesh.
  TestSupport::TemporaryDirectory folder("dotweave-meshcheck");
  TestSupport::WriteFile(folder / "overrun.vtk", header + points + "POLYGONS 1 4\n9 0 1 2\n");
  EXPECT_FALSE(DotweaveMeshFile::Read(folder / "overrun.vtk"));
}
