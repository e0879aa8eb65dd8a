/*
 * Shows the macro editor, a single window that Open creates or brings back, and the small dialog
 * that captures a key for it. Edits go from the controls to model_, and Refresh copies the model
 * back into the controls. Refresh raises refreshing_ while it writes, so that its own changes to
 * the command field are not taken for typing. A captured key travels from DefineKeyDialog through
 * KeyCaptured into the model and then to the screen by Refresh.
 */
#include "dialogs/ui/macro_editor_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "dialogs/model/editor_session.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"
#include "terminal/view/term_keymap.h"

namespace tessel {

namespace {

// A QPointer turns null by itself when the window is destroyed, so Open then makes a new window
// and Instance returns null.
QPointer<MacroEditorDialog> instance;

}  // namespace

DefineKeyDialog::DefineKeyDialog(const PrefData& prefs, QWidget* parent)
    : QDialog(parent), prefs_(prefs) {
  setWindowTitle(tr("Define Key Macro"));
  auto* layout = new QVBoxLayout(this);
  field_ = new QLineEdit(tr("Press key combination to define/edit"), this);
  field_->setReadOnly(true);
  field_->setFrame(false);
  // The whole text shows (a line edit asks for less room than its text).
  field_->setMinimumWidth(field_->fontMetrics().horizontalAdvance(field_->text()) + 16);
  field_->setAccessibleName(tr("Key combination"));
  // The dialog sees the field's events before the field does; eventFilter depends on this and on
  // the field having the focus.
  field_->installEventFilter(this);
  layout->addWidget(field_);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  // The button must not take the focus, or key presses would go to it instead of the field that is
  // being watched.
  cancel->setFocusPolicy(Qt::NoFocus);
  connect(cancel, &QPushButton::clicked, this, [this] {
    // An earlier key may have left a result here without closing the dialog. Clearing it keeps the
    // caller from receiving that key after Cancel.
    capture_ = KeyCapture{};
    reject();
  });
  layout->addWidget(cancel);
  field_->setFocus();
}

bool DefineKeyDialog::eventFilter(QObject* watched, QEvent* event) {
  // Every key reaches the capture, Enter, Escape and Tab included.
  if (watched == field_ &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    // Qt sends this event first, to ask whether the widget wants a key that is also a shortcut.
    // Accepting it makes Qt deliver the key as a normal KeyPress, which the code below captures.
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    const VirtualKey vk = VirtualKeyOf(*static_cast<QKeyEvent*>(event));
    capture_ = CaptureKey(prefs_, vk.key, vk.shift);
    // A result of -3 keeps the dialog open for another key; any other result closes it, and the
    // caller reads it through Capture.
    if (capture_.result != -3) accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

MacroEditorDialog::MacroEditorDialog(TParentForm* frame)
    : ItemEditorWindow(frame, MacroEditorModel::kWindowCaption, MacroEditorModel::kTopKey,
                       MacroEditorModel::kPlacementSection, kMacroList) {
  Build();
}

MacroEditorDialog* MacroEditorDialog::Instance() {
  return instance;
}

// Reuses the open window if there is one and binds it to the given session, so the same window can
// move from one session to another.
MacroEditorDialog* MacroEditorDialog::Open(TParentForm& frame, TMUDForm& session) {
  MacroEditorDialog* d = instance;
  if (!d) {
    d = new MacroEditorDialog(&frame);
    instance = d;
    d->model_.CurIndex = 0;
  } else {
    // A window that is already open stays on the row selected in its list; currentRow is -1 when
    // no row is current.
    d->model_.CurIndex = d->list_->currentRow();
  }
  d->Bind(session);
  d->show();
  d->raise();
  d->activateWindow();
  return d;
}

// Creates the controls first and connects them last, so nothing typed or set during construction
// reaches the model.
void MacroEditorDialog::Build() {
  auto* root = new QVBoxLayout(this);
  root->addWidget(TopStrip());
  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  listCaption_ = new QLabel(this);
  left->addWidget(listCaption_);
  list_ = new QListWidget(this);
  list_->setAccessibleName(tr("Stored Macros"));
  SetHint(list_, "Stored Macros:|Click on an macro below to edit it");
  left->addWidget(list_);
  body->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  auto* form = new QFormLayout;
  auto* keyRow = new QHBoxLayout;
  key_ = new QLineEdit(this);
  key_->setAccessibleName(tr("Key"));
  SetHint(key_, "Key:|Name of macro key");
  keyRow->addWidget(key_, 1);
  auto* pick = new QToolButton(this);
  pick->setText(tr("Key..."));
  pick->setAccessibleName(tr("Select a key"));
  SetHint(pick, "Select a key|Select a key for the macro");
  keyRow->addWidget(pick);
  form->addRow(tr("Key:"), keyRow);
  auto* commandRow = new QHBoxLayout;
  command_ = new QLineEdit(this);
  command_->setAccessibleName(tr("Commands"));
  SetHint(command_, "Commands:|Commands to assign to the macro");
  commandRow->addWidget(command_, 1);
  auto* edit = new QToolButton(this);
  edit->setText(tr("..."));
  edit->setAccessibleName(tr("Edit command"));
  commandRow->addWidget(edit);
  form->addRow(tr("Commands:"), commandRow);
  right->addLayout(form);
  inherited_ = new QLabel(tr("Inherited from parent settings file"), this);
  inherited_->setStyleSheet(QStringLiteral("color: red"));
  right->addWidget(inherited_);
  helpLine_ = new QLabel(this);
  right->addWidget(helpLine_);
  for (const char* line :
       {"Macros allow you to assign a series of commands to a key",
        "Edit the name of the key, or press the keyboard button", "to select a key interactively",
        "Enter the commands to be executed in the Command field"})
    right->addWidget(new QLabel(QString::fromLatin1(line), this));
  appendHelp_ = new QLabel(this);
  right->addWidget(appendHelp_);
  right->addWidget(new QLabel(tr("of sending command to the MUD"), this));
  sendHelp_ = new QLabel(this);
  right->addWidget(sendHelp_);
  right->addWidget(new QLabel(tr("send resulting command to MUD"), this));
  right->addStretch(1);
  auto* buttons = ItemButtons(
      [this] {
        // Save comes first and takes the current index, so the macro being edited is stored before
        // NewMacro starts another.
        model_.Save(model_.CurIndex);
        model_.NewMacro();
      },
      [this] { model_.Copy(); }, [this] { model_.Delete(); }, [this] { model_.Cancel(); });
  right->addLayout(buttons);
  body->addLayout(right, 2);
  root->addLayout(body, 1);
  root->addWidget(HelpStrip());

  ConnectRowClicks(this, list_, model_, &MacroEditorModel::ClickRow, refreshing_);
  // A double click runs the macro and closes the editor.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
    model_.Execute();
    close();
  });
  // textEdited is sent for typing only, not for setText, so this handler needs no refreshing_
  // check even though it ends in Refresh.
  connect(key_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.KeyNameChanged(QStringToCp1252(t));
    Refresh();
  });
  // textChanged is also sent when code sets the text, so text written by Refresh has to be
  // filtered out here. Only the inherited label is updated, which leaves the field and its cursor
  // alone.
  connect(command_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (refreshing_) return;
    model_.CommandChanged(QStringToCp1252(t));
    inherited_->setVisible(model_.InheritedShown);
  });
  connect(pick, &QToolButton::clicked, this, [this] {
    // The capture checks keys against the session's settings, so it cannot run without a session.
    if (!Session()) return;
    DefineKeyDialog capture(Session()->Prefs(), this);
    capture.exec();
    // Runs after Cancel too; the model then gets a default KeyCapture and not a key.
    model_.KeyCaptured(capture.Capture());
    if (!model_.Message.empty())
      QMessageBox::information(this, windowTitle(), Cp1252ToQString(model_.Message));
    Refresh();
  });
  connect(edit, &QToolButton::clicked, this,
          [this] { EditCommandField(this, command_, SepChar()); });
  resize(560, 340);
}

