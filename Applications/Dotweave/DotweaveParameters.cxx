#include "DotweaveParameters.h"

#include "DotweaveFiles.h"

#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>

DotweaveParameters::DotweaveParameters() = default;

void DotweaveParameters::SetParameterFile(const std::string & _ParamFile)
{
  m_ParamFile = _ParamFile;
}

const std::string & DotweaveParameters::GetParameterFile() const
{
  return m_ParamFile;
}

void DotweaveParameters::SetOutputDirectory(const std::string & _OutputDirectory)
{
  m_OutputDirectory = _OutputDirectory;
}

const std::string & DotweaveParameters::GetOutputDirectory() const
{
  return m_OutputDirectory;
}

void DotweaveParameters::SetColumnMeshFile(int column)
{
  m_ColumnMesh = column;
}

int DotweaveParameters::GetColumnMeshFile() const
{
  return m_ColumnMesh;
}

void DotweaveParameters::SetSmooting(double smooting)
{
  m_smoothing = smooting;
}

double DotweaveParameters::GetSmoomting() const
{
  return m_smoothing;
}

void DotweaveParameters::SetEnforcedSpace(float _sx, float _sy, float _sz)
{
  // Written as ">= 0" so that NaN, which compares false, is not stored.
  if (_sx >= 0)
    m_sx = _sx;
  if (_sy >= 0)
    m_sy = _sy;
  if (_sz >= 0)
    m_sz = _sz;
}

float DotweaveParameters::GetEnforcedSpaceX() const
{
  return m_sx;
}

float DotweaveParameters::GetEnforcedSpaceY() const
{
  return m_sy;
}

float DotweaveParameters::GetEnforcedSpaceZ() const
{
  return m_sz;
}

void DotweaveParameters::SetEndRegularization(double endRegularization)
{
  m_endRegularization = endRegularization;
}

double DotweaveParameters::GetEndRegularization() const
{
  return m_endRegularization;
}

void DotweaveParameters::SetStartRegularization(double startRegularization)
{
  m_startRegularization = startRegularization;
}

double DotweaveParameters::GetStartRegularization() const
{
  return m_startRegularization;
}

void DotweaveParameters::SetOptimizationIteration(int optimizationIteration)
{
  m_optimizationIteration = optimizationIteration;
}

int DotweaveParameters::GetOptimizationIteration() const
{
  return m_optimizationIteration;
}

void DotweaveParameters::SetCheckpointingInterval(int checkpointingInterval)
{
  m_checkpointingInterval = checkpointingInterval;
}

int DotweaveParameters::GetCheckpointingInterval() const
{
  return m_checkpointingInterval;
}

void DotweaveParameters::SetRelativeWeighting(float relativeWeighting)
{
  m_RelativeWeight = relativeWeighting;
}

float DotweaveParameters::GetRelativeWeighting() const
{
  return m_RelativeWeight;
}

void DotweaveParameters::SetAdaptivityStrength(float adaptivityStrength)
{
  m_AdaptivityStrength = adaptivityStrength;
}

float DotweaveParameters::GetAdaptivityStrength() const
{
  return m_AdaptivityStrength;
}

void DotweaveParameters::SetProcrustesInterval(int procrustesInterval)
{
  m_ProcrustesInterval = procrustesInterval;
}

int DotweaveParameters::GetProcrustesInterval() const
{
  return m_ProcrustesInterval;
}

void DotweaveParameters::SetProcrustesScaling(int procrustesScaling)
{
  m_ProcrustesScaling = procrustesScaling;
}

int DotweaveParameters::GetProcrustesScaling() const
{
  return m_ProcrustesScaling;
}

void DotweaveParameters::SetRelativeWeightingState(bool state)
{
  m_RelativeWeightingState = state;
}

bool DotweaveParameters::GetRelativeWeightingState() const
{
  return m_RelativeWeightingState;
}

void DotweaveParameters::SetAdaptivityStrengthState(bool state)
{
  m_AdaptivityStrengthState = state;
}

