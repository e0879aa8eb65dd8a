/*
 * Holds two editors for session settings: the speed menu and the tab completion words. The speed
 * menu dialog passes each edit to its model at once and redraws from it through Refresh, with
 * refreshing_ marking changes made by the program. Its OK and Cancel both go through the model
 * before the dialog closes. The tab words dialog keeps the edits in its text box and hands the
 * whole list to the model only on OK.
 */
#include "dialogs/ui/menu_editor_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "dialogs/model/command_list.h"
#include "dialogs/ui/editor_window.h"
#include "platform/cp1252.h"

namespace tessel {

// ------------------------------------------------------------ speed menu

MenuEditorDialog::MenuEditorDialog(PrefData& pref, QWidget* parent)
    : QDialog(parent), model_(pref) {
  // Lays out the controls and connects them, but leaves them without the menu's data; the first
  // showEvent activates the model and fills them.
  setWindowTitle(QString::fromLatin1(MenuEditorModel::kWindowCaption));
  auto* root = new QVBoxLayout(this);
  for (const char* line :
       {"The Speed Menu is activated when you", "right click on the MUD output window.",
        "Specify a caption for each item, along a list of commands"})
    root->addWidget(new QLabel(QString::fromLatin1(line), this));
  root->addWidget(new QLabel(Q(model_.HelpText()), this));
  root->addWidget(new QLabel(Q(model_.Help2()), this));
  root->addWidget(new QLabel(tr("that was right-clicked on"), this));
  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(tr("Speed Menu Items"), this));
  list_ = new QListWidget(this);
  list_->setAccessibleName(tr("Speed Menu Items"));
  list_->setToolTip(tr("Click on an item to edit it"));
  left->addWidget(list_, 1);
  auto* moves = new QHBoxLayout;
  // Adds a button to the row under the list. The tip doubles as the accessible name, so a screen
  // reader says "Move Menu Item Up" and not just "Up".
  auto button = [&](const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption, this);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    moves->addWidget(b);
    return b;
  };
  QPushButton* up = button(tr("Up"), tr("Move Menu Item Up"));
  QPushButton* down = button(tr("Down"), tr("Move Menu Item Down"));
  QPushButton* added = button(tr("&New"), tr("Create a new menu item"));
  QPushButton* deleted = button(tr("Delete"), tr("Delete menu item"));
  left->addLayout(moves);
  body->addLayout(left, 1);
  auto* right = new QVBoxLayout;
  auto* form = new QFormLayout;
  caption_ = new QLineEdit(this);
  caption_->setAccessibleName(tr("Caption"));
  caption_->setToolTip(tr("Caption to be displayed in popup menu"));
  form->addRow(tr("Caption:"), caption_);
  commands_ = new QLineEdit(this);
  commands_->setAccessibleName(tr("Commands"));
  commands_->setToolTip(tr("Commands to be executed when menu item is selected"));
  auto* commandRow = new QHBoxLayout;
  commandRow->addWidget(commands_, 1);
  auto* edit = new QToolButton(this);
  edit->setText(tr("..."));
  edit->setAccessibleName(tr("Edit command"));
  commandRow->addWidget(edit);
  form->addRow(tr("Commands:"), commandRow);
  right->addLayout(form);
  defItem_ = new QCheckBox(tr("Make this the default double-click action"), this);
  defItem_->setToolTip(tr("Execute this menu item with double-right click"));
  defDef_ = new QCheckBox(tr("Use last selected item as default action"), this);
  defDef_->setToolTip(tr("Double-right click executes last selected menu item"));
  right->addWidget(defItem_);
  right->addWidget(defDef_);
  right->addStretch(1);
  body->addLayout(right, 2);
  root->addLayout(body, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  auto* ok = new QPushButton(tr("OK"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  root->addLayout(bottom);

  ConnectRowClicks(this, list_, model_, &MenuEditorModel::ClickRow, refreshing_);
  // Pairs each button with the model method it runs, so a new list action needs a button above and
  // an entry here.
  ConnectModelActions(this, model_,
                      {{up, &MenuEditorModel::MoveUp},
                       {down, &MenuEditorModel::MoveDown},
                       {added, &MenuEditorModel::NewItem},
                       {deleted, &MenuEditorModel::DeleteItem}});
  // Sent for typing only, so the setText in Refresh does not come back here. Refresh follows
  // because the list shows the items that are being edited.
  connect(caption_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.CaptionChanged(QStringToCp1252(t));
    Refresh();
  });
  // Unlike textEdited, this signal also reports text set by code. Without the check, Refresh would
  // send the model's own text back to it as an edit.
  connect(commands_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!refreshing_) model_.CommandsChanged(QStringToCp1252(t));
  });
  // The separator is read at the time of the click, from the settings being edited.
  connect(edit, &QToolButton::clicked, this,
          [this] { EditCommandField(this, commands_, model_.Pref().SepChar); });
  // The signal clicked comes from the user and not from setChecked, so Refresh can set both boxes
  // without calling these handlers. This one refreshes because the model also decides whether the
  // other box is enabled.
  connect(defDef_, &QCheckBox::clicked, this, [this](bool on) {
    model_.DefDefClicked(on);
    Refresh();
  });
  connect(defItem_, &QCheckBox::clicked, this, [this](bool on) { model_.DefItemClicked(on); });
  connect(ok, &QPushButton::clicked, this, &MenuEditorDialog::OkClicked);
  connect(cancel, &QPushButton::clicked, this, &MenuEditorDialog::CancelClicked);
  resize(520, 360);
}

