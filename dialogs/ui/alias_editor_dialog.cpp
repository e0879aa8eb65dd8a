/*
 * Builds the window that edits either aliases or variables, and keeps at most one window of each
 * kind for reuse. Signals from the fields push the edited text into model_ as code page 1252, and
 * Refresh copies the model's state back into the fields. While Refresh writes, refreshing_ is
 * true, so handlers that also fire on changes made by code can ignore them. Open is the way in: it
 * finds or creates the window, sets the row index, binds the session and only then hands over a
 * new command text.
 */
#include "dialogs/ui/alias_editor_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "dialogs/model/editor_session.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// A QPointer turns null when its dialog is destroyed, so the next Open creates a new window
// instead of using a dead one.
QPointer<AliasEditorDialog> instances[2];

// Every kind other than Aliases maps to 1, which keeps the result inside the two entries of
// instances.
int Slot(AliasEditorModel::Kind kind) {
  return kind == AliasEditorModel::Kind::Aliases ? 0 : 1;
}

}  // namespace

// Temporary models supply the caption, key and section, because model_ is inherited and does not
// exist until the base constructor has run.
AliasEditorDialog::AliasEditorDialog(TParentForm* frame, AliasEditorModel::Kind kind)
    : ItemEditorWindow(frame, AliasEditorModel(kind).WindowCaption(),
                       AliasEditorModel(kind).TopKey(), AliasEditorModel(kind).PlacementSection(),
                       kAliasList, kind) {
  Build();
}

// Null until Open has made a window of this kind, and again once that window is destroyed.
AliasEditorDialog* AliasEditorDialog::Instance(AliasEditorModel::Kind kind) {
  return instances[Slot(kind)];
}

AliasEditorDialog* AliasEditorDialog::Open(TParentForm& frame, TMUDForm& session,
                                           AliasEditorModel::Kind kind,
                                           std::optional<std::string> newCommand) {
  AliasEditorDialog* d = instances[Slot(kind)];
  if (!d) {
    d = new AliasEditorDialog(&frame, kind);
    instances[Slot(kind)] = d;
    d->model_.CurIndex = 0;
  } else {
    // A reused window keeps the row the user left. currentRow is -1 when the list has no current
    // row.
    d->model_.CurIndex = d->list_->currentRow();
  }
  d->Bind(session);
  // An empty text counts as no command. This runs after Bind, and it overrides the row chosen
  // above with 0.
  if (newCommand && !newCommand->empty()) {
    d->model_.NewCommand = std::move(newCommand);
    d->model_.CurIndex = 0;
  }
  d->show();
  d->raise();
  d->activateWindow();
  return d;
}

