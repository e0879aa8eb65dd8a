#include "session/mud_form.h"

#include <gtest/gtest.h>

#include "core/records.h"
#include "tests/doubles/fake_services.h"

namespace tessel {
namespace {

TEST(MudForm, OwnsItsSettingsAndTerminal) {
  FakeFrame frame;
  FakePrompts prompts;
  RecordingView view;
  EngineServices services;
  services.frame = &frame;
  services.prompts = &prompts;
  auto connection = std::make_unique<OfflineConnection>();
  OfflineConnection* sent = connection.get();
  TMUDForm s(services, std::move(connection), &view);
  EXPECT_EQ(s.Prefs().Owner, &s);
  EXPECT_TRUE(s.UserOut().ReadOnly());

  // A changed command character is the one the session reads lines with.
  s.Prefs().ComChar = '/';
  s.ExecuteCommand("#not a command here");
  s.ExecuteCommand("/alias");
  EXPECT_EQ(sent->Lines(), (std::vector<std::string>{"#not a command here"}));

  // The settings reach back to their session.
  s.Prefs().Owner->ClearEchoAllowed();
  EXPECT_FALSE(s.EchoAllowed);
  ButtonRec button;
  button.OffCaption = "Go";
  s.Prefs().Owner->ReleaseButtonControl(button);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"ReleaseButtonControl Go"}));

  // Replaced settings come back to the caller, and the new ones know their owner.
  auto old = s.ReplacePrefs(std::make_unique<PrefData>());
  ASSERT_NE(old, nullptr);
  EXPECT_NE(&s.Prefs(), old.get());
  EXPECT_EQ(s.Prefs().Owner, &s);
  EXPECT_EQ(s.Prefs().ComChar, '#');
}

}  // namespace
}  // namespace tessel
