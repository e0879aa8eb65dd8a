// tessel-tool map-shot FILE.MAP --out FILE.png [--scale N] [--level Z]
//                      [--client WxH] [--select N]
// Draws one level of a zone as the map window shows it and writes the
// picture: rooms coloured by kind, exits as half lines, up and down exits
// as shadows, the selection outlined and the location marked. The zone's own
// scale is used unless --scale is given; the level shown is the selection's
// (room 0's after reading) unless --level is given; --select N selects the
// element with that number; --client is the client area whose half gives
// the margins (default 100x100).

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <string>
#include <vector>

#include "mapper/map.h"
#include "mapper/view/map_view.h"
#include "tools/tessel_tool/registry.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: tessel-tool map-shot FILE.MAP --out FILE.png [--scale N] [--level Z] "
               "[--client WxH] [--select N]\n");
  return 2;
}

int MapShot(const std::vector<std::string>& args) {
  std::string in, out;
  int scale = -1, level = 0, select = 0, width = 100, height = 100;
  bool hasLevel = false, hasSelect = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto number = [&](int& target) {
      if (i + 1 >= args.size()) return false;
      try {
        std::size_t used = 0;
        target = std::stoi(args[++i], &used);
        return used == args[i].size();
      } catch (...) {
        return false;
      }
    };
    if (a == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (a == "--scale") {
      if (!number(scale) || scale < 0 || scale > 50) return Usage();
    } else if (a == "--level") {
      if (!number(level)) return Usage();
      hasLevel = true;
    } else if (a == "--select") {
      if (!number(select)) return Usage();
      hasSelect = true;
    } else if (a == "--client" && i + 1 < args.size()) {
      if (std::sscanf(args[++i].c_str(), "%dx%d", &width, &height) != 2 || width < 1 ||
          height < 1 || width > 4000 || height > 4000)
        return Usage();
    } else if (!a.empty() && a[0] != '-' && in.empty()) {
      in = a;
    } else {
      return Usage();
    }
  }
  if (in.empty() || out.empty()) return Usage();
  tessel::TMap map;
  try {
    if (!map.LoadMapFile(in)) {
      std::fprintf(stderr, "Cannot find map %s\n", in.c_str());
      return 1;
    }
  } catch (const tessel::MapFileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  if (scale >= 0) map.Display.Scale = static_cast<std::int16_t>(scale);
  if (hasSelect) map.SelectElement(select);
  if (hasLevel) map.SelZ = level;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "tessel-tool";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  const QImage image = tessel::RenderMapImage(map, QSize(width, height));
  // A zone far too wide for one picture is refused rather than drawn.
  if (image.isNull() || !image.save(QString::fromStdString(out), "PNG")) {
    std::fprintf(stderr, "tessel-tool map-shot: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

TESSEL_SUBCOMMAND(map_shot, "map-shot",
                  "FILE.MAP --out FILE.png [--scale N] [--level Z] [--client WxH] [--select N]  "
                  "a zone as a picture",
                  MapShot);
