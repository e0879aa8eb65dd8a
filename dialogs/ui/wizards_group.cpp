#include <memory>

#include "core/char_db.h"
#include "dialogs/ui/char_database_dialog.h"
#include "dialogs/ui/dialog_groups.h"
#include "dialogs/ui/welcome_dialog.h"
#include "frame/dialog_registry.h"
#include "frame/parent_form.h"

namespace tessel {

namespace {

// A small database for the pictures, held for the program's run.
CharDatabase& SampleDatabase() {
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
      e->TotalSec = 90061;
      e->WarnDays = r.warn;
      e->SetFile = "ARCTIC.MUD";
      db.CharList.Add(std::move(e));
    }
    db.LastCharIndex = 0;
  }
  return db;
}

}  // namespace

void RegisterWizardDialogs(DialogRegistry& registry) {
  registry.Register("CharDialog", [](TParentForm& frame, TMUDForm*, const DialogRequest&) {
    RunCharDialog(frame);
  });
  registry.Register("ConnectionWizard", [](TParentForm& frame, TMUDForm*, const DialogRequest&) {
    ConnectionWizard1Click(frame);
  });
  registry.Register("Welcome", [](TParentForm& frame, TMUDForm*, const DialogRequest& r) {
    RunWelcomeScreen(frame, r.index == 1);
  });
}

void AddWizardSamples(std::vector<DialogSample>& samples) {
  samples.push_back({"CharDialog", [] {
                       auto d =
                           std::make_unique<CharDatabaseDialog>(SampleDatabase(), CharFolders{});
                       d->show();
                       return std::unique_ptr<QWidget>(std::move(d));
                     }});
  samples.push_back({"Welcome", [] {
                       CharDatabase& db = SampleDatabase();
                       db.SelectStartupChar();
                       return std::unique_ptr<QWidget>(
                           std::make_unique<WelcomeDialog>(RecentCharItems(db), true, "0.1|today"));
                     }});
  samples.push_back(
      {"MudEntry",
       [] { return std::unique_ptr<QWidget>(std::make_unique<MudEntryDialog>("&Connect")); }});
}

}  // namespace tessel
