#include "DotweaveMeshFile.h"

#include <vtkErrorCode.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkPolyDataWriter.h>

namespace DotweaveMeshFile
{

vtkSmartPointer<vtkPolyData> Read(const std::string & path)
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

bool Write(vtkPolyData * mesh, const std::string & path)
{
  vtkNew<vtkPolyDataWriter> writer;
  writer->SetFileName(path.c_str());
  writer->SetFileVersion(vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_4_2);
  writer->SetInputData(mesh);
  return writer->Write() == 1 && writer->GetErrorCode() == vtkErrorCode::NoError;
}

} // namespace DotweaveMeshFile
