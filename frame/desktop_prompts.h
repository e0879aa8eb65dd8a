/*
 * Declares the implementation of PromptServices that asks through desktop widgets, so that the
 * engine depends on the interface alone and receives plain values, with an empty optional when a
 * prompt was not accepted.
 */
#pragma once

// The engine's modal questions shown as dialogs of the desktop.

#include "session/services.h"

class QWidget;

namespace tessel {

class DesktopPrompts : public PromptServices {
 public:
  explicit DesktopPrompts(QWidget* parent) : parent_(parent) {}
  void MessageBox(const std::string& text) override;
  int AskYesNo(const std::string& question, const std::vector<std::string>& captions) override;
  std::optional<std::vector<int>> PickFromList(const std::vector<std::string>& rows) override;
  std::optional<std::string> PromptString(const std::string& caption, const std::string& prompt,
                                          const std::string& initial, char passwordChar) override;
  std::optional<std::string> LookupDialog(const std::string& host, const std::string& address,
                                          bool timedOut) override;
  LostResult LostConnectionDialog(const std::string& caption, const std::string& characterLine,
                                  int seconds) override;

 private:
  // Not owned: it becomes the parent of each dialog, so it must outlive the calls made here.
  QWidget* parent_;
};

}  // namespace tessel
