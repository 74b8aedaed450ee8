// The check that a legacy VTK mesh passes before the VTK reader sees it:
// every layout that VTK writes passes, and each way in which a file could
// make the reader allocate without bound or read past its data is refused.

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkFieldData.h>
#include <vtkFloatArray.h>
#include <vtkIdTypeArray.h>
#include <vtkInformation.h>
#include <vtkInformationDoubleKey.h>
#include <vtkInformationIdTypeKey.h>
#include <vtkInformationIntegerKey.h>
#include <vtkInformationIntegerVectorKey.h>
#include <vtkInformationStringKey.h>
#include <vtkInformationStringVectorKey.h>
#include <vtkInformationUnsignedLongKey.h>
#include <vtkIntArray.h>
#include <vtkLookupTable.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataWriter.h>
#include <vtkSignedCharArray.h>
#include <vtkUnsignedCharArray.h>

#include "DotweaveMeshCheck.h"
#include "DotweaveMeshFile.h"
#include "DotweaveTestMeshes.h"
#include "TestSupport.h"

namespace
{

// Information keys of every kind that the legacy writer writes and the
// reader reads back, besides those of VTK itself.
struct TestKeys
{
  vtkInformationDoubleKey *       real = vtkInformationDoubleKey::MakeKey("REAL", "DotweaveTest");
  vtkInformationIdTypeKey *       id = vtkInformationIdTypeKey::MakeKey("ID", "DotweaveTest");
  vtkInformationUnsignedLongKey * stamp =
    vtkInformationUnsignedLongKey::MakeKey("STAMP", "DotweaveTest");
  vtkInformationIntegerVectorKey * extent =
    vtkInformationIntegerVectorKey::MakeKey("EXTENT", "DotweaveTest");
  vtkInformationStringVectorKey * notes =
    vtkInformationStringVectorKey::MakeKey("NOTES", "DotweaveTest");
};

const TestKeys & Keys()
{
  static const TestKeys keys;
  return keys;
}

// Component names with characters that the writer escapes, information keys
// of every kind, and a range that VTK keeps as an information key.
void AddMetadata(vtkDataArray * array)
{
  const std::string name = array->GetName() ? array->GetName() : "points";
  for (int c = 0; c < array->GetNumberOfComponents(); ++c)
    array->SetComponentName(c, (name + " %\t\"" + std::to_string(c) + "\n").c_str());
  vtkInformation * info = array->GetInformation();
  info->Set(vtkDataArray::UNITS_LABEL(), name == "label" ? "" : "mm per 100%");
  info->Set(vtkDataArray::GUI_HIDE(), 1);
  info->Set(Keys().real, 0.25);
  info->Set(Keys().id, -123456789012LL);
  info->Set(Keys().stamp, 4000000000UL);
  info->Set(Keys().extent, 0, 4, -2);
  info->Set(Keys().notes, "first note", 0);
  info->Set(Keys().notes, "", 1);
  info->Set(Keys().notes, "line\nbreak", 2);
  double range[2];
  array->GetRange(range, -1);
}

template <typename TArray>
vtkSmartPointer<TArray> NamedArray(const char * name, int components, vtkIdType tuples)
{
  auto array = vtkSmartPointer<TArray>::New();
  array->SetName(name);
  array->SetNumberOfComponents(components);
  array->SetNumberOfTuples(tuples);
  for (vtkIdType i = 0; i < components * tuples; ++i)
    array->SetValue(i, static_cast<typename TArray::ValueType>(i % 5 + 1));
  return array;
}

// Every kind of cell, point data with and without a lookup table, cell
// data and field data, of the data types that VTK's filters give.
vtkSmartPointer<vtkPolyData> RichMesh()
{
  vtkNew<vtkPoints> points;
  for (int i = 0; i < 4; ++i)
    points->InsertNextPoint(i, i * 0.5, -i);
  auto mesh = vtkSmartPointer<vtkPolyData>::New();
  mesh->SetPoints(points);
  const vtkIdType triangle[] = { 0, 1, 2 }, line[] = { 2, 3 }, vertex[] = { 3 },
                  strip[] = { 0, 1, 2, 3 };
  vtkNew<vtkCellArray> polys, lines, verts, strips;
  polys->InsertNextCell(3, triangle);
  lines->InsertNextCell(2, line);
  verts->InsertNextCell(1, vertex);
  strips->InsertNextCell(4, strip);
  mesh->SetPolys(polys);
  mesh->SetLines(lines);
  mesh->SetVerts(verts);
  mesh->SetStrips(strips);
  auto                   scalars = NamedArray<vtkFloatArray>("height", 2, 4);
  vtkNew<vtkLookupTable> table;
  table->SetNumberOfTableValues(3);
  table->Build();
  scalars->SetLookupTable(table);
  vtkPointData * pointData = mesh->GetPointData();
  pointData->SetScalars(scalars);
  pointData->SetNormals(NamedArray<vtkFloatArray>("normals", 3, 4));
  pointData->SetVectors(NamedArray<vtkDoubleArray>("flow", 3, 4));
  pointData->SetTensors(NamedArray<vtkFloatArray>("stress", 9, 4));
  pointData->SetTCoords(NamedArray<vtkFloatArray>("uv", 2, 4));
  pointData->SetGlobalIds(NamedArray<vtkIdTypeArray>("ids", 1, 4));
  vtkCellData * cellData = mesh->GetCellData();
  cellData->SetScalars(NamedArray<vtkUnsignedCharArray>("colour", 3, 4));
  cellData->SetTensors(NamedArray<vtkDoubleArray>("strain", 6, 4));
  cellData->SetPedigreeIds(NamedArray<vtkIntArray>("origin", 1, 4));
  cellData->AddArray(NamedArray<vtkIntArray>("label", 1, 4));
  mesh->GetFieldData()->AddArray(NamedArray<vtkDoubleArray>("scale", 1, 1));
  mesh->GetFieldData()->AddArray(NamedArray<vtkSignedCharArray>("flags", 2, 3));
  return mesh;
}

// Metadata on every array that the writer writes it for, which is every
// data array but colour scalars.
vtkSmartPointer<vtkPolyData> RichMeshWithMetadata()
{
  vtkSmartPointer<vtkPolyData> mesh = RichMesh();
  AddMetadata(mesh->GetPoints()->GetData());
  for (vtkFieldData * data :
       { static_cast<vtkFieldData *>(mesh->GetPointData()),
         static_cast<vtkFieldData *>(mesh->GetCellData()), mesh->GetFieldData() })
    for (int a = 0; a < data->GetNumberOfArrays(); ++a)
      if (data->GetArray(a) != mesh->GetCellData()->GetScalars())
        AddMetadata(data->GetArray(a));
  return mesh;
}

// The arrays of `read` by name, each with the component names and the
// keys of its namesake in `written`.
void ExpectSameMetadata(vtkFieldData * written, vtkFieldData * read, const std::string & file)
{
  ASSERT_EQ(read->GetNumberOfArrays(), written->GetNumberOfArrays()) << file;
  for (int a = 0; a < written->GetNumberOfArrays(); ++a)
  {
    vtkAbstractArray * w = written->GetAbstractArray(a);
    vtkAbstractArray * r = read->GetAbstractArray(w->GetName());
    ASSERT_TRUE(r) << file << ": " << w->GetName();
    for (int c = 0; c < w->GetNumberOfComponents(); ++c)
      EXPECT_STREQ(r->GetComponentName(c), w->GetComponentName(c)) << file << ": " << w->GetName();
    vtkInformation * wi = w->GetInformation();
    vtkInformation * ri = r->GetInformation();
    if (!wi->Has(vtkDataArray::UNITS_LABEL()))
      continue;
    // The reader warns of an empty text and leaves the key out.
    const std::string units = wi->Get(vtkDataArray::UNITS_LABEL());
    EXPECT_EQ(ri->Has(vtkDataArray::UNITS_LABEL()), !units.empty()) << file << ": " << w->GetName();
    if (!units.empty())
    {
      EXPECT_EQ(ri->Get(vtkDataArray::UNITS_LABEL()), units) << file << ": " << w->GetName();
    }
    EXPECT_EQ(ri->Get(Keys().id), wi->Get(Keys().id)) << file << ": " << w->GetName();
    ASSERT_EQ(ri->Length(Keys().notes), 3) << file << ": " << w->GetName();
    EXPECT_STREQ(ri->Get(Keys().notes, 2), "line\nbreak") << file << ": " << w->GetName();
  }
}

} // namespace

