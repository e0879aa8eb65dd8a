/*
 * Lets the user pick which kinds of items go into a script file, then runs the export. A list of
 * member pointers ties each check box to its field in the model, so short loops can copy the ticks
 * either way. Run drives the steps in order: the dialog fills the model, a chooser names the file,
 * and RunExport writes it from the session's settings. A tick stays in its box until All, None or
 * OK copies it to the model.
 */
#include "dialogs/ui/export_settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/char_db.h"
#include "core/load_order.h"
#include "frame/parent_form.h"
#include "frame/program_ini.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// The folder of the last export's file, for the next one.
QString lastExportFolder;

}  // namespace

ExportSettingsDialog::ExportSettingsDialog(ExportDialogModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setWindowTitle(tr("Export"));
  auto* root = new QVBoxLayout(this);
  auto* group = new QGroupBox(tr("Options"), this);
  auto* grid = new QGridLayout(group);
  const struct {
    bool ExportDialogModel::*field;
    const char* text;
  } boxes[] = {
      {&ExportDialogModel::Aliases, "Aliases"},     {&ExportDialogModel::Paths, "Paths"},
      {&ExportDialogModel::Variables, "Variables"}, {&ExportDialogModel::Triggers, "Triggers"},
      {&ExportDialogModel::Macros, "Macros"},       {&ExportDialogModel::Buttons, "Buttons"},
  };
  int n = 0;
  for (const auto& b : boxes) {
    auto* box = new QCheckBox(tr(b.text), group);
    // Fills three rows downwards before moving right: n = 4, Macros, lands in row 4 % 3 = 1,
    // column 4 / 3 = 1. The six boxes use rows 0 to 2, which leaves row 3 for the wide box below.
    grid->addWidget(box, n % 3, n / 3);
    items_.push_back({b.field, box});
    ++n;
  }
  auto* inherited = new QCheckBox(tr("Export Inherited"), group);
  inherited->setToolTip(tr("Also write the items that came from the inherited settings files"));
  grid->addWidget(inherited, 3, 0, 1, 2);
  items_.push_back({&ExportDialogModel::ExportInherited, inherited});
  root->addWidget(group);

  auto* row = new QHBoxLayout;
  auto* all = new QPushButton(tr("&All"), this);
  auto* none = new QPushButton(tr("&None"), this);
  row->addWidget(all);
  row->addWidget(none);
  row->addStretch(1);
  root->addLayout(row);
  auto take = [this] {
    for (const Item& i : items_) model_.*(i.field) = i.box->isChecked();
  };
  connect(all, &QPushButton::clicked, this, [this, take] {
    // The ticks are saved first because ShowModel resets each box from the model and would undo a
    // recent tick in a field that All leaves alone.
    take();
    model_.All();
    ShowModel();
  });
  connect(none, &QPushButton::clicked, this, [this, take] {
    take();
    model_.None();
    ShowModel();
  });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // accept is virtual, so this connection ends in the override below, which copies the boxes
  // before the dialog closes.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  root->addWidget(buttons);
  ShowModel();
}

// Gives null for a field that has no box in items_.
QCheckBox* ExportSettingsDialog::Box(bool ExportDialogModel::*field) const {
  for (const Item& i : items_)
    if (i.field == field) return i.box;
  return nullptr;
}

void ExportSettingsDialog::ShowModel() {
  for (const Item& i : items_) i.box->setChecked(model_.*(i.field));
}

void ExportSettingsDialog::accept() {
  for (const Item& i : items_) model_.*(i.field) = i.box->isChecked();
  QDialog::accept();
}

std::optional<std::string> ExportSettingsDialog::ChooseScriptFile(QWidget* parent) {
  QFileDialog dialog(parent, tr("Export"), lastExportFolder, QString::fromUtf8(kExportFileFilter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("KSC"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString file = dialog.selectedFiles().first();
  // Set only after a choice, so a cancelled dialog keeps the earlier folder. The value is shared
  // by all exports of one program run and starts out empty.
  lastExportFolder = QFileInfo(file).absolutePath();
  return file.toStdString();
}

bool ExportSettingsDialog::Run(TParentForm& frame, TMUDForm& session, const FileChooser& choose) {
  ExportDialogModel model;
  ExportSettingsDialog dialog(model, &frame);
  if (dialog.exec() != QDialog::Accepted) return false;
  std::optional<std::string> file = choose(&frame);
  if (!file || file->empty()) return false;
  const SettingsDirectory directory{frame.Ini().Dirs.SetLoc, frame.Ini().Dirs.SetDir};
  const std::string error = RunExport(model, *file, session.Character().Folder, session.Prefs(),
                                      directory, frame.Ini().Context());
  // An empty string means success. Other text is shown to the user and gives false, the same
  // result as a cancel.
  if (!error.empty()) {
    frame.Questions().ShowMessage(error);
    return false;
  }
  return true;
}

}  // namespace tessel
