/*
 * Connects the settings tool dialogs in two ways: registry openers run them for the frame or a
 * session, while sample functions build them over invented content. Several dialogs only refer to
 * their model, so small subclasses here own the model, and any host or folder it needs, for as
 * long as the widget lives. A sample is therefore filled in first, then moved into its owning
 * subclass and returned as a plain QWidget.
 */
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "core/pref_data.h"
#include "dialogs/ui/dialog_groups.h"
#include "dialogs/ui/export_settings_dialog.h"
#include "dialogs/ui/folder_chooser_dialog.h"
#include "dialogs/ui/settings_import_dialog.h"
#include "dialogs/ui/sounds_dialog_view.h"
#include "dialogs/ui/status_definition_dialog.h"
#include "dialogs/ui/tick_timer_dialog.h"
#include "frame/dialog_registry.h"
#include "frame/parent_form.h"
#include "session/headless/headless_services.h"

namespace tessel {

namespace {

// A dialog that works on a model of its own keeps it alive beside it.
template <class Model, class Dialog>
class WithModel : public Dialog {
 public:
  // The base is built first, while the pointer still holds the model; the move then hands over
  // ownership without moving the object, so the base's reference stays good. On destruction model_
  // goes before the base, so Dialog's destructor must not use the model.
  explicit WithModel(std::unique_ptr<Model> model) : Dialog(*model), model_(std::move(model)) {}

 private:
  std::unique_ptr<Model> model_;
};

// Sample content for the sounds dialog: a few sounds, one of them missing.
class SampleSoundsHost : public SoundsHost {
 public:
  // Varied on purpose of display: two entries share a group, one has a wildcard in its file name
  // and one has an empty group.
  SampleSoundsHost() {
    prefs.SetSound("sword", "combat/sword.wav", "Combat", true);
    prefs.SetSound("rain", "weather/rain.wav", "Weather", false);
    prefs.SetSound("thunder", "weather/thunder*.wav", "Weather", true);
    prefs.SetSound("bell", "bell.wav", "", true);
  }
  PrefData& Prefs() override { return prefs; }
  std::string Caption() const override { return "Bob the Bold"; }
  std::string SettingsFolder() const override { return "bob"; }
  int SoundLoc() const override { return 0; }
  std::string SoundDir() const override { return std::string(); }
  // Folders of its own, so that drawing the sample looks at nothing of the
  // user's.
  const PathContext& Context() const override { return context; }
  bool SoundOn() const override { return true; }
  // Ignored, so the sample reports sound as on whatever is switched in the dialog.
  void SetSoundOn(bool) override {}
  IniServices& Ini() override { return ini; }
  void PlaySound(const std::string&) override {}
  void Beep(int) override {}

  PrefData prefs;
  HeadlessIni ini;
  // Must stay above context: members are initialised in the order they are declared, and context
  // reads this folder's path. The folder is deleted along with the host.
  QTemporaryDir folder;
  PathContext context{folder.path().toStdString(), folder.path().toStdString(),
                      folder.path().toStdString()};
};

class SampleImportDialog : public SettingsImportDialog {
 public:
  // The chooser answers nullopt at once, so the load button acts like a cancelled choice and opens
  // no file dialog.
  explicit SampleImportDialog(std::unique_ptr<SettingsImportModel> m)
      : SettingsImportDialog(*m, [](const std::string&) { return std::nullopt; }),
        ownModel_(std::move(m)) {}

 private:
  std::unique_ptr<SettingsImportModel> ownModel_;
};

class SampleSoundsDialog : public SoundsDialog {
 public:
  SampleSoundsDialog(std::unique_ptr<SampleSoundsHost> host, std::unique_ptr<SoundsDialogModel> m)
      : SoundsDialog(*m), host_(std::move(host)), ownModel_(std::move(m)) {}

 private:
  // Declared before the model so that it is destroyed after it; the model was given a plain
  // pointer to this host.
  std::unique_ptr<SampleSoundsHost> host_;
  std::unique_ptr<SoundsDialogModel> ownModel_;
};

}  // namespace

// Openers that need a session do nothing when it is null. TickTimer ignores the session and opens
// on the frame alone.
void RegisterSettingsToolDialogs(DialogRegistry& registry) {
  registry.Register("Sounds", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (session) SoundsDialog::Open(frame, *session);
  });
  registry.Register("ImportSettings",
                    [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
                      if (session) SettingsImportDialog::Open(frame, *session);
                    });
  registry.Register("StatusDefinition",
                    [](TParentForm& frame, TMUDForm* session, const DialogRequest& r) {
                      // One dialog serves two requests: page "StatusWindow" passes true, any other
                      // page false.
                      if (session)
                        StatusDefinitionDialog::Open(frame, *session, r.page == "StatusWindow");
                    });
  registry.Register("TickTimer", [](TParentForm& frame, TMUDForm*, const DialogRequest&) {
    TickTimerDialog::Open(frame);
  });
  registry.Register("Export", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (session) ExportSettingsDialog::Run(frame, *session);
  });
}

