#pragma once

#include <QMainWindow>

namespace tessel {

// The program's frame window. It grows into the MDI frame as the frame units land.
class TParentForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TParentForm(QWidget* parent = nullptr);
};

}  // namespace tessel
