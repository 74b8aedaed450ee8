/*
 * Builds the meshes and populations that the evaluator tests use, along with helpers for their
 * checks. Every generator produces a flat coordinate list (x, y, z per point) and turns it into a
 * mesh through MakeMesh; Coordinates reads such a list back, so Listed and MeanPointDistance work
 * on plain vectors. The random populations draw from a std::mt19937_64 seeded by the caller, so
 * the same seed gives the same shapes. The remaining helpers capture std::cout, parse and print
 * report numbers, and assemble hand-written Meta mesh text, binary records included.
 */
#include "MatchgaugeTestMeshes.h"

#include "SyntheticPopulation.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>

// Point k takes coordinates[3k], [3k+1] and [3k+2] and the identifier k, so identifiers run from 0
// to n−1. One or two trailing values beyond a multiple of three are ignored: 7 values give 2
// points.
MeshPointer
MakeMesh(const std::vector<double> & coordinates)
{
  MeshPointer mesh = MatchgaugeMeshType::New();
  for (std::size_t k = 0; k < coordinates.size() / 3; ++k)
  {
    MatchgaugeMeshType::PointType point;
    for (unsigned int axis = 0; axis < 3; ++axis)
    {
      point[axis] = coordinates[3 * k + axis];
    }
    mesh->SetPoint(k, point);
  }
  return mesh;
}

std::vector<double>
Coordinates(const MatchgaugeMeshType & mesh)
{
  std::vector<double> coordinates;
  // Reads points by identifier, from 0 to count−1, which is the numbering MakeMesh gives. Each
  // point's three values are appended in the layout MakeMesh takes.
  for (std::size_t k = 0; k < mesh.GetNumberOfPoints(); ++k)
  {
    MatchgaugeMeshType::PointType point;
    mesh.GetPoint(k, &point);
    coordinates.insert(coordinates.end(), point.Begin(), point.End());
  }
  return coordinates;
}

Population
RandomPopulation(unsigned int shapes, std::vector<unsigned int> points, std::uint64_t seed)
{
  std::mt19937_64                        random(seed);
  std::uniform_real_distribution<double> coordinate(-10, 10);
  Population                             population;
  for (unsigned int t = 0; t < shapes; ++t)
  {
    // Shape t uses points[t] while t is in range, and the last count after that: points {4, 6}
    // with three shapes give 4, 6 and 6 points.
    std::vector<double> coordinates(3 * points[std::min<std::size_t>(t, points.size() - 1)]);
    for (double & value : coordinates)
    {
      value = coordinate(random);
    }
    population.push_back(MakeMesh(coordinates));
  }
  return population;
}

Population
SyntheticShapes(unsigned int shapes, unsigned int points, std::uint64_t seed)
{
  Population population;
  for (TriangleSurface & surface : MakeSyntheticPopulation({ shapes, points, seed }))
  {
    for (double & coordinate : surface.coordinates)
    {
      // Rounds each value through float but keeps it as a double, so the meshes carry only the
      // precision a single-precision coordinate holds.
      coordinate = static_cast<float>(coordinate);
    }
    population.push_back(MakeMesh(surface.coordinates));
  }
  return population;
}

Population
ManyModePopulation(unsigned int shapes, unsigned int points, std::uint64_t seed)
{
  constexpr int                          modes = 30;
  // The draws come in a fixed order: the base, the 30 directions, then each shape's weights,
  // offset and noise. Reordering them changes every shape a seed gives.
  std::mt19937_64                        random(seed);
  std::normal_distribution<double>       normal;
  std::uniform_real_distribution<double> shift(-5, 5);
  std::vector<double>                    base(3 * std::size_t(points));
  for (double & value : base)
  {
    value = 10 * normal(random);
  }
  std::vector<std::vector<double>> directions(modes, std::vector<double>(base.size()));
  for (std::vector<double> & direction : directions)
  {
    double squares = 0;
    for (double & value : direction)
    {
      value = normal(random);
      squares += value * value;
    }
    for (double & value : direction)
    {
      // Dividing by √(Σv²/n) makes Σv²/n equal 1 whatever the point count, so a weight means the
      // same size for any mesh.
      value /= std::sqrt(squares / double(direction.size())); // root mean square 1
    }
  }
  Population population;
  for (unsigned int t = 0; t < shapes; ++t)
  {
    std::vector<double> coordinates = base;
    for (int j = 0; j < modes; ++j)
    {
      // Mode j's weight has standard deviation 2·0.6^j: 2 for j = 0, 1.2 for j = 1, and about 7e−7
      // for j = 29.
      const double weight = 2 * std::pow(0.6, j) * normal(random);
      for (std::size_t i = 0; i < coordinates.size(); ++i)
      {
        coordinates[i] += weight * directions[j][i];
      }
    }
    // A braced initialiser is evaluated left to right, so the x, y and z draws come in a fixed
    // order. offset[i % 3] then picks the axis of coordinate i.
    const double offset[3] = { shift(random), shift(random), shift(random) };
    for (std::size_t i = 0; i < coordinates.size(); ++i)
    {
      // Adds noise with standard deviation 0.01 and the shape's shift, then rounds through float
      // as SyntheticShapes does.
      coordinates[i] = static_cast<float>(coordinates[i] + 0.01 * normal(random) + offset[i % 3]);
    }
    population.push_back(MakeMesh(coordinates));
  }
  return population;
}

