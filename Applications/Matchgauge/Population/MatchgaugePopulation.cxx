// Writes a synthetic population of corresponded Meta meshes and its mesh
// list, for the demonstration and the benchmark of Matchgauge:
//   MatchgaugePopulation Folder Shapes Points [Seed]
// writes Folder/shape_000.meta … and Folder/meshes.txt, which lists them as
// Folder/shape_000.meta …, so that Matchgauge finds them when run from the
// same working directory.

#include "SyntheticPopulation.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace
{

unsigned long
Count(const char * text)
{
  std::size_t         used = 0;
  const unsigned long value = std::stoul(text, &used);
  if (text[used] != '\0')
  {
    throw std::invalid_argument(std::string("not a count: ") + text);
  }
  return value;
}

std::string
ShapeFileName(unsigned int shape)
{
  char name[32];
  std::snprintf(name, sizeof(name), "shape_%03u.meta", shape);
  return name;
}

} // namespace

int
main(int argc, char * argv[])
{
  if (argc < 4 || argc > 5)
  {
    std::cerr << "Usage: " << argv[0] << " Folder Shapes Points [Seed]" << std::endl;
    return 1;
  }
  try
  {
    const std::string           folder = argv[1];
    SyntheticPopulationSettings settings;
    settings.shapes = static_cast<unsigned int>(Count(argv[2]));
    settings.points = static_cast<unsigned int>(Count(argv[3]));
    if (argc == 5)
    {
      settings.seed = Count(argv[4]);
    }
    std::filesystem::create_directories(folder);
    std::ofstream list(folder + "/meshes.txt");
    list << "# " << settings.shapes << " shapes of " << settings.points << " points, seed " << settings.seed << "\n";
    const std::vector<TriangleSurface> population = MakeSyntheticPopulation(settings);
    for (unsigned int s = 0; s < population.size(); ++s)
    {
      const std::string path = folder + "/" + ShapeFileName(s);
      if (!WriteMetaMesh(path, population[s]))
      {
        throw std::runtime_error("cannot write " + path);
      }
      list << path << "\n";
    }
    list.close();
    if (!list)
    {
      throw std::runtime_error("cannot write " + folder + "/meshes.txt");
    }
  }
  catch (const std::exception & error)
  {
    std::cerr << argv[0] << ": " << error.what() << std::endl;
    return 1;
  }
  return 0;
}
