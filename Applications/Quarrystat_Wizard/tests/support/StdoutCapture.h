#ifndef StdoutCapture_h
#define StdoutCapture_h

// Captures what the process writes on standard output, at the descriptor
// level, so that std::cout, printf and anything else writing to descriptor 1
// all land in the capture.

#include <string>

namespace WizardTest
{

class StdoutCapture
{
public:
  StdoutCapture();  // starts capturing
  ~StdoutCapture(); // restores standard output if Finish was not called
  StdoutCapture(const StdoutCapture &) = delete;
  StdoutCapture & operator=(const StdoutCapture &) = delete;

  // Stops capturing and returns everything written since the start.
  std::string Finish();

private:
  void Restore();

  int m_SavedStdout = -1;
  int m_CaptureFile = -1;
};

} // namespace WizardTest

#endif
