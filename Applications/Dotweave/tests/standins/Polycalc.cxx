// Stand-in for the mesh arithmetic program Polycalc, as far as Dotweave
// uses it: "Polycalc IN OUT -scaleMesh FX,FY,FZ" multiplies every point of
// the legacy VTK polydata IN by the factors, axis by axis, and writes it to
// OUT (which may be IN) as legacy VTK 4.2, its cells and data kept.

#include <string>
#include <vector>

#include <vtkErrorCode.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkPolyDataWriter.h>

#include "StandinLog.h"
#include "StandinTools.h"

int main(int argc, char * argv[])
{
  StandinLog::Recorder record(argc, argv);
  const std::string    program = "Polycalc";
  std::vector<double>  factors;
  if (argc != 5 || std::string(argv[3]) != "-scaleMesh" ||
      !StandinTools::ParseNumberList(argv[4], 3, factors))
    return StandinTools::Fail(program, "usage: Polycalc IN OUT -scaleMesh FX,FY,FZ");

  vtkNew<vtkPolyDataReader> reader;
  reader->SetFileName(argv[1]);
  reader->Update();
  vtkPolyData * mesh = reader->GetOutput();
  if (reader->GetErrorCode() != vtkErrorCode::NoError || !mesh)
    return StandinTools::Fail(program, std::string("cannot read ") + argv[1]);

  vtkPoints * points = mesh->GetPoints();
  double      point[3];
  for (vtkIdType i = 0; points && i < points->GetNumberOfPoints(); ++i)
  {
    points->GetPoint(i, point);
    points->SetPoint(i, point[0] * factors[0], point[1] * factors[1], point[2] * factors[2]);
  }

  vtkNew<vtkPolyDataWriter> writer;
  writer->SetFileName(argv[2]);
  writer->SetFileVersion(vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_4_2);
  writer->SetInputData(mesh);
  if (writer->Write() != 1)
    return StandinTools::Fail(program, std::string("cannot write ") + argv[2]);
  return 0;
}
