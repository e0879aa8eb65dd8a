/*
 * Carries what the item editor dialogs have in common, along with a small dialog that edits a
 * command text line by line. Bind and BindDetached replace the session behind the window and then
 * call Rebound, where a subclass reloads its model. Focus changes and closing reach the subclass
 * as Activated and Deactivated, and list changes made by commands as ListsChanged; these three are
 * passed on only while session_ is set. Edits are committed through Deactivated, so closing the
 * window is what saves them.
 */
#include "dialogs/ui/editor_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "dialogs/model/command_list.h"
#include "dialogs/model/editor_session.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "platform/cp1252.h"

namespace tessel {

// topKey and placementSection are kept as bare pointers and read again on close, so they must
// outlive the window, as string literals do.
EditorWindow::EditorWindow(TParentForm* frame, const char* caption, const char* topKey,
                           const char* placementSection, unsigned lists)
    : QDialog(frame), frame_(frame), topKey_(topKey), section_(placementSection), lists_(lists) {
  setWindowTitle(QString::fromLatin1(caption));
  setModal(false);
  if (!frame_) return;
  // Only a window with a frame deletes itself on close. Without one the creator owns it, for
  // instance through a unique_ptr, and deletion on close would destroy it twice.
  setAttribute(Qt::WA_DeleteOnClose);
  IniFile& ini = frame_->Ini().File();
  RestoredPlacement place = PlacementFromIni(ini, section_, false, width(), height(), 0, 0);
  if (place.apply) move(place.left, place.top);
  if (ini.ReadBool("Settings", topKey_, false)) setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// The frame may be going away with its children: nothing of it is touched
// here (the placement is kept when the window closes).
EditorWindow::~EditorWindow() = default;

// The former session window is disconnected first, otherwise closing it would also close an editor
// that has since moved to another session.
void EditorWindow::Bind(TMUDForm& session) {
  if (sessionWindow_) disconnect(sessionWindow_, nullptr, this, nullptr);
  // This destroys the previous EditorSession, so a subclass must fetch the new one from Session()
  // in Rebound and drop any pointer it kept.
  session_ = std::make_unique<MudFormEditorSession>(session);
  form_ = &session;
  // Commands that change what the editor shows, while the user works
  // elsewhere: the editor in front is the user's own work and is left as it is.
  listening_ = session.ListChanges().Listen([this](unsigned lists) {
    // The bits must overlap: a window showing lists 1 and 4 (lists_ is 5) reacts to a change of 4,
    // but not to one of 2, as 2 & 5 is 0.
    if ((lists & lists_) && session_ && isVisible() && !isActiveWindow()) ListsChanged();
  });
  if (SessionWindow* w = frame_ ? frame_->WindowOf(&session) : nullptr) {
    sessionWindow_ = w;
    // An editor never outlives the session it edits.
    connect(w, &QObject::destroyed, this, [this] {
      // With session_ empty before close(), closeEvent skips Deactivated, so no edits are written
      // to a session that is going away.
      listening_.reset();
      session_.reset();
      form_ = nullptr;
      close();
    });
  }
  Rebound();
}

// Takes ownership of the session. Bound() is null afterwards, so the strip's editor buttons do
// nothing, and no list changes are listened for.
void EditorWindow::BindDetached(std::unique_ptr<EditorSession> session) {
  if (sessionWindow_) disconnect(sessionWindow_, nullptr, this, nullptr);
  listening_.reset();
  session_ = std::move(session);
  form_ = nullptr;
  Rebound();
}

QWidget* EditorWindow::TopStrip() {
  auto* strip = new QWidget(this);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  auto* top = new QToolButton(strip);
  top->setText(tr("Keep on top"));
  top->setCheckable(true);
  // The state is set before toggled is connected; otherwise building the strip would run
  // SetKeepOnTop and write to the INI file.
  top->setChecked(windowFlags() & Qt::WindowStaysOnTopHint);
  top->setAccessibleName(tr("Keep on top"));
  SetHint(top, "Keep on top|Keep this window on top of the others");
  connect(top, &QToolButton::toggled, this, [this](bool on) { SetKeepOnTop(on); });
  row->addWidget(top);
  auto* update = new QToolButton(strip);
  update->setText(tr("Update"));
  update->setAccessibleName(tr("Update for active MUD"));
  SetHint(update, "Update for active MUD|Edit the settings of the active session");
  connect(update, &QToolButton::clicked, this, [this] {
    // The same window moves to the active session; with no active session the present binding
    // stays.
    if (TMUDForm* s = frame_ ? frame_->CurMUD() : nullptr) Bind(*s);
  });
  row->addWidget(update);
  // Caption first, then the name the dialog is registered under, which must match
  // RegisterEditorDialogs: "Speedwalking" opens "Paths".
  static const char* const kEditors[][2] = {{"Aliases", "Aliases"},   {"Variables", "Variables"},
                                            {"Macros", "MacroKeys"},  {"Buttons", "Buttons"},
                                            {"Triggers", "Triggers"}, {"Speedwalking", "Paths"}};
  for (const auto& e : kEditors) {
    auto* b = new QToolButton(strip);
    b->setText(QString::fromLatin1(e[0]));
    const std::string dialog = e[1];
    connect(b, &QToolButton::clicked, this, [this, dialog] {
      if (TMUDForm* s = Bound(); s && frame_) {
        // The message is echoed only when Open returns false; the comma expression ending in true
        // gives || a right operand it can use.
        frame_->Dialogs().Open(dialog, *frame_, s) ||
            (s->EchoText(dialog + ": not available yet", s->Prefs().InfoColor), true);
      }
    });
    row->addWidget(b);
  }
  row->addStretch(1);
  return strip;
}

// An empty action skips the Refresh too, so OK does nothing but close.
QHBoxLayout* EditorWindow::ItemButtons(std::function<void()> onNew, std::function<void()> onCopy,
                                       std::function<void()> onDelete,
                                       std::function<void()> onCancel) {
  auto* row = new QHBoxLayout;
  auto add = [&](const QString& caption, std::function<void()> action, bool close) {
    auto* b = new QPushButton(caption, this);
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action), close] {
      if (action) {
        action();
        Refresh();
      }
      // The action comes before closing because closing calls Deactivated, which could still
      // commit the edits Cancel is meant to drop. Deletion is deferred to the event loop, so the
      // button still exists when close() returns.
      if (close) this->close();
    });
    row->addWidget(b);
  };
  add(tr("&New"), std::move(onNew), false);
  add(tr("&Copy"), std::move(onCopy), false);
  add(tr("Delete"), std::move(onDelete), false);
  add(tr("OK"), nullptr, true);
  add(tr("Cancel"), std::move(onCancel), true);
  return row;
}

