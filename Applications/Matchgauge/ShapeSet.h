#ifndef ShapeSet_h
#define ShapeSet_h

#include <cstddef>
#include <vector>

namespace shapemodel
{

// The corresponded points of a population, one shape after the other. Each
// shape is stored coordinate by coordinate (every x, then every y, then every
// z) rather than point by point, so that per-point distances vectorise.
class ShapeSet
{
public:
  ShapeSet(unsigned int points, unsigned int shapes);

  unsigned int
  Points() const
  {
    return m_Points;
  }
  unsigned int
  Shapes() const
  {
    return m_Shapes;
  }
  std::size_t
  Rows() const
  {
    return 3 * std::size_t(m_Points);
  }

  void
  SetPoint(unsigned int shape, unsigned int point, double x, double y, double z);

  // Rows() values of one shape, or of all shapes one after the other.
  const double *
  Shape(unsigned int shape) const
  {
    return m_Values.data() + shape * Rows();
  }
  double *
  Data()
  {
    return m_Values.data();
  }
  const double *
  Data() const
  {
    return m_Values.data();
  }

private:
  unsigned int        m_Points;
  unsigned int        m_Shapes;
  std::vector<double> m_Values;
};

} // namespace shapemodel

#endif
