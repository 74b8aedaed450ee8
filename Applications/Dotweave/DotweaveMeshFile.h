#ifndef DotweaveMeshFile_h
#define DotweaveMeshFile_h

// Legacy VTK polydata files as the pipeline reads and writes them.

#include <string>
#include <vector>

#include <vtkSmartPointer.h>

class vtkPolyData;

namespace DotweaveMeshFile
{

// The polydata of a legacy VTK file, or null when the file cannot be read
// as one (standard error or VTK's error output has then said why). The file
// is checked before the VTK reader, which trusts it, sees it.
vtkSmartPointer<vtkPolyData> Read(const std::string & path);

// The point coordinates of a legacy VTK polydata file, x, y and z of each
// point in turn, as the VTK reader gives them; false when the file cannot
// be read as one. The file passes the check of Read; the points of an
// ASCII file are then taken from its text, those of a binary file from the
// VTK reader.
bool ReadPoints(const std::string & path, std::vector<double> & coordinates);

// Writes ASCII legacy VTK of file version 4.2, the layout that every reader
// of legacy files understands (VTK 9 would write 5.1). Returns false when
// the file cannot be written.
bool Write(vtkPolyData * mesh, const std::string & path);

} // namespace DotweaveMeshFile

#endif
