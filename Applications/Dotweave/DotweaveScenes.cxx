// Result scenes: the corresponded meshes laid out on a grid, one run of
// Panorel per scene.

#include "DotweaveParameters.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "DotweaveFiles.h"
#include "DotweaveMeshFile.h"

namespace
{

// Shapes per row of the full scene.
constexpr long long FullSceneRowWidth = 10;

// Where one shape stands: the translation of its transform (X, Y, Z, as
// written) and the position of its label.
struct Placement
{
  std::string translation[3];
  double      label[3];
};

// The column axis is the first letter of the axis order, the row axis the
// second. A shape moves by its X and Y offsets and by the negated Z offset;
// the axis without an offset is written as "0". Its label stands at the
// middle of the column axis, the top of the row axis and the bottom of the
// third axis, each plus that axis's offset.
Placement PlaceShape(const std::string & order, const std::vector<double> & dims, long long column,
                     long long row, std::string (*text)(double))
{
  const double dx = dims[0], dy = dims[1], dz = dims[2];
  const double minx = dims[3], maxx = dims[4], miny = dims[5], maxy = dims[6], minz = dims[7],
               maxz = dims[8];
  const double c = static_cast<double>(column), r = static_cast<double>(row);
  if (order == "XZY")
  {
    const double dim0 = c * dx, dim2 = r * dz;
    return { { text(dim0), "0", text(-dim2) }, { dim0 + minx + 0.5 * dx, miny, dim2 + maxz } };
  }
  if (order == "YXZ")
  {
    const double dim1 = c * dy, dim0 = r * dx;
    return { { text(dim0), text(dim1), "0" }, { dim0 + maxx, dim1 + miny + 0.5 * dy, minz } };
  }
  if (order == "YZX")
  {
    const double dim1 = c * dy, dim2 = r * dz;
    return { { "0", text(dim1), text(-dim2) }, { minx, dim1 + miny + 0.5 * dy, dim2 + maxz } };
  }
  if (order == "ZXY")
  {
    const double dim2 = c * dz, dim0 = r * dx;
    return { { text(dim0), "0", text(-dim2) }, { dim0 + maxx, miny, dim2 + minz + 0.5 * dz } };
  }
  if (order == "ZYX")
  {
    const double dim2 = c * dz, dim1 = r * dy;
    return { { "0", text(dim1), text(-dim2) }, { minx, dim1 + maxy, dim2 + minz + 0.5 * dz } };
  }
  const double dim0 = c * dx, dim1 = r * dy; // "XYZ"
  return { { text(dim0), text(dim1), "0" }, { dim0 + minx + 0.5 * dx, dim1 + maxy, minz } };
}

// The file part of a path (after its last slash or backslash) and its name
// (the file part up to its last dot).
std::string FilePart(const std::string & path)
{
  const std::string::size_type slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string NamePart(const std::string & file)
{
  const std::string::size_type dot = file.find_last_of(".\\");
  return dot == std::string::npos ? file : file.substr(0, dot);
}

} // namespace

void DotweaveParameters::Panorel()
{
  const std::size_t n = VTKCorrespFile.size();
  const std::string scenes = m_OutputDirectory + "/MRML/DotweaveMRMLscene";
  WriteScene(scenes + ".mrml", 0, n, FullSceneRowWidth, 0);

  // Batch scenes of H x V shapes, H to a row, when the full scene holds
  // more. The product is taken in 64 bits. Two negative grid values give a
  // positive product; a row width below 1 is never reached, so each batch
  // scene then lays its shapes out in one row.
  const long long perScene =
    static_cast<long long>(m_HorizontalGridParaGrid) * m_VerticalGridParaGrid;
  if (perScene < 1 || static_cast<unsigned long long>(perScene) >= n)
    return;
  const std::size_t per = static_cast<std::size_t>(perScene);
  for (std::size_t first = 0; first < n; first += per)
  {
    const std::size_t last = first + per - 1; // named even past the last shape
    WriteScene(scenes + "_" + Convert_Int_To_CharArray(static_cast<long long>(first)) + "_" +
                 Convert_Int_To_CharArray(static_cast<long long>(last)) + ".mrml",
               first, std::min(last + 1, n), m_HorizontalGridParaGrid, n);
  }
}

void DotweaveParameters::WriteScene(const std::string & scenePath, std::size_t first,
                                    std::size_t end, long long rowWidth, std::size_t transformBase)
{
  std::cout << " " << std::endl;
  std::cout << "mrml scene : " << scenePath << std::endl;
  std::vector<std::string> argsMRML = { "Panorel", DotweaveFiles::ArgumentPath(scenePath) };

  // Every shape of a scene is laid out by the scene's reference mesh, its
  // first shape: measured once, reported for every shape when it fails.
  const std::string & reference = first < end ? VTKCorrespFile[first] : std::string();
  const MeshMeasure   measure = first < end ? MeasureMesh(reference) : MeshMeasure::Measured;
  // Before any measurement has succeeded, the shapes all stand at the origin.
  const std::vector<double> dims = m_Dims.size() == 9 ? m_Dims : std::vector<double>(9, 0.0);
  const std::string         order = m_directionToDisplay.empty() ? "XYZ" : m_directionToDisplay;

  long long count_col = 0, count_line = 1, nbdisplay = 0;
  for (std::size_t g = first; g < end; ++g)
  {
    const std::string file = FilePart(VTKCorrespFile[g]);
    const std::string name = NamePart(file);
    const std::string transformName = name + "Trans";
    const std::string transformFile =
      "./TransformFiles/transform" +
      Convert_Int_To_CharArray(static_cast<long long>(transformBase + g)) + ".txt";
    ReportMeasure(measure, reference);

    const Placement   place = PlaceShape(order, dims, count_col, count_line,
                                         &DotweaveParameters::Convert_Double_To_CharArray);
    const std::string matrix = "1,0,0,0,1,0,0,0,1," + place.translation[0] + "," +
                               place.translation[1] + "," + place.translation[2];
    const std::string labelPosition = Convert_Double_To_CharArray(place.label[0]) + "," +
                                      Convert_Double_To_CharArray(place.label[1]) + "," +
                                      Convert_Double_To_CharArray(place.label[2]);

    argsMRML.insert(
      argsMRML.end(),
      { "-t",    "-f",   transformFile, "-n",          transformName,
        "-l",    matrix, "-m",          "-f",          "../Corresponding_Meshes/" + file,
        "-n",    file,   "-p",          transformName, "-q",
        "-id",   name,   "-lbl",        name,          "-sc",
        "0,0,0", "-pos", labelPosition });

    if (++nbdisplay == rowWidth)
    {
      ++count_line;
      count_col = 0;
      nbdisplay = 0;
    }
    else
      ++count_col;
  }
  Run(argsMRML, false);
}

void DotweaveParameters::SetImageDimensions(const std::string & filename)
{
  ReportMeasure(MeasureMesh(filename), filename);
}

DotweaveParameters::MeshMeasure DotweaveParameters::MeasureMesh(const std::string & filename)
{
  std::vector<double> coordinates;
  if (!DotweaveMeshFile::ReadPoints(filename, coordinates))
  {
    // Recorded here, once per measurement, however many shapes it lays out.
    RecordFailure();
    return MeshMeasure::Unreadable;
  }

  // A NaN coordinate changes neither bound.
  double low[3], high[3];
  for (int axis = 0; axis < 3; ++axis)
  {
    low[axis] = std::numeric_limits<double>::infinity();
    high[axis] = -std::numeric_limits<double>::infinity();
  }
  for (std::size_t i = 0; i + 2 < coordinates.size(); i += 3)
    for (int axis = 0; axis < 3; ++axis)
    {
      if (coordinates[i + axis] < low[axis])
        low[axis] = coordinates[i + axis];
      if (coordinates[i + axis] > high[axis])
        high[axis] = coordinates[i + axis];
    }
  if (!(low[0] <= high[0] && low[1] <= high[1] && low[2] <= high[2]))
    return MeshMeasure::NoPoints;

  const double dx = high[0] - low[0], dy = high[1] - low[1], dz = high[2] - low[2];
  m_Dims = { dx, dy, dz, low[0], high[0], low[1], high[1], low[2], high[2] };
  // The axes by decreasing extent; equal extents keep the order X, Y, Z.
  if (dx < dy)
    m_directionToDisplay = dy < dz ? "ZYX" : dx < dz ? "YZX" : "YXZ";
  else
    m_directionToDisplay = dx < dz ? "ZXY" : dy < dz ? "XZY" : "XYZ";
  return MeshMeasure::Measured;
}

void DotweaveParameters::ReportMeasure(MeshMeasure measure, const std::string & filename)
{
  if (measure == MeshMeasure::Unreadable)
    std::cout << "Cannot open file: " << filename << " to set dimensions" << '\n';
  else if (measure == MeshMeasure::NoPoints)
    std::cerr << "Warning: the mesh " << filename
              << " holds no point with a coordinate on every axis; laid out with the extents of"
                 " the previous measurement"
              << std::endl;
}

std::vector<double> DotweaveParameters::GetImageDimensions() const
{
  return m_Dims;
}

std::string DotweaveParameters::GetDirectionToDisplay() const
{
  return m_directionToDisplay;
}
