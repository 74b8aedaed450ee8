// Stand-in for the correspondence preprocessing program Gridprimer:
//   Gridprimer --parameterFileName P --voxelSize V --smoothing S --outputDirectory D
// reads the shape list of P and writes, for every listed mesh, a small
// distance map <stem>_DistanceMap.mha into D: a MetaImage of 8 x 8 x 8
// floats over the mesh's bounding box, each the distance from the voxel
// centre to the nearest mesh point.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <vtkErrorCode.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>

#include "StandinLog.h"
#include "StandinTools.h"

namespace
{

const std::string Program = "Gridprimer";
// The number of voxels along each axis of every distance map.
constexpr int     Size = 8;

bool WriteDistanceMap(const std::string & meshPath, const std::string & mapPath)
{
  vtkNew<vtkPolyDataReader> reader;
  reader->SetFileName(meshPath.c_str());
  reader->Update();
  vtkPolyData * mesh = reader->GetOutput();
  // An unreadable mesh or one without points gives no map, and the caller reports it.
  if (reader->GetErrorCode() != vtkErrorCode::NoError || !mesh || mesh->GetNumberOfPoints() == 0)
    return false;

  double bounds[6];
  mesh->GetBounds(bounds);
  double origin[3], spacing[3];
  for (int axis = 0; axis < 3; ++axis)
  {
    // Each axis is widened by a tenth of its extent on both sides, plus 1e-6, so that a flat axis
    // still gets a nonzero spacing. For bounds 0 to 10 the origin is -1.000001 and the spacing is
    // 12.000002 / 7, or about 1.714.
    const double margin = 0.1 * (bounds[2 * axis + 1] - bounds[2 * axis]) + 1e-6;
    origin[axis] = bounds[2 * axis] - margin;
    spacing[axis] = (bounds[2 * axis + 1] + margin - origin[axis]) / (Size - 1);
  }

  std::vector<float> distances;
  distances.reserve(Size * Size * Size);
  double point[3];
  // x varies fastest, then y, then z, which is the voxel order MetaImage expects for the raw data
  // after the header.
  for (int k = 0; k < Size; ++k)
    for (int j = 0; j < Size; ++j)
      for (int i = 0; i < Size; ++i)
      {
        const double voxel[3] = { origin[0] + i * spacing[0], origin[1] + j * spacing[1],
                                  origin[2] + k * spacing[2] };
        double       nearest = std::numeric_limits<double>::infinity();
        // Squared distances are compared over all points of the mesh, and only the smallest one
        // takes a square root.
        for (vtkIdType p = 0; p < mesh->GetNumberOfPoints(); ++p)
        {
          mesh->GetPoint(p, point);
          const double d = (point[0] - voxel[0]) * (point[0] - voxel[0]) +
                           (point[1] - voxel[1]) * (point[1] - voxel[1]) +
                           (point[2] - voxel[2]) * (point[2] - voxel[2]);
          nearest = std::min(nearest, d);
        }
        distances.push_back(static_cast<float>(std::sqrt(nearest)));
      }

  std::ofstream map(mapPath, std::ios::binary | std::ios::trunc);
  map << "ObjectType = Image\n"
         "NDims = 3\n"
         "BinaryData = True\n"
         "BinaryDataByteOrderMSB = False\n"
         "CompressedData = False\n"
      << "Offset = " << origin[0] << " " << origin[1] << " " << origin[2] << "\n"
      << "ElementSpacing = " << spacing[0] << " " << spacing[1] << " " << spacing[2] << "\n"
      << "DimSize = " << Size << " " << Size << " " << Size << "\n"
      << "ElementType = MET_FLOAT\n"
         "ElementDataFile = LOCAL\n";
  // Little-endian floats, as the header says (the machines here are).
  map.write(reinterpret_cast<const char *>(distances.data()),
            static_cast<std::streamsize>(distances.size() * sizeof(float)));
  // Reports whether every write to the stream succeeded.
  return static_cast<bool>(map);
}

// Cuts the file name at its last dot: "a.b.vtk" gives "a.b", and a name without a dot is kept
// whole.
std::string Stem(const std::string & path)
{
  const std::string            name = StandinTools::FileNameOf(path);
  const std::string::size_type dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

int main(int argc, char * argv[])
{
  StandinLog::Recorder               record(argc, argv);
  std::map<std::string, std::string> options;
  // Arguments come as flag and value pairs, so a flag in value position is rejected as unknown.
  for (int i = 1; i < argc; i += 2)
  {
    const std::string flag = argv[i];
    if (flag != "--parameterFileName" && flag != "--voxelSize" && flag != "--smoothing" &&
        flag != "--outputDirectory")
      return StandinTools::Fail(Program, "unknown option \"" + flag + "\"");
    if (i + 1 >= argc)
      return StandinTools::Fail(Program, "no value after " + flag);
    if (!options.emplace(flag, argv[i + 1]).second)
      return StandinTools::Fail(Program, flag + " given twice");
  }
  // Every one of the four options must be given; together with the duplicate check, this means
  // each appears exactly once.
  if (options.size() != 4)
    return StandinTools::Fail(Program, "usage: Gridprimer --parameterFileName P --voxelSize V "
                                       "--smoothing S --outputDirectory D");
  double voxelSize = 0, smoothing = 0;
  // The negated comparisons also reject a NaN value.
  if (!StandinTools::ParseNumber(options["--voxelSize"], voxelSize) || !(voxelSize > 0))
    return StandinTools::Fail(Program, "bad --voxelSize " + options["--voxelSize"]);
  if (!StandinTools::ParseNumber(options["--smoothing"], smoothing) || !(smoothing >= 0))
    return StandinTools::Fail(Program, "bad --smoothing " + options["--smoothing"]);

  const std::string        parameterFile = options["--parameterFileName"];
  std::vector<std::string> lines;
  if (!StandinTools::ReadLines(parameterFile, lines))
    return StandinTools::Fail(Program, "cannot read " + parameterFile);
  long long shapes = 0;
  // The header must be exactly these four lines, and the 17 characters of "NUMBER_OF_SHAPES=" are
  // cut before the count is parsed. The count must equal the number of lines after the header.
  if (lines.size() < 4 || lines[0].rfind("NUMBER_OF_SHAPES=", 0) != 0 ||
      !StandinTools::ParseCount(lines[0].substr(17), shapes) ||
      lines[1] != "NUMBER_OF_ATTRIBUTES=0" || lines[2] != "TEMPLATE_INDEX=1" ||
      lines[3] != "WEIGHTS= " || lines.size() != static_cast<std::size_t>(shapes) + 4)
    return StandinTools::Fail(Program, "malformed parameter file " + parameterFile);

  int status = 0;
  // A failed map does not stop the loop, so every listed mesh is tried and the exit status comes
  // from the last failure.
  for (std::size_t s = 4; s < lines.size(); ++s)
  {
    const std::string map =
      options["--outputDirectory"] + "/" + Stem(lines[s]) + "_DistanceMap.mha";
    if (!WriteDistanceMap(lines[s], map))
      status = StandinTools::Fail(Program, "cannot make the distance map of " + lines[s]);
  }
  return status;
}