void MacroEditorDialog::Refresh() {
  refreshing_ = true;
  listCaption_->setText(Cp1252ToQString(model_.ListCaption()));
  ShowListRows(list_, model_.Rows.Texts(), model_.CurIndex);
  // The key field is left alone while it has the focus, because each typed letter calls Refresh
  // and setText would move the cursor to the end.
  if (!key_->hasFocus() && key_->text() != Cp1252ToQString(model_.KeyNameText))
    key_->setText(Cp1252ToQString(model_.KeyNameText));
  // Written only when different, since setText moves the cursor even if the text stays the same.
  if (command_->text() != Cp1252ToQString(model_.Command))
    command_->setText(Cp1252ToQString(model_.Command));
  inherited_->setVisible(model_.InheritedShown);
  helpLine_->setText(Cp1252ToQString(model_.HelpText()));
  appendHelp_->setText(Cp1252ToQString(model_.AppendHelp()));
  sendHelp_->setText(Cp1252ToQString(model_.SendHelp()));
  // A one-time request from the model, cleared once served so that later refreshes do not pull the
  // focus back. It comes after the key text is written, as a focused field would have been skipped
  // above.
  if (model_.FocusKey) {
    key_->setFocus();
    model_.FocusKey = false;
  }
  refreshing_ = false;
}

}  // namespace tessel
