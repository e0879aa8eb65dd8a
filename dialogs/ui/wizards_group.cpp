/*
 * Connects the character, wizard, command editor and welcome dialogs to the registry by name, and
 * supplies sample versions of them for pictures. The registered handlers work on the live frame,
 * mostly through the same functions its own actions use. The samples instead draw on fixed data
 * and a stub host built here, so making a picture does not touch the process-wide character
 * database.
 */
#include <array>
#include <memory>

#include "core/char_db.h"
#include "dialogs/ui/char_database_dialog.h"
#include "dialogs/ui/com_wizard_dialog.h"
#include "dialogs/ui/command_editor_window.h"
#include "dialogs/ui/dialog_groups.h"
#include "dialogs/ui/select_mud_dialog.h"
#include "dialogs/ui/welcome_dialog.h"
#include "frame/dialog_registry.h"
#include "frame/parent_form.h"
#include "session/language/com_defs.h"
#include "session/services.h"

namespace tessel {

namespace {

// A small database for the pictures, held for the program's run.
CharDatabase& SampleDatabase() {
  // Both statics last for the run, and the rows go in on the first call only. Callers share one
  // object, so a change made through one sample is seen by the next.
  static CharDatabase db;
  static bool filled = false;
  if (!filled) {
    filled = true;
    const DateTime now = DateTimeNow();
    struct Row {
      const char *id, *name, *title, *host;
      double age;
      short warn;
    };
    const Row rows[] = {{"Arctic", "Borin", "Arctic MUD", "mud.example.org", 0.1, 10},
                        {"DarkStormy2", "Elwen", "Dark & Stormy 2", "storm.example.net", 2, 10},
                        {"Tower", "Quill", "The Tower", "tower.example.com", 40, 10}};
    for (const Row& r : rows) {
      auto e = std::make_unique<pCharRec>();
      e->Name = r.id;
      e->CharName = r.name;
      e->Title = r.title;
      e->Host = r.host;
      e->Port = 4000;
      e->MudType = "Diku";
      e->LastTime = now - r.age;
      // 86400 + 3600 + 60 + 1 seconds: one day, one hour, one minute and one second, so every unit
      // of a duration has something to show.
      e->TotalSec = 90061;
      e->WarnDays = r.warn;
      e->SetFile = "ARCTIC.MUD";
      db.CharList.Add(std::move(e));
    }
    // Points at the first row added, Borin.
    db.LastCharIndex = 0;
  }
  return db;
}

// A few definitions for the wizard's picture.
const ComDefList& SampleComDefs() {
  // The lambda runs once, on the first call; later calls return the same list. Types, labels and
  // required flags belong together by position, with 0 and "" filling the slots a command does not
  // use, as in the last two of "echo".
  static const ComDefList defs = [] {
    ComDefList l;
    auto add = [&l](const char* name, const char* desc, std::array<std::uint8_t, 3> types,
                    std::array<const char*, 3> labels, std::array<std::uint8_t, 3> required) {
      TComDef d;
      d.DefName = name;
      d.DefDescription = desc;
      d.ArgType = types;
      for (int i = 0; i < 3; ++i)
        d.ArgLabel[static_cast<std::size_t>(i)] = labels[static_cast<std::size_t>(i)];
      d.Required = required;
      l.defs.push_back(d);
    };
    add("abort", "Stop running the rest of the command line", {0, 0, 0}, {"", "", ""}, {0, 0, 0});
    add("action", "Define a trigger, or list the triggers when no pattern is given",
        {ArgAlarm, ArgCommand, ArgTriggerClass}, {"pattern", "command", "class and flags"},
        {0, 0, 0});
    add("alias", "Define an alias, or list the aliases", {ArgAliasID, ArgCommand, ArgTriggerClass},
        {"name", "command", "class"}, {0, 0, 0});
    add("echo", "Show a message", {ArgString, 0, 0}, {"text", "", ""}, {0, 0, 0});
    return l;
  }();
  return defs;
}

// The command editor's picture needs no program around it.
class SampleEditorHost : public EditorHost {
 public:
  // Keeps nothing, despite its name: a read gives back the caller's fallback and a write is
  // dropped, so the editor comes up with its defaults and leaves no settings behind.
  class MemoryIni : public IniServices {
   public:
    std::string ReadString(const std::string&, const std::string&,
                           const std::string& fallback) override {
      return fallback;
    }
    void WriteString(const std::string&, const std::string&, const std::string&) override {}
  };
  // The reference is to a member, so it is valid only as long as the host, which the editor window
  // takes over in AddWizardSamples.
  IniServices& Ini() override { return ini_; }
  IniFile* Placements() override { return nullptr; }
  std::unique_ptr<EditorTarget> Target() override { return nullptr; }
  TermModel* CaptureSource() override { return nullptr; }
  void Note(const std::string&) override {}

