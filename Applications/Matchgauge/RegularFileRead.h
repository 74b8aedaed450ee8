#ifndef RegularFileRead_h
#define RegularFileRead_h

#include <string>

// Reads the whole of a regular file into `bytes`, so that memory stays
// bounded by the size of the file: anything else (a folder, a device such
// as /dev/zero, a pipe) is refused before a byte is read, and a file that
// holds more than its size when it was opened is refused after one byte
// more. Returns why the file cannot be read, or an empty text when it was.
std::string
ReadRegularFile(const std::string & path, std::string & bytes);

#endif
