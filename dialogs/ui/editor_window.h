#pragma once

// What every item editor window shares: one window per kind, bound to a
// session window and closed with it; the keep-on-top switch and the
// placement kept in TESSEL.INI (position only); the strip of buttons that
// opens the other editors of the same session; the edits committed when the
// window loses the focus or closes; the lists shown again when a command
// changes them while the window is not the active one.

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "session/settings_changes.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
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
  // the strip's buttons do nothing. lists: the settings lists (SettingsList
  // bits) the window shows.
  EditorWindow(TParentForm* frame, const char* caption, const char* topKey,
               const char* placementSection, unsigned lists);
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
  // A command changed lists the window shows while it was not the active
  // window.
  virtual void ListsChanged() = 0;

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
  // The bound session's command separator (';' while unbound).
  char SepChar() const;

  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetKeepOnTop(bool on);

  TParentForm* frame_;
  const char* topKey_;
  const char* section_;
  unsigned lists_;
  std::shared_ptr<SettingsChanges::Listener> listening_;
  std::unique_ptr<EditorSession> session_;
  TMUDForm* form_ = nullptr;
  QPointer<QObject> sessionWindow_;
  QLabel* help_ = nullptr;
  bool wasActive_ = false;
};

// An item editor window over its model M: rebinding, showing, activation
// and deactivation and the lists changed by commands, as every one of them
// does it. Two hooks tell the editors apart: what a rebinding reloads, and
// when activation changes are the editor's own business.
template <class M>
class ItemEditorWindow : public EditorWindow {
 public:
  M& Model() { return model_; }

 protected:
  template <class... ModelArgs>
  ItemEditorWindow(TParentForm* frame, const char* caption, const char* topKey,
                   const char* placementSection, unsigned lists, ModelArgs&&... modelArgs)
      : EditorWindow(frame, caption, topKey, placementSection, lists),
        model_(std::forward<ModelArgs>(modelArgs)...) {}

  // What the window shows again when it is bound to other settings while
  // it is open: the list and its current row, for a model that has one.
  virtual void ReloadBound() {
    if constexpr (requires(M & m) { m.Load(m.CurIndex); }) {
      model_.LoadList();
      model_.Load(model_.CurIndex);
    }
  }
  // While true, the window's activation and deactivation are not the
  // user's coming and going (a question the editor itself asks) and change
  // nothing.
  virtual bool ActivationHeld() const { return false; }

  void Rebound() override {
    model_.ChangeMUD(Session());
    if (isVisible()) {
      ReloadBound();
      Refresh();
    }
  }
  void showEvent(QShowEvent* event) override {
    EditorWindow::showEvent(event);
    model_.FormShow();
    Refresh();
  }
  void Activated() override {
    if (ActivationHeld()) return;
    model_.FormActivate();
    Refresh();
  }
  void Deactivated() override {
    if (ActivationHeld()) return;
    model_.FormDeactivate();
    if (isVisible()) Refresh();
  }
  void ListsChanged() override {
    if (ActivationHeld()) return;
    model_.UpdateList();
    Refresh();
  }

  M model_;
};

// Each button runs its operation of the view's model, then the view shows
// the result.
template <class View, class M>
void ConnectModelActions(
    View* view, M& model,
    std::initializer_list<std::pair<QAbstractButton*, void (M::*)()>> actions) {
  for (const auto& entry : actions) {
    QObject::connect(entry.first, &QAbstractButton::clicked, view,
                     [view, &model, f = entry.second] {
                       (model.*f)();
                       view->Refresh();
                     });
  }
}

// A row the user makes current in a list box (not one a refresh of the view
// makes current) is clicked in the view's model, then the view shows the
// result.
template <class View, class M>
void ConnectRowClicks(View* view, QListWidget* list, M& model, void (M::*click)(int),
                      const bool& refreshing) {
  QObject::connect(list, &QListWidget::currentRowChanged, view,
                   [view, &model, click, &refreshing](int row) {
                     if (refreshing || row < 0) return;
                     (model.*click)(row);
                     view->Refresh();
                   });
}

// A list box shows the rows (replaced only when they differ, so that its
// scroll position stays) with one of them current, none when it is < 0.
void ShowListRows(QListWidget* list, const std::vector<std::string>& rows, int current);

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
// "Edit command" on a field: its text as one command per line; the field
// takes the new text on OK.
void EditCommandField(QWidget* parent, QLineEdit* field, char separator);

}  // namespace tessel
