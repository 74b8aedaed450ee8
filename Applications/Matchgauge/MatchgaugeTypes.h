#ifndef MatchgaugeTypes_h
#define MatchgaugeTypes_h

#include "itkDefaultStaticMeshTraits.h"
#include "itkMatchgauge.h"
#include "itkMesh.h"

// The mesh type of the evaluation tool: double coordinates in 3-D.
using MatchgaugeMeshTraits = itk::DefaultStaticMeshTraits<double, 3, 3, double, double, double>;
using MatchgaugeMeshType = itk::Mesh<double, 3, MatchgaugeMeshTraits>;
using MatchgaugeEvaluator = itk::Matchgauge<MatchgaugeMeshType>;

#endif
