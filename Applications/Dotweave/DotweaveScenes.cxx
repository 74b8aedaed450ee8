// Result scenes: the corresponded meshes laid out on a grid, one run of
// Panorel per scene.

#include "DotweaveParameters.h"

void DotweaveParameters::Panorel() {}

void DotweaveParameters::SetImageDimensions(const std::string & /*filename*/) {}

std::vector<double> DotweaveParameters::GetImageDimensions() const
{
  return m_Dims;
}

std::string DotweaveParameters::GetDirectionToDisplay() const
{
  return m_directionToDisplay;
}
