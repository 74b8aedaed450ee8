// Optimiser: the parameter file and the run of RaredAzazaVuv, which places
// the corresponding particles.

#include "DotweaveParameters.h"

#include <iostream>

#include "DotweaveFiles.h"

namespace
{

std::string Quoted(const std::string & path)
{
  return "\"" + path + "\"";
}

} // namespace

void DotweaveParameters::FindMhaFiles()
{
  // Gridprimer names the map of a mesh after the mesh's file name, so map k
  // is the one whose name begins with the stem of subject k's scaled mesh;
  // of several stems that begin a name (s1_scale, s1_scale_x_scale), the
  // longest one wins. Listing order alone would pair subjects with other
  // subjects' maps.
  mhaFile.clear();
  const std::string outputFolder = DotweaveFiles::FullPath(m_OutputDirectory);
  if (outputFolder.empty())
    return; // without a working directory, a relative folder cannot be found
  const std::string              folder = outputFolder + "/PreProcessing";
  const std::vector<std::string> names = DotweaveFiles::ListFiles(folder, "", "DistanceMap.mha");

  std::vector<std::vector<std::size_t>> mapsOfSubject(Data2.size());
  for (std::size_t m = 0; m < names.size(); ++m)
  {
    std::size_t owner = Data2.size(), ownerStemLength = 0;
    for (std::size_t k = 0; k < Data2.size(); ++k)
    {
      const std::string stem = Data2[k] + "_scale";
      if (names[m].compare(0, stem.size(), stem) == 0 && stem.size() > ownerStemLength)
      {
        owner = k;
        ownerStemLength = stem.size();
      }
    }
    if (owner < Data2.size())
      mapsOfSubject[owner].push_back(m);
  }

  std::string unpaired;
  for (std::size_t k = 0; k < Data2.size(); ++k)
    if (mapsOfSubject[k].size() != 1)
      unpaired += " " + Data2[k] + " (" + Convert_Int_To_CharArray(mapsOfSubject[k].size()) + ")";

  if (unpaired.empty())
  {
    for (const auto & maps : mapsOfSubject)
      mhaFile.push_back(folder + "/" + names[maps.front()]);
    return;
  }
  for (const std::string & name : names)
    mhaFile.push_back(folder + "/" + name);
  std::cerr << "Warning: the distance maps in " << folder
            << " do not pair one to one with the subjects; maps found per subject:" << unpaired
            << "; all " << names.size() << " maps are listed in name order" << std::endl;
}

void DotweaveParameters::CreateCorrespondenceFiles()
{
  std::cout << " " << std::endl;
  std::cout << " " << std::endl;
  std::cout << "Creation of the Correspondence.params files: " << std::endl;
  FindMhaFiles();
  Correspondence_file = m_OutputDirectory + "/Corresponding_Particles/Correspondence.params";

  std::string text = "(inputs\n";
  for (const std::string & map : mhaFile)
    text += Quoted(map) + "\n";
  text += ")\n(point_files \n";
  for (const std::string & points : LPTS)
    text += Quoted(points) + "\n";
  text += ")\n";
  text += "(number_of_particles " + Convert_Int_To_CharArray(nbPoints) + ") \n";
  text += "(starting_regularization " + Convert_Double_To_CharArray(m_startRegularization) + ") \n";
  text += "(ending_regularization " + Convert_Double_To_CharArray(m_endRegularization) + ") \n";
  text += "(optimization_iterations " + Convert_Int_To_CharArray(m_optimizationIteration) + ") \n";
  text += "(checkpointing_interval " + Convert_Int_To_CharArray(m_checkpointingInterval) + ") \n";
  // Each switch turns on the line of its own value; the lines keep this order.
  if (m_RelativeWeightingState)
    text += "(relative_weighting " + Convert_Double_To_CharArray(m_RelativeWeight) + ") \n";
  if (m_AdaptivityStrengthState)
    text += "(adaptivity_strength " + Convert_Double_To_CharArray(m_AdaptivityStrength) + ") \n";
  if (m_ProcrustesIntervalState)
    text += "(procrustes_interval " + Convert_Int_To_CharArray(m_ProcrustesInterval) + ") \n";
  if (m_ProcrustesScalingState)
    text += "(procrustes_scaling " + Convert_Int_To_CharArray(m_ProcrustesScaling) + ") \n";
  text += "(output_points_prefix " +
          Quoted(m_OutputDirectory + "/Corresponding_Particles/corresp") + ")\n";
  WriteParameterFile(Correspondence_file, text);

  std::cout << Correspondence_file << std::endl;
  std::cout << " " << std::endl;
}

void DotweaveParameters::CommandlineRaredAzazaVuv()
{
  args.clear();
  args = { "RaredAzazaVuv", DotweaveFiles::ArgumentPath(Correspondence_file) };

  std::cout << "RaredAzazaVuv command line: " << std::endl;
  for (const std::string & argument : args)
    std::cout << argument;
  std::cout << " " << std::endl;
}

void DotweaveParameters::RunRaredAzazaVuv()
{
  CommandlineRaredAzazaVuv();
  std::cout << " " << std::endl;
  std::cout << "....Run RaredAzazaVuv.... " << std::endl;
  RecordEarlierOptimiserOutputs();
  Run(args, true);
}
