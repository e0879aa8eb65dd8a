/*
 * Carries out the commands that list and change a session's settings, from triggers, buttons and
 * keys to recording and whole settings files. InstallItemCommands puts the handlers in the command
 * table; they take their words from the CommandContext and work on the session's PrefData. A
 * change is made there first and announced afterwards, through ListChanges, the button bar or the
 * icon box, so what is redrawn or rebuilt finds the new state.
 */
#include "session/commands/item_commands.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "core/char_db.h"
#include "core/date_time.h"
#include "core/file_names.h"
#include "core/key_names.h"
#include "core/list_lines.h"
#include "core/load_order.h"
#include "core/mud_file.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "core/strings.h"
#include "core/time_match.h"
#include "session/commands/alias_commands.h"
#include "session/commands/dispatch.h"
#include "session/language/expansion.h"
#include "session/language/pipeline.h"
#include "session/mud_form.h"
#include "session/trigger_loop.h"

namespace tessel {

namespace {

void Info(TMUDForm& s, const std::string& text) {
  s.EchoText(text, s.Prefs().InfoColor);
}

std::int32_t ValueOf(const std::string& word) {
  return StrToIntLooseOr(word, 0);
}

std::string WithoutQuotes(std::string text) {
  StripQuotes(text);
  return text;
}

// The session's clock as a date-time value.
DateTime Now(const TMUDForm& s) {
  if (!s.Services().clock) return DateTimeNow();
  const LocalTime t = s.Services().clock->Now();
  // The unit is the day, so the time of day becomes a fraction: 06:00 is 21600 / 86400 = 0.25.
  return DateTimeFromDate(t.year, t.month, t.day) +
         (t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0) / 86400.0;
}

// --- Triggers ---

void ListTriggers(TMUDForm& s) {
  // The flag goes back to what it was, not to false, so a listing made while triggers are already
  // held does not release them.
  bool held = std::exchange(s.TriggersHeld, true);
  Info(s, s.Prefs().Triggers.Count() > 0 ? "Triggers:" : "no triggers");
  for (int i = 0; i < s.Prefs().Triggers.Count(); ++i) Info(s, TriggerLine(i, s.Prefs()));
  s.TriggersHeld = held;
}

// Words 1 to 4 are pattern, command, class and flags. Flags that are given replace the default
// altogether, and a word that is no number counts as 0.
void TriggerWithFlags(CommandContext& c, int defaultFlags) {
  const std::string& flags = c.Word(4);
  TriggerCommand(c.session, c.Word(1), c.Word(2), c.Word(3),
                 flags.empty() ? defaultFlags : ValueOf(flags));
}

// --- Buttons ---

void ListButtons(TMUDForm& s) {
  bool held = std::exchange(s.TriggersHeld, true);
  const pList<ButtonRec>& buttons = s.Prefs().Buttons;
  Info(s, buttons.Count() > 0 ? "Buttons:" : "no buttons");
  for (int i = 0; i < buttons.Count(); ++i) {
    std::string number = std::to_string(i + 1);
    if (number.size() < 2) number.insert(number.begin(), ' ');
    const ButtonRec* b = buttons.Get(i);
    if (!b) {
      // An empty place keeps its line, so the numbers shown stay the ones the button command
      // takes.
      Info(s, number + ":  -> ");
      continue;
    }
    Info(s, number + ": " + b->OffCaption + " -> " + b->OnCommand);
    if (b->IsToggle) Info(s, "    " + b->OnCaption + " -> " + b->OffCommand);
  }
  s.TriggersHeld = held;
}

// --- Special characters ---

void PushSpecialChars(CommandContext& c) {
  TMUDForm& s = c.session;
  // The old set is saved before it is replaced, and pop takes the newest first, so nested pushes
  // undo in reverse order.
  s.SpecialCharStack.push_back(s.Prefs().GetSpecialChars());
  s.Prefs().SetSpecialChars(WithoutQuotes(c.Word(1)));
  // Which entries are variables and paths follows the characters.
  s.ListChanges().Changed(kAliasList);
}

void PopSpecialChars(CommandContext& c) {
  TMUDForm& s = c.session;
  if (s.SpecialCharStack.empty()) return;
  std::string chars = std::move(s.SpecialCharStack.back());
  s.SpecialCharStack.pop_back();
  s.Prefs().SetSpecialChars(chars);
  s.ListChanges().Changed(kAliasList);
}

// --- Recording into an alias ---

void RecordCommand(CommandContext& c) {
  // While recording, no word shows the text so far, "off" stops but keeps it, and another word
  // saves it as the alias of that name and clears it. While not recording, "on" continues the text
  // that "off" kept; another word, or none, starts from empty text.
  TMUDForm& s = c.session;
  const std::string& word = c.Word(1);
  if (s.RecordOn) {
    if (word.empty()) {
      Info(s, "Current alias:");
      Info(s, s.RecordedText);
      return;
    }
    if (!SameText(word, "off")) {
      AliasCommand(s, word, s.RecordedText, AliasClass(std::string()));
      s.RecordedText.clear();
      s.RecordOn = false;
      s.Frame().UpdateIconBox();
      Info(s, "Commands saved to alias: " + word);
      return;
    }
    Info(s, "Recording off");
    s.RecordOn = false;
  } else {
    if (!SameText(word, "on")) s.RecordedText.clear();
    Info(s, "Recording on");
    s.RecordOn = true;
  }
  s.Frame().UpdateIconBox();
}

// --- Settings files ---

std::string WithMudExtension(std::string name) {
  // A dot anywhere in the name counts as an extension: "main" becomes "main.MUD", "main.old"
  // stays.
  if (name.find('.') == std::string::npos) name += ".MUD";
  return name;
}

// The file is read into a fresh PrefData, which takes the place of the current one only after the
// whole load has succeeded. The inherited file is carried over from the current settings. A
// missing file or an empty name is ignored without a message.
void LoadCommand(CommandContext& c) {
  TMUDForm& s = c.session;
  std::string name = c.Word(1);
  if (name.empty()) return;
  name = WithMudExtension(std::move(name));
  const std::string folder = s.Character().Folder;
  std::string lookup = name;
  const std::string path = ResolveFileName(lookup, 0, folder, "", "");
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return;
  const std::string inherited = s.Prefs().InheritedFile;
  auto fresh = std::make_unique<PrefData>(&s, CurrentProgramOptions());
  try {
    LoadSessionSettings(name, inherited, folder, *fresh);
  } catch (const std::exception& e) {
    // A damaged file changes nothing.
    Info(s, e.what());
    return;
  }
  // The line that ran this command still reads the old settings: they stay
  // alive until the outermost command line is done. Their button controls go
  // now, while the session that shows them surely exists.
  std::unique_ptr<PrefData> old = s.ReplacePrefs(std::move(fresh));
  for (ButtonRec* button : old->Buttons) {
    if (button && button->Control) s.ReleaseButtonControl(*button);
  }
  // The old settings may outlive the session from here on, so they must not point back to it.
  old->Owner = nullptr;
  KeepUntilLineEnds(std::shared_ptr<PrefData>(std::move(old)));
  s.ListChanges().Changed(kAllSettingsLists);
  s.View().RebuildButtonBar();
}

void SaveCommand(CommandContext& c) {
  TMUDForm& s = c.session;
  PrefData& prefs = s.Prefs();
  std::string file =
      c.Word(1).empty() && !prefs.FileName.empty() ? prefs.FileName : WithMudExtension(c.Word(1));
  try {
    SaveSettingsAs(s.Character().Folder, file, prefs);
  } catch (const std::exception& e) {
    Info(s, e.what());
    return;
  }
  Info(s, "Settings save to " + prefs.FileName);
}

}  // namespace

void TriggerCommand(TMUDForm& s, std::string pattern, std::string command, std::string cls,
                    int flags) {
  if (pattern.empty()) {
    ListTriggers(s);
    return;
  }
  // A pattern in parentheses is an expression: the three lowest flags survive and 16 is added, so
  // the defaults 519 and 527 both become 23 and the alarm flag is lost. This is tested before the
  // quotes are stripped, so a pattern that begins with a quote is not taken for one.
  if (pattern.size() >= 2 && pattern.front() == '(' && pattern.back() == ')')
    flags = (flags & 7) | 16;
  StripQuotes(pattern);
  StripQuotes(command);
  StripQuotes(cls);
  if (s.Prefs().LegacySyntax) command = s.ExpandText(command, kExpandNames);
  const bool isAlarm = (flags & 8) != 0;
  std::optional<TimeOfDay> relative;
  // An alarm pattern that begins with "+" counts from now. It is parsed before SetTrigger, so a
  // text that is no time leaves the list as it was.
  if (isAlarm && !pattern.empty() && pattern[0] == '+') {
    relative = ParseTime(pattern);
    if (!relative) {
      Info(s, "Not a time: " + pattern);
      return;
    }
  }
  Found<TriggerRec> found = s.Prefs().SetTrigger(pattern, command, cls, -1);
  TriggerRec* t = found.item;
  if (!t) return;
  s.ListChanges().Changed(kTriggerList);
  // Each flag is written, also on a trigger that existed before, so one left out of flags is
  // turned off. The default 519 is 512 + 4 + 2 + 1: TrigOnTrig, on newline, enabled on load and
  // enabled.
  t->Enabled = flags & 1;
  t->EnableOnLoad = flags & 2;
  t->OnNewline = flags & 4;
  t->IsAlarm = flags & 8;
  t->IsExpression = flags & 16;
  t->DisableOnLoad = flags & 32;
  t->OnPrompt = flags & 64;
  t->CaseSensitive = flags & 128;
  t->Verbatim = flags & 256;
  t->TrigOnTrig = flags & 512;
  // Measured from the clock at this moment: 5400 seconds ahead adds 5400 / 86400 = 0.0625 days.
  if (relative) t->Time = Now(s) + relative->Seconds() / 86400.0;
}

// Buttons are numbered from 1, and the fields start at words[2]. A redefinition builds a whole new
// record: fields that are not given become empty or take their default, and nothing of the old
// button is kept.
void ButtonCommand(TMUDForm& s, int number, const std::vector<std::string>& words) {
  if (number <= 0) {
    ListButtons(s);
    return;
  }
  if (number > kMaxButtonNumber) return;
  auto word = [&words](std::size_t k) {
    std::string text = k < words.size() ? words[k] : std::string();
    StripQuotes(text);
    return text;
  };
  PrefData& prefs = s.Prefs();
  const int pos = number - 1;
  if (ButtonRec* old = prefs.Buttons.Get(pos)) {
    // Store replaces the old record below, so its control is released while the record is still
    // there.
    if (old->Control) s.ReleaseButtonControl(*old);
  }
  auto b = std::make_unique<ButtonRec>();
  b->OffCaption = word(2);
  b->OnCommand = word(3);
  b->OnCaption = word(4);
  b->OffCommand = word(5);
  b->Value = word(6);
  b->Variable = word(7);
  b->Bitmap = word(8);
  // With word 9 empty the size is automatic and words 10 and 11 are not looked at; word 12 does
  // the same for the position in words 13 and 14.
  b->AutoSize = word(9).empty();
  if (!b->AutoSize) {
    b->Width = static_cast<std::int16_t>(ValueOf(word(10)));
    b->Height = static_cast<std::int16_t>(ValueOf(word(11)));
  }
  b->AutoPos = word(12).empty();
  if (!b->AutoPos) {
    b->Top = static_cast<std::int16_t>(ValueOf(word(13)));
    b->Left = static_cast<std::int16_t>(ValueOf(word(14)));
  }
  b->OffColor = static_cast<std::uint8_t>(ValueOf(word(15)));
  b->OnColor = static_cast<std::uint8_t>(ValueOf(word(16)));
  b->Separator = !word(17).empty();
  b->Margin = word(18).empty() ? std::int16_t{-1} : static_cast<std::int16_t>(ValueOf(word(18)));
  // No word of the command says toggle: a second caption or a variable makes the button one.
  b->IsToggle = !b->OnCaption.empty() || !b->Variable.empty();
  prefs.Buttons.Store(pos, std::move(b));
  if (prefs.ButtonBarPos == 4) prefs.ButtonBarPos = 0;
  prefs.Modified = true;
  s.ListChanges().Changed(kButtonList);
  s.View().RebuildButtonBar();
}

// Presses button k, counted from 1. A button that is down runs its off command, one that is up its
// on command; only a toggle changes its state afterwards.
void RunButtonPress(TMUDForm& s, int k) {
  ButtonRec* b = s.Prefs().Buttons.Get(k - 1);
  if (!b) return;
  std::weak_ptr<void> alive = s.AliveToken();
  auto run = [&s](const std::string& command) {
    if (command.empty()) return;
    TMUDForm::ParseState state = s.SaveParseState();
    s.ExecuteCommand(command);
    s.RestoreParseState(state);
  };
  // The command may redefine or delete the button: its fields are read
  // before it runs and the record is looked up again afterwards.
  const bool wasDown = b->Down;
  const bool toggle = b->IsToggle;
  const std::string variable = b->Variable;
  const std::string command = wasDown ? b->OffCommand : b->OnCommand;
  ButtonRec* const pressed = b;
  run(command);
  if (alive.expired() || !toggle) return;
  if (s.Prefs().Buttons.Get(k - 1) == pressed) pressed->Down = !wasDown;
  // The variable gets the state after the press, 1 for down and 0 for up, even when the command
  // has replaced the button.
  if (!variable.empty()) {
    s.DefineAlias(std::string(1, s.Prefs().VarChar) + variable, wasDown ? "0" : "1",
                  KeepClassMarker);
  }
}

void InstallItemCommands(CommandTable& table) {
  table.Set("trigger", [](CommandContext& c) { TriggerWithFlags(c, 519); });
  table.Set("action", [](CommandContext& c) { TriggerWithFlags(c, 519); });
  // 527 is 519 + 8, the trigger defaults with the alarm flag added.
  table.Set("alarm", [](CommandContext& c) { TriggerWithFlags(c, 527); });

  // Adds to an existing variable; one that is not found is not created. A number is summed, other
  // text gets the amount appended, so "ab" and 3 give "ab3". The amount may also name an alias,
  // whose value is then used.
  table.Set("add", [](CommandContext& c) {
    TMUDForm& s = c.session;
    PrefData& prefs = s.Prefs();
    const std::string name = PrefixChar(prefs.VarChar, c.Word(1));
    Found<AliasRec> target = prefs.FindAlias(name);
    if (!target.item) return;
    std::string amount = c.Word(2);
    if (Found<AliasRec> named = prefs.FindAlias(amount); named.item) amount = named.item->Value;
    std::string value = target.item->Value;
    if (IsNumber(value)) {
      // Added in 64 bits and then cut to 32, so a sum too large wraps round: 2147483647 + 1 gives
      // -2147483648.
      const std::int64_t sum = std::int64_t{ValueOf(value)} + ValueOf(amount);
      value = IntToPChar(static_cast<std::int32_t>(static_cast<std::uint32_t>(sum)));
    } else {
      value += amount;
    }
    target.item->Value = std::move(value);
    prefs.Modified = true;
    s.ListChanges().Changed(kAliasList);
    s.View().RebuildButtonBar();
  });

  table.Set("key", [](CommandContext& c) { c.session.MacroCommand(c.Word(1), c.Tail(2)); });

  table.Set("button", [](CommandContext& c) {
    TMUDForm& s = c.session;
    if (!IsNumber(c.Word(1))) return;
    const int number = ValueOf(c.Word(1));
    // A number alone presses the button if the list reaches that far. Past its end, up to
    // kMaxButtonNumber, the same words define an empty button; 0 and negative numbers list the
    // buttons.
    if (number > 0 && c.Word(2).empty() && number <= s.Prefs().Buttons.Count()) {
      RunButtonPress(s, number);
      s.View().RebuildButtonBar();
      return;
    }
    ButtonCommand(s, number, c.words);
  });

  table.Set("tab", [](CommandContext& c) {
    if (!c.Word(1).empty()) c.session.Prefs().AddTabWord(c.Word(1));
  });

  table.Set("status", [](CommandContext& c) {
    TMUDForm& s = c.session;
    if (c.Word(1).empty()) {
      Info(s, "Status definition: " + s.Prefs().StatusLineDef);
      return;
    }
    s.Prefs().StatusLineDef = WithoutQuotes(c.Tail(1));
    s.Prefs().Modified = true;
    s.View().RebuildButtonBar();
  });

  table.Set("statwin", [](CommandContext& c) {
    TMUDForm& s = c.session;
    if (c.Word(1).empty()) {
      Info(s, "Status window: " + s.Prefs().StatusWindowDef);
      return;
    }
    s.Prefs().StatusWindowDef = WithoutQuotes(c.Tail(1));
    s.Prefs().Modified = true;
    // The definition is stored before this, so a window opened here can already read it.
    if (s.Frame().StatusWindowOpen())
      s.Frame().UpdateStatusWindow(s.Prefs().StatusWindowDef);
    else
      s.Frame().OpenStatusWindow();
  });

  table.Set("class", [](CommandContext& c) {
    if (c.Word(1).empty()) return;
    const bool on = c.session.EvaluateCondition(c.Word(2));
    c.session.Prefs().EnableTriggerClass(c.Word(1), on);
    c.session.ListChanges().Changed(kTriggerList);
  });

  table.Set("ignore", [](CommandContext& c) {
    TMUDForm& s = c.session;
    if (c.Word(1).empty()) {
      bool& off = s.Triggers().TriggersOff;
      off = !off;
      Info(s, off ? "Triggers off" : "Triggers on");
      s.Frame().UpdateIconBox();
      return;
    }
    PrefData& prefs = s.Prefs();
    prefs.EnableTriggerClass(c.Word(1), !prefs.TriggerClassEnabled(c.Word(1)));
    s.ListChanges().Changed(kTriggerList);
  });

  table.Set("t+", [](CommandContext& c) {
    if (c.Word(1).empty())
      c.session.Triggers().TriggersOff = true;
    else
      c.session.Prefs().EnableTriggerClass(c.Word(1), true);
    c.session.ListChanges().Changed(kTriggerList);
    c.session.Frame().UpdateIconBox();
  });

  table.Set("t-", [](CommandContext& c) {
    if (c.Word(1).empty())
      c.session.Triggers().TriggersOff = false;
    else
      c.session.Prefs().EnableTriggerClass(c.Word(1), false);
    c.session.ListChanges().Changed(kTriggerList);
    c.session.Frame().UpdateIconBox();
  });

  table.Set("untrigger", [](CommandContext& c) {
    TMUDForm& s = c.session;
    const int pos = s.Prefs().FindTrigger(c.Word(2), c.Word(1));
    if (pos < 0) return;
    s.Prefs().DeleteTrigger(pos);
    s.ListChanges().Changed(kTriggerList);
    Info(s, "Trigger {" + c.Word(1) + "} removed.");
  });

  table.Set("unkey", [](CommandContext& c) {
    TMUDForm& s = c.session;
    std::string key = c.Word(1);
    // The brackets are optional: <F5> and F5 name the same key.
    if (!key.empty() && key.front() == '<') key.erase(0, 1);
    if (!key.empty() && key.back() == '>') key.pop_back();
    const int code = KeyCode(key);
    if (code == 0) return;
    const int pos = s.Prefs().FindMacro(code, kModifiersInKeyWord);
    if (pos < 0) return;
    s.Prefs().DeleteMacro(pos);
    s.ListChanges().Changed(kMacroList);
    Info(s, "Key macro <" + key + "> removed.");
  });

  table.Set("rename", [](CommandContext& c) {
    TMUDForm& s = c.session;
    PrefData& prefs = s.Prefs();
    const std::string& old = c.Word(1);
    Found<AliasRec> found = prefs.FindAlias(old);
    if (!found.item || c.Word(2).empty()) return;
    std::string name = c.Word(2);
    // The prefix is carried over from the old name as it was typed: if VarChar is "@", renaming
    // @hp to life gives @life.
    if (old[0] == prefs.VarChar) name = PrefixChar(prefs.VarChar, name);
    if (old[0] == prefs.MoveChar) name = PrefixChar(prefs.MoveChar, name);
    prefs.RenameAlias(found.pos, name);
    s.ListChanges().Changed(kAliasList);
    Info(s, old + " renamed to: " + name);
  });

  table.Set("killall", [](CommandContext& c) {
    c.session.Prefs().ResetLists();
    c.session.ListChanges().Changed(kAllSettingsLists);
    Info(c.session, "All keys, aliases, triggers, tabs deleted");
  });

  table.Set("parse", [](CommandContext& c) {
    PrefData& prefs = c.session.Prefs();
    // A number sets the switch, with 0 as off; another word, or none, flips it.
    prefs.ParseCommands = IsNumber(c.Word(1)) ? ValueOf(c.Word(1)) != 0 : !prefs.ParseCommands;
    c.session.Frame().UpdateIconBox();
  });

  table.Set("push", PushSpecialChars);
  table.Set("pop", PopSpecialChars);
  table.Set("record", RecordCommand);
  table.Set("load", LoadCommand);
  table.Set("save", SaveCommand);
}

}  // namespace tessel
