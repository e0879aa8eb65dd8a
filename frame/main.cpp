#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "core/strings.h"
#include "dialogs/ui/settings_editors.h"
#include "frame/parent_form.h"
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
  tessel::TParentForm frame;
  tessel::RegisterSettingsEditors(frame.Dialogs());
  frame.OnFirstTick = [args](tessel::TParentForm& f) { f.RunStartup(args); };
  frame.show();
  return app.exec();
}
