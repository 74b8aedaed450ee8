#ifndef DotweaveMeshCheck_h
#define DotweaveMeshCheck_h

// The VTK legacy reader trusts the file: a count sizes an allocation before
// the data is read, a cell size walks past the cell list, an offset outside
// the connectivity reads past it, a number it cannot read or a line too long
// for its line buffer leaves it reading for ever. A mesh is therefore
// checked before the reader sees it: the header, then every section of a
// polydata file (points, cells of the legacy and of the offsets layout,
// point and cell data, field data), each complete, its numbers readable as
// its type and its point indices within the points (those of the last
// POINTS section too, which the reader keeps), and the METADATA block
// that may follow any data array (component names and information keys), in
// the layout that VTK's own writer gives it. Sections that the pipeline
// never meets in a mesh (string and bit arrays, edge flags) are refused.

#include <string>
#include <string_view>
#include <vector>

namespace DotweaveMeshCheck
{

// Why the text of a legacy VTK polydata file cannot be handed to the VTK
// reader, or an empty text when it can.
std::string Problem(std::string_view file);

// The same, and, when the file is ASCII, the coordinates of the points that
// the reader keeps (those of the last POINTS section), as it converts them
// (float or double), taken while they are checked; for a binary file, or
// when the file is refused, the list is left empty.
std::string Problem(std::string_view file, std::vector<double> & asciiPoints);

} // namespace DotweaveMeshCheck

#endif
