#include "DotweaveMeshFile.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include <vtkErrorCode.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkPolyDataWriter.h>

#include "DotweaveMeshCheck.h"

namespace DotweaveMeshFile
{

namespace
{

// Whitespace-separated words of a file, read through one buffer.
class WordReader
{
public:
  explicit WordReader(const std::string & path)
    : m_File(std::fopen(path.c_str(), "rb"), &std::fclose)
  {
  }

  bool IsOpen() const { return m_File != nullptr; }

  // The rest of the current line, without its line feed.
  bool Line(std::string & line)
  {
    line.clear();
    for (int c = Next(); c != EOF; c = Next())
    {
      if (c == '\n')
        return true;
      line += static_cast<char>(c);
    }
    return !line.empty();
  }

  bool Word(std::string & word)
  {
    word.clear();
    int c = Next();
    while (c != EOF && std::isspace(c))
      c = Next();
    for (; c != EOF && !std::isspace(c); c = Next())
      word += static_cast<char>(c);
    return !word.empty();
  }

private:
  int Next()
  {
    if (m_At == m_Size)
    {
      m_Size = std::fread(m_Buffer, 1, sizeof(m_Buffer), m_File.get());
      m_At = 0;
      if (m_Size == 0)
        return EOF;
    }
    return static_cast<unsigned char>(m_Buffer[m_At++]);
  }

  std::unique_ptr<std::FILE, int (*)(std::FILE *)> m_File;
  char                                             m_Buffer[1 << 16];
  std::size_t                                      m_Size = 0, m_At = 0;
};

bool IsWord(const std::string & word, const char * lowerCase)
{
  std::string lower = word;
  for (char & c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == lowerCase;
}

enum class LeadingPoints
{
  Read,
  OtherLayout,  // left to the VTK reader
  Malformed     // the points section itself cannot be read
};

// The points of an ASCII polydata file whose first section holds them, as
// the VTK reader reads them: each number as the point type, float or double.
LeadingPoints ReadLeadingAsciiPoints(const std::string & path, std::vector<double> & coordinates)
{
  auto reader = std::make_unique<WordReader>(path);
  if (!reader->IsOpen())
    return LeadingPoints::OtherLayout;
  std::string word, type;
  if (!reader->Line(word) || word.rfind("# vtk DataFile Version", 0) != 0 || !reader->Line(word))
    return LeadingPoints::OtherLayout;
  if (!reader->Word(word) || !IsWord(word, "ascii") || !reader->Word(word) ||
      !IsWord(word, "dataset") || !reader->Word(word) || !IsWord(word, "polydata") ||
      !reader->Word(word) || !IsWord(word, "points") || !reader->Word(word) || !reader->Word(type))
    return LeadingPoints::OtherLayout;
  char *          end = nullptr;
  const long long count = std::strtoll(word.c_str(), &end, 10);
  const bool      isFloat = IsWord(type, "float");
  if (*end != '\0' || count < 0 || (!isFloat && !IsWord(type, "double")))
    return LeadingPoints::OtherLayout;

  // Each coordinate takes a digit and a separator at least: a count that the
  // file cannot hold must not size the list.
  std::error_code          error;
  const unsigned long long size = std::filesystem::file_size(path, error);
  if (error || static_cast<unsigned long long>(count) > size / 6)
    return LeadingPoints::Malformed;
  coordinates.clear();
  coordinates.reserve(static_cast<std::size_t>(count) * 3);
  for (long long i = 0; i < 3 * count; ++i)
  {
    if (!reader->Word(word))
      return LeadingPoints::Malformed;
    const double value = isFloat ? std::strtof(word.c_str(), &end) : std::strtod(word.c_str(), &end);
    // Only what an input stream reads as a number: no hexadecimal, no
    // infinity or NaN, nothing after the number, no overflow.
    if (*end != '\0' || !std::isfinite(value) || word.find_first_of("xXnNiI") != std::string::npos)
      return LeadingPoints::Malformed;
    coordinates.push_back(value);
  }
  return LeadingPoints::Read;
}

} // namespace

bool ReadPoints(const std::string & path, std::vector<double> & coordinates)
{
  // The VTK reader leaves whatever its buffers held for numbers that it
  // cannot read, without an error code; such files are refused here.
  switch (ReadLeadingAsciiPoints(path, coordinates))
  {
    case LeadingPoints::Read:
      return true;
    case LeadingPoints::Malformed:
      coordinates.clear();
      return false;
    case LeadingPoints::OtherLayout:
      break;
  }
  const vtkSmartPointer<vtkPolyData> mesh = Read(path);
  if (!mesh)
    return false;
  coordinates.resize(static_cast<std::size_t>(mesh->GetNumberOfPoints()) * 3);
  for (vtkIdType i = 0; i < mesh->GetNumberOfPoints(); ++i)
    mesh->GetPoint(i, &coordinates[3 * static_cast<std::size_t>(i)]);
  return true;
}

vtkSmartPointer<vtkPolyData> Read(const std::string & path)
{
  const std::string problem = DotweaveMeshCheck::FileProblem(path);
  if (!problem.empty())
  {
    std::cerr << "Error: the mesh " << path << " cannot be read: " << problem << std::endl;
    return nullptr;
  }
  vtkNew<vtkPolyDataReader> reader;
  reader->SetFileName(path.c_str());
  reader->Update();
  // A failed read does not throw: the reader leaves an empty or partial
  // output and an error code.
  if (reader->GetErrorCode() != vtkErrorCode::NoError || !reader->GetOutput())
    return nullptr;
  return reader->GetOutput();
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
