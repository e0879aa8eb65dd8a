// The frame's menu function: a menu item's path in words runs the item.

#include <QMdiArea>
#include <string>

#include "frame/menu_function.h"
#include "frame/parent_form.h"

namespace tessel {

namespace {

class FrameMenus : public MenuHandlers {
 public:
  FrameMenus(TParentForm& frame, const std::string& path) : frame_(frame), path_(path) {}

  bool HasCurrentSession() const override { return frame_.CurMUD() != nullptr; }

  void RunMenuAction(MenuAction action) override {
    QMdiArea& mdi = frame_.MdiArea();
    switch (action) {
      case MenuAction::Connect:
        frame_.Connect1Click();
        return;
      case MenuAction::Reconnect:
        frame_.Reconnect1Click(frame_.CurWindow());
        return;
      case MenuAction::Disconnect:
        frame_.Disconnect1Click(frame_.CurWindow());
        return;
      case MenuAction::Exit:
        frame_.Exit1Click();
        return;
      case MenuAction::Tile:
        mdi.tileSubWindows();
        return;
      case MenuAction::Cascade:
        mdi.cascadeSubWindows();
        return;
      case MenuAction::NextWindow:
        mdi.activateNextSubWindow();
        return;
      case MenuAction::PrevWindow:
        mdi.activatePreviousSubWindow();
        return;
      case MenuAction::History:
        frame_.OpenHistoryWindow();
        return;
      case MenuAction::Status:
        frame_.OpenStatusWindow();
        return;
      case MenuAction::Aliases:
        frame_.OpenDialog("Aliases");
        return;
      case MenuAction::Variables:
        frame_.OpenDialog("Variables");
        return;
      case MenuAction::Triggers:
        frame_.OpenDialog("Triggers");
        return;
      case MenuAction::MacroKeys:
        frame_.OpenDialog("MacroKeys");
        return;
      case MenuAction::Preferences:
        frame_.OpenDialog("Preferences");
        return;
      case MenuAction::Colors:
        frame_.OpenDialog("Colors");
        return;
      case MenuAction::Font:
        frame_.OpenDialog("Fonts");
        return;
      case MenuAction::Sounds:
        frame_.OpenDialog("Sounds");
        return;
      default:
        frame_.Note("Menu " + path_ + ": not available yet");
        return;
    }
  }

 private:
  TParentForm& frame_;
  const std::string& path_;
};

}  // namespace

void TParentForm::MenuFunction(const std::string& itemPath) {
  FrameMenus menus(*this, itemPath);
  tessel::MenuFunction(itemPath, menus);
}

}  // namespace tessel
