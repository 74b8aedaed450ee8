#include "ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QTest>

namespace WizardTest
{
namespace
{

constexpr int PollMilliseconds = 50;
constexpr int StuckTicks = 60; // 3 s for an answered dialog to close

// Closes a dialog as the Escape key does: a message box gives its escape
// button (No of Yes/No, the lone OK), any other dialog is cancelled.
void Reject(QWidget * dialog)
{
  QPointer<QWidget> target = dialog;
  QTest::keyClick(dialog, Qt::Key_Escape);
  if (target && target->isVisible())
  {
    if (auto * d = qobject_cast<QDialog *>(dialog))
      d->reject();
    else
      dialog->close();
  }
}

SeenDialog Describe(QWidget * dialog)
{
  SeenDialog seen;
  seen.className = dialog->metaObject()->className();
  seen.title = dialog->windowTitle();
  if (auto * box = qobject_cast<QMessageBox *>(dialog))
    seen.text = box->text();
  else if (auto * input = qobject_cast<QInputDialog *>(dialog))
    seen.text = input->labelText();
  return seen;
}

} // namespace

ModalAnswerer::ModalAnswerer()
{
  QObject::connect(&m_Timer, &QTimer::timeout, [this] { Poll(); });
  m_Timer.start(PollMilliseconds);
}

ModalAnswerer::~ModalAnswerer() = default;

ModalAnswerer & ModalAnswerer::Then(Answer answer)
{
  m_Answers.push_back(std::move(answer));
  return *this;
}

void ModalAnswerer::Poll()
{
  QWidget * dialog = QApplication::activeModalWidget();
  if (!dialog)
    return;
  if (dialog == m_LastAnswered)
  {
    // The answer has not closed it (a file dialog that did not accept the
    // path, say): give up on it after a while.
    if (++m_TicksOnLastAnswered >= StuckTicks)
      Reject(dialog);
    return;
  }
  SeenDialog seen = Describe(dialog);
  if (m_Answers.empty())
  {
    m_Seen.push_back(seen);
    Reject(dialog);
    return;
  }
  seen.answered = true;
  m_Seen.push_back(seen);
  const Answer answer = m_Answers.front();
  m_Answers.erase(m_Answers.begin());
  m_LastAnswered = dialog;
  m_TicksOnLastAnswered = 0;
  // Answer from the dialog's event loop rather than from this timer's
  // handler: an answer may open a further dialog (a file dialog warns about
  // a missing file), and the timer must be free to look at that one.
  QPointer<QWidget> target = dialog;
  QTimer::singleShot(0, dialog, [answer, target] {
    if (target)
      answer(target);
  });
}

ModalAnswerer::Answer ModalAnswerer::Press(QMessageBox::StandardButton button)
{
  return [button](QWidget * dialog) {
    auto *            box = qobject_cast<QMessageBox *>(dialog);
    QAbstractButton * b = box ? box->button(button) : nullptr;
    if (b)
      b->click();
    else
      Reject(dialog);
  };
}

ModalAnswerer::Answer ModalAnswerer::EnterText(const QString & text)
{
  return [text](QWidget * dialog) {
    auto * input = qobject_cast<QInputDialog *>(dialog);
    if (!input)
      return Reject(dialog);
    input->setTextValue(text);
    input->accept();
  };
}

ModalAnswerer::Answer ModalAnswerer::ChooseFile(const QString & path)
{
  return [path](QWidget * dialog) {
    // The name field of Qt's own (non-native) dialog.
    auto * edit = qobject_cast<QFileDialog *>(dialog)
                    ? dialog->findChild<QLineEdit *>("fileNameEdit")
                    : nullptr;
    if (!edit)
      return Reject(dialog);
    edit->setText(path);
    QTest::keyClick(edit, Qt::Key_Return);
  };
}

ModalAnswerer::Answer ModalAnswerer::Cancel()
{
  return [](QWidget * dialog) { Reject(dialog); };
}

} // namespace WizardTest
