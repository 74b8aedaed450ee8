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

// Writes the bytes to a scratch file of this process and returns its path;
// the same path is reused by every call.
const std::string & ScratchFile(const uint8_t * data, size_t size, const std::string & suffix);

} // namespace FuzzSupport

#endif