// Runs once, from the constructor. default_ is created for variables alone and stays null for
// aliases, so other code tests the pointer before using it.
void AliasEditorDialog::Build() {
  const bool vars = model_.GetKind() == AliasEditorModel::Kind::Variables;
  auto* root = new QVBoxLayout(this);
  root->addWidget(TopStrip());
  auto* body = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  listCaption_ = new QLabel(this);
  left->addWidget(listCaption_);
  list_ = new QListWidget(this);
  list_->setAccessibleName(vars ? tr("Stored Variables") : tr("Aliases"));
  SetHint(list_, vars ? "Stored Variables:|Click on an alias below to edit it"
                      : "Aliases:|Click on an alias below to edit it");
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  left->addWidget(list_);
  body->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  auto* form = new QFormLayout;
  name_ = new QLineEdit(this);
  // The limit holds for setText as well as typing, so a longer name is cut to 255 characters in
  // the field.
  name_->setMaxLength(255);
  command_ = new QLineEdit(this);
  if (vars) {
    name_->setAccessibleName(tr("Variable"));
    SetHint(name_, "Variable:|Name of the variable (A-Z 0-9 and _ characters only)");
    command_->setAccessibleName(tr("Value"));
    SetHint(command_, "Value:|Current value of variable");
    default_ = new QLineEdit(this);
    default_->setAccessibleName(tr("Default"));
    SetHint(default_, "Default:|Default value of variable to load at startup");
    form->addRow(tr("Variable:"), name_);
    form->addRow(tr("Value:"), command_);
    form->addRow(tr("Default:"), default_);
  } else {
    name_->setAccessibleName(tr("Alias"));
    command_->setAccessibleName(tr("Commands"));
    auto* commandRow = new QHBoxLayout;
    commandRow->addWidget(command_, 1);
    auto* edit = new QToolButton(this);
    edit->setText(tr("..."));
    edit->setAccessibleName(tr("Edit command"));
    SetHint(edit, "Edit command|Edit the commands one per line");
    connect(edit, &QToolButton::clicked, this,
            [this] { EditCommandField(this, command_, SepChar()); });
    commandRow->addWidget(edit);
    form->addRow(tr("Alias:"), name_);
    form->addRow(tr("Commands:"), commandRow);
  }
  right->addLayout(form);
  inherited_ = new QLabel(tr("Inherited from parent settings file"), this);
  inherited_->setStyleSheet(QStringLiteral("color: red"));
  right->addWidget(inherited_);
  helpLine_ = new QLabel(this);
  right->addWidget(helpLine_);
  if (vars) {
    for (const char* line : {"Variables allow you to assign a value to a short-cut name",
                             "Enter the name of the short-cut in the Variable field",
                             "Enter the value of the variable in the Value field",
                             "If the Default Value is set, the variable will be initialized",
                             "to that value when the settings file is loaded"})
      right->addWidget(new QLabel(QString::fromLatin1(line), this));
  }
  right->addStretch(1);
  // The first action saves to the current index before it starts a new item, so pending edits go
  // to the row they were made on.
  auto* buttons = ItemButtons(
      [this] {
        model_.Save(model_.CurIndex);
        model_.NewItem();
      },
      [this] { model_.Copy(); }, [this] { model_.Delete(); }, [this] { model_.Cancel(); });
  right->addLayout(buttons);
  body->addLayout(right, 2);
  root->addLayout(body, 1);
  root->addWidget(HelpStrip());

  ConnectRowClicks(this, list_, model_, &AliasEditorModel::ClickRow, refreshing_);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
    model_.Execute();
    close();
  });
  connect(list_, &QListWidget::customContextMenuRequested, this, [this, vars](const QPoint& at) {
    QMenu menu(this);
    // execute stays null in the variables window. The early return on a dismissed menu matters for
    // this: without it, a null choice would equal the null execute and run the item.
    QAction* execute = vars ? nullptr : menu.addAction(tr("Execute"));
    if (!vars) menu.addSeparator();
    QAction* added = menu.addAction(tr("New"));
    QAction* copied = menu.addAction(tr("Copy"));
    QAction* deleted = menu.addAction(tr("Delete"));
    QAction* chosen = menu.exec(list_->viewport()->mapToGlobal(at));
    if (!chosen) return;
    if (chosen == execute) {
      model_.Execute();
      close();
      return;
    }
    if (chosen == added) model_.NewItem();
    if (chosen == copied) model_.Copy();
    if (chosen == deleted) model_.Delete();
    Refresh();
  });
  // textEdited fires for typing but not for setText, so the Refresh called here cannot come back
  // into this handler.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& t) {
    model_.NameChanged(QStringToCp1252(t));
    Refresh();
  });
  // textChanged also fires for text set by code, which lets such changes reach the model but makes
  // the refreshing_ test necessary. Otherwise Refresh would report its own writes as edits.
  connect(command_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (refreshing_) return;
    model_.CommandChanged(QStringToCp1252(t));
    inherited_->setVisible(model_.InheritedShown);
  });
  if (default_) {
    connect(default_, &QLineEdit::textEdited, this, [this](const QString& t) {
      model_.DefaultChanged(QStringToCp1252(t));
      inherited_->setVisible(model_.InheritedShown);
    });
  }
  resize(520, 320);
}

void AliasEditorDialog::Refresh() {
  refreshing_ = true;
  listCaption_->setText(Cp1252ToQString(model_.ListCaption()));
  ShowListRows(list_, model_.Rows.Texts(), model_.CurIndex);
  // Text is written only when it differs, since setText moves the cursor to the end. Each
  // keystroke in the name leads here, so an unconditional write would throw the cursor out of the
  // middle of a word.
  if (name_->text() != Cp1252ToQString(model_.Name)) name_->setText(Cp1252ToQString(model_.Name));
  if (command_->text() != Cp1252ToQString(model_.Command))
    command_->setText(Cp1252ToQString(model_.Command));
  if (default_ && default_->text() != Cp1252ToQString(model_.Default))
    default_->setText(Cp1252ToQString(model_.Default));
  inherited_->setVisible(model_.InheritedShown);
  if (model_.GetKind() == AliasEditorModel::Kind::Aliases)
    helpLine_->setText(Cp1252ToQString(model_.HelpText()));
  else
    helpLine_->hide();
  // FocusName is a one-time request: it is cleared once served, so later refreshes don't pull the
  // focus away from another field.
  if (model_.FocusName) {
    name_->setFocus();
    model_.FocusName = false;
  }
  refreshing_ = false;
}

}  // namespace tessel