// A window can be shown more than once, for example after being minimised. activated_ limits the
// activation to the first time, so later shows do not start the model over.
void MenuEditorDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  model_.FormActivate();
  Refresh();
}

void MenuEditorDialog::OkClicked() {
  // The model finishes before accept, so its work is done by the time the code that opened the
  // dialog continues.
  model_.Ok();
  accept();
}

void MenuEditorDialog::CancelClicked() {
  // The model is told as well, since it has been receiving the edits while the user typed.
  model_.Cancel();
  reject();
}

// Copies the model's state into the controls. The flag stays up to the end, because filling the
// list and the command field can send change signals.
void MenuEditorDialog::Refresh() {
  refreshing_ = true;
  ShowListRows(list_, model_.Rows, model_.ListRow);
  // Skipped when equal, as setText puts the cursor at the end and clears the undo history. While
  // someone types in the middle of a caption, each letter would otherwise make the cursor jump.
  if (caption_->text() != Q(model_.MenuCaption)) caption_->setText(Q(model_.MenuCaption));
  if (commands_->text() != Q(model_.MenuCom)) commands_->setText(Q(model_.MenuCom));
  defDef_->setChecked(model_.DefDefChecked);
  defItem_->setEnabled(model_.DefItemEnabled);
  defItem_->setChecked(model_.DefItemChecked);
  // Served once and then cleared, so the next refresh leaves the focus where the user has put it.
  if (model_.FocusCaption) {
    caption_->setFocus();
    model_.FocusCaption = false;
  }
  refreshing_ = false;
}

// ------------------------------------------------------------- tab words

TabWordsDialog::TabWordsDialog(PrefData& pref, QWidget* parent) : QDialog(parent), model_(pref) {
  setWindowTitle(QString::fromLatin1(TabWordsModel::kWindowCaption));
  auto* root = new QVBoxLayout(this);
  for (const char* line : {"Tab completion words allow you to start typing",
                           "then press TAB to fill in the rest of the word",
                           "Edit the list below to contain the words you want"})
    root->addWidget(new QLabel(QString::fromLatin1(line), this));
  words_ = new QPlainTextEdit(this);
  words_->setAccessibleName(tr("Tab completion words"));
  // Without wrapping, one line on the screen is one line of the list.
  words_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QStringList lines;
  for (const std::string& w : model_.Lines()) lines << Q(w);
  // One entry per line: "north" and "south" become "north", a line break, then "south". OkClicked
  // splits the text the same way.
  words_->setPlainText(lines.join('\n'));
  root->addWidget(words_, 1);
  auto* bottom = new QHBoxLayout;
  auto* load = new QPushButton(tr("Load"), this);
  load->setToolTip(tr("Load words from a text file"));
  auto* saveAs = new QPushButton(tr("SaveAs"), this);
  saveAs->setToolTip(tr("Save words to a text file"));
  bottom->addWidget(load);
  bottom->addWidget(saveAs);
  bottom->addStretch(1);
  auto* ok = new QPushButton(tr("OK"), this);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  root->addLayout(bottom);
  const QString filter = tr("Text Files (*.txt);;All Files (*)");
  // The filter is captured by value, because the local variable is gone by the time the button is
  // clicked.
  connect(load, &QPushButton::clicked, this, [this, filter] {
    const QString file = QFileDialog::getOpenFileName(this, tr("Load"), QString(), filter);
    std::vector<std::string> read;
    // A cancelled chooser or a file that cannot be loaded leaves the text as it was.
    if (file.isEmpty() || !TabWordsModel::LoadWords(file.toStdString(), read)) return;
    QStringList text;
    for (const std::string& w : read) text << Q(w);
    // Replaces the whole text, but only on the screen; the model learns of the loaded words when
    // OK is pressed.
    words_->setPlainText(text.join('\n'));
  });
  connect(saveAs, &QPushButton::clicked, this, [this, filter] {
    // A chooser object is used here instead of the static call because it can be given a default
    // suffix: typing "words" yields "words.txt".
    QFileDialog chooser(this, tr("SaveAs"), QString(), filter);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(QStringLiteral("txt"));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
    std::string error;
    // Saves what the box shows now, including edits not yet confirmed with OK. If it fails, the
    // error is shown and the dialog stays open.
    if (!TabWordsModel::SaveWords(chooser.selectedFiles().front().toStdString(),
                                  TextLines(QStringToCp1252(words_->toPlainText())), &error))
      QMessageBox::warning(this, windowTitle(), Q(error));
  });
  connect(ok, &QPushButton::clicked, this, &TabWordsDialog::OkClicked);
  // Plain reject is enough, since the edits have not left the text box.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  resize(320, 360);
}

void TabWordsDialog::OkClicked() {
  // Passes the complete list in one call, so lines the user deleted are simply not in it.
  model_.Ok(TextLines(QStringToCp1252(words_->toPlainText())));
  accept();
}

}  // namespace tessel