Population
OneModePopulation(const std::vector<double> & alphas, double modeRadius)
{
  // Six points whose centroid is (0, 1, 2/3). The mode sums to zero, so only the shift moves the
  // centroid.
  const std::vector<double> base = { 3, 0, 1, 0, 5, -2, -4, 1, 0, 2, -3, 4, 1, 1, -1, -2, 2, 2 };
  const std::size_t         points = base.size() / 3;
  Population                population;
  for (std::size_t t = 0; t < alphas.size(); ++t)
  {
    std::vector<double> coordinates = base;
    for (std::size_t k = 0; k < points; ++k)
    {
      // Point k of the mode sits at angle 2πk/6 on a circle of radius modeRadius in the xy plane.
      // Two shapes therefore differ by |α_s − α_t|·modeRadius at every point.
      const double angle = 2 * M_PI * double(k) / double(points);
      const double mode[3] = { modeRadius * std::cos(angle), modeRadius * std::sin(angle), 0 };
      // Shape t is moved by (7t, −2t, 0.5); for t = 2 that is (14, −4, 0.5).
      const double shift[3] = { 7.0 * double(t), -2.0 * double(t), 0.5 };
      for (std::size_t axis = 0; axis < 3; ++axis)
      {
        coordinates[3 * k + axis] += alphas[t] * mode[axis] + shift[axis];
      }
    }
    population.push_back(MakeMesh(coordinates));
  }
  return population;
}

Population
Listed(const Population & shapes, const std::string & order)
{
  Population copies;
  for (const char letter : order)
  {
    // letter − 'A' indexes the shapes, and at() throws std::out_of_range for a letter past the
    // population. Each letter builds a new mesh from the coordinates, so a shape named twice gives
    // two independent meshes.
    copies.push_back(MakeMesh(Coordinates(*shapes.at(letter - 'A'))));
  }
  return copies;
}

double
MeanPointDistance(const MatchgaugeMeshType & a, const MatchgaugeMeshType & b)
{
  const std::vector<double> p = Coordinates(a);
  const std::vector<double> q = Coordinates(b);
  double                    sum = 0;
  // Points are paired by identifier over a's points, so b needs at least as many. For example,
  // (0,0,0) against (3,4,0) adds 5 to the sum.
  for (std::size_t k = 0; k < p.size(); k += 3)
  {
    sum += std::hypot(p[k] - q[k], p[k + 1] - q[k + 1], p[k + 2] - q[k + 2]);
  }
  return sum / double(p.size() / 3);
}

MatchgaugeEvaluator::Pointer
EvaluatorFor(const Population & population)
{
  // While this object lives, everything written to std::cout while the inputs are set goes into
  // its buffer. Its destructor restores std::cout when the function returns.
  const CapturedStandardOutput       centroids;
  const MatchgaugeEvaluator::Pointer evaluator = MatchgaugeEvaluator::New();
  evaluator->SetNumberOfInputs(static_cast<unsigned int>(population.size()));
  for (unsigned int t = 0; t < population.size(); ++t)
  {
    evaluator->SetInput(t, population[t]);
  }
  return evaluator;
}

// m_Text is declared before m_Original, so it is already constructed when its buffer is swapped
// into std::cout here. rdbuf returns the previous buffer, which is kept for the destructor.
CapturedStandardOutput::CapturedStandardOutput()
  : m_Original(std::cout.rdbuf(m_Text.rdbuf()))
{}

CapturedStandardOutput::~CapturedStandardOutput()
{
  // Without this, std::cout would go on writing into m_Text after m_Text is destroyed.
  std::cout.rdbuf(m_Original);
}

std::vector<double>
Numbers(const std::string & line)
{
  std::istringstream  in(line);
  std::vector<double> numbers;
  std::string         word;
  while (in >> word)
  {
    // strtod reads words such as "nan" and "inf" as those values; a word it cannot parse gives 0.
    numbers.push_back(std::strtod(word.c_str(), nullptr));
  }
  return numbers;
}

std::string
Printed(double value)
{
  std::ostringstream text;
  // Uses default stream formatting with six significant digits: 2/3 prints as 0.666667.
  text << value;
  return text.str();
}

std::string
WithCarriageReturns(std::string text)
{
  // After the insert, the line feed sits at at + 1, so the next search starts at at + 2. For
  // example, "a\nb\n" becomes "a\r\nb\r\n".
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
  {
    text.insert(at, "\r");
  }
  return text;
}

std::string
MetaHeader(const std::string & extra, const char * binary, const char * cellTypes, const char * pointType)
{
  // extra goes after the ObjectType, NDims and BinaryData lines, and before PointType. It must end
  // with its own line feed.
  return std::string("ObjectType = Mesh\nNDims = 3\nBinaryData = ") + binary + "\n" + extra +
         "PointType = " + pointType +
         "\nPointDataType = MET_FLOAT\nCellDataType = MET_FLOAT\nNCellTypes = " + cellTypes + "\nPointDim = ID x y z\n";
}

std::string
Binary(std::initializer_list<std::int32_t> integers)
{
  std::string bytes;
  for (const std::int32_t value : integers)
  {
    char four[4];
    // Copies the four bytes in the host's byte order.
    std::memcpy(four, &value, 4);
    bytes.append(four, 4);
  }
  return bytes;
}

std::string
BinaryRealMesh(const char * pointType, const std::vector<double> & coordinates)
{
  // MET_FLOAT stores each coordinate as a 4-byte float, and any other type as an 8-byte double.
  // BinaryPoints puts a 32-bit point number before each point.
  const std::string points = std::string(pointType) == "MET_FLOAT"
                               ? BinaryPoints(std::vector<float>(coordinates.begin(), coordinates.end()))
                               : BinaryPoints(coordinates);
  return MetaHeader("", "True", "0", pointType) + "NPoints = " + std::to_string(coordinates.size() / 3) +
         "\nPoints = \n" + points;
}
