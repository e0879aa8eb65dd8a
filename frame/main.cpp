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

  std::vector<std::string> args(argv + 1, argv + argc);
  std::string connectTo;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--connect" && i + 1 < args.size()) {
      connectTo = args[++i];
    } else if (args[i] == "--help" || args[i] == "-h") {
      std::printf("usage: tessel [--connect HOST:PORT]\n");
      return 0;
    }
  }

  tessel::LoadComDefs();
  tessel::TParentForm frame;
  tessel::RegisterSettingsEditors(frame.Dialogs());
  frame.OnFirstTick = [connectTo](tessel::TParentForm& f) {
    if (connectTo.empty()) return;
    std::string host = connectTo;
    int port = 23;
    if (std::size_t colon = host.find(':'); colon != std::string::npos) {
      port = tessel::StrToIntLooseOr(host.substr(colon + 1), 0);
      if (port <= 0) port = 23;
      host.erase(colon);
    }
    f.ConnectTo(host, port);
  };
  frame.show();
  return app.exec();
}
