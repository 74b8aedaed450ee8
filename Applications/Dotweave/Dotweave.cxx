// Dotweave: particle correspondence for the meshes of a subject table.
// Parses the command line, hands the options to the pipeline object and runs
// the pipeline steps in their fixed order.

#include <exception>
#include <iostream>

#include "DotweaveCLP.h"
#include "DotweaveComputation.h"

int main(int argc, char * argv[])
{
  DotweaveOptions                   options;
  ModuleCommandLine::StandardValues standard;
  const int status = ModuleCommandLine::Parse(argc, argv, DotweaveCLP::Texts(),
                                              DotweaveCLP::Table(options), standard);
  if (status != ModuleCommandLine::Continue)
    return status;

  try
  {
    std::cout << " " << std::endl;
    std::cout << "------ Dotweave start -----" << std::endl;

    DotweaveComputation m_computation;
    DotweaveCLP::HandOver(options, m_computation);
    if (m_computation.CheckOptions() != 0)
      return 1;

    const int InfileProb = m_computation.ReadFile(m_computation.GetParameterFile());
    if (InfileProb != 0)
      return 1;
    m_computation.CheckMeshFiles();

    m_computation.OrganizeOutputDirectory();
    m_computation.CreateLptsFiles();
    m_computation.CreatePreprocessFiles();
    m_computation.RunGridprimer();
    m_computation.CreateCorrespondenceFiles();
    m_computation.RunRaredAzazaVuv();
    std::cout << "------ CreateVTKFiles-----" << std::endl;
    m_computation.CreateVTKFiles();
    m_computation.Panorel();

    return m_computation.HasFailures() ? 1 : 0;
  }
  catch (const std::exception & e)
  {
    std::cerr << "Error: " << e.what() << std::endl;
    return 1;
  }
}
