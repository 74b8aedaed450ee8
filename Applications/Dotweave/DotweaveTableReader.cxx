// The subject table reader: one subject per row, its mesh path taken from
// one column by index. No quoting and no trimming: cells are the text
// between commas, exactly as written.

#include "DotweaveParameters.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "DotweaveFiles.h"

namespace
{

// The cells of a line, split at every comma. A comma at the very end of the
// line is followed by no cell.
std::vector<std::string> SplitCells(const std::string & line)
{
  std::vector<std::string> cells;
  std::string::size_type   start = 0;
  while (true)
  {
    const std::string::size_type comma = line.find(',', start);
    if (comma == std::string::npos)
    {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, comma - start));
    start = comma + 1;
    if (start == line.size())
      return cells;
  }
}

std::string FileNamePart(const std::string & path)
{
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Mesh file names are taken to end in a dot and a three-letter extension.
constexpr std::string::size_type ExtensionLength = 4;

// The text with every character c written as shown, for a message.
std::string Showing(std::string text, char c, const char * shown)
{
  for (std::string::size_type at = text.find(c); at != std::string::npos; at = text.find(c, at))
    text.replace(at, 1, shown);
  return text;
}

} // namespace

int DotweaveParameters::ReadFile(const std::string & _FileName)
{
  nbPoints = 0;

  // A folder opens as a stream and then reads as empty: it is no table. A
  // path that cannot even be examined (a symlink loop, a name too long) is
  // left to the open below, which fails on it as well.
  std::ifstream   table;
  std::error_code examineError;
  int             openErrno = EISDIR;
  if (!std::filesystem::is_directory(_FileName, examineError))
  {
    errno = 0;
    table.open(_FileName, std::ios::in | std::ios::binary);
    openErrno = errno;
  }
  if (!table.is_open())
  {
    std::cout << "problem with the input file" << std::endl;
    std::cerr << "Error: cannot read the subject table " << _FileName << ": "
              << (openErrno != 0 ? std::strerror(openErrno) : "it cannot be opened") << std::endl;
    return 1;
  }

  // Line numbers of the subjects, counted from 1 as an editor shows them.
  std::vector<long> subjectLines;
  std::string       line;
  bool              dataRows = false;
  for (long lineNumber = 1; std::getline(table, line, '\n'); ++lineNumber)
  {
    if (lineNumber == 1 || line.empty())
      continue;
    dataRows = true;
    const std::vector<std::string> cells = SplitCells(line);
    if (m_ColumnMesh < 0 || static_cast<std::size_t>(m_ColumnMesh) >= cells.size())
    {
      std::cerr << "Warning: line " << lineNumber << " of " << _FileName
                << ": no cell in the mesh column " << m_ColumnMesh
                << " (columns count from 0); row skipped" << std::endl;
      continue;
    }
    const std::string & meshPath = cells[static_cast<std::size_t>(m_ColumnMesh)];
    // The outside programs receive their arguments as C strings, which end
    // at a NUL: files would be made under a cut name that two rows can share.
    if (meshPath.find('\0') != std::string::npos)
    {
      std::cerr << "Error: line " << lineNumber << " of " << _FileName << ": the mesh path "
                << Showing(meshPath, '\0', "\\0")
                << " contains a NUL byte, which no outside program can be given; row skipped"
                << std::endl;
      RecordFailure();
      continue;
    }
    const std::string fileName = FileNamePart(meshPath);
    if (fileName.size() < ExtensionLength)
    {
      std::cerr << "Warning: line " << lineNumber << " of " << _FileName
                << ": the mesh file name \"" << fileName
                << "\" is too short to hold an extension; row skipped" << std::endl;
      continue;
    }
    const std::string baseName = fileName.substr(0, fileName.size() - ExtensionLength);
    // Base names stand between double quotes in the optimiser's parameter
    // file, and the scenes cut a name at a backslash as at a slash.
    const struct
    {
      char         character;
      const char * what;
    } refused[] = {
      { '"', "a double quote, which the optimiser's parameter file cannot hold" },
      { '\\', "a backslash, at which the scenes would cut it as at a slash" },
    };
    const auto found = std::find_if(std::begin(refused), std::end(refused), [&](const auto & r) {
      return baseName.find(r.character) != std::string::npos;
    });
    if (found != std::end(refused))
    {
      std::cerr << "Error: line " << lineNumber << " of " << _FileName << ": the base name "
                << baseName << " of the mesh " << meshPath << " contains " << found->what
                << "; row skipped" << std::endl;
      RecordFailure();
      continue;
    }
    Data.push_back(meshPath);
    Data2.push_back(baseName);
    m_SubjectRows.push_back("line " + std::to_string(lineNumber) + " of " + _FileName);
    subjectLines.push_back(lineNumber);
  }

  // A table of rows that give no subject would run every outside program
  // over nothing and report success.
  if (dataRows && Data.empty())
  {
    std::cerr << "Error: no row of " << _FileName << " gives a subject; nothing is run"
              << std::endl;
    return 1;
  }

  // Every file made for a subject is named after its base name: two subjects
  // with one base name would overwrite each other's results.
  int                                status = 0;
  std::map<std::string, std::size_t> firstWithName;
  for (std::size_t k = 0; k < Data2.size(); ++k)
  {
    const auto [first, inserted] = firstWithName.emplace(Data2[k], k);
    if (inserted)
      continue;
    const std::size_t j = first->second;
    std::cerr << "Error: the subjects on lines " << subjectLines[j] << " and " << subjectLines[k]
              << " of " << _FileName << " share the base name \"" << Data2[k] << "\" (" << Data[j]
              << " and " << Data[k] << "); their output files would overwrite each other"
              << std::endl;
    status = 1;
  }
  return status;
}

void DotweaveParameters::CheckMeshFiles()
{
  for (std::size_t k = 0; k < Data.size() && k < m_SubjectRows.size(); ++k)
  {
    const std::string problem = DotweaveFiles::UnreadableFileProblem(Data[k]);
    // The carriage return of a table with CR LF line ends, which stays in a
    // last column, is the likeliest reason for a mesh that does not exist.
    if (!problem.empty())
      std::cerr << "Warning: " << m_SubjectRows[k] << ": the mesh file "
                << Showing(Data[k], '\r', "\\r") << " " << problem << std::endl;
  }
}
