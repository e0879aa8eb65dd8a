#include <QDir>
#include <QTemporaryDir>
#include <fstream>

#include "core/pref_data.h"
#include "dialogs/model/editor_session.h"
#include "dialogs/ui/dialog_groups.h"
#include "dialogs/ui/tintin_dialog.h"
#include "frame/dialog_registry.h"
#include "frame/parent_form.h"
#include "session/language/com_defs.h"

namespace tessel {

namespace {

// A session that only keeps settings, for the sample pictures.
class SampleSession : public EditorSession {
 public:
  PrefData& Prefs() override { return prefs_; }
  std::string Caption() const override { return "Bob"; }
  void ExecuteCommand(const std::string&) override {}
  std::string ExpandPattern(const std::string& pattern) override { return pattern; }
  bool EvaluateCondition(const std::string&) override { return false; }

 private:
  PrefData prefs_;
};

std::unique_ptr<QWidget> TinTinSample() {
  if (ProgramComDefs().level == 0) LoadComDefs();
  auto dialog = std::make_unique<TttDialog>();
  QTemporaryDir dir;
  const std::filesystem::path script = QDir(dir.path()).filePath("dragon.tin").toStdString();
  std::ofstream(script) << "#alias {k} {kill %1}\n"
                           "#action {%1 tells you %2} {#showme %2}\n"
                           "#system ls\n"
                           "#variable {target} {orc}\n"
                           "#read spells.tin\n"
                           "north\n";
  SampleSession session;
  dialog->ImportTinTinFile(session, script);
  return dialog;
}

}  // namespace

void RegisterImportToolDialogs(DialogRegistry& registry) {
  registry.Register("ImportTintin",
                    [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
                      if (session) TttDialog::Open(frame, *session);
                    });
}

void AddImportToolSamples(std::vector<DialogSample>& samples) {
  samples.push_back({"tintin", TinTinSample});
}

}  // namespace tessel
