#ifndef StandinTools_h
#define StandinTools_h

// Small strict parsing helpers of the stand-ins: they refuse anything that
// Dotweave should not have asked for, so that a test sees it fail.

#include <string>
#include <vector>

namespace StandinTools
{

// Prints "<program>: <message>" on standard error and returns 1, the exit
// status of a refused call.
int Fail(const std::string & program, const std::string & message);

// The whole text must be one number.
bool ParseNumber(const std::string & text, double & value);
bool ParseCount(const std::string & text, long long & value); // decimal digits only

// Numbers separated by commas, exactly count of them.
bool ParseNumberList(const std::string & text, std::size_t count, std::vector<double> & values);

// The lines of a file without their line feeds; false when it cannot be read.
bool ReadLines(const std::string & path, std::vector<std::string> & lines);

bool        FileExists(const std::string & path);
std::string FolderOf(const std::string & path); // up to the last "/", or "."
std::string FileNameOf(const std::string & path);

} // namespace StandinTools

#endif
