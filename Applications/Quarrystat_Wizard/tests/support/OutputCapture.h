#ifndef OutputCapture_h
#define OutputCapture_h

// Captures what the process writes on one output descriptor (standard
// output unless told otherwise), at the descriptor level, so that
// std::cout, printf, Qt's messages and anything else writing to it all land
// in the capture.

#include <string>

#include <unistd.h>

namespace WizardTest
{

class OutputCapture
{
public:
  explicit OutputCapture(int descriptor = STDOUT_FILENO); // starts capturing
  ~OutputCapture(); // restores the descriptor if Finish was not called
  OutputCapture(const OutputCapture &) = delete;
  OutputCapture & operator=(const OutputCapture &) = delete;

  // Stops capturing and returns everything written since the start.
  std::string Finish();

private:
  void Restore();

  int m_Descriptor;
  int m_Saved = -1;
  int m_CaptureFile = -1;
};

} // namespace WizardTest

#endif
