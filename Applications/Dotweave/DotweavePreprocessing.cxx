// Preprocessing: the parameter file and the run of Gridprimer, which turns
// the scaled meshes into distance maps.

#include "DotweaveParameters.h"

#include <iostream>

#include "DotweaveFiles.h"

// Writes the Gridprimer parameter file into the PreProcessing folder under m_OutputDirectory. The
// file gets a header and then one line per path in VTKPrePross. A write failure is recorded by
// WriteParameterFile, yet the path is still printed.
void DotweaveParameters::CreatePreprocessFiles()
{
  std::cout << "Creation of the Gridprimer.params file: " << std::endl;
  preprocess_file = m_OutputDirectory + "/PreProcessing/Gridprimer.params";

  // With two meshes, the header reads NUMBER_OF_SHAPES=2, NUMBER_OF_ATTRIBUTES=0, TEMPLATE_INDEX=1
  // and an empty WEIGHTS line, and the two paths follow.
  std::string text = "NUMBER_OF_SHAPES=" + Convert_Int_To_CharArray(VTKPrePross.size()) + "\n" +
                     "NUMBER_OF_ATTRIBUTES=0\n"
                     "TEMPLATE_INDEX=1\n"
                     "WEIGHTS= \n";
  for (const std::string & mesh : VTKPrePross)
    text += mesh + "\n";
  WriteParameterFile(preprocess_file, text);

  std::cout << preprocess_file << std::endl;
  std::cout << " " << std::endl;
}

void DotweaveParameters::MakePPDirectory()
{
  PPOutputDirectory = m_OutputDirectory + "/PreProcessing";
}

// preprocess_file is set only by CreatePreprocessFiles, so that call must come before this one for
// the argument to name the written file.
void DotweaveParameters::CommandlineGridprimer()
{
  MakePPDirectory();
  // The arguments form a vector handed straight to the child, with the voxel size fixed at 1 and
  // the smoothing taken from GetSmoomting.
  args = { "Gridprimer",
           "--parameterFileName",
           DotweaveFiles::ArgumentPath(preprocess_file),
           "--voxelSize",
           "1",
           "--smoothing",
           Convert_Double_To_CharArray(GetSmoomting()),
           "--outputDirectory",
           DotweaveFiles::ArgumentPath(PPOutputDirectory) };

  std::cout << "Gridprimer command line: " << std::endl;
  for (const std::string & argument : args)
    std::cout << argument << " ";
  std::cout << " " << std::endl;
  std::cout << " " << std::endl;
}

void DotweaveParameters::RunGridprimer()
{
  CommandlineGridprimer();
  std::cout << "....Run Gridprimer.... " << std::endl;
  // With timing on, Run prints a progress line while it waits, and it records any failure itself.
  Run(args, true);
}

void DotweaveParameters::WriteParameterFile(const std::string & path, const std::string & text)
{
  // An empty problem text means the file was written; otherwise the failure is recorded and the
  // run goes on.
  const std::string problem = DotweaveFiles::ReplaceFileContent(path, text);
  if (problem.empty())
    return;
  std::cerr << "Error: cannot write the parameter file " << path << ": " << problem << std::endl;
  RecordFailure();
}
