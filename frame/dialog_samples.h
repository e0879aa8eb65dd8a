#pragma once

// Every dialog of the program with sample content, so that each can be shown
// for review without a server ("tessel-tool dialogshot NAME").

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessel {

struct DialogSample {
  std::string name;
  std::function<std::unique_ptr<QWidget>()> make;
};

// The frame's own small windows.
std::vector<DialogSample> FrameDialogSamples();

}  // namespace tessel
