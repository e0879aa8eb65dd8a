// The functions whose values come from the session and the program around
// it: alias values, colours, buttons, the commands a line would send, the
// user's own INI settings, the clock and trigger classes.

#include <utility>

#include "core/colors.h"
#include "core/file_names.h"
#include "core/records.h"
#include "core/strings.h"
#include "session/functions/date_format.h"
#include "session/functions/functions.h"
#include "session/language/com_defs.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

constexpr char kUserSection[] = "User";

// A colour text read as one word: the attribute in the low byte, the flags
// that say which parts it names above it.
std::uint16_t ColorWord(TMUDForm& s, const std::string& text) {
  std::uint16_t flags = 0;
  const Attr attr = ParseColorNames(text, s.Prefs().DefaultColor, flags);
  return static_cast<std::uint16_t>((attr & 0xFF) | flags);
}

}  // namespace

std::uint16_t ParseColorPair(TMUDForm& session, const std::string& foreground,
                             const std::string& background) {
  std::uint16_t a = ColorWord(session, foreground);
  if (!background.empty()) {
    const std::uint16_t b = ColorWord(session, background);
    a = static_cast<std::uint16_t>((a & 0xFF8F) | ((b & 15) << 4));
  }
  return a;
}

namespace {

ButtonRec* ButtonOf(FunctionContext& c) {
  const int n = c.Value(1);
  pList<ButtonRec>& buttons = c.session.Prefs().Buttons;
  if (n < 1 || n > buttons.Count()) return nullptr;
  return buttons.Get(n - 1);
}

std::string ButtonColor(FunctionContext& c) {
  ButtonRec* b = ButtonOf(c);
  if (!b) return {};
  std::uint8_t& color = b->Down ? b->OnColor : b->OffColor;
  const int background = ColorWord(c.session, c.Arg(2)) & 7;
  const int foreground = c.Arg(3).empty() ? color & 15 : ColorWord(c.session, c.Arg(3)) & 15;
  color = static_cast<std::uint8_t>(foreground | (background << 4));
  c.session.ListChanges().Changed(kButtonList);
  c.session.View().RebuildButtonBar();
  return {};
}

std::string ButtonPicture(FunctionContext& c) {
  ButtonRec* b = ButtonOf(c);
  if (!b) return {};
  std::string previous = b->Bitmap;
  // A picture in the program's folder is kept by its name alone.
  b->Bitmap = RemoveDirFromPath(c.Arg(2), ProgramFolder().string());
  if (b->Control) c.session.View().ReleaseButtonControl(*b);
  c.session.ListChanges().Changed(kButtonList);
  c.session.View().RebuildButtonBar();
  return previous;
}

std::string CommandsSent(FunctionContext& c) {
  TMUDForm& s = c.session;
  s.CollectMode = true;
  s.CollectedText.clear();
  const TMUDForm::ParseState state = s.SaveParseState();
  const auto alive = s.AliveToken();
  // The list may change under the commands: the lines are copied first.
  const std::vector<std::string> lines(c.args.begin() + (c.args.empty() ? 0 : 1), c.args.end());
  for (const std::string& line : lines) {
    s.ExecuteCommand(line);
    if (alive.expired()) return {};
  }
  s.RestoreParseState(state);
  std::string collected = std::move(s.CollectedText);
  s.CollectedText.clear();
  s.CollectMode = false;
  return collected;
}

// A key of the INI file from a script: one line, and never a section.
bool UsableKey(const std::string& key) {
  if (key.empty()) return false;
  for (char ch : key) {
    if (ch == '=' || ch == '[' || ch == ']' || ch == '\r' || ch == '\n') return false;
  }
  return true;
}

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

std::string ReadUserSetting(FunctionContext& c) {
  IniServices* ini = c.session.Services().ini;
  if (!ini || !UsableKey(c.Arg(1))) return {};
  return ini->ReadString(kUserSection, c.Arg(1), std::string());
}

std::string WriteUserSetting(FunctionContext& c) {
  IniServices* ini = c.session.Services().ini;
  const std::string value = FirstLine(c.Arg(2));
  if (ini && UsableKey(c.Arg(1))) ini->WriteString(kUserSection, c.Arg(1), value);
  return c.Arg(2);
}

std::string DateAndTime(FunctionContext& c) {
  const Clock* clock = c.session.Services().clock;
  SystemClock system;
  const LocalTime now = clock ? clock->Now() : system.Now();
  return FormatDateTime(c.Arg(1).empty() ? std::string(kDefaultDateFormat) : c.Arg(1), now);
}

}  // namespace

void InstallSessionFunctions(FunctionTable& table) {
  table.Set(8, [](FunctionContext& c) -> std::string {
    Found<AliasRec> found = c.session.Prefs().FindAlias(c.Arg(1));
    return found.item ? found.item->Value : std::string();
  });
  table.Set(10, [](FunctionContext& c) {
    std::string colors;
    for (std::size_t k = 1; k < c.args.size(); ++k) {
      std::string word = c.args[k];
      StripQuotes(word);
      colors += "," + word;
    }
    return ColorToAnsi(colors, c.session.Prefs().DefaultColor);
  });
  table.Set(15, ButtonColor);
  table.Set(16, ButtonPicture);
  table.Set(28, [](FunctionContext& c) {
    const auto word = ParseColorPair(c.session, c.Arg(1), c.Arg(2));
    return std::to_string(static_cast<std::int16_t>(word));
  });
  table.Set(53, CommandsSent);
  table.Set(63, ReadUserSetting);
  table.Set(152, WriteUserSetting);
  table.Set(165, DateAndTime);
  table.Set(168, [](FunctionContext& c) {
    return BoolToPChar(c.session.Prefs().TriggerClassEnabled(c.Arg(1)));
  });
}

}  // namespace tessel
