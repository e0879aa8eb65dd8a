/*
 * Shows and adjusts the tick timer of whichever session is active. The dialog keeps no session:
 * each handler asks current_ anew and passes the result to the model, so the window follows a
 * change of session. Edits take effect as they are made, which is why there is an OK but no
 * Cancel. The model's values return to the controls through ShowFields and ShowButtons, with
 * filling_ keeping that from counting as an edit.
 */
#include "dialogs/ui/tick_timer_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "dialogs/ui/editor_window.h"
#include "frame/parent_form.h"
#include "platform/cp1252.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// Turns null by itself when the window is deleted, by closing or together with the frame, so Open
// knows to make a new one.
QPointer<TickTimerDialog> instance;

}  // namespace

TickTimerDialog::TickTimerDialog(std::function<TMUDForm*()> current, QWidget* parent)
    : QDialog(parent), current_(std::move(current)) {
  setWindowTitle(tr("Tick Timer"));
  auto* root = new QVBoxLayout(this);

  auto* countRow = new QHBoxLayout;
  secs_ = new QLabel(this);
  QFont big = secs_->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  secs_->setFont(big);
  // Room for five digits, enough for the longest interval of 99999, so the text beside it doesn't
  // shift as the count shrinks. Measured after setFont, since the width depends on the enlarged
  // font.
  secs_->setMinimumWidth(secs_->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
  secs_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  secs_->setAccessibleName(tr("Seconds till next tick"));
  countRow->addWidget(secs_);
  countRow->addWidget(new QLabel(tr("seconds till next tick"), this));
  countRow->addStretch(1);
  root->addLayout(countRow);

  auto* buttonRow = new QHBoxLayout;
  stopBtn_ = new QPushButton(tr("&Stop"), this);
  startBtn_ = new QPushButton(tr("&Start"), this);
  syncBtn_ = new QPushButton(tr("S&ync"), this);
  resetBtn_ = new QPushButton(tr("&Reset"), this);
  stopBtn_->setToolTip(tr("Stop the tick timer"));
  startBtn_->setToolTip(tr("Start the tick timer"));
  syncBtn_->setToolTip(tr("Press when you see a tick: the interval follows"));
  resetBtn_->setToolTip(tr("Start counting the tick again"));
  for (QPushButton* b : {stopBtn_, startBtn_, syncBtn_, resetBtn_}) buttonRow->addWidget(b);
  root->addLayout(buttonRow);

  auto* form = new QFormLayout;
  interval_ = new QSpinBox(this);
  interval_->setRange(1, 99999);
  interval_->setSuffix(tr(" s"));
  margin_ = new QSpinBox(this);
  margin_->setRange(0, 32767);
  margin_->setSuffix(tr(" s"));
  command_ = new QLineEdit(this);
  command_->setAccessibleName(tr("Timeout Command"));
  auto* commandRow = new QHBoxLayout;
  commandRow->addWidget(command_, 1);
  auto* edit = new QToolButton(this);
  edit->setText(QStringLiteral("..."));
  edit->setToolTip(tr("Edit command"));
  commandRow->addWidget(edit);
  form->addRow(tr("Timer &Interval:"), interval_);
  form->addRow(tr("Timeout &Margin:"), margin_);
  auto* commandLabel = new QLabel(tr("Timeout &Command:"), this);
  commandLabel->setBuddy(command_);
  form->addRow(commandLabel, commandRow);
  root->addLayout(form);

  auto* okRow = new QHBoxLayout;
  okRow->addStretch(1);
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setDefault(true);
  okRow->addWidget(ok);
  help_ = new QPushButton(tr("&Help"), this);
  help_->setEnabled(false);
  okRow->addWidget(help_);
  root->addLayout(okRow);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (onHelp_) onHelp_();
  });

  // Serves both buttons, of which one is visible at a time; the model's StopShown decides
  // afterwards which one that is.
  auto flip = [this] {
    model_.StopBtnClick(current_());
    ShowButtons();
  };
  connect(stopBtn_, &QPushButton::clicked, this, flip);
  connect(startBtn_, &QPushButton::clicked, this, flip);
  connect(syncBtn_, &QPushButton::clicked, this, [this] {
    model_.Sync(current_());
    ShowFields();
  });
  connect(resetBtn_, &QPushButton::clicked, this, [this] {
    model_.Reset(current_());
    ShowFields();
  });
  // Redraws the count alone. A full ShowFields would set the spin box again while the user is
  // still typing in it.
  connect(interval_, &QSpinBox::valueChanged, this, [this](int v) {
    if (filling_) return;
    model_.IntervalChange(current_(), v);
    secs_->setText(QString::fromStdString(model_.Secs));
  });
  connect(margin_, &QSpinBox::valueChanged, this, [this](int v) {
    if (!filling_) model_.TickMarginChange(current_(), v);
  });
  // Runs at each keystroke, so the model follows the text without waiting for Enter or OK.
  connect(command_, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!filling_) model_.TimeCommandChange(current_(), QStringToCp1252(t));
  });
  connect(edit, &QToolButton::clicked, this, [this] {
    // The separator character comes from the session's settings, so with no active session the
    // editor doesn't open. Text it puts in the field reaches the model through textChanged like
    // typed text.
    if (TMUDForm* session = current_()) EditCommandField(this, command_, session->Prefs().SepChar);
  });
  // Nothing is left to store at this point, so the button simply closes the window.
  connect(ok, &QPushButton::clicked, this, &QDialog::close);
}

