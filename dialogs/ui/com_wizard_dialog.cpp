/*
 * Drives the wizard dialog in which the user picks a command or function, fills in up to three
 * parameters and gets a call line. The widgets hold no rules of their own: picking a row or typing
 * in a field goes to the model, and Refresh paints the model's state back. The refreshing_ flag
 * marks those repaints, so that text set by code is not taken for user input. OK copies the
 * model's result, which RunComWizard then puts into the frame's input line.
 */
#include "dialogs/ui/com_wizard_dialog.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "frame/input_line.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"
#include "session/mud_form.h"

namespace tessel {

// The result starts as the input text, so Result() gives the caller's own text unchanged until OK
// is clicked. The model's Show runs before any widget is made, because the captions, the list and
// the parameters are all read from the model.
ComWizardDialog::ComWizardDialog(const ComDefList& defs, std::string inputText, int mode,
                                 char comChar, char paramChar, QWidget* parent)
    : QDialog(parent), model_(defs, inputText, mode, comChar, paramChar), result_(inputText) {
  model_.Show();
  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  heading_ = new QLabel(this);
  list_ = new QListWidget(this);
  list_->setAccessibleName(QStringLiteral("CList"));
  list_->setMinimumWidth(150);
  left->addWidget(heading_);
  left->addWidget(list_, 1);
  root->addLayout(left);

  auto* right = new QVBoxLayout;
  root->addLayout(right, 1);
  auto* form = new QFormLayout;
  nameLabel_ = new QLabel(this);
  comName_ = new QLabel(this);
  comName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  desc_ = new QLabel(this);
  desc_->setWordWrap(true);
  form->addRow(nameLabel_, comName_);
  form->addRow(QStringLiteral("Description:"), desc_);
  right->addLayout(form);
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QWidget(this);
    auto* row = new QHBoxLayout(panels_[i]);
    row->setContentsMargins(0, 0, 0, 0);
    types_[i] = new QLabel(panels_[i]);
    types_[i]->setMinimumWidth(90);
    edits_[i] = new QLineEdit(panels_[i]);
    edits_[i]->setAccessibleName(QStringLiteral("P%1").arg(i + 1));
    // Focus changes in the parameter fields come to eventFilter, which switches the description
    // panel to the field entered.
    edits_[i]->installEventFilter(this);
    row->addWidget(types_[i]);
    row->addWidget(edits_[i], 1);
    right->addWidget(panels_[i]);
    // textChanged also fires when Refresh sets the text, so the flag check keeps those values from
    // being written back. Typing in a parameter updates the model first, then shows the call line
    // the model holds.
    connect(edits_[i], &QLineEdit::textChanged, this, [this, i](const QString& text) {
      if (refreshing_) return;
      model_.SetParam(i, QStringToCp1252(text));
      refreshing_ = true;
      comLine_->setText(Q(model_.ComLine));
      refreshing_ = false;
    });
  }
  pPanel_ = new QWidget(this);
  auto* pp = new QVBoxLayout(pPanel_);
  pp->setContentsMargins(0, 4, 0, 4);
  auto* pHead = new QHBoxLayout;
  pHead->addWidget(new QLabel(QStringLiteral("Parameter:"), pPanel_));
  pName_ = new QLabel(pPanel_);
  pRequired_ = new QLabel(pPanel_);
  pHead->addWidget(pName_);
  pHead->addStretch(1);
  pHead->addWidget(pRequired_);
  pp->addLayout(pHead);
  pDesc_ = new QLabel(pPanel_);
  pDesc_->setWordWrap(true);
  pp->addWidget(pDesc_);
  right->addWidget(pPanel_);
  preExpand_ = new QLabel(QStringLiteral("Parameter list is pre-expanded"), this);
  right->addWidget(preExpand_);
  right->addStretch(1);
  comLine_ = new QLineEdit(this);
  comLine_->setAccessibleName(QStringLiteral("ComLine"));
  // textEdited fires for typing only, so the setText calls on the call line do not come back into
  // the model.
  connect(comLine_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.ComLine = QStringToCp1252(text); });
  right->addWidget(comLine_);

  auto* buttons = new QHBoxLayout;
  moreHelp_ = new QPushButton(QStringLiteral("More Help"), this);
  example_ = new QPushButton(QStringLiteral("Example"), this);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* help = new QPushButton(QStringLiteral("Help"), this);
  ok->setDefault(true);
  for (QPushButton* b : {moreHelp_, example_}) {
    // Without auto-default, Enter still goes to OK while one of these two buttons has the focus.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
  right->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] {
    // Taken before accept(), since the caller reads Result() as soon as exec() returns.
    result_ = model_.Result();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    // ShowHelp is empty until the caller sets it, and calling an empty std::function throws.
    if (ShowHelp) ShowHelp("200");
  });
  connect(moreHelp_, &QPushButton::clicked, this, [this] {
    if (ShowHelp) ShowHelp(model_.HelpTopic());
  });
  connect(example_, &QPushButton::clicked, this, [this] {
    if (ShowHelp) ShowHelp(model_.ExampleTopic());
  });

  setWindowTitle(Q(model_.Caption()));
  heading_->setText(Q(model_.ListHeading()));
  nameLabel_->setText(Q(model_.NameLabel()));
  moreHelp_->setVisible(model_.HelpButtonsShown());
  example_->setVisible(model_.HelpButtonsShown());
  for (const ComWizardModel::ListItem& item : model_.List()) list_->addItem(Q(item.name));
  // Connected after the list is filled, so adding the items cannot select a row in the model.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (refreshing_) return;
    model_.SelectRow(row);
    Refresh();
  });
  Refresh();
  resize(620, 380);
}

