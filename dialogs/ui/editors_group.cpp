/*
 * Makes the item editors available in two ways: as openers in the dialog registry, under the names
 * the frame asks for, and as samples with made-up settings for the pictures. An opener does
 * nothing without a session; otherwise it calls the dialog's own Open or runs a modal dialog on
 * the stack. A sample builds its dialog without a frame, and the session editors among them get a
 * SampleSession and have their model driven by hand through the steps a shown window would take.
 * Samples share no settings: those that need some fill a PrefData of their own through FillSample.
 */
#include <QTabWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "core/pref_data.h"
#include "dialogs/model/editor_session.h"
#include "dialogs/ui/alias_editor_dialog.h"
#include "dialogs/ui/button_editor_dialog.h"
#include "dialogs/ui/dialog_groups.h"
#include "dialogs/ui/editor_window.h"
#include "dialogs/ui/macro_editor_dialog.h"
#include "dialogs/ui/menu_editor_dialog.h"
#include "dialogs/ui/trigger_editor_dialog.h"
#include "dialogs/ui/walk_editor_dialog.h"
#include "frame/dialog_registry.h"
#include "frame/parent_form.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// Make Alias and Make Trigger ask for a new item holding a text.
std::optional<std::string> NewItemText(const DialogRequest& request) {
  // An index other than 0 or an empty text gives nullopt, so a new item is never requested with an
  // empty text.
  if (request.index == 0 && !request.text.empty()) return request.text;
  return std::nullopt;
}

}  // namespace

void RegisterEditorDialogs(DialogRegistry& registry) {
  // Handed over as a plain function, not under a name, because it works on a text and answers with
  // a bool instead of opening on a session.
  registry.RegisterCommandListEditor(EditCommandList);
  // The strip of buttons in EditorWindow opens dialogs by these names, so a name changed here must
  // change there too.
  registry.Register("Aliases", [](TParentForm& frame, TMUDForm* session, const DialogRequest& r) {
    if (session)
      AliasEditorDialog::Open(frame, *session, AliasEditorModel::Kind::Aliases, NewItemText(r));
  });
  // Variables use the same dialog class as the aliases, told apart by Kind. The request is
  // ignored, so no new item can be asked for here.
  registry.Register("Variables", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (session) AliasEditorDialog::Open(frame, *session, AliasEditorModel::Kind::Variables);
  });
  registry.Register("MacroKeys", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (session) MacroEditorDialog::Open(frame, *session);
  });
  registry.Register("Triggers", [](TParentForm& frame, TMUDForm* session, const DialogRequest& r) {
    if (session) TriggerEditorDialog::Open(frame, *session, NewItemText(r));
  });
  // Speedwalking opens on the paths; the slow-walk settings and the
  // directions have pages of their own.
  registry.Register("Paths", [](TParentForm& frame, TMUDForm* session, const DialogRequest& r) {
    using Page = WalkEditorModel::Page;
    // The comparison is exact: "Settings" and "Directions" choose their pages, while anything
    // else, including an empty page or "settings", falls back to Actions.
    const Page page = r.page == "Settings"     ? Page::Settings
                      : r.page == "Directions" ? Page::Directions
                                               : Page::Actions;
    if (session) WalkEditorDialog::Open(frame, *session, page);
  });
  // The menu opens on the first button, Make Button on a new one, a click on
  // a bar button on that button.
  registry.Register("Buttons", [](TParentForm& frame, TMUDForm* session, const DialogRequest& r) {
    if (session) ButtonEditorDialog::Open(frame, *session, r.index);
  });
  // The speed menu and the tab words are edited in modal windows made for
  // one use.
  registry.Register("SpeedMenu", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (!session) return;
    // The dialog lives on the stack and exec() returns when it closes, so no window stays behind
    // holding on to the session's settings.
    MenuEditorDialog d(session->Prefs(), &frame);
    d.exec();
  });
  registry.Register("TabWords", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (!session) return;
    TabWordsDialog d(session->Prefs(), &frame);
    d.exec();
  });
  // Opens the same window as "Paths" with page "Directions", for callers that give only a name.
  registry.Register("Directions", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (session) WalkEditorDialog::Open(frame, *session, WalkEditorModel::Page::Directions);
  });
}

