#ifndef ModalAnswerer_h
#define ModalAnswerer_h

// Answers the modal dialogs that the window opens while a test drives it.
// A repeating timer looks for the active modal widget and applies the next
// queued answer to it; it runs inside the dialog's own event loop, so the
// code under test sees an ordinary user answer. A dialog that comes with no
// answer queued is closed as the Escape key closes it, and so is one that
// an answer did not close within a few seconds, so that a test fails
// instead of hanging.

#include <functional>
#include <vector>

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace WizardTest
{

struct SeenDialog
{
  QString className; // e.g. "QMessageBox", "QInputDialog", "QFileDialog"
  QString title;
  QString text;             // message box text, or input dialog label
  bool    answered = false; // false: no answer was queued, Escape closed it
};

class ModalAnswerer
{
public:
  using Answer = std::function<void(QWidget * dialog)>;

  ModalAnswerer();
  ~ModalAnswerer();
  ModalAnswerer(const ModalAnswerer &) = delete;
  ModalAnswerer & operator=(const ModalAnswerer &) = delete;

  // Answers are used in the order they were queued, one per dialog.
  ModalAnswerer & Then(Answer answer);

  const std::vector<SeenDialog> & Seen() const { return m_Seen; }
  size_t                          Unused() const { return m_Answers.size(); }

  // A message box: click its button.
  static Answer Press(QMessageBox::StandardButton button);
  // An input dialog: enter the text and accept.
  static Answer EnterText(const QString & text);
  // A file or folder dialog: type the path into its name field, press Return.
  static Answer ChooseFile(const QString & path);
  // Any dialog: close it with Escape (a message box's escape button).
  static Answer Cancel();

private:
  void Poll();

  QTimer                  m_Timer;
  std::vector<Answer>     m_Answers; // front is next
  std::vector<SeenDialog> m_Seen;
  QPointer<QWidget>       m_LastAnswered;
  int                     m_TicksOnLastAnswered = 0;
};

} // namespace WizardTest

#endif
