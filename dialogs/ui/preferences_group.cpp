/*
 * Registers the Preferences, Colors and Fonts dialogs with the frame's registry, and offers filled
 * examples of them and of the ANSI colour dialog as samples. A registered dialog gets a
 * FramePrefsHost for its session and runs modally through RunFor. The samples share one SampleHost
 * and one PrefData instead, so they need neither a frame nor a session.
 */
#include <QDialog>
#include <QDir>
#include <memory>

#include "core/pref_data.h"
#include "dialogs/ui/ansi_color_dialog.h"
#include "dialogs/ui/color_pref_dialog.h"
#include "dialogs/ui/dialog_groups.h"
#include "dialogs/ui/font_pref_dialog.h"
#include "dialogs/ui/frame_prefs_host.h"
#include "dialogs/ui/preferences_dialog.h"
#include "frame/dialog_registry.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "platform/ini_file.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// Runs a settings dialog modally for a session. Should the session's window
// close meanwhile, the dialog goes too, storing nothing.
template <class Make>
void RunFor(TParentForm& frame, TMUDForm* session, Make make) {
  // The host is declared before the dialog so that it is destroyed after it; the dialogs are made
  // with a reference to it.
  FramePrefsHost host(frame, session);
  std::unique_ptr<QDialog> dialog = make(host);
  // Without a session or a window for it, there is nothing to watch and the dialog simply runs.
  // The dialog is the receiver of the connection, so Qt drops the connection when the dialog is
  // deleted.
  if (session)
    if (SessionWindow* w = frame.WindowOf(session))
      QObject::connect(w, &QObject::destroyed, dialog.get(), &QDialog::reject);
  dialog->exec();
}

// The samples' program: defaults, two windows, nothing written anywhere.
class SampleHost : public PrefsHost {
 public:
  SampleHost() : ini_(QDir::temp().filePath("tessel-sample-never-written.ini").toStdString()) {}
  IniFile& Ini() override { return ini_; }
  FrameOptions Options() const override { return {}; }
  void SetOptions(const FrameOptions&) override {}
  // The entries follow the order of the Directories page. The last one has loc 2, which is Other,
  // so the sample shows one enabled path field beside three disabled ones.
  FolderChoices Folders() const override {
    return {FolderChoice{0, ""}, FolderChoice{0, ""}, FolderChoice{1, ""},
            FolderChoice{2, "/home/bob/sounds"}};
  }
  void SaveDirectories(const FolderChoices&) override {}
  // Chosen limits give bars of different shapes: 640 of 1000 is partly red, 120 of 500 is half as
  // long on a scale of 1000, and 1000 of 1000 is red throughout.
  std::vector<MemoryWindow> Windows() const override {
    return {
        {"Arctic", "", 640, 1000}, {"Arctic-chat", "Arctic", 120, 500}, {"Dune", "", 1000, 1000}};
  }
  bool HasSession() const override { return true; }
  void ApplySessionSettings() override {}
  void SetSessionLineLimit(int) override {}
  void UpdateIconBox() override {}

 private:
  IniFile ini_;
};

// One host, made on first use and kept until the program ends, so the references that sample
// dialogs hold stay valid.
SampleHost& Host() {
  static SampleHost host;
  return host;
}

PrefData& SamplePrefs() {
  static PrefData prefs;
  // The preferences are shared by the samples, so the flag keeps a second call from adding the 28
  // table entries again.
  static bool filled = false;
  if (!filled) {
    filled = true;
    prefs.SpamCommand = "say I'm not spamming";
    // A game that writes colours as "&r" and the like.
    for (const char* code : {"k", "b", "g", "c", "r", "m", "y", "w", "K", "B", "G", "C",
                             "R", "M", "Y", "W", "0", "1", "2", "3", "4", "5", "6", "7"})
      prefs.AnsiTable.Add(code);
    for (const char* syntax : {"&F", "&&B", "&F&&B", "&n"}) prefs.AnsiTable.Add(syntax);
  }
  return prefs;
}

}  // namespace

void RegisterPreferenceDialogs(DialogRegistry& registry) {
  registry.Register(
      "Preferences", [](TParentForm& frame, TMUDForm* session, const DialogRequest& r) {
        // The dialog edits the session's own preferences, so without a session there is nothing to
        // dereference; the user gets a message instead.
        if (!session) {
          frame.Questions().ShowMessage("Preferences: open a session first");
          return;
        }
        // Capturing by reference works because RunFor returns only after the dialog has closed.
        RunFor(frame, session, [&](PrefsHost& host) {
          return std::make_unique<PreferencesDialog>(session->Prefs(), host, r.page, &frame);
        });
      });
  registry.Register("Colors", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    if (!session) {
      frame.Questions().ShowMessage("Colors: open a session first");
      return;
    }
    RunFor(frame, session, [&](PrefsHost& host) {
      return std::make_unique<ColorPrefDialog>(session->Prefs(), host, &frame);
    });
  });
  // Unlike the two above, this one opens without a session too and then passes a null preferences
  // pointer.
  registry.Register("Fonts", [](TParentForm& frame, TMUDForm* session, const DialogRequest&) {
    RunFor(frame, session, [&](PrefsHost& host) {
      return std::make_unique<FontPrefDialog>(session ? &session->Prefs() : nullptr, host, &frame);
    });
  });
}

void AddPreferenceSamples(std::vector<DialogSample>& samples) {
  for (const char* page : {"General", "Characters", "Directories", "Connection", "Memory"}) {
    // The sample is built later, after the loop has ended, so each function keeps its own copy of
    // the page name.
    const std::string p = page;
    samples.push_back({"Preferences-" + p, [p] {
                         return std::make_unique<PreferencesDialog>(SamplePrefs(), Host(), p);
                       }});
  }
  // The position in this table is used as the tab index, so the names must stand in the order of
  // the colour dialog's tabs.
  const char* colorPages[] = {"System Colors", "ANSI",   "Foreground",
                              "Background",    "Syntax", "Window"};
  for (int i = 0; i < 6; ++i) {
    std::string name = colorPages[i];
    // Sample names carry no spaces: the first becomes Colors-System-Colors.
    for (char& c : name)
      if (c == ' ') c = '-';
    samples.push_back({"Colors-" + name, [i] {
                         auto d = std::make_unique<ColorPrefDialog>(SamplePrefs(), Host());
                         d->Pages().setCurrentIndex(i);
                         return std::unique_ptr<QWidget>(std::move(d));
                       }});
  }
  samples.push_back(
      {"Fonts", [] { return std::make_unique<FontPrefDialog>(&SamplePrefs(), Host()); }});
  samples.push_back({"SelectAnsiColor", [] {
                       AnsiColorModel m;
                       m.Palette = StandardPalette();
                       m.Attr = 0x1E | AnsiColorModel::kBold;
                       return std::make_unique<AnsiColorDialog>(m);
                     }});
  samples.push_back({"SelectAnsiColor-NoOptions", [] {
                       AnsiColorModel m;
                       m.Palette = StandardPalette();
                       m.ShowOptions = false;
                       m.Attr = 0x47;
                       return std::make_unique<AnsiColorDialog>(m);
                     }});
}

}  // namespace tessel