namespace {

// Settings of a player in the middle of a game, for the pictures.
void FillSample(PrefData& p) {
  // Aliases, variables and paths all go in through SetAlias and differ here by name: @hp and
  // @target are variables, .inn and .guild are paths.
  p.SetAlias("k", "kill %1", KeepClassMarker);
  p.SetAlias("heal", "cast 'cure light' me", KeepClassMarker);
  p.SetAlias("loot", "get all corpse;sacrifice corpse", KeepClassMarker);
  p.SetAlias("@hp", "87", AliasClass("100"));
  p.SetAlias("@target", "orc", AliasClass(""));
  p.SetAlias(".inn", ".3n2e", AliasClass(""));
  p.SetAlias(".guild", ".2wsu", AliasClass(""));
  p.InheritedAliases = 1;
  // Every direction names its opposite, so each pair appears twice, mirrored. The map numbers run
  // clockwise in steps of two (n 0, e 2, s 4, w 6), which puts opposite compass directions 4
  // apart; up and down follow as 8 and 9.
  for (const auto& [code, back, commands, map] : {std::tuple{'n', 's', "n|north", 0},
                                                  {'e', 'w', "e|east", 2},
                                                  {'s', 'n', "s|south", 4},
                                                  {'w', 'e', "w|west", 6},
                                                  {'u', 'd', "u|up", 8},
                                                  {'d', 'u', "d|down", 9}})
    p.SetDirection(code, back, commands, map);
  p.SetTrigger("%1 tells you %2", "say thanks %1", "chat");
  p.SetTrigger("You are hungry", "eat bread", "");
  p.SetTrigger("You arrive", "#OK", "slowwalk");
  p.SetTrigger("* attacks you", "flee", "combat");
  // The first argument is a Windows virtual-key code, the second the modifier.
  p.SetMacro(0x70, 0, "cast heal");     // F1
  p.SetMacro(0x71, 4, "kill @target");  // CTRL-F2
  p.SetMacro(0x26, 2, "north");         // ALT-UP
  // Adds a button and passes its ownership to the list. Only a toggle gets an off command, and the
  // fixed "stand" suits Rest, the one toggle below; another toggle would need its own.
  auto button = [&](const char* off, const char* on, const char* command, bool toggle) {
    auto b = std::make_unique<ButtonRec>();
    b->OffCaption = off;
    b->OnCaption = on;
    b->OnCommand = command;
    b->IsToggle = toggle;
    if (toggle) b->OffCommand = "stand";
    p.Buttons.Add(std::move(b));
  };
  button("Kill", "", "kill @target", false);
  button("Flee", "", "flee", false);
  button("Rest", "Resting", "rest", true);
  p.ButtonBarPos = 0;
  p.SetMenuItem("Look at it", "look %selword");
  p.SetMenuItem("Kill it", "kill %selword");
  p.SetMenuItem("Say the line", "say %selline");
  for (const char* w : {"dragon", "dwarven", "fireball", "orcish"}) p.AddTabWord(w);
  // Comes last, after all the setters, so that the filled settings start out as unchanged.
  p.Modified = false;
}

// A session for the pictures: the sample settings; it runs nothing and
// walks nowhere.
class SampleSession : public EditorSession {
 public:
  // The path behind is the route of .inn without its leading dot, so the walking pages have
  // something to show; the path ahead is left at its default.
  SampleSession() {
    FillSample(prefs_);
    walk_.behind = "3n2e";
  }
  // Edits made in a picture's dialog reach only this object's settings and vanish with it.
  PrefData& Prefs() override { return prefs_; }
  std::string Caption() const override { return "Bob on Dragon Realm"; }
  void ExecuteCommand(const std::string&) override {}
  // Patterns and texts come back as they were given, so nothing in them is replaced from the
  // sample variables.
  std::string ExpandPattern(const std::string& pattern) override { return pattern; }
  bool EvaluateCondition(const std::string&) override { return false; }
  std::string ExpandText(const std::string& text) override { return text; }
  WalkState Walk() const override { return walk_; }
  void SetPaths(const std::string& ahead, const std::string& behind) override {
    walk_.ahead = ahead;
    walk_.behind = behind;
  }
  void SetRecording(bool on) override { walk_.recording = on; }
  void StopSlowWalking() override { walk_.slowWalking = false; }
  // Only the path ahead is emptied; nothing is added to the path behind, as no walking takes
  // place.
  void WalkPathAhead() override { walk_.ahead.clear(); }
  void SlowWalkStep() override {}
  void StepForward() override {}
  void StepBack() override {}
  void AbortSlowWalk() override { walk_.slowWalking = false; }
  // Stores the value with an empty class, as FillSample does for @target, so a later read of the
  // settings finds it.
  void DefineAlias(const std::string& name, const std::string& value) override {
    prefs_.SetAlias(name, value, AliasClass(""));
  }
  void UpdateButtonBar() override {}

