/*
 * Builds the list of recent characters and turns keys and clicks on the welcome screen into a
 * result. An empty list takes the resume panel out of play, both for the keys and for Activate.
 * Enter and a picked item end in Activate, which sets ResultCode and Done; help only queues a
 * topic and leaves the screen open.
 */
#include "dialogs/model/welcome.h"

#include "core/char_db.h"

namespace tessel {

namespace {

std::string ItemText(const pCharRec& e) {
  return " " + e.CharName + " on " + e.Title;
}

}  // namespace

std::vector<RecentItem> RecentCharItems(const CharDatabase& db) {
  std::vector<RecentItem> items;
  if (!CharHasHost(db.CurChar)) return items;
  const int last = db.LastCharIndex;
  items.push_back({ItemText(*db.CurChar), last});
  // The most recent character is listed once, on top.
  for (int i = db.CharList.Count() - 1; i >= 0; --i) {
    if (i == last) continue;
    if (const pCharRec* e = db.CharList.Get(i)) items.push_back({ItemText(*e), i});
  }
  items.push_back({"<empty>", -1});
  return items;
}

WelcomeModel::WelcomeModel(std::vector<RecentItem> recent, bool online)
    : Online(online), recent_(std::move(recent)) {}

void WelcomeModel::Show() {
  Focus = ResumeShown() ? kResume : kWizard;
  Selected = 0;
}

bool WelcomeModel::KeyDown(Key key) {
  // kResume is the last panel, so a count of 3 leaves it out of the cycle.
  const int count = ResumeShown() ? 4 : 3;
  switch (key) {
    case kEnter:
      Activate(Focus);
      return true;
    case kUp:
      // Adding count keeps the remainder from going negative: up from kWizard gives (0 + 4 - 1) %
      // 4 = 3, kResume, or 2, kDatabase, without it.
      Focus = static_cast<Panel>((Focus + count - 1) % count);
      return true;
    case kDown:
      Focus = static_cast<Panel>((Focus + 1) % count);
      return true;
    case kLeft:
    case kRight:
      Online = !Online;
      return true;
    case kOtherKey:
      return false;
  }
  return false;
}

void WelcomeModel::Activate(Panel panel) {
  switch (panel) {
    case kWizard:
      ResultCode = kRunWizard;
      Done = true;
      return;
    case kHelp:
      HelpTopics.push_back("getting_started");
      return;
    case kDatabase:
      ResultCode = kEditChars;
      Done = true;
      return;
    case kResume:
      if (!ResumeShown()) return;
      // Selected is a position in the list; ChosenIndex is the character's index in the database.
      if (Selected >= 0 && Selected < static_cast<int>(recent_.size()))
        ChosenIndex = recent_[static_cast<std::size_t>(Selected)].index;
      ResultCode = Online ? kOnline : kOffline;
      Done = true;
      return;
  }
}

void WelcomeModel::ChooseRecent(int item) {
  if (item < 0 || item >= static_cast<int>(recent_.size())) return;
  Selected = item;
  Activate(kResume);
}

}  // namespace tessel
