#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "core/strings.h"
#include "dialogs/ui/settings_editors.h"
#include "frame/dde_server.h"
#include "frame/desktop_sound.h"
#include "frame/parent_form.h"
#include "frame/x11_keyboard.h"
#include "session/language/com_defs.h"

// The program's entry: the one place that sees every layer. It creates the
// frame and registers the dialogs with it.
//
//   tessel [--connect HOST:PORT]
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tessel"));

  // The parameters of the program's own command line; "--connect HOST:PORT"
  // is the host form spelled out.
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--connect") continue;
    if (a == "--help" || a == "-h") {
      std::printf(
          "usage: tessel [-last | CHARACTER | FILE | HOST:PORT | HOST PORT]\n"
          "       tessel --connect HOST:PORT\n");
      return 0;
    }
    args.push_back(a);
  }

  tessel::LoadComDefs();
  tessel::SystemRandom soundRandom;
  tessel::TParentForm::Setup setup;
  std::unique_ptr<tessel::SoundPlayer> sound = tessel::CreateDesktopSoundPlayer(soundRandom);
  tessel::SoundPlayer* player = sound.get();
  setup.sound = std::move(sound);
  setup.dde = std::make_unique<tessel::DdeClientConversation>();
  setup.keyboard = tessel::CreateDesktopKeyboard();
  tessel::TParentForm frame(std::move(setup));
  tessel::RegisterSettingsEditors(frame.Dialogs());
  player->SetSoundFolder(frame.Ini().Dirs.SoundLoc, frame.Ini().Dirs.SoundDir);
  // Other programs reach this one through its DDE service on the session
  // bus; a second copy of the program finds the name taken and runs without.
  tessel::DdeService dde(frame);
  if (dde.Start() != tessel::DdeServer::Status::Serving) frame.Note(dde.StatusText());
  frame.OnFirstTick = [args, player](tessel::TParentForm& f) {
    tessel::PlayStartupSound(*player, &f.Ini(), f.SoundOn(), f.CurMUD());
    f.RunStartup(args);
  };
  frame.show();
  return app.exec();
}
