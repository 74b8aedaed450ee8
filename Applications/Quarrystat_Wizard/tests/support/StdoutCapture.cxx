/*
 * Redirects descriptor 1 into an anonymous temporary file for the lifetime of the object. Anything
 * written to standard output in that time lands in the file. Finish puts the saved descriptor back
 * and reads the file from its start.
 */
#include "StdoutCapture.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include <unistd.h>

namespace WizardTest
{
namespace
{

// std::cout and C stdio may buffer separately, so both are flushed. Otherwise earlier text could
// reach the capture, or captured text could reach the terminal.
void FlushStandardOutput()
{
  std::cout.flush();
  std::fflush(stdout);
}

} // namespace

StdoutCapture::StdoutCapture()
{
  FlushStandardOutput();
  std::FILE * file = std::tmpfile();
  if (!file)
    throw std::runtime_error("cannot create a file to capture standard output");
  // Keep a descriptor of our own; the FILE is closed at once (the file
  // itself lives until the last descriptor goes).
  m_CaptureFile = dup(fileno(file));
  // The duplicated descriptor keeps the unnamed temporary file alive after the FILE is closed.
  std::fclose(file);
  m_SavedStdout = dup(STDOUT_FILENO);
  if (m_CaptureFile < 0 || m_SavedStdout < 0 || dup2(m_CaptureFile, STDOUT_FILENO) < 0)
    throw std::runtime_error("cannot redirect standard output");
}

StdoutCapture::~StdoutCapture()
{
  Restore();
  if (m_CaptureFile >= 0)
    close(m_CaptureFile);
}

void StdoutCapture::Restore()
{
  // The saved descriptor is -1 once it has been put back, so a destructor that runs after Finish
  // does nothing here.
  if (m_SavedStdout < 0)
    return;
  FlushStandardOutput();
  dup2(m_SavedStdout, STDOUT_FILENO);
  close(m_SavedStdout);
  m_SavedStdout = -1;
}

std::string StdoutCapture::Finish()
{
  Restore();
  std::string text;
  char        buffer[4096];
  ssize_t     count;
  off_t       offset = 0;
  // pread reads from the given offset and ignores the descriptor's position, which writes through
  // descriptor 1 left at the end.
  while ((count = pread(m_CaptureFile, buffer, sizeof buffer, offset)) > 0)
  {
    text.append(buffer, static_cast<size_t>(count));
    offset += count;
  }
  return text;
}

} // namespace WizardTest
