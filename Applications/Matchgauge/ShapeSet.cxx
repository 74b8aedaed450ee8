/*
 * Holds every shape in one zero-filled block of 3·points·shapes values; SetPoint writes x, y and z
 * Points() apart within that shape's block.
 */
#include "ShapeSet.h"

namespace shapemodel
{

ShapeSet::ShapeSet(unsigned int points, unsigned int shapes)
  : m_Points(points)
  , m_Shapes(shapes)
  , m_Values(3 * std::size_t(points) * shapes)
{}

void
ShapeSet::SetPoint(unsigned int shape, unsigned int point, double x, double y, double z)
{
  double * values = m_Values.data() + shape * Rows() + point;
  values[0] = x;
  values[m_Points] = y;
  values[2 * std::size_t(m_Points)] = z;
}

} // namespace shapemodel