void TickTimerDialog::SetHelp(std::function<void()> help) {
  onHelp_ = std::move(help);
  help_->setEnabled(static_cast<bool>(onHelp_));
}

TickTimerDialog* TickTimerDialog::Instance() {
  return instance;
}

TickTimerDialog* TickTimerDialog::Open(TParentForm& frame) {
  if (!instance) {
    TParentForm* f = &frame;
    // Captures the frame's address and not its current session, so CurMUD is asked at each use.
    // The frame is also the parent and deletes the dialog, so the pointer stays valid for the
    // dialog's life.
    instance = new TickTimerDialog([f] { return f->CurMUD(); }, &frame);
    instance->setAttribute(Qt::WA_DeleteOnClose);
    if (HelpServices* help = frame.Services().help)
      instance->SetHelp([help] { help->ShowTopic("140"); });
    // The listener outlives the window harmlessly: it asks for the window
    // each time.
    frame.Dialogs().Listen("TickTimer", [] {
      if (instance) instance->UpdateTickDisplay();
    });
  }
  instance->show();
  instance->raise();
  instance->activateWindow();
  // show does nothing to a window already open, so showEvent wouldn't run; this call brings the
  // fields up to date in that case too.
  instance->FormShow();
  return instance;
}

void TickTimerDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Loads the model from the active session first and then the controls from the model. The session
// may be null, and the model is called with it all the same.
void TickTimerDialog::FormShow() {
  model_.FormShow(current_());
  ShowModel();
}

void TickTimerDialog::ShowModel() {
  ShowFields();
  ShowButtons();
}

// Touches only the count, so the regular refresh doesn't disturb a field being edited.
void TickTimerDialog::UpdateTickDisplay() {
  model_.UpdateTickDisplay(current_());
  secs_->setText(QString::fromStdString(model_.Secs));
}

void TickTimerDialog::ShowButtons() {
  stopBtn_->setVisible(model_.StopShown);
  startBtn_->setVisible(!model_.StopShown);
}

// setValue and setText emit the same signals as typing. Without filling_, setting the interval
// would call IntervalChange in the middle of the fill, before margin and command have been read
// from the model.
void TickTimerDialog::ShowFields() {
  filling_ = true;
  secs_->setText(QString::fromStdString(model_.Secs));
  interval_->setValue(model_.Interval);
  margin_->setValue(model_.TickMargin);
  command_->setText(Cp1252ToQString(model_.TimeCommand));
  filling_ = false;
}

}  // namespace tessel