 private:
  PrefData prefs_;
  WalkState walk_;
};

// A window that keeps its own sample settings.
struct SamplePrefs {
  // Filling happens in the constructor, so a class that derives from this has complete settings
  // before its next base is built.
  SamplePrefs() { FillSample(prefs); }
  PrefData prefs;
};

// SamplePrefs must stay the first base. Bases are constructed in the order listed and destroyed in
// reverse, so prefs is ready when the dialog's constructor receives it and outlives the dialog. As
// an ordinary member it would be created too late.
class SampleMenuEditor : private SamplePrefs, public MenuEditorDialog {
 public:
  SampleMenuEditor() : MenuEditorDialog(prefs) {}
};

// Depends on the same order of bases as SampleMenuEditor.
class SampleTabWords : private SamplePrefs, public TabWordsDialog {
 public:
  SampleTabWords() : TabWordsDialog(prefs) {}
};

// Here too the settings have to come before the dialog in the list of bases.
class SampleDefineKey : private SamplePrefs, public DefineKeyDialog {
 public:
  SampleDefineKey() : DefineKeyDialog(prefs, nullptr) {}
};

// An editor window over the sample session, shown as it opens.
template <class Dialog, class... Args>
std::unique_ptr<QWidget> Editor(const std::function<void(Dialog&)>& open, Args... args) {
  // The null frame keeps the INI file out of it and leaves the window without deletion on close,
  // so the returned unique_ptr is its sole owner. The extra arguments, such as Kind::Aliases,
  // follow the frame.
  auto d = std::make_unique<Dialog>(nullptr, args...);
  // The session comes before open, whose calls work on the model. An ItemEditorWindow that is not
  // yet visible takes the session without loading anything, which is why the samples call FormShow
  // themselves.
  d->BindDetached(std::make_unique<SampleSession>());
  open(*d);
  // open changes the model directly, without the controls knowing, so they are brought up to date
  // here.
  d->Refresh();
  return d;
}

}  // namespace

// Each entry pairs a name with a function that builds the widget, so no window is created until
// that function is called.
void AddEditorSamples(std::vector<DialogSample>& samples) {
  using Kind = AliasEditorModel::Kind;
  samples.push_back({"aliases", [] {
                       return Editor<AliasEditorDialog>(
                           [](AliasEditorDialog& d) {
                             // The order is that of a real window, shown first and then activated;
                             // the row is clicked last so that neither step can undo the choice.
                             d.Model().FormShow();
                             d.Model().FormActivate();
                             d.Model().ClickRow(1);
                           },
                           Kind::Aliases);
                     }});
  samples.push_back({"variables", [] {
                       return Editor<AliasEditorDialog>(
                           [](AliasEditorDialog& d) {
                             d.Model().FormShow();
                             d.Model().FormActivate();
                           },
                           Kind::Variables);
                     }});
  samples.push_back({"triggers", [] {
                       return Editor<TriggerEditorDialog>([](TriggerEditorDialog& d) {
                         d.Model().FormShow();
                         d.Model().FormActivate();
                       });
                     }});
  samples.push_back({"triggertest", [] {
                       return Editor<TriggerEditorDialog>([](TriggerEditorDialog& d) {
                         d.Model().FormShow();
                         d.Model().FormActivate();
                         // Locked, the sample stays when the window shows.
                         d.Model().LockPat = true;
                         // Fits the sample trigger "%1 tells you %2", with Bob for %1 and hi for
                         // %2.
                         d.Model().TestPat = "Bob tells you hi";
                         // Tabs count from 0, so 2 is the third page; without a tab widget the
                         // step is skipped.
                         if (auto* tabs = d.findChild<QTabWidget*>()) tabs->setCurrentIndex(2);
                         // Puts the test text into the controls before the test runs; the Refresh
                         // in Editor comes only after it.
                         d.Refresh();
                         d.RunTest();
                       });
                     }});
  samples.push_back({"macros", [] {
                       return Editor<MacroEditorDialog>([](MacroEditorDialog& d) {
                         d.Model().FormShow();
                         d.Model().FormActivate();
                       });
                     }});
  samples.push_back({"definekey", [] { return std::make_unique<SampleDefineKey>(); }});
  // Returns a builder for one page. page is captured by value at both levels because the builder
  // runs long after this call has returned.
  auto walk = [](WalkEditorModel::Page page) {
    return [page] {
      return Editor<WalkEditorDialog>([page](WalkEditorDialog& d) {
        // The page is chosen before FormShow, so the model is already on it when it is shown.
        d.Model().OpenOn(page);
        d.Model().FormShow();
        d.Model().FormActivate();
        // A path is clicked only for the page that lists the paths.
        if (page == WalkEditorModel::Page::Actions) d.Model().ClickPath(1);
      });
    };
  };
  samples.push_back({"paths", walk(WalkEditorModel::Page::Actions)});
  samples.push_back({"slowwalk", walk(WalkEditorModel::Page::Settings)});
  samples.push_back({"directions", walk(WalkEditorModel::Page::Directions)});
  samples.push_back({"buttons", [] {
                       return Editor<ButtonEditorDialog>([](ButtonEditorDialog& d) {
                         // Set before FormShow, so the model is shown with this button already
                         // current.
                         d.Model().CurButton = 3;
                         d.Model().FormShow();
                         d.Model().FormActivate();
                       });
                     }});
  samples.push_back({"speedmenu", [] { return std::make_unique<SampleMenuEditor>(); }});
  samples.push_back({"tabwords", [] { return std::make_unique<SampleTabWords>(); }});
  // Needs neither session nor settings: split at ';', the text fills three lines, "get all
  // corpse", "sacrifice corpse" and "say Thank you!".
  samples.push_back({"commandlist", [] {
                       return std::make_unique<CommandListEditor>(
                           nullptr, "get all corpse;sacrifice corpse;say Thank you!", ';');
                     }});
}

}  // namespace tessel