QLabel* EditorWindow::HelpStrip() {
  help_ = new QLabel(this);
  help_->setFrameShape(QFrame::StyledPanel);
  // Keeps room for one line while the strip is empty: a font height of 16 gives at least 20
  // pixels.
  help_->setMinimumHeight(help_->fontMetrics().height() + 4);
  return help_;
}

// In "Keep on top|Keep this window on top of the others" the bar is at 11: the first 11 characters
// become the tooltip, the text from 12 on the long hint. Without a bar the whole text serves as
// both.
void EditorWindow::SetHint(QWidget* widget, const QString& hint) {
  const int bar = hint.indexOf('|');
  widget->setToolTip(bar < 0 ? hint : hint.left(bar));
  widget->setProperty("longHint", bar < 0 ? hint : hint.mid(bar + 1));
  widget->installEventFilter(this);
}

char EditorWindow::SepChar() const {
  return session_ ? session_->Prefs().SepChar : ';';
}

// The event is passed on, never swallowed. The text stays after the pointer leaves, until another
// hinted widget is entered.
bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (help_ && event->type() == QEvent::Enter)
    help_->setText(watched->property("longHint").toString());
  return QDialog::eventFilter(watched, event);
}

void EditorWindow::SetKeepOnTop(bool on) {
  if (frame_) frame_->Ini().File().WriteBool("Settings", topKey_, on);
  // Read before the flag changes, since afterwards the window is already hidden.
  const bool shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) show();  // changing the flags hides a window
}

// wasActive_ reduces the events to real transitions, so a repeated ActivationChange with the same
// state calls neither hook.
void EditorWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && session_) {
    const bool active = isActiveWindow();
    if (active && !wasActive_) Activated();
    if (!active && wasActive_) Deactivated();
    wasActive_ = active;
  }
  QDialog::changeEvent(event);
}

// Deactivated may already have run when the user switched away, so a subclass must accept it twice
// in a row.
void EditorWindow::closeEvent(QCloseEvent* event) {
  // A window that closes is not promised a deactivation first.
  if (session_) Deactivated();
  // A deactivation that arrives after the close is then not reported again.
  wasActive_ = false;
  if (frame_) SavePlacement(frame_->Ini().File(), section_, x(), y(), width(), height(), false);
  QDialog::closeEvent(event);
}

// Both clear() and setCurrentRow() can emit currentRowChanged, so a caller that listens to it
// needs a guard such as the refreshing flag of ConnectRowClicks.
void ShowListRows(QListWidget* list, const std::vector<std::string>& rows, int current) {
  QStringList texts;
  for (const std::string& r : rows) texts << Cp1252ToQString(r);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  if (texts != shown) {
    list->clear();
    list->addItems(texts);
  }
  // Clear removes the selection as well, so no row stays highlighted.
  if (current < 0)
    list->setCurrentRow(-1, QItemSelectionModel::Clear);
  else
    list->setCurrentRow(current);
}

CommandListEditor::CommandListEditor(QWidget* parent, const std::string& text, char separator)
    : QDialog(parent), separator_(separator) {
  setWindowTitle(tr("Editor"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Edit your commands in the box below."), this));
  // The sentence names the separator in use: with '|' it reads "Each command should end in a |
  // character".
  layout->addWidget(new QLabel(QString::fromStdString(ReplaceFirst(
                                   "Each command should end in a ; character", ';', separator)),
                               this));
  box_ = new QPlainTextEdit(this);
  // Without wrapping, one visible line is one command, however long.
  box_->setLineWrapMode(QPlainTextEdit::NoWrap);
  box_->setAccessibleName(tr("Commands"));
  QStringList lines;
  for (const std::string& line : SplitCommandList(text, separator)) lines << Cp1252ToQString(line);
  box_->setPlainText(lines.join('\n'));
  box_->moveCursor(QTextCursor::Start);
  layout->addWidget(box_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

std::string CommandListEditor::Text() const {
  return JoinCommandList(TextLines(QStringToCp1252(box_->toPlainText())), separator_);
}

// On Cancel the function returns false and text is left untouched.
bool EditCommandList(QWidget* parent, std::string& text, char separator) {
  CommandListEditor dialog(parent, text, separator);
  if (dialog.exec() != QDialog::Accepted) return false;
  text = dialog.Text();
  return true;
}

void EditCommandField(QWidget* parent, QLineEdit* field, char separator) {
  std::string text = S(field->text());
  // setText emits textChanged but not textEdited, so code listening only for typing does not hear
  // of the new text.
  if (EditCommandList(parent, text, separator)) field->setText(Q(text));
}

}  // namespace tessel
