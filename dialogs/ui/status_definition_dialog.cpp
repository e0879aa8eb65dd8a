/*
 * Edits the definitions of a session's status line and status window. Open copies them from the
 * session's settings into a StatusDefinitionModel, whose texts the constructor shows once; accept
 * writes the edited texts back to the model. Only an accepted dialog is then stored in the
 * settings, so Cancel leaves them untouched.
 */
#include "dialogs/ui/status_definition_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/pref_data.h"
#include "frame/parent_form.h"
#include "frame/program_ini.h"
#include "frame/session_window.h"
#include "platform/cp1252.h"
#include "session/mud_form.h"

namespace tessel {

StatusDefinitionDialog::StatusDefinitionDialog(StatusDefinitionModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(tr("Define Status"));
  auto* layout = new QVBoxLayout(this);
  auto* lineLabel = new QLabel(tr("Status &Line:"), this);
  statLine_ = new QLineEdit(Cp1252ToQString(model_.StatLine), this);
  statLine_->setAccessibleName(tr("Status Line"));
  lineLabel->setBuddy(statLine_);
  layout->addWidget(lineLabel);
  layout->addWidget(statLine_);
  auto* winLabel = new QLabel(tr("Status &Window:"), this);
  statWin_ = new QPlainTextEdit(this);
  statWin_->setLineWrapMode(QPlainTextEdit::NoWrap);
  statWin_->setAccessibleName(tr("Status Window"));
  QStringList lines;
  // One memo line for each entry: "a" and "b" become "a\nb", which accept splits into the same two
  // entries.
  for (const std::string& line : model_.StatWin) lines << Cp1252ToQString(line);
  statWin_->setPlainText(lines.join('\n'));
  winLabel->setBuddy(statWin_);
  layout->addWidget(winLabel);
  layout->addWidget(statWin_, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  help_ = buttons->addButton(QDialogButtonBox::Help);
  // Stays off until SetHelp supplies something to call.
  help_->setEnabled(false);
  connect(help_, &QPushButton::clicked, this, [this] {
    if (onHelp_) onHelp_();
  });
  layout->addWidget(buttons);
  resize(420, 300);
  if (model_.FocusMemo)
    statWin_->setFocus();
  else
    statLine_->setFocus();
}

void StatusDefinitionDialog::SetHelp(std::function<void()> help) {
  onHelp_ = std::move(help);
  help_->setEnabled(static_cast<bool>(onHelp_));
}

void StatusDefinitionDialog::accept() {
  model_.StatLine = QStringToCp1252(statLine_->text());
  model_.StatWin.clear();
  // Split on every line end so that an empty last line stays a line.
  const QString text = statWin_->toPlainText();
  // Splitting an empty text would give one empty string, so without this test an emptied memo
  // would be stored as one blank line instead of none.
  if (!text.isEmpty())
    for (const QString& line : text.split('\n')) model_.StatWin.push_back(QStringToCp1252(line));
  model_.OKBtnClick();
  QDialog::accept();
}

void StatusDefinitionDialog::Open(TParentForm& frame, TMUDForm& session, bool fromStatusWindow) {
  PrefData& prefs = session.Prefs();
  StatusDefinitionModel model;
  model.LineDef = prefs.StatusLineDef;
  model.WindowDef = prefs.StatusWindowDef;
  model.ParamChar = prefs.ParamChar;
  model.FromStatusWindow = fromStatusWindow;
  // Needs the fields set above and must run before the dialog is built, because the constructor
  // reads the model's texts and doesn't read them again.
  model.FormShow();
  StatusDefinitionDialog dialog(model, &frame);
  if (HelpServices* help = frame.Services().help)
    dialog.SetHelp([help] { help->ShowTopic("205"); });
  if (frame.StatusWindowOpen()) {
    // Shows the memo in the font set for the status window, so columns line up as they will there.
    const FontSetting font = ReadFontSetting(frame.Ini().File(), "Stat");
    QFont f(QString::fromStdString(font.name), font.size);
    dialog.StatWin()->setFont(f);
  }
  if (dialog.exec() == QDialog::Accepted) {
    StoreStatusDefinition(prefs, model);
    if (frame.StatusWindowOpen()) frame.UpdateStatusWindow(prefs.StatusWindowDef);
    // A session may have no window, in which case there is no bar to update.
    if (SessionWindow* window = frame.WindowOf(&session)) window->UpdateButtonBar();
  }
  // Runs after Cancel as well as after OK.
  frame.FocusInput(false);
}

}  // namespace tessel
