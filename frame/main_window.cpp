/*
 * Sets the frame window's title and its 800 by 600 starting size.
 */
#include "frame/main_window.h"

namespace tessel {

TParentForm::TParentForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Tessel"));
  resize(800, 600);
}

}  // namespace tessel
