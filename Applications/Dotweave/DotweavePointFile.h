#ifndef DotweavePointFile_h
#define DotweavePointFile_h

// The point file (.lpts): one point per line, x, y and z separated by one
// blank, every line ended by a line feed, numbers as a default-formatted
// output stream writes them. Reading is lenient: fields end at blanks, a
// field that holds no number counts as 0, and the values are taken three
// at a time across line ends.

#include <string>
#include <string_view>
#include <vector>

namespace DotweavePointFile
{

// Appends the line of one point to text.
void AppendPoint(std::string & text, double x, double y, double z);

// The number at the start of field as an input stream extracts it (leading
// white space skipped, anything after the number ignored), or 0 when the
// stream would fail: no number, an incomplete exponent, an overflow.
double FieldValue(std::string_view field);

// Appends the value of every field of every non-empty line of text.
void AppendValues(std::string_view text, std::vector<double> & values);

} // namespace DotweavePointFile

#endif
