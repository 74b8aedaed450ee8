#include "OutputCapture.h"

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include <unistd.h>

namespace WizardTest
{
namespace
{

// Whatever the streams hold goes where it was meant to go, not into a
// capture, and nothing captured stays behind in them.
void FlushOutputStreams()
{
  std::cout.flush();
  std::cerr.flush();
  std::clog.flush();
  std::fflush(nullptr);
}

} // namespace

OutputCapture::OutputCapture(int descriptor)
  : m_Descriptor(descriptor)
{
  FlushOutputStreams();
  std::FILE * file = std::tmpfile();
  if (!file)
    throw std::runtime_error("cannot create a file to capture output");
  // Keep a descriptor of our own; the FILE is closed at once (the file
  // itself lives until the last descriptor goes).
  m_CaptureFile = dup(fileno(file));
  std::fclose(file);
  m_Saved = dup(m_Descriptor);
  if (m_CaptureFile < 0 || m_Saved < 0 || dup2(m_CaptureFile, m_Descriptor) < 0)
    throw std::runtime_error("cannot redirect output");
}

OutputCapture::~OutputCapture()
{
  Restore();
  if (m_CaptureFile >= 0)
    close(m_CaptureFile);
}

void OutputCapture::Restore()
{
  if (m_Saved < 0)
    return;
  FlushOutputStreams();
  dup2(m_Saved, m_Descriptor);
  close(m_Saved);
  m_Saved = -1;
}

std::string OutputCapture::Finish()
{
  Restore();
  std::string text;
  char        buffer[4096];
  ssize_t     count;
  off_t       offset = 0;
  while ((count = pread(m_CaptureFile, buffer, sizeof buffer, offset)) > 0)
  {
    text.append(buffer, static_cast<size_t>(count));
    offset += count;
  }
  return text;
}

} // namespace WizardTest