TEST(DotweaveMeshCheck, FilesWrittenByVtkPass)
{
  TestSupport::TemporaryDirectory folder("dotweave-meshcheck");
  for (const bool metadata : { false, true })
  {
    const vtkSmartPointer<vtkPolyData> mesh = metadata ? RichMeshWithMetadata() : RichMesh();
    for (const int version : { vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_4_2,
                               vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_5_1 })
      for (const bool binary : { false, true })
      {
        const std::string path = folder / ("mesh" + std::to_string(version) + (binary ? "b" : "a") +
                                           (metadata ? "m" : "") + ".vtk");
        ASSERT_TRUE(WriteWithVtkWriter(path, mesh, version, binary));
        EXPECT_EQ(DotweaveMeshCheck::Problem(TestSupport::ReadFile(path)), "") << path;
        const vtkSmartPointer<vtkPolyData> read = DotweaveMeshFile::Read(path);
        ASSERT_TRUE(read) << path;
        EXPECT_EQ(read->GetNumberOfPolys(), 1) << path;
        EXPECT_EQ(read->GetNumberOfStrips(), 1) << path;
        // The reader took every block where the check did: the arrays after
        // each block are there, with their names and keys.
        ExpectSameMetadata(mesh->GetPointData(), read->GetPointData(), path);
        ExpectSameMetadata(mesh->GetCellData(), read->GetCellData(), path);
        ExpectSameMetadata(mesh->GetFieldData(), read->GetFieldData(), path);
        EXPECT_STREQ(read->GetPoints()->GetData()->GetComponentName(2),
                     mesh->GetPoints()->GetData()->GetComponentName(2))
          << path;
      }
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
    { version5 + points +
        "POLYGONS 2 3\nOFFSETS vtktypeint64\n0 3\nCONNECTIVITY vtktypeint64\n0 1 2\n",
      "" },
    { "# vtk DataFile Version 3.0\nt\nASCII\nDATASET STRUCTURED_POINTS\nDIMENSIONS 1 1 1\n", "" },
    // Header.
    { "solid ascii\n", "not a legacy VTK file" },
    { "# vtk DataFile Version x\nt\nASCII\n", "unknown file version: # vtk DataFile Version x" },
    // The reader keeps the start of a long header line and passes over the
    // rest, but needs its line end.
    { "# vtk DataFile Version 3.0\n" + std::string(300, 't') + "\nASCII\nDATASET POLYDATA\n" +
        points,
      "" },
    { "# vtk DataFile Version 3.0\n" + std::string(300, 't'), "no title line" },
    { "# vtk DataFile Version" + std::string(240, ' ') + "3.0\nt\n",
      "unknown file version: # vtk DataFile Version" + std::string(233, ' ') },
    { "# vtk DataFile Version 3.0\nt\nTEXT\n", "neither ASCII nor BINARY" },
    { "# vtk DataFile Version 3.0\nt\nASCII\nDATASET POLYDATA>>\n",
      "not DATASET POLYDATA: polydata>>" },
    { header + points + "SURFACE 3\n", "unknown section surface" },
    // Counts that the file cannot hold, or values the reader cannot read.
    { header + "POINTS 900000000 float\n0 0 0\n",
      "more values announced in POINTS than the file holds" },
    { header + "POINTS 4 float\n0 0 0 1 0 0 0 1 0\n", "fewer values than announced in POINTS" },
    { header + "POINTS 1 float\n0 0 1e39\n", "unreadable value \"1e39\" in POINTS" },
    { header + "POINTS 1 float\n0 0 nan\n", "unreadable value \"nan\" in POINTS" },
    { header + "POINTS 1 quaternion\n", "unreadable data type \"quaternion\" after POINTS" },
    { header + points + "POINT_DATA 2000000000\nSCALARS s float 4\nLOOKUP_TABLE default\n1\n",
      "more values announced in scalars than the file holds" },
    { header + points + "FIELD f 1\nx 1 3 string\na b c\n",
      "unreadable data type \"string\" after a FIELD array" },
    // The writer's entry for an array that is not there, which the reader
    // takes as one of the arrays; its own word only.
    { header + "FIELD f 3\nNULL_ARRAY\nx 1 1 float\n7\nNULL_ARRAY\n" + points, "" },
    { header + points + "POINT_DATA 3\nFIELD f 1\nNULL_ARRAY\n", "" },
    { header + points + "FIELD f 1\nnull_array\n", "not a count after a FIELD array: \"\"" },
    { header + points + "POINT_DATA 3\nSCALARS s float\n0 1 2\n", "malformed SCALARS" },
    { header + points + "POINT_DATA 3\nSCALARS s float 1\n0 1 2\n",
      "no LOOKUP_TABLE after SCALARS" },
    { header + points + "FIELD f 1\nx 2000000000 0 float\n",
      "more components announced in a FIELD array than the file holds" },
    // Cells that walk past their list or name points that are not there.
    { header + points + "POLYGONS 1 4\n9 0 1 2\n",
      "the cell list of polygons does not match its counts" },
    { header + points + "POLYGONS 2 4\n3 0 1 2\n",
      "the cell list of polygons does not match its counts" },
    { header + points + "POLYGONS 1 4\n3 0 1 3\n", "a value out of place in polygons" },
    { header + points + "LINES 1 3\n2 0 -1\n", "a value out of place in lines" },
    { header + "POLYGONS 1 2\n1 0\n" + points, "a value out of place in polygons" },
    // The reader keeps the last POINTS section: it must hold the points that
    // the cells before it name, and the cells after it name its points.
    { header + points + "POLYGONS 1 4\n3 0 1 2\nPOINTS 4 float\n0 0 0 1 0 0 0 1 0 2 2 2\n", "" },
    { header + "POINTS 4 float\n0 0 0 1 0 0 0 1 0 2 2 2\nPOLYGONS 1 4\n3 0 1 3\n" + points,
      "a later POINTS section of 3 points, fewer than the 4 that the cells before it use" },
    { header + points + "LINES 1 3\n2 0 2\nPOINTS 0 float\n",
      "a later POINTS section of 0 points, fewer than the 3 that the cells before it use" },
    { header + "POINTS 4 float\n0 0 0 1 0 0 0 1 0 2 2 2\n" + points + "POLYGONS 1 4\n3 0 1 3\n",
      "a value out of place in polygons" },
    { version5 + points +
        "POLYGONS 2 3\nOFFSETS vtktypeint64\n0 7\nCONNECTIVITY vtktypeint64\n0 1 2\n",
      "a value out of place in polygons" },
    { version5 + points +
        "POLYGONS 3 3\nOFFSETS vtktypeint64\n0 3 2\nCONNECTIVITY vtktypeint64\n0 1 2\n",
      "a value out of place in polygons" },
    { version5 + points + "POLYGONS 2 3\n3 0 1 2\n", "no integer OFFSETS in polygons" },
    { "# vtk DataFile Version 4.2\nb\nBINARY\nDATASET POLYDATA\nPOINTS 3 float\n" +
        std::string(36, '\0') + "\nLINES 1 3\n" + std::string("\0\0\x2a\0\0\0\0\0\0\0\0\x01", 12) +
        "\n",
      "the cell list of lines does not match its counts" },
  };
  for (const auto & c : cases)
    EXPECT_EQ(DotweaveMeshCheck::Problem(c.text), c.problem) << c.text;

  // Such a file is not handed to the VTK reader: the reading gives no mesh.
  TestSupport::TemporaryDirectory folder("dotweave-meshcheck");
  TestSupport::WriteFile(folder / "overrun.vtk", header + points + "POLYGONS 1 4\n9 0 1 2\n");
  EXPECT_FALSE(DotweaveMeshFile::Read(folder / "overrun.vtk"));
}