void ComWizardDialog::Refresh() {
  refreshing_ = true;
  list_->setCurrentRow(model_.Row());
  comName_->setText(Q(model_.ComName()));
  desc_->setText(Q(model_.Description()));
  for (int i = 0; i < 3; ++i) {
    const ComWizardModel::Param& p = model_.Parameter(i);
    panels_[i]->setVisible(p.shown);
    types_[i]->setText(Q(p.typeName));
    edits_[i]->setText(Q(p.text));
  }
  pPanel_->setVisible(model_.ParamPanelShown());
  preExpand_->setVisible(model_.PreExpandShown());
  comLine_->setText(Q(model_.ComLine));
  refreshing_ = false;
  // Called directly because the focus change below sends no FocusIn when the field already has the
  // focus, and the panel would then keep the old parameter.
  RefreshParamPanel();
  // A model answer of 1 puts the cursor in the second field, P2; a negative one puts it in the
  // call line.
  if (model_.FocusParam() >= 0)
    edits_[model_.FocusParam()]->setFocus();
  else
    comLine_->setFocus();
}

void ComWizardDialog::RefreshParamPanel() {
  pName_->setText(Q(model_.PName));
  pRequired_->setText(model_.PRequired ? QStringLiteral("Required") : QStringLiteral("Optional"));
  pRequired_->setStyleSheet(model_.PRequired ? QStringLiteral("color: red")
                                             : QStringLiteral("color: green"));
  pDesc_->setText(Q(model_.PDesc));
}

// Tells the model which parameter was entered before the panel is repainted from it. The event is
// then passed on, so the field still handles its own focus.
bool ComWizardDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    for (int i = 0; i < 3; ++i)
      if (watched == edits_[i]) {
        model_.EnterParam(i);
        RefreshParamPanel();
      }
  }
  return QDialog::eventFilter(watched, event);
}

void RunComWizard(TParentForm& frame, int mode) {
  // These two characters serve when no session is current; otherwise the session's effective ones
  // replace them.
  char comChar = '#', paramChar = '%';
  if (TMUDForm* s = frame.CurMUD()) {
    const SpecialChars chars = s->Prefs().EffectiveChars();
    comChar = chars[kComChar];
    paramChar = chars[kParamChar];
  }
  ComWizardDialog d(ProgramComDefs(), frame.InputText(), mode, comChar, paramChar, &frame);
  d.ShowHelp = [&frame](const std::string& topic) { frame.ShowHelp(topic); };
  // Any way out other than OK leaves the input line untouched.
  if (d.exec() != QDialog::Accepted) return;
  frame.SetInputText(d.Result());
  // The caret moves after the new text is in place, so it lands at the end of the result and not
  // of the old input.
  frame.UserIn().end(false);
  frame.UserIn().setFocus();
}

}  // namespace tessel
