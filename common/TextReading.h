#ifndef TextReading_h
#define TextReading_h

// Reading the files that the libraries read after us, so that a file that
// a program has checked is the file that the library then reads.
//
// Numbers. VTK 9.1's legacy reader and ITK 5.2's MetaIO read every number of
// an ASCII file with an input stream's operator>>, in the classic locale
// (neither program changes the global one). libstdc++'s stream takes:
// - for an integer: an optional sign and decimal digits; a value beyond the
//   type fails the read. (For an unsigned type it also takes a minus sign
//   and wraps the value around; that is refused here.)
// - for a floating-point number: an optional sign, decimal digits with at
//   most one point and at least one digit, then optionally an exponent mark
//   (e or E, only after a digit), an optional sign and the exponent's
//   digits. No hexadecimal, infinity or NaN. What it collected is converted
//   as strtof or strtod convert it in the "C" locale, whole or not at all
//   ("1e" fails); a value that overflows the type fails the read, one that
//   underflows is kept.
// The stream stops at the first character that cannot go on with the
// number and leaves it to the next read; the readers of a whole word refuse
// such a rest, which the library's next read would take for something else.

#include <string>
#include <string_view>

namespace TextReading
{

// Reads the whole of the regular file at path into text, so that memory
// stays bounded by the file's size: anything else (a folder, which reads as
// empty, a FIFO, which blocks, a device such as /dev/zero, which never
// ends) is refused before a byte is read, and a file that holds more than
// its size said when it was opened (one that grows, or a special file that
// poses as a regular one of size 0, as under /proc) is refused after one
// byte more. Returns why the file cannot be read, or an empty text when it
// was: "no such file", "the file cannot be opened", "a folder, not a file",
// "not a regular file", "the file cannot be read", "the file holds more
// than its size", "the file is too large to be read into memory".
std::string ReadRegularFile(const std::string & path, std::string & text);

// Reads the whole of the file at path into text as ReadRegularFile does,
// except that a pipe or FIFO is read as a stream to its end (waiting, as any
// reader of a FIFO, for its writer). A stream holds no size to bound it, so
// it is refused as soon as a line grows longer than `longestLine` bytes or
// the text longer than `longestText`. Anything else but a regular file is
// refused ("neither a regular file nor a pipe"). Returns why the file
// cannot be read, or an empty text when it was.
std::string ReadRegularFileOrPipe(const std::string & path, std::string & text,
                                  std::size_t longestLine, std::size_t longestText);

// The white space that a stream skips before a number, which also ends the
// number's word.
bool IsSpace(char c);

// The whole word as a stream reads it into a signed 64-bit integer.
bool ReadInteger(std::string_view word, long long & value);
// The same for an unsigned 64-bit integer; a minus sign is refused.
bool ReadUnsignedInteger(std::string_view word, unsigned long long & value);
// The whole word as a stream reads it into a float, or into a double.
bool ReadFloat(std::string_view word, float & value);
bool ReadDouble(std::string_view word, double & value);

// The double that a stream reads from the start of text: white space
// skipped, the number that it collects there converted, whatever follows
// left alone. False when the stream's read would fail.
bool ReadLeadingDouble(std::string_view text, double & value);

} // namespace TextReading

#endif
