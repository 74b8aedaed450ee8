#include "DotweaveMeshFile.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <string_view>

#include <vtkErrorCode.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkPolyDataWriter.h>

#include "DotweaveMeshCheck.h"
#include "TextReading.h"

namespace DotweaveMeshFile
{

namespace
{

// Whitespace-separated words and header lines of a file's text.
class WordReader
{
public:
  explicit WordReader(std::string_view text)
    : m_Text(text)
  {
  }

  // The rest of the current line, without its line feed.
  bool Line(std::string_view & line)
  {
    if (m_At >= m_Text.size())
      return false;
    const std::size_t end = std::min(m_Text.find('\n', m_At), m_Text.size());
    line = m_Text.substr(m_At, end - m_At);
    m_At = end + 1;
    return true;
  }

  bool Word(std::string_view & word)
  {
    while (m_At < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_At])))
      ++m_At;
    const std::size_t start = m_At;
    while (m_At < m_Text.size() && !std::isspace(static_cast<unsigned char>(m_Text[m_At])))
      ++m_At;
    word = m_Text.substr(start, m_At - start);
    return !word.empty();
  }

private:
  std::string_view m_Text;
  std::size_t      m_At = 0;
};

bool IsWord(std::string_view word, const char * lowerCase)
{
  std::string lower(word);
  for (char & c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == lowerCase;
}

// The points of an ASCII polydata file whose first section holds them (as
// every writer puts them), each number as the VTK reader reads it into the
// point type, float or double; false for any other layout. The file has
// passed the mesh check, so the section is complete and readable.
bool ReadLeadingAsciiPoints(std::string_view text, std::vector<double> & coordinates)
{
  WordReader       reader(text);
  std::string_view word, type;
  if (!reader.Line(word) || !reader.Line(word))
    return false;
  if (!reader.Word(word) || !IsWord(word, "ascii") || !reader.Word(word) ||
      !IsWord(word, "dataset") || !reader.Word(word) || !IsWord(word, "polydata") ||
      !reader.Word(word) || !IsWord(word, "points") || !reader.Word(word) || !reader.Word(type))
    return false;
  long long  count = 0;
  const bool isFloat = IsWord(type, "float");
  if (!TextReading::ReadInteger(word, count) || count < 0 || (!isFloat && !IsWord(type, "double")))
    return false;
  coordinates.clear();
  coordinates.reserve(static_cast<std::size_t>(count) * 3);
  for (long long i = 0; i < 3 * count; ++i)
  {
    float  single = 0;
    double value = 0;
    if (!reader.Word(word) || !(isFloat ? TextReading::ReadFloat(word, single)
                                        : TextReading::ReadDouble(word, value)))
      return false;
    coordinates.push_back(isFloat ? single : value);
  }
  return true;
}

// The text of a mesh file that the VTK reader can be trusted with, or false
// when it cannot be read or is refused (standard error then says why).
bool ReadCheckedText(const std::string & path, std::string & text)
{
  const std::string problem = TextReading::ReadRegularFile(path, text).empty()
                                ? DotweaveMeshCheck::Problem(text)
                                : "cannot be opened";
  if (problem.empty())
    return true;
  std::cerr << "Error: the mesh " << path << " cannot be read: " << problem << std::endl;
  return false;
}

vtkSmartPointer<vtkPolyData> ReadCheckedFile(const std::string & path)
{
  vtkNew<vtkPolyDataReader> reader;
  reader->SetFileName(path.c_str());
  reader->Update();
  // A failed read does not throw: the reader leaves an empty or partial
  // output and an error code.
  if (reader->GetErrorCode() != vtkErrorCode::NoError || !reader->GetOutput())
    return nullptr;
  return reader->GetOutput();
}

} // namespace

bool ReadPoints(const std::string & path, std::vector<double> & coordinates)
{
  // The whole mesh and its points alone pass one check. The points of an
  // ASCII file are then taken from its text, which the VTK reader would
  // read as a whole; any other layout is left to the reader.
  std::string text;
  if (!ReadCheckedText(path, text))
    return false;
  if (ReadLeadingAsciiPoints(text, coordinates))
    return true;
  const vtkSmartPointer<vtkPolyData> mesh = ReadCheckedFile(path);
  if (!mesh)
    return false;
  coordinates.resize(static_cast<std::size_t>(mesh->GetNumberOfPoints()) * 3);
  for (vtkIdType i = 0; i < mesh->GetNumberOfPoints(); ++i)
    mesh->GetPoint(i, &coordinates[3 * static_cast<std::size_t>(i)]);
  return true;
}

vtkSmartPointer<vtkPolyData> Read(const std::string & path)
{
  std::string text;
  return ReadCheckedText(path, text) ? ReadCheckedFile(path) : nullptr;
}

bool Write(vtkPolyData * mesh, const std::string & path)
{
  vtkNew<vtkPolyDataWriter> writer;
  writer->SetFileName(path.c_str());
  writer->SetFileVersion(vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_4_2);
  writer->SetInputData(mesh);
  return writer->Write() == 1 && writer->GetErrorCode() == vtkErrorCode::NoError;
}

} // namespace DotweaveMeshFile
