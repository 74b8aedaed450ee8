#ifndef itkMatchgauge_h
#define itkMatchgauge_h

#include "itkObject.h"
#include "itkObjectFactory.h"
#include "vnl/vnl_matrix.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace shapemodel
{
class LeaveOneOutModels;
class PopulationModel;
class ShapeSet;
} // namespace shapemodel

namespace itk
{

/** \class Matchgauge
 * \brief Measures the point-distribution model spanned by a population of
 * corresponded meshes: its generalization (leave-one-out reconstruction
 * error) and its specificity (distance from random model instances to the
 * nearest input).
 *
 * Points of different meshes correspond by index; only the first P points of
 * every mesh take part, P being the point count of input 0. Every input is
 * translated to its centroid when it is stored, and is changed in place.
 *
 * Every model is decomposed once: the first generalization call computes
 * the leave-one-out errors of every number of modes, a left-out shape at a
 * time, and the first specificity call the model of the whole population;
 * both are reused while the inputs stay the same.
 */
template <typename TOutputMeshType>
class ITK_TEMPLATE_EXPORT Matchgauge : public Object
{
public:
  ITK_DISALLOW_COPY_AND_MOVE(Matchgauge);

  using Self = Matchgauge;
  using Superclass = Object;
  using Pointer = SmartPointer<Self>;
  using ConstPointer = SmartPointer<const Self>;

  using MeshType = TOutputMeshType;
  using MeshPointer = typename MeshType::Pointer;
  using ShapeMatrixType = vnl_matrix<double>;

  itkNewMacro(Self);
  itkTypeMacro(Matchgauge, Object);

  virtual unsigned int
  GetNumberOfInputs() const
  {
    if (this->GetDebug() && Object::GetGlobalWarningDisplay())
    {
      std::ostringstream text;
      text << "Debug: In " __FILE__ ", line " << __LINE__ << "\n"
           << this->GetNameOfClass() << " (" << this << "): returning NumberOfInputs of " << m_NumberOfInputs << "\n\n";
      OutputWindowDisplayDebugText(text.str().c_str());
    }
    return m_NumberOfInputs;
  }

  /** Resizes the list of inputs: entries below the count stay, new ones are
   * empty. */
  void
  SetNumberOfInputs(unsigned int count);

  /** Stores the mesh as input `index` and centres it. */
  void
  SetInput(unsigned int index, MeshPointer mesh);

  /** Translates input `index` so that its centroid lies at the origin, after
   * printing that centroid on standard output. */
  void
  BringInputToOrigin(unsigned int index);

  /** Mean distance between corresponding points of two shape matrices (3
   * rows, one column per point) over their first `points` columns. */
  double
  SurfaceDistance(const ShapeMatrixType * a, const ShapeMatrixType * b, unsigned int points) const;

  /** true: specificity draws Gaussian coefficients; false: uniform ones. */
  void
  SetDistribution(bool gaussian)
  {
    m_Distribution = gaussian;
  }

  /** Reconstruction error of input `leftOut` from the first `modes` modes of
   * the model of the other inputs. */
  double
  ComputeGeneralizationError(unsigned int leftOut, unsigned int modes);

  /** Mean leave-one-out reconstruction error with `modes` modes (at most
   * N − 2); its standard error goes to `standardError`. */
  double
  GetGeneralization(unsigned int modes, double & standardError);

  /** Mean distance from `samples` random instances of the first `modes`
   * modes (at most N − 1) to their nearest input; its standard error goes to
   * `standardError`. */
  double
  GetSpecificity(unsigned int samples, unsigned int modes, double & standardError);

  /** (rand() / 2147483647) · 2 − 1: a number in [−1, 1]. */
  double
  GenerateUniformRandomNumber();

  /** A standard normal number by the polar method in single precision; the
   * second deviate of each accepted pair is discarded. */
  double
  GenerateGaussianRandomNumber();

protected:
  Matchgauge();
  ~Matchgauge() override;

private:
  // Identifies the inputs' points: the models are rebuilt when it changes.
  struct InputState
  {
    const void *     mesh;
    const void *     points;
    ModifiedTimeType pointsTime;
    bool
    operator==(const InputState & other) const;
  };
  using InputStates = std::vector<InputState>;

  [[noreturn]] void
  ThrowError(const char * file, unsigned int line, const char * location, const std::string & message) const;

  unsigned int
  CheckedPointCount(const char * location) const;
  InputStates
  CurrentInputStates() const;
  shapemodel::ShapeSet
  CollectShapes(unsigned int points) const;
  template <typename TModel>
  const TModel &
  CachedModel(std::unique_ptr<TModel> & model, InputStates & builtFrom, const char * location);
  static double
  MeanAndDeviation(const std::vector<double> & values, double & deviation);

  std::vector<MeshPointer> m_Inputs;
  unsigned int             m_NumberOfInputs{ 0 };
  bool                     m_Distribution{ true };

  std::unique_ptr<shapemodel::LeaveOneOutModels> m_LeaveOneOutModels;
  InputStates                                    m_LeaveOneOutInputs;
  std::unique_ptr<shapemodel::PopulationModel>   m_PopulationModel;
  InputStates                                    m_PopulationInputs;
};

} // namespace itk

#ifndef ITK_MANUAL_INSTANTIATION
#include "itkMatchgauge.hxx"
#endif

#endif
