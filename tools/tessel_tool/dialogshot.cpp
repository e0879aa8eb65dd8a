// tessel-tool dialogshot NAME --out FILE.png
// tessel-tool dialogshot --list
// Draws one of the program's dialogs with sample content, offscreen, into a
// picture; --list names every dialog it can draw, one per line.

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/ui/dialog_groups.h"
#include "frame/dialog_samples.h"
#include "tools/tessel_tool/registry.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tessel-tool dialogshot NAME --out FILE.png | --list\n");
  return 2;
}

int DialogShot(const std::vector<std::string>& args) {
  bool list = false;
  std::string name, out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--list") {
      list = true;
    } else if (args[i] == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (!args[i].empty() && args[i][0] != '-' && name.empty()) {
      name = args[i];
    } else {
      return Usage();
    }
  }
  if (!list && (name.empty() || out.empty())) return Usage();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char arg0[] = "tessel-tool";
  char* argv[] = {arg0, nullptr};
  QApplication app(argc, argv);
  std::vector<tessel::DialogSample> samples = tessel::FrameDialogSamples();
  for (tessel::DialogSample& s : tessel::DialogsDialogSamples()) samples.push_back(std::move(s));
  if (list) {
    for (const tessel::DialogSample& s : samples) std::printf("%s\n", s.name.c_str());
    return 0;
  }
  for (const tessel::DialogSample& s : samples) {
    if (s.name != name) continue;
    std::unique_ptr<QWidget> w = s.make();
    // The picture shows the size the window opens with: its own when it sets
    // one, else what its layout asks for.
    if (!w->testAttribute(Qt::WA_Resized)) w->adjustSize();
    w->show();
    QApplication::processEvents();
    const QImage image = w->grab().toImage();
    if (!image.save(QString::fromStdString(out))) {
      std::fprintf(stderr, "dialogshot: cannot write %s\n", out.c_str());
      return 1;
    }
    return 0;
  }
  std::fprintf(stderr, "dialogshot: no dialog named %s (see --list)\n", name.c_str());
  return 1;
}

}  // namespace

TESSEL_SUBCOMMAND(dialogshot, "dialogshot", "dialogshot NAME --out FILE.png | --list", DialogShot);
