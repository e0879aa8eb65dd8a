/*
 * Connects the feedback and TinTin import dialogs to the dialog registry, and supplies
 * ready-filled samples of these and the MUD list dialogs. The registered openers work on the real
 * frame and session. The sample functions instead build a dialog on made-up settings and temporary
 * files, and hand it to the caller as a plain widget. What a sample needs later must therefore
 * outlive its function, through a static or a shared pointer.
 */
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "core/pref_data.h"
#include "dialogs/ui/dialog_groups.h"
#include "dialogs/ui/feedback_dialog.h"
#include "dialogs/ui/select_mud_dialog.h"
#include "dialogs/ui/tintin_dialog.h"
#include "frame/dialog_registry.h"
#include "frame/parent_form.h"
#include "session/headless/headless_services.h"
#include "session/language/com_defs.h"

namespace tessel {

namespace {

std::unique_ptr<QWidget> TinTinSample() {
  // Level 0 is taken to mean that the command definitions are not loaded yet, so they are loaded
  // once before the script is imported.
  if (ProgramComDefs().level == 0) LoadComDefs();
  auto dialog = std::make_unique<TttDialog>();
  QTemporaryDir dir;
  const std::filesystem::path script = QDir(dir.path()).filePath("dragon.tin").toStdString();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the import opens it. The directory is deleted when the function returns.
  std::ofstream(script) << "#alias {k} {kill %1}\n"
                           "#action {%1 tells you %2} {#showme %2}\n"
                           "#system ls\n"
                           "#variable {target} {orc}\n"
                           "#read spells.tin\n"
                           "north\n";
  PrefData prefs;
  dialog->ImportTinTinFile(
      prefs, [](const std::string&) {}, script);
  return dialog;
}

std::unique_ptr<QWidget> MudListSample() {
  // Static, so the settings are still there while the returned dialog is in use. A second sample
  // writes the same two values again.
  static HeadlessIni ini;
  ini.WriteString("Settings", "MudList", "2");
  ini.WriteString("Settings", "Filter", "-All-");
  // The finder below holds a share of this directory, so mudlist.doc stays on disk for as long as
  // a copy of the finder exists.
  auto dir = std::make_shared<QTemporaryDir>();
  std::ofstream(QDir(dir->path()).filePath("mudlist.doc").toStdString())
      << "Last Updated: December 19, 2026\n"
         "Mud         : Dragon Realm\nCode Base   : CircleMUD 3.0\n"
         "Site        : dragon.example.org 4000 [192.0.2.10]\n"
         "WWW         : http://dragon.example.org/\nAdmin       : Bob\nE-mail      : x\n"
         "A land of dragons, knights and a very old tavern.\nNew players welcome.\n"
         "----------\n"
         "Mud         : Apple Isle\nCode Base   : Dgd\nSite        : apple.example.org 6000\n"
         "WWW         : javascript:alert(1)\nAdmin       : x\nE-mail      : y\nQuiet.\n"
         "----------\n"
         "Mud         : Mango Coast\nCode Base   : LPMud\nSite        : mango.example.org 23\n"
         "WWW         : https://mango.example.org/\nAdmin       : x\nE-mail      : y\nSun.\n";
  auto finder = [dir](const std::string& name) {
    return QDir(dir->path()).filePath(QString::fromStdString(name)).toStdString();
  };
  auto dialog = std::make_unique<TSelectMUD>(ini, finder, nullptr);
  // Answers no to the update question, so the sample never stops to ask.
  dialog->AskUpdate = [] { return false; };
  return dialog;
}

std::unique_ptr<QWidget> FeedbackSample() {
  // A separate object from the one in MudListSample, kept alive past the return for the same
  // reason.
  static HeadlessIni ini;
  ini.WriteString("email", "from", "bob@example.org");
  FeedbackSystemInfo info;
  info.localHost = "box";
  info.systemVersion = "6.1";
  info.winSock = "POSIX sockets";
  info.version = "0.1|Dec 19 2026";
  info.mud = "dragon.example.org 4000 (Dragon Realm)";
  auto dialog = std::make_unique<TFeedbackDialog>(ini, TWinSock::CreateShared(), info);
  dialog->Subject()->setText(QStringLiteral("The map forgets a room"));
  dialog->Memo1()->setPlainText(
      QStringLiteral("After walking north twice the map shows one room.\n\nBob"));
  return dialog;
}

}  // namespace

void RegisterImportToolDialogs(DialogRegistry& registry) {
  registry.Register("Feedback", [](TParentForm& frame, TMUDForm*, const DialogRequest&) {
    TFeedbackDialog::Open(frame);
  });
  registry.Register("ImportTintin",
                    [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
                      // The import needs a session to put its result in; without one the request
                      // does nothing.
                      if (session) TttDialog::Open(frame, *session);
                    });
}

void AddImportToolSamples(std::vector<DialogSample>& samples) {
  // Functions are stored rather than widgets, so a sample is built only when its function is
  // called.
  samples.push_back({"tintin", TinTinSample});
  samples.push_back({"mudlist", MudListSample});
  samples.push_back({"feedback", FeedbackSample});
  samples.push_back({"mudlist-update", [] { return std::make_unique<TUpdateDlg>(nullptr); }});
}

}  // namespace tessel
