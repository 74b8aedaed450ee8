#ifndef DotweaveComputation_h
#define DotweaveComputation_h

#include "DotweaveParameters.h"

// The pipeline object that main creates for a run.
class DotweaveComputation : public DotweaveParameters
{
};

#endif
