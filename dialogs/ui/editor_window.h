#pragma once

// What every item editor window shares: one window per kind, bound to a
// session window and closed with it; the keep-on-top switch and the
// placement kept in TESSEL.INI (position only); the strip of buttons that
// opens the other editors of the same session; the edits committed when the
// window loses the focus or closes.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace tessel {

class TParentForm;
class TMUDForm;
class EditorSession;

class EditorWindow : public QDialog {
  Q_OBJECT

 public:
  // Without a frame (the sample pictures) nothing is kept in TESSEL.INI and
  // the strip's buttons do nothing.
  EditorWindow(TParentForm* frame, const char* caption, const char* topKey,
               const char* placementSection);
  ~EditorWindow() override;

  // Binds to a session (its window's closing closes this editor).
  void Bind(TMUDForm& session);
  // Binds to a session that is no session window's (the sample pictures).
  void BindDetached(std::unique_ptr<EditorSession> session);
  TMUDForm* Bound() const { return form_; }
  EditorSession* Session() const { return session_.get(); }
  TParentForm* Frame() const { return frame_; }
  // Shows the model's state in the controls.
  virtual void Refresh() = 0;

 protected:
  // The model's activation, deactivation and rebinding.
  virtual void Activated() = 0;
  virtual void Deactivated() = 0;
  virtual void Rebound() = 0;

  // The strip at the top: keep on top, update for the active session, and
  // the buttons of the six editors.
  QWidget* TopStrip();
  // The help strip at the bottom shows the long part of a hint.
  QLabel* HelpStrip();
  // The row of New, Copy, Delete, OK and Cancel every item editor has: the
  // first three act on the model and show the result; OK closes (which
  // saves); Cancel drops the current item's edits, then closes.
  QHBoxLayout* ItemButtons(std::function<void()> onNew, std::function<void()> onCopy,
                           std::function<void()> onDelete, std::function<void()> onCancel);
  // A hint: "short|long".
  void SetHint(QWidget* widget, const QString& hint);

  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetKeepOnTop(bool on);

  TParentForm* frame_;
  const char* topKey_;
  const char* section_;
  std::unique_ptr<EditorSession> session_;
  TMUDForm* form_ = nullptr;
  QPointer<QObject> sessionWindow_;
  QLabel* help_ = nullptr;
  bool wasActive_ = false;
};

// The window of "Edit command": a command text shown one command per line.
class CommandListEditor : public QDialog {
  Q_OBJECT

 public:
  CommandListEditor(QWidget* parent, const std::string& text, char separator);
  // The lines joined into one command text again.
  std::string Text() const;

 private:
  QPlainTextEdit* box_ = nullptr;
  char separator_;
};

// "Edit command": the command text of a field as one command per line;
// true with the new text on OK.
bool EditCommandList(QWidget* parent, std::string& text, char separator);

}  // namespace tessel
