#ifndef FuzzSupport_h
#define FuzzSupport_h

// Small helpers for the fuzz targets.

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

namespace FuzzSupport
{

// Sends std::cout and std::cerr nowhere while it lives: the readers report
// on the console, which would drown the fuzzer's own output.
class SilentConsole
{
public:
  SilentConsole();
  ~SilentConsole();

private:
  std::streambuf * m_Out;
  std::streambuf * m_Err;
};

// Scratch files and folders live in one folder of this process under the
// system's temporary folder (TMPDIR), removed when the process ends.

// Writes the bytes to a scratch file of this process and returns its path;
// the same path is reused by every call with the same suffix.
const std::string & ScratchFile(const uint8_t * data, size_t size, const std::string & suffix);

// A scratch folder of this process, made on the first call and kept.
const std::string & ScratchFolder();

// Removes every file that the cases run so far left in the scratch folders
// and files; the folders stay, since a target may make them once per process.
void RemoveCaseFiles();

// The bytes up to the first zero byte, and those after it (empty when the
// input holds no zero byte): one input carrying two files.
struct TwoParts
{
  const uint8_t * first;
  size_t          firstSize;
  const uint8_t * second;
  size_t          secondSize;
};
TwoParts SplitAtZero(const uint8_t * data, size_t size);

} // namespace FuzzSupport

#endif
