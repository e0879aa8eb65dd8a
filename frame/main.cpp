#include <QApplication>

#include "frame/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tessel"));
  tessel::TParentForm frame;
  frame.show();
  return app.exec();
}
