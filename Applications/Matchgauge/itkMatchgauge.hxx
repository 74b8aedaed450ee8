/*
 * Implements the evaluator. Stored inputs are centred in place. Each query fetches its model
 * through CachedModel, which checks every input, compares the meshes, their points containers and
 * those containers' modification times with the ones the model was built from, and rebuilds the
 * model from points 0 … P − 1 of each input when any of them differ. Generalization averages the
 * leave-one-out reconstruction errors. Specificity draws coefficients scaled by each mode's scale,
 * in batches, and averages the distances to the nearest input. Random numbers come from the C
 * library's rand, which construction seeds with the time.
 */
#ifndef itkMatchgauge_hxx
#define itkMatchgauge_hxx

#include "itkMatchgauge.h"

#include "LeaveOneOutModels.h"
#include "PopulationModel.h"
#include "ShapeSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>

namespace itk
{

template <typename TOutputMeshType>
Matchgauge<TOutputMeshType>::Matchgauge()
{
  // srand seeds the generator shared by the whole process, so each new evaluator reseeds it and
  // results differ from one run to the next.
  srand(time(nullptr));
}

template <typename TOutputMeshType>
Matchgauge<TOutputMeshType>::~Matchgauge() = default;

template <typename TOutputMeshType>
bool
Matchgauge<TOutputMeshType>::InputState::operator==(const InputState & other) const
{
  // A model counts as current only when all three match: the same mesh object, the same points
  // container and the same modification time of that container.
  return mesh == other.mesh && points == other.points && pointsTime == other.pointsTime;
}

template <typename TOutputMeshType>
void
Matchgauge<TOutputMeshType>::ThrowError(const char *        file,
                                        unsigned int        line,
                                        const char *        location,
                                        const std::string & message) const
{
  // ITK's own exception macro writes another prefix.
  std::ostringstream description;
  description << "itk::ERROR: " << this->GetNameOfClass() << "(" << this << "): " << message;
  throw ExceptionObject(file, line, description.str(), location);
}

template <typename TOutputMeshType>
void
Matchgauge<TOutputMeshType>::SetNumberOfInputs(unsigned int count)
{
  // Resizing keeps the existing pointers and adds null ones. The caches are not touched here; a
  // change in count makes the next comparison of states fail, so the model is rebuilt.
  m_NumberOfInputs = count;
  m_Inputs.resize(count);
}

template <typename TOutputMeshType>
void
Matchgauge<TOutputMeshType>::SetInput(unsigned int index, MeshPointer mesh)
{
  // The index is checked before the vector is written.
  if (index >= m_NumberOfInputs)
  {
    ThrowError(__FILE__, __LINE__, __PRETTY_FUNCTION__, "Invalid input id for correspondence evalution.");
  }
  m_Inputs[index] = mesh;
  this->BringInputToOrigin(index);
}

template <typename TOutputMeshType>
void
Matchgauge<TOutputMeshType>::BringInputToOrigin(unsigned int index)
{
  if (index >= m_NumberOfInputs)
  {
    ThrowError(__FILE__, __LINE__, __PRETTY_FUNCTION__, "Invalid input id for correspondence evalution.");
  }
  // The raw pointer is taken from the stored smart pointer, which keeps the mesh alive.
  MeshType * mesh = m_Inputs[index];
  if (!mesh)
  {
    ThrowError(__FILE__, __LINE__, __PRETTY_FUNCTION__, "Input " + std::to_string(index) + " is not set.");
  }

  using PointType = typename MeshType::PointType;
  const auto points = static_cast<unsigned int>(mesh->GetNumberOfPoints());
  double     centroid[3] = { 0, 0, 0 };
  for (unsigned int k = 0; k < points; ++k)
  {
    PointType point(0.0);
    mesh->GetPoint(k, &point);
    for (unsigned int axis = 0; axis < 3; ++axis)
    {
      centroid[axis] += point[axis];
    }
  }
  // For points (0,0,0) and (2,4,6) the centroid is (1,2,3); it is printed, and the points become
  // (−1,−2,−3) and (1,2,3).
  for (double & coordinate : centroid)
  {
    coordinate /= points;
  }
  std::cout << centroid[0] << " " << centroid[1] << " " << centroid[2] << std::endl;

  // A second pass is needed because the centroid is known only after every point has been summed.
  for (unsigned int k = 0; k < points; ++k)
  {
    PointType point(0.0);
    mesh->GetPoint(k, &point);
    for (unsigned int axis = 0; axis < 3; ++axis)
    {
      point[axis] -= centroid[axis];
    }
    mesh->SetPoint(k, point);
  }
}

template <typename TOutputMeshType>
double
Matchgauge<TOutputMeshType>::SurfaceDistance(const ShapeMatrixType * a,
                                             const ShapeMatrixType * b,
                                             unsigned int            points) const
{
  // This gives the mean Euclidean distance over the first `points` columns: distances of 3 and 5
  // give 4. Both matrices need at least 3 rows and that many columns.
  double sum = 0;
  for (unsigned int k = 0; k < points; ++k)
  {
    const double dx = (*a)(0, k) - (*b)(0, k);
    const double dy = (*a)(1, k) - (*b)(1, k);
    const double dz = (*a)(2, k) - (*b)(2, k);
    sum += std::sqrt((dx * dx + dy * dy) + dz * dz);
  }
  return sum / points;
}

template <typename TOutputMeshType>
double
Matchgauge<TOutputMeshType>::ComputeGeneralizationError(unsigned int leftOut, unsigned int modes)
{
  if (leftOut >= m_NumberOfInputs)
  {
    ThrowError(__FILE__, __LINE__, __PRETTY_FUNCTION__, "Invalid input id for correspondence evalution.");
  }
  // Accepts up to N − 1 modes, one more than GetGeneralization does.
  if (m_NumberOfInputs < 2 || modes >= m_NumberOfInputs)
  {
    ThrowError(__FILE__, __LINE__, __PRETTY_FUNCTION__,
               "Invalid number of shape parameters for generalization computation.");
  }
  // This can rebuild the leave-one-out models when the inputs have changed since the last call.
  return this->CachedModel(m_LeaveOneOutModels, m_LeaveOneOutInputs, __PRETTY_FUNCTION__)
    .ReconstructionError(leftOut, modes);
}

template <typename TOutputMeshType>
double
Matchgauge<TOutputMeshType>::GetGeneralization(unsigned int modes, double & standardError)
{
  // Neither side may wrap around: not N - 2 for fewer than two inputs, not
  // modes + 2 for modes near 2^32.
  if (m_NumberOfInputs < 2 || modes > m_NumberOfInputs - 2)
  {
    ThrowError(__FILE__, __LINE__, __PRETTY_FUNCTION__,
               "Invalid number of shape parameters for generalization computation.");
  }
  // The standard error divides the deviation (divisor n) by √(N − 1): with N = 5 and a deviation
  // of 0.4 it is 0.2.
  const std::vector<double> errors =
    this->CachedModel(m_LeaveOneOutModels, m_LeaveOneOutInputs, __PRETTY_FUNCTION__).ReconstructionErrors(modes);
  double       deviation;
  const double mean = MeanAndDeviation(errors, deviation);
  standardError = deviation / std::sqrt(m_NumberOfInputs - 1.0);
  return mean;
}

template <typename TOutputMeshType>
double
Matchgauge<TOutputMeshType>::GetSpecificity(unsigned int samples, unsigned int modes, double & standardError)
{
  // Up to N − 1 modes are allowed; that is every mode of the population model.
  if (modes >= m_NumberOfInputs)
  {
    ThrowError(__FILE__, __LINE__, __PRETTY_FUNCTION__,
               "Invalid number of shape parameters for generalization computation.");
  }
  const shapemodel::PopulationModel & model =
    this->CachedModel(m_PopulationModel, m_PopulationInputs, __PRETTY_FUNCTION__);

  // The coefficients are drawn sample by sample and mode by mode, a batch of
  // samples at a time, and the batch is measured in one go.
  constexpr unsigned int batch = 256;
  std::vector<double>    nearest;
  nearest.reserve(samples);
  std::vector<double> coefficients;
  for (unsigned int first = 0; first < samples; first += batch)
  {
    // The last batch takes what remains: 600 samples run as 256, 256 and 88.
    const unsigned int count = std::min(batch, samples - first);
    coefficients.clear();
    for (unsigned int i = 0; i < count; ++i)
    {
      for (unsigned int j = 0; j < modes; ++j)
      {
        // Coefficients are appended sample by sample and then mode by mode, giving the i·modes + j
        // layout that NearestDistances reads. A mode of scale 0 always gets 0.
        const double scale = model.ModeScale(j);
        // A Gaussian draw is scale·N(0, 1); a uniform one is scale·3·U[−1, 1], which stays within
        // three scales of the mean.
        coefficients.push_back(m_Distribution ? scale * this->GenerateGaussianRandomNumber()
                                              : scale * (3.0 * this->GenerateUniformRandomNumber()));
      }
    }
    for (const double distance : model.NearestDistances(coefficients, modes, count))
    {
      nearest.push_back(distance);
    }
  }

  double       deviation;
  const double mean = MeanAndDeviation(nearest, deviation);
  // Here the divisor is √samples, not √(samples − 1).
  standardError = deviation / std::sqrt(static_cast<double>(samples));
  return mean;
}

template <typename TOutputMeshType>
double
Matchgauge<TOutputMeshType>::GenerateUniformRandomNumber()
{
  // rand() of 0 gives −1 and rand() of 2147483647 gives 1.
  return (static_cast<double>(rand()) / 2147483647.0) * 2.0 - 1.0;
}

template <typename TOutputMeshType>
double
Matchgauge<TOutputMeshType>::GenerateGaussianRandomNumber()
{
  float x;
  float y;
  float s;
  // Pairs are drawn until they fall strictly inside the unit disc.
  do
  {
    x = static_cast<float>(this->GenerateUniformRandomNumber());
    y = static_cast<float>(this->GenerateUniformRandomNumber());
    s = x * x + y * y;
  } while (s >= 1.0);
  // For x = 0.6 and y = 0, s = 0.36 and f = √(−2 ln 0.36 / 0.36) ≈ 2.382, so the result is about
  // 1.43.
  const auto f = static_cast<float>(std::sqrt(-2.0 * std::log(static_cast<double>(s)) / static_cast<double>(s)));
  return static_cast<double>(x * f);
}

// Every input must be set and have at least the points of input 0, and input
// 0 must have points: the models are built from points 0 … P − 1 of each.
template <typename TOutputMeshType>
unsigned int
Matchgauge<TOutputMeshType>::CheckedPointCount(const char * location) const
{
  unsigned int points = 0;
  for (unsigned int t = 0; t < m_NumberOfInputs; ++t)
  {
    const std::string input = "Input " + std::to_string(t);
    if (!m_Inputs[t])
    {
      ThrowError(__FILE__, __LINE__, location, input + " is not set.");
    }
    const auto count = static_cast<unsigned int>(m_Inputs[t]->GetNumberOfPoints());
    if (t == 0)
    {
      // Input 0 fixes P; points of other inputs beyond P are ignored.
      points = count;
      if (points == 0)
      {
        ThrowError(__FILE__, __LINE__, location, input + " has no points.");
      }
    }
    else if (count < points)
    {
      ThrowError(__FILE__, __LINE__, location, input + " has fewer points than input 0.");
    }
  }
  return points;
}

template <typename TOutputMeshType>
auto
Matchgauge<TOutputMeshType>::CurrentInputStates() const -> InputStates
{
  InputStates states;
  for (const MeshPointer & mesh : m_Inputs)
  {
    // No null check is needed here: CachedModel calls CheckedPointCount first, which throws on any
    // input that is not set.
    const auto * points = mesh->GetPoints();
    // A mesh without a points container is recorded with time 0.
    states.push_back({ mesh.GetPointer(), points, points ? points->GetMTime() : 0 });
  }
  return states;
}

template <typename TOutputMeshType>
shapemodel::ShapeSet
Matchgauge<TOutputMeshType>::CollectShapes(unsigned int points) const
{
  shapemodel::ShapeSet shapes(points, m_NumberOfInputs);
  for (unsigned int t = 0; t < m_NumberOfInputs; ++t)
  {
    for (unsigned int k = 0; k < points; ++k)
    {
      typename MeshType::PointType point(0.0);
      // GetPoint returns false when the mesh has no point with that index.
      if (!m_Inputs[t]->GetPoint(k, &point))
      {
        ThrowError(__FILE__, __LINE__, __PRETTY_FUNCTION__,
                   "Input " + std::to_string(t) + " has no point " + std::to_string(k) + ".");
      }
      shapes.SetPoint(t, k, point[0], point[1], point[2]);
    }
  }
  return shapes;
}

template <typename TOutputMeshType>
template <typename TModel>
const TModel &
Matchgauge<TOutputMeshType>::CachedModel(std::unique_ptr<TModel> & model,
                                         InputStates &             builtFrom,
                                         const char *              location)
{
  // This must come before CurrentInputStates, which dereferences every input.
  const unsigned int points = this->CheckedPointCount(location);
  InputStates        states = this->CurrentInputStates();
  // The comparison also fails when the number of inputs has changed.
  if (!model || !(states == builtFrom))
  {
    model.reset(); // before the new one is built: the two need not coexist
    model = std::make_unique<TModel>(this->CollectShapes(points));
    // The states are recorded only after the model has been built. If construction throws, the
    // model stays empty and the next call rebuilds it.
    builtFrom = std::move(states);
  }
  return *model;
}

// The mean, and the deviation with divisor n.
template <typename TOutputMeshType>
double
Matchgauge<TOutputMeshType>::MeanAndDeviation(const std::vector<double> & values, double & deviation)
{
  // Values 1 and 3 give a mean of 2 and a deviation of 1.
  const double count = static_cast<double>(values.size());
  double       total = 0;
  for (const double value : values)
  {
    total += value;
  }
  const double mean = total / count;
  double       squares = 0;
  for (const double value : values)
  {
    squares += (value - mean) * (value - mean);
  }
  deviation = std::sqrt(squares / count);
  return mean;
}

} // namespace itk

#endif
