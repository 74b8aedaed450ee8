#ifndef MetaMeshCheck_h
#define MetaMeshCheck_h

#include <string>
#include <string_view>

// MetaIO trusts a mesh file: a count in the header sizes its loops and
// lists, a number it cannot read sends it into an endless loop, and a
// dimension other than 3 makes the converter read past the coordinates.
// The file is therefore checked first, in the layout that ITK writes: the
// header as "Key = Value" lines; the points, then NCellTypes cell blocks,
// then optional point and cell data, each block's items complete and its
// numbers readable, the points numbered 0 … NPoints − 1 once each, binary
// coordinates only of the values that MetaIO reads right. Cell links are
// not accepted.

// Why the text of a Meta mesh file cannot be handed to MetaIO, or an empty
// text when it can.
std::string
MetaMeshProblem(std::string_view file);

#endif