bool DotweaveParameters::GetAdaptivityStrengthState() const
{
  return m_AdaptivityStrengthState;
}

void DotweaveParameters::SetProcrustesIntervalState(bool state)
{
  m_ProcrustesIntervalState = state;
}

bool DotweaveParameters::GetProcrustesIntervalState() const
{
  return m_ProcrustesIntervalState;
}

void DotweaveParameters::SetProcrustesScalingState(bool state)
{
  m_ProcrustesScalingState = state;
}

bool DotweaveParameters::GetProcrustesScalingState() const
{
  return m_ProcrustesScalingState;
}

void DotweaveParameters::SetHorizontalGridPara(int _HorizontalGridPara)
{
  m_HorizontalGridParaGrid = _HorizontalGridPara;
}

int DotweaveParameters::GetHorizontalGridPara() const
{
  return m_HorizontalGridParaGrid;
}

void DotweaveParameters::SetVerticalGridPara(int _VerticalGridPara)
{
  m_VerticalGridParaGrid = _VerticalGridPara;
}

int DotweaveParameters::GetVerticalGridPara() const
{
  return m_VerticalGridParaGrid;
}

int DotweaveParameters::CheckOptions() const
{
  int status = 0;
  // The meshes are scaled by the reciprocal of the spacing, in single
  // precision; an infinite factor would turn every mesh into infinities.
  const struct
  {
    const char * flag;
    float        spacing;
  } axes[] = { { "--sx", m_sx }, { "--sy", m_sy }, { "--sz", m_sz } };
  for (const auto & axis : axes)
  {
    if (!std::isfinite(1.0f / axis.spacing))
    {
      std::cerr << "Error: " << axis.flag << " " << axis.spacing
                << " cannot be used as a spacing: the meshes are scaled by its reciprocal,"
                   " which is not a finite number"
                << std::endl;
      status = 1;
    }
  }
  // A batch scene holds H x V shapes and the scene count divides by that
  // product, taken in 64 bits so that it cannot overflow: it must be at
  // least 1. Two negative values give a usable product and are kept.
  if (static_cast<long long>(m_HorizontalGridParaGrid) * m_VerticalGridParaGrid < 1)
  {
    std::cerr << "Error: --HorizontalGridPara " << m_HorizontalGridParaGrid
              << " and --VerticalGridPara " << m_VerticalGridParaGrid
              << " cannot be used: a batch scene holds their product of shapes, which must be"
                 " at least 1"
              << std::endl;
    status = 1;
  }
  // Every file is made under the output directory. An empty one would put
  // the tree at the root of the file system, and so would a relative one
  // whose working directory is unknown: the searches of the steps would
  // look in "/" and the folder as given. A double quote or a line break
  // cannot stand in the quoted, line-based paths of the parameter files
  // (which hold full paths, so the working directory counts as well).
  std::string       problem;
  const std::string fullPath = DotweaveFiles::FullPath(m_OutputDirectory, problem);
  if (m_OutputDirectory.empty())
  {
    std::cerr << "Error: the output directory is empty" << std::endl;
    status = 1;
  }
  else if (fullPath.empty())
  {
    std::cerr << "Error: the output directory " << m_OutputDirectory
              << " is relative, and the working directory cannot be determined: " << problem
              << std::endl;
    status = 1;
  }
  else if (fullPath.find_first_of("\"\n") != std::string::npos)
  {
    std::cerr << "Error: the output directory " << fullPath
              << " contains a double quote or a line break, which the parameter files of the"
                 " outside programs cannot hold"
              << std::endl;
    status = 1;
  }
  return status;
}

bool DotweaveParameters::HasFailures() const
{
  return m_FailureRecorded;
}

void DotweaveParameters::RecordFailure()
{
  m_FailureRecorded = true;
}

std::string DotweaveParameters::Convert_Double_To_CharArray(double doubleVariable)
{
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << doubleVariable;
  return text.str();
}

std::string DotweaveParameters::Convert_Int_To_CharArray(long long intVariable)
{
  return std::to_string(intVariable);
}