namespace {

// The model gets the host's raw pointer before the host is moved into the dialog. That pointer
// stays valid, because moving a unique_ptr does not move the object it owns.
std::unique_ptr<QWidget> SoundsSample(int page) {
  auto host = std::make_unique<SampleSoundsHost>();
  auto model = std::make_unique<SoundsDialogModel>();
  model->ChangeMUD(host.get());
  model->FormActivate();
  auto d = std::make_unique<SampleSoundsDialog>(std::move(host), std::move(model));
  d->Pages()->setCurrentIndex(page);
  return d;
}

std::unique_ptr<QWidget> StatusDefinitionSample() {
  auto model = std::make_unique<StatusDefinitionModel>();
  // Both definitions are set before FormShow(), so the model has them when it prepares itself for
  // showing.
  model->LineDef = "HP: @hp/@maxhp  MV: @mv";
  model->WindowDef = "Hit points: @hp%crMoves: @mv%{cr}Gold: @gold";
  model->FormShow();
  return std::make_unique<WithModel<StatusDefinitionModel, StatusDefinitionDialog>>(
      std::move(model));
}

std::unique_ptr<QWidget> TickTimerSample() {
  // The callback gives null, so no session stands behind this timer. The values go straight into
  // the dialog's own model, and ShowModel() must follow to bring them to the widgets.
  auto d = std::make_unique<TickTimerDialog>([] { return nullptr; });
  TickTimerModel& m = d->Model();
  m.Secs = "42";
  m.Interval = 60;
  m.TickMargin = 5;
  m.TimeCommand = "#echo Tick soon";
  m.StopShown = true;
  d->ShowModel();
  return d;
}

// All options but Triggers keep the model's defaults.
std::unique_ptr<QWidget> ExportSample() {
  auto model = std::make_unique<ExportDialogModel>();
  model->Triggers = false;
  return std::make_unique<WithModel<ExportDialogModel, ExportSettingsDialog>>(std::move(model));
}

// The chooser on a folder of its own with a few sub-folders.
class SampleFolderChooser : public FolderChooserDialog {
 public:
  SampleFolderChooser(std::unique_ptr<QTemporaryDir> folder, std::unique_ptr<FolderChooserModel> m)
      : FolderChooserDialog(*m, nullptr), folder_(std::move(folder)), ownModel_(std::move(m)) {}

 private:
  // Declared first so that the temporary folder is removed only after the model that was started
  // in it is gone.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<FolderChooserModel> ownModel_;
};

std::unique_ptr<QWidget> FolderChooserSample() {
  auto folder = std::make_unique<QTemporaryDir>();
  QDir dir(folder->path());
  // mkpath() creates missing parents too, so each entry works whatever the order.
  for (const char* sub : {"arctic", "arctic/Maps", "arctic/Sounds", "discworld", "medievia"})
    dir.mkpath(QString::fromLatin1(sub));
  auto model = std::make_unique<FolderChooserModel>();
  // The path has to be read before folder is moved into the dialog, which leaves the pointer here
  // empty.
  model->SetStartDirectory((folder->path() + "/arctic").toStdString());
  auto d = std::make_unique<SampleFolderChooser>(std::move(folder), std::move(model));
  d->setWindowTitle(QStringLiteral("Settings Folder"));
  return d;
}

// Fills the model directly in place of loading a file, with "att" on both sides. Rows 1 and 3 of
// the source are then pressed, the second with Ctrl, through the same MouseDown() call that
// ImportGrid makes for a click.
std::unique_ptr<QWidget> ImportSample() {
  auto model = std::make_unique<SettingsImportModel>();
  PrefData& source = model->Source();
  source.SetAlias("go", "north;east;open door", std::string());
  source.SetAlias("att", "kill %1", std::string());
  source.SetAlias("heal", "cast 'cure light' %1", std::string());
  source.SetAlias("loot", "get all corpse", std::string());
  model->Selection().SetAlias("att", "kill %1", std::string());
  model->InFile = "arctic/ARCTIC.MUD";
  model->SelectKind(SettingsImportModel::kAliases);
  model->MouseDown(SettingsImportModel::kSource, 1, 0);
  model->MouseDown(SettingsImportModel::kSource, 3, SettingsImportModel::kCtrl);
  auto d = std::make_unique<SampleImportDialog>(std::move(model));
  // Needed because Start(), which normally does the first refresh, is not called for a sample.
  d->Refresh();
  return d;
}

}  // namespace

// Stores functions, not widgets, so a sample is built only when its function is called. The sounds
// dialog appears twice: "Sounds" opens on page 1 and "Sounds-General" on page 0.
void AddSettingsToolSamples(std::vector<DialogSample>& samples) {
  samples.push_back({"Sounds", [] { return SoundsSample(1); }});
  samples.push_back({"Sounds-General", [] { return SoundsSample(0); }});
  samples.push_back({"StatusDefinition", StatusDefinitionSample});
  samples.push_back({"TickTimer", TickTimerSample});
  samples.push_back({"Export", ExportSample});
  samples.push_back({"ImportSettings", ImportSample});
  samples.push_back({"FolderChooser", FolderChooserSample});
}

}  // namespace tessel