 private:
  MemoryIni ini_;
};

}  // namespace

void RegisterWizardDialogs(DialogRegistry& registry) {
  // The connection wizard picks its game from the MUD lists.
  SetMudPickerFactory(SelectMUDPicker);
  registry.Register("CharDialog", [](TParentForm& frame, TMUDForm*, const DialogRequest&) {
    RunCharDialog(frame);
  });
  registry.Register("ConnectionWizard", [](TParentForm& frame, TMUDForm*, const DialogRequest&) {
    ConnectionWizard1Click(frame);
  });
  registry.Register("CommandWizard", [](TParentForm& frame, TMUDForm*, const DialogRequest& r) {
    // Only 1 and 2 are passed on; any other index, say 7, becomes 0.
    RunComWizard(frame, r.index == 1 || r.index == 2 ? r.index : 0);
  });
  registry.Register("CommandEditor", [](TParentForm& frame, TMUDForm*, const DialogRequest&) {
    CommandEditorWindow::Open(frame);
  });
  // Opens the editor if need be and hands out a plain pointer to its text; the window goes on
  // owning it.
  registry.RegisterCommandEditor(
      [](TParentForm& frame) { return &CommandEditorWindow::Open(frame)->Text(); });
  // Index 1 stands for a call by the user. With any other value, cancelling the welcome screen
  // closes the frame.
  registry.Register("Welcome", [](TParentForm& frame, TMUDForm*, const DialogRequest& r) {
    RunWelcomeScreen(frame, r.index == 1);
  });
}

// Each entry pairs a name with a factory, so nothing is built until the factory is called, and the
// caller then owns the widget.
void AddWizardSamples(std::vector<DialogSample>& samples) {
  samples.push_back({"CharDialog", [] {
                       auto d =
                           std::make_unique<CharDatabaseDialog>(SampleDatabase(), CharFolders{});
                       d->show();
                       return std::unique_ptr<QWidget>(std::move(d));
                     }});
  samples.push_back({"Welcome", [] {
                       // The startup character is selected before the recent items are read, in
                       // the same order as RunWelcomeScreen. The version text shows as "0.1".
                       CharDatabase& db = SampleDatabase();
                       db.SelectStartupChar();
                       return std::unique_ptr<QWidget>(
                           std::make_unique<WelcomeDialog>(RecentCharItems(db), true, "0.1|today"));
                     }});
  samples.push_back({"CommandWizard", [] {
                       return std::unique_ptr<QWidget>(std::make_unique<ComWizardDialog>(
                           SampleComDefs(), "say hi;#act", 0, '#', '%'));
                     }});
  samples.push_back(
      {"CommandEditor", [] {
         auto w = std::make_unique<CommandEditorWindow>(std::make_unique<SampleEditorHost>(), 1000);
         w->show();
         // The escape sequences are ANSI colours: 1;33 is bold yellow, 31 is red and 0 goes back
         // to plain, so the picture has both coloured and ordinary text.
         w->Text().Write(
             "#walk 3n2e\r\x1b[1;33mGandalf\x1b[0m says hello\rsay \x1b[31mred\x1b[0m "
             "and plain");
         w->SetPrefixText("say ");
         return std::unique_ptr<QWidget>(std::move(w));
       }});
}

}  // namespace tessel