TEST(DotweaveMeshCheck, MetadataBlocksEndWhereTheReaderEndsThem)
{
  Keys(); // the test's own information keys are known from here on
  const std::string normals = "# vtk DataFile Version 4.2\nt\nASCII\nDATASET POLYDATA\n"
                              "POINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOINT_DATA 3\n"
                              "NORMALS n float\n0 0 1 0 0 1 0 0 1";
  const std::string after = "VECTORS after float\n1 2 3 4 5 6 7 8 9\n";
  const std::string block = "\nMETADATA\n";
  const std::string range = "NAME L2_NORM_RANGE LOCATION vtkDataArray\n";
  const std::string where = " in the METADATA of normals";
  const struct
  {
    std::string text;    // between the values of the normals and the vectors
    std::string problem; // empty: passes
  } cases[] = {
    // Names, one a line, even empty ones; information keys of VTK's own.
    { block + "COMPONENT_NAMES\nnx\n\n\n\n", "" },
    { block + "INFORMATION 2\n" + range +
        "DATA 2 1 1 \nNAME UNITS_LABEL LOCATION vtkDataArray\nDATA \n\n",
      "" },
    // Past lines of spaces and carriage returns, with line ends of either kind.
    { " \n  \n\r\nmetadata\r\nCOMPONENT_NAMES\r\na\r\nb\r\nc\r\n\r\n", "" },
    // The reader looks for METADATA on the next line only, and takes a line
    // of spaces too long for its buffer for ever.
    { " METADATA\n\n", "unknown section metadata" },
    { "\n\t\nMETADATA\n\n", "unknown section metadata" },
    { "\n" + std::string(256, ' ') + "\n", "a line longer than 255 characters after normals" },
    { block + "COMPONENT_NAMES\n" + std::string(256, 'n') + "\n\n\n\n",
      "a line longer than 255 characters" + where },
    { "\nMETADATA 1 2000000000 float\n\n", "text after METADATA" + where },
    { block + "COMPONENT_NAMES\na\nb%2\nc\n\n",
      "a component name with a \"%\" but no character code" + where },
    { block + "COLUMN_NAMES\n\n", "an unknown line" + where + ": \"COLUMN_NAMES\"" },
    // Counts beyond what follows, and values that the reader cannot read:
    // it then reads empty lines for ever, or reserves room for the count.
    { block + "INFORMATION -1\n\n", "not a count after INFORMATION" + where },
    { block + "INFORMATION 2\n" + range + "DATA 2 1 1\n\n",
      "not NAME and LOCATION of an information key" + where },
    { block + "INFORMATION 1\n" + range + "DATA 2000000000 1 1\n\n",
      "malformed DATA of vtkDataArray::L2_NORM_RANGE" + where },
    { block + "INFORMATION 1\n" + range + "DATA 3 1 1\n\n",
      "malformed DATA of vtkDataArray::L2_NORM_RANGE" + where },
    { block + "INFORMATION 1\n" + range + "DATA 2 1 inf\n\n",
      "malformed DATA of vtkDataArray::L2_NORM_RANGE" + where },
    { block + "INFORMATION 1\n" + range + "\nDATA 2 1 1\n\n",
      "malformed DATA of vtkDataArray::L2_NORM_RANGE" + where },
    { block + "INFORMATION 1\nNAME GUI_HIDE LOCATION vtkAbstractArray\nDATA 99999999999\n\n",
      "malformed DATA of vtkAbstractArray::GUI_HIDE" + where },
    { block + "INFORMATION 1\nNAME NOTES LOCATION DotweaveTest\nDATA 9\na\n\n",
      "fewer texts than announced in DATA of DotweaveTest::NOTES" + where },
    // Keys that the reader cannot find or read leave their DATA line to be
    // taken for something else.
    { block + "INFORMATION 1\nNAME NO_SUCH_KEY LOCATION Nowhere\nDATA 1\n\n",
      "an information key that cannot be read" + where + ": Nowhere::NO_SUCH_KEY" },
    { block + "INFORMATION 1\nNAME PER_COMPONENT LOCATION vtkAbstractArray\nDATA 1\n\n",
      "an information key that cannot be read" + where + ": vtkAbstractArray::PER_COMPONENT" },
  };
  TestSupport::TemporaryDirectory folder("dotweave-meshcheck");
  for (const auto & c : cases)
  {
    const std::string text = normals + c.text + after;
    EXPECT_EQ(DotweaveMeshCheck::Problem(text), c.problem) << c.text;
    if (!c.problem.empty())
      continue;
    // The reader goes on after the block where the check did.
    TestSupport::WriteFile(folder / "mesh.vtk", text);
    const vtkSmartPointer<vtkPolyData> read = DotweaveMeshFile::Read(folder / "mesh.vtk");
    ASSERT_TRUE(read) << c.text;
    EXPECT_TRUE(read->GetPointData()->GetArray("after")) << c.text;
  }

  // A block may end with the file.
  EXPECT_EQ(DotweaveMeshCheck::Problem(normals + block + "COMPONENT_NAMES\na\nb\nc"), "");
  EXPECT_EQ(DotweaveMeshCheck::Problem(normals + block + "COMPONENT_NAMES\na\nb"),
            "fewer component names than components" + where);
}
