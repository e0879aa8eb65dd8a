#pragma once

// "Welcome to Tessel": the start screen over WelcomeModel, with its four
// panels; and the frame's welcome screen, character dialog and connection
// wizard runs that act on the choices.

#include <QDialog>
#include <functional>
#include <string>

#include "dialogs/model/welcome.h"

class QComboBox;
class QLabel;

namespace tessel {

class TBtnPanel;
class TBigBtn;
class TParentForm;

class WelcomeDialog : public QDialog {
  Q_OBJECT

 public:
  WelcomeDialog(std::vector<RecentItem> recent, bool online, const std::string& version,
                QWidget* parent = nullptr);

  WelcomeModel& Model() { return model_; }
  std::function<void(const std::string& topic)> ShowHelp;
  TBtnPanel* PanelWidget(WelcomeModel::Panel panel) const { return panels_[panel]; }
  QComboBox* RecentList() const { return recentList_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Sync();
  void Act(WelcomeModel::Panel panel);

  WelcomeModel model_;
  TBtnPanel* panels_[4] = {};
  QComboBox* recentList_ = nullptr;
  TBigBtn* onlineBtn_ = nullptr;
  TBigBtn* offlineBtn_ = nullptr;
  bool syncing_ = false;
};

// The frame's actions behind the dialogs (also what the registry opens).
// The character database: connect, go offline or open a blank window as
// the dialog's result says.
void RunCharDialog(TParentForm& frame);
// File > Connection Wizard: a new character from a picked game, connected.
void ConnectionWizard1Click(TParentForm& frame);
// The welcome screen until a choice is made; byUser: from the Help menu
// (then Cancel does not end the program).
void RunWelcomeScreen(TParentForm& frame, bool byUser);

}  // namespace tessel
