#include "StandinTools.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <sys/stat.h>

namespace StandinTools
{

int Fail(const std::string & program, const std::string & message)
{
  std::cerr << program << ": " << message << std::endl;
  return 1;
}

bool ParseNumber(const std::string & text, double & value)
{
  // strtod would skip leading white space, so that is refused here; the end pointer must reach the
  // end of the text, so "1.5x" is refused.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
    return false;
  char * end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size();
}

bool ParseCount(const std::string & text, long long & value)
{
  // At most 18 digits keeps the value below 10^18, within long long, so stoll cannot overflow.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoll(text);
  return true;
}

bool ParseNumberList(const std::string & text, std::size_t count, std::vector<double> & values)
{
  values.clear();
  std::string::size_type start = 0;
  while (true)
  {
    const std::string::size_type comma = text.find(',', start);
    double                       value = 0;
    // With no comma left, comma − start wraps around and substr takes the rest; an empty piece, as
    // in "1,,2", fails ParseNumber.
    if (!ParseNumber(text.substr(start, comma - start), value))
      return false;
    values.push_back(value);
    if (comma == std::string::npos)
      return values.size() == count;
    start = comma + 1;
  }
}

bool ReadLines(const std::string & path, std::vector<std::string> & lines)
{
  struct stat info;
  // Only regular files are read.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return false;
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return false;
  lines.clear();
  std::string line;
  while (std::getline(file, line))
    lines.push_back(line);
  // Reaching the end of the file ends the loop normally; only a read error gives false. In binary
  // mode a carriage return before the line feed stays in the line.
  return !file.bad();
}

bool FileExists(const std::string & path)
{
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string FolderOf(const std::string & path)
{
  const std::string::size_type slash = path.rfind('/');
  // "a/b/c" gives "a/b", and a path without a slash gives ".".
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string FileNameOf(const std::string & path)
{
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace StandinTools
