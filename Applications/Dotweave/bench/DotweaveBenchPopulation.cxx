// Helper of the Dotweave benchmark and demo.
//
//   DotweaveBenchPopulation population FOLDER SUBJECTS POINTS
//     writes SUBJECTS closed surface meshes of about POINTS points each
//     (legacy VTK, as Dotweave writes them) into FOLDER/meshes and the
//     subject table FOLDER/table.csv (mesh paths in column 0);
//   DotweaveBenchPopulation baseline MESH FOLDER REPEATS
//     prints the least wall time and the least processor time, in seconds,
//     of one plain VTK read of MESH and two writes of it into FOLDER, over
//     REPEATS tries.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <time.h>

#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include "DotweaveMeshFile.h"

namespace
{

// A sphere of rings x segments points plus two poles, stretched and
// dented differently for every subject.
vtkSmartPointer<vtkPolyData> SubjectMesh(int subject, long points)
{
  const long   rings = std::max(2L, static_cast<long>(std::sqrt((points - 2) / 2.0)));
  const long   segments = std::max(3L, (points - 2) / rings);
  const double pi = std::acos(-1.0);
  const double rx = 10 + subject % 7, ry = 14 + subject % 5, rz = 20 + subject % 3;

  vtkNew<vtkPoints> meshPoints;
  meshPoints->InsertNextPoint(0, 0, rz);
  for (long r = 1; r <= rings; ++r)
  {
    const double theta = pi * r / (rings + 1);
    for (long s = 0; s < segments; ++s)
    {
      const double phi = 2 * pi * s / segments;
      const double dent = 1 + 0.05 * std::sin(3 * phi + subject) * std::sin(2 * theta);
      meshPoints->InsertNextPoint(rx * dent * std::sin(theta) * std::cos(phi),
                                  ry * dent * std::sin(theta) * std::sin(phi),
                                  rz * std::cos(theta));
    }
  }
  const vtkIdType southPole = meshPoints->InsertNextPoint(0, 0, -rz);

  vtkNew<vtkCellArray> triangles;
  const auto           at = [segments](long ring, long s) {
    return static_cast<vtkIdType>(1 + (ring - 1) * segments + (s % segments));
  };
  for (long s = 0; s < segments; ++s)
  {
    const vtkIdType top[] = { 0, at(1, s), at(1, s + 1) };
    triangles->InsertNextCell(3, top);
    const vtkIdType bottom[] = { southPole, at(rings, s + 1), at(rings, s) };
    triangles->InsertNextCell(3, bottom);
    for (long r = 1; r < rings; ++r)
    {
      const vtkIdType first[] = { at(r, s), at(r + 1, s), at(r + 1, s + 1) };
      const vtkIdType second[] = { at(r, s), at(r + 1, s + 1), at(r, s + 1) };
      triangles->InsertNextCell(3, first);
      triangles->InsertNextCell(3, second);
    }
  }
  vtkNew<vtkPolyData> mesh;
  mesh->SetPoints(meshPoints);
  mesh->SetPolys(triangles);
  return mesh.GetPointer();
}

int Population(const std::string & folder, int subjects, long points)
{
  const std::string meshes = folder + "/meshes";
  std::filesystem::create_directories(meshes);
  std::ofstream table(folder + "/table.csv");
  table << "mesh,group\n";
  for (int subject = 0; subject < subjects; ++subject)
  {
    char name[32];
    std::snprintf(name, sizeof(name), "subject%03d.vtk", subject);
    if (!DotweaveMeshFile::Write(SubjectMesh(subject, points), meshes + "/" + name))
    {
      std::cerr << "cannot write " << meshes << "/" << name << std::endl;
      return 1;
    }
    table << meshes << "/" << name << "," << subject % 2 << "\n";
  }
  return table ? 0 : 1;
}

double ProcessorSeconds()
{
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

int Baseline(const std::string & mesh, const std::string & folder, int repeats)
{
  double bestWall = 1e300, bestProcessor = 1e300;
  for (int i = 0; i < repeats; ++i)
  {
    const auto   start = std::chrono::steady_clock::now();
    const double processorStart = ProcessorSeconds();
    const auto   data = DotweaveMeshFile::Read(mesh);
    if (!data || !DotweaveMeshFile::Write(data, folder + "/baseline_a.vtk") ||
        !DotweaveMeshFile::Write(data, folder + "/baseline_b.vtk"))
    {
      std::cerr << "cannot read " << mesh << " or write into " << folder << std::endl;
      return 1;
    }
    bestWall = std::min(
      bestWall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    bestProcessor = std::min(bestProcessor, ProcessorSeconds() - processorStart);
  }
  std::cout << bestWall << " " << bestProcessor << std::endl;
  return 0;
}

} // namespace

int main(int argc, char * argv[])
{
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "population" && argc == 5)
    return Population(argv[2], std::stoi(argv[3]), std::stol(argv[4]));
  if (mode == "baseline" && argc == 5)
    return Baseline(argv[2], argv[3], std::stoi(argv[4]));
  std::cerr << "usage: DotweaveBenchPopulation population FOLDER SUBJECTS POINTS\n"
               "       DotweaveBenchPopulation baseline MESH FOLDER REPEATS"
            << std::endl;
  return 2;
}
