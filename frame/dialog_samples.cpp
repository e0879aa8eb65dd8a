/*
 * Builds the frame's small windows with fixed sample content, each under the name it is asked for
 * by. FrameDialogSamples returns pairs of a name and a function, and a widget comes into being
 * only when its function is called. The caller then owns the widget and decides when to show it,
 * while the help samples share one book through HelpSample.
 */
#include "frame/dialog_samples.h"

#include "frame/help_window.h"
#include "frame/history_window.h"
#include "frame/input_line.h"
#include "frame/print_progress.h"
#include "frame/small_windows.h"
#include "frame/status_window.h"
#include "terminal/view/tterm.h"

namespace tessel {

namespace {

// The help window over the program's definitions (read from the program's
// folder when nothing loaded them yet), at a topic or searching.
std::unique_ptr<QWidget> HelpSample(const std::string& topic, bool search) {
  // The definitions must be loaded before the next line, because the book is constructed over them
  // only once.
  if (ProgramComDefs().defs.empty()) LoadComDefs();
  // Static, so the book is built on the first call and outlives the windows that refer to it.
  static const HelpBook book(ProgramComDefs());
  auto w = std::make_unique<THelpWindow>(book, THelpWindow::IniSource());
  // Shown first, so the window already has one topic behind it when the requested page or search
  // comes up.
  w->ShowTopic("trigger");
  if (search)
    w->ShowSearch(topic);
  else
    w->ShowTopic(topic);
  return w;
}

}  // namespace

std::vector<DialogSample> FrameDialogSamples() {
  return {
      {"question",
       [] {
         return std::make_unique<TYesNo>("Attack the dragon?",
                                         std::vector<std::string>{"&Fight", "*F&lee", "&Wait"});
       }},
      {"picklist",
       [] {
         return std::make_unique<TChoose>(std::vector<std::string>{
             "p:Which spells shall I prepare?", "fireball", "*shield", "heal", "*haste"});
       }},
      {"prompt", [] { return std::make_unique<TPrompter>("Dialog", "Your name:", "Bob", 0); }},
      {"lookup",
       [] {
         return std::make_unique<TPrompter>(
             "Host Lookup",
             "Could not look up mud.example.org. Type an address to try instead:", "192.0.2.7", 0);
       }},
      {"lostconnection",
       [] { return std::make_unique<TLostDialog>("Lost Connection", "Bob on Dragon Realm", 30); }},
      {"message",
       [] {
         auto m = std::make_unique<TMessForm>();
         m->SetMessage("The tick is coming!", 10);
         return m;
       }},
      {"about", [] { return std::make_unique<TAboutBox>("0.1|Dec 19 2026"); }},
      {"history",
       [] {
         auto h = std::make_unique<THistory>();
         h->SetEntries({"look", "get all from corpse", "say hello", "north"});
         h->OutStr().setText("say hello");
         return h;
       }},
      {"status",
       [] {
         auto s = std::make_unique<TStatForm>(nullptr);
         TermModel& term = s->StatOut().Model();
         term.SetDefColor(2);
         term.SetTextAttr(2);
         // The escape sequence 1;32 shows the 42 in bold green and 0 resets it, and the line break
         // gives two rows, so the sample covers both colour and several lines.
         s->SetStatusText("HP: \x1b[1;32m42\x1b[0m/50  Gold: 7\r\nTick in 12");
         s->UpdateStatusWindow(nullptr);
         return s;
       }},
      {"launch", [] { return std::make_unique<TLaunch>(); }},
      {"printing",
       [] {
         auto d = std::make_unique<TAbortDlg>();
         d->SetPage(3);
         return d;
       }},
      {"help", [] { return HelpSample("example_trigger", false); }},
      {"helpreference", [] { return HelpSample("Reference", false); }},
      {"helpsearch", [] { return HelpSample("al", true); }},
  };
}

}  // namespace tessel
