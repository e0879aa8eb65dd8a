#include "session/commands/sound_commands.h"

#include <string>

#include "core/strings.h"
#include "session/commands/dispatch.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// One pair of surrounding quotes goes.
void StripQuotePair(std::string& text) {
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
      text.back() == text.front())
    text = text.substr(1, text.size() - 2);
}

// The sound services, when sound is on.
SoundServices* Sound(CommandContext& c) {
  if (!c.session.Frame().SoundOn()) return nullptr;
  return c.session.Services().sound;
}

// A number beeps that kind of beep; any other text is a sound file.
void BeepCommand(CommandContext& c) {
  SoundServices* sound = Sound(c);
  if (!sound) return;
  std::string what = c.Word(1);
  if (what.empty()) {
    IniServices* ini = c.session.Services().ini;
    what = ini ? ini->ReadString("Sounds", "Beep", "0") : "0";
  }
  if (what.empty())
    sound->Beep(0);
  else if (IsNumber(what))
    sound->Beep(StrToIntLooseOr(what, 0));
  else
    sound->PlaySound(&c.session, what, 100, 100, 0, true);
}

void MediaCommand(CommandContext& c) {
  SoundServices* sound = Sound(c);
  if (!sound || c.Word(1).empty()) return;
  std::string verb = c.Word(1).substr(0, 3);
  for (char& ch : verb) ch = UpperChar(ch);
  for (const char* known :
       {"BAC", "CLO", "EJE", "NEX", "PAU", "PLA", "PRE", "RES", "REW", "STO", "STE"}) {
    if (verb == known) {
      sound->MediaOperation(verb);
      return;
    }
  }
}

// play [file or off] [volume] [right volume] [loops]: no file goes on with
// the music; no volume leaves the volume as it is.
void PlayCommand(CommandContext& c) {
  SoundServices* sound = Sound(c);
  if (!sound) return;
  std::string file = c.Word(1);
  StripQuotePair(file);
  if (SameText(file, "off")) {
    sound->StopAll();
    return;
  }
  if (file.empty()) {
    sound->MediaOperation("PLA");
    return;
  }
  const int left = c.Word(2).empty() ? -1 : StrToIntLooseOr(c.Word(2), -1);
  const int right = c.Word(3).empty() ? left : StrToIntLooseOr(c.Word(3), left);
  const int loops = c.Word(4).empty() ? 0 : StrToIntLooseOr(c.Word(4), 0);
  sound->PlaySound(&c.session, file, left, right, loops, true);
}

}  // namespace

void InstallSoundCommands(CommandTable& table) {
  table.Set("beep", BeepCommand);
  table.Set("media", MediaCommand);
  table.Set("play", PlayCommand);
}

}  // namespace tessel
