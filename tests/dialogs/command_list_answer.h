#pragma once

// Answers the "Edit command" window that a press opens: its lines are
// replaced and it is closed with OK or Cancel.

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>
#include <string>

#include "dialogs/ui/editor_window.h"
#include "tests/frame/frame_fixture.h"

namespace tessel::test {

// Runs press, which opens the editor modally; its lines become newLines and
// it is closed with OK (accept) or Cancel. Gives the lines the editor
// showed; any other window that opens meanwhile is cancelled.
inline std::string AnswerCommandListEditor(const std::function<void()>& press,
                                           const QString& newLines, bool accept) {
  std::string shown;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    auto* editor = qobject_cast<CommandListEditor*>(modal);
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!editor) {
      if (dialog && clock.elapsed() > kWaitMs) dialog->reject();
      return;
    }
    auto* box = editor->findChild<QPlainTextEdit*>();
    shown = box->toPlainText().toStdString();
    box->setPlainText(newLines);
    if (accept)
      editor->accept();
    else
      editor->reject();
  });
  poll.start(20);
  press();
  poll.stop();
  return shown;
}

}  // namespace tessel::test
