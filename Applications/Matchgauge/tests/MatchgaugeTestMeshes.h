#ifndef MatchgaugeTestMeshes_h
#define MatchgaugeTestMeshes_h

// Meshes and populations for the evaluator's tests.

#include "MatchgaugeTypes.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

using MeshPointer = MatchgaugeMeshType::Pointer;
using Population = std::vector<MeshPointer>;

// A mesh with point k at coordinates[3k … 3k + 2].
MeshPointer
MakeMesh(const std::vector<double> & coordinates);

std::vector<double>
Coordinates(const MatchgaugeMeshType & mesh);

// Shapes of uniformly random coordinates in [−10, 10], shape t with
// points[t] points (the last count repeats for the further shapes).
Population
RandomPopulation(unsigned int shapes, std::vector<unsigned int> points, std::uint64_t seed);

// The generator's torus-like shapes: a dozen smooth modes of decreasing
// variance plus noise, coordinates rounded to single precision.
Population
SyntheticShapes(unsigned int shapes, unsigned int points, std::uint64_t seed);

// A base shape plus 30 random modes of decreasing size (2·0.6^j per
// coordinate), a little noise (0.01) and a random shift per shape,
// coordinates rounded to single precision: many small, nearly equal
// singular values below a steep spectrum, as real populations have.
Population
ManyModePopulation(unsigned int shapes, unsigned int points, std::uint64_t seed);

// A base shape plus α_t times one mode, each shape shifted by its own offset.
// The mode's points lie on a circle about the origin with radius
// `modeRadius`, so that after centring the leave-one-out error of shape o
// with no mode is |α_o − mean of the other α| · modeRadius and every
// further mode reconstructs it exactly.
Population
OneModePopulation(const std::vector<double> & alphas, double modeRadius = 1.0);

// Copies of the shapes in the order that the letters name ('A' for shapes[0],
// 'B' for shapes[1], …), each centred on its own when it is stored, as a
// mesh read from its own file is.
Population
Listed(const Population & shapes, const std::string & order);

// The mean point distance between two shapes.
double
MeanPointDistance(const MatchgaugeMeshType & a, const MatchgaugeMeshType & b);

// An evaluator holding the population (each mesh centred in place), its
// centroid lines swallowed.
MatchgaugeEvaluator::Pointer
EvaluatorFor(const Population & population);

// The header of a hand-written Meta mesh file up to its point count;
// `extra` adds fields after the first three.
std::string
MetaHeader(const std::string & extra = "",
           const char *        binary = "False",
           const char *        cellTypes = "0",
           const char *        pointType = "MET_FLOAT");

// Little-endian binary records of 32-bit values.
std::string
Binary(std::initializer_list<std::int32_t> integers);

// Little-endian binary points numbered from 0, each three values of TValue.
template <typename TValue>
std::string
BinaryPoints(const std::vector<TValue> & values)
{
  std::string  bytes;
  std::int32_t point = 0;
  std::size_t  value = 0;
  for (const TValue coordinate : values)
  {
    if (value++ % 3 == 0)
    {
      bytes += Binary({ point++ });
    }
    char raw[sizeof(TValue)];
    std::memcpy(raw, &coordinate, sizeof(TValue));
    bytes.append(raw, sizeof(TValue));
  }
  return bytes;
}

// A binary Meta mesh without cells whose points are the coordinates, stored
// as MET_FLOAT or MET_DOUBLE.
std::string
BinaryRealMesh(const char * pointType, const std::vector<double> & coordinates);

// Redirects std::cout into a string while it lives.
class CapturedStandardOutput
{
public:
  CapturedStandardOutput();
  ~CapturedStandardOutput();
  CapturedStandardOutput(const CapturedStandardOutput &) = delete;
  CapturedStandardOutput &
  operator=(const CapturedStandardOutput &) = delete;
  std::string
  Text() const
  {
    return m_Text.str();
  }

private:
  std::ostringstream m_Text;
  std::streambuf *   m_Original;
};

// The numbers of a line of blank-separated words ("nan" included).
std::vector<double>
Numbers(const std::string & line);

// The text with every line feed preceded by a carriage return.
std::string
WithCarriageReturns(std::string text);

// The text of a number as the report prints it.
std::string
Printed(double value);

#endif
