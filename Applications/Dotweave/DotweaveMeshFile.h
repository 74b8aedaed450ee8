#ifndef DotweaveMeshFile_h
#define DotweaveMeshFile_h

// Legacy VTK polydata files as the pipeline reads and writes them.

#include <string>

#include <vtkSmartPointer.h>

class vtkPolyData;

namespace DotweaveMeshFile
{

// The polydata of a legacy VTK file, or null when the file cannot be read
// as one (VTK's error output has then said why).
vtkSmartPointer<vtkPolyData> Read(const std::string & path);

// Writes ASCII legacy VTK of file version 4.2, the layout that every reader
// of legacy files understands (VTK 9 would write 5.1). Returns false when
// the file cannot be written.
bool Write(vtkPolyData * mesh, const std::string & path);

} // namespace DotweaveMeshFile

#endif
