#include "DotweaveMeshFile.h"

#include <iostream>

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

// Whether the mesh file at path can be handed to the VTK reader; when it
// cannot be read or is refused, standard error says why. The points of an
// ASCII file are taken while it is checked, when a list is given for them.
bool IsReadable(const std::string & path, std::vector<double> * asciiPoints)
{
  std::string       text;
  const std::string problem = !TextReading::ReadRegularFile(path, text).empty() ? "cannot be opened"
                              : asciiPoints ? DotweaveMeshCheck::Problem(text, *asciiPoints)
                                            : DotweaveMeshCheck::Problem(text);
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
  // ASCII file come from the check, which converts them as the reader
  // would and keeps those of the last POINTS section, as it does; a binary
  // file, or one without points, is left to the reader.
  if (!IsReadable(path, &coordinates))
    return false;
  if (!coordinates.empty())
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
  return IsReadable(path, nullptr) ? ReadCheckedFile(path) : nullptr;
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
