/*
 * Defines, shows, lists and removes entries of the session's alias list, where variables are kept
 * as aliases whose names begin with VarChar. The defining commands prepare name, value and class
 * and leave it to AliasCommand to choose between listing, showing and defining. The removing
 * commands find the entry's position, delete it, and then report the change and rebuild the button
 * bar, so that both steps see the shortened list.
 */
#include "session/commands/alias_commands.h"

#include <utility>

#include "core/list_lines.h"
#include "core/strings.h"
#include "core/sys_vars.h"
#include "session/commands/dispatch.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

std::string PaddedName(std::string name) {
  // The test keeps resize from cutting a longer name; a name of 6 characters gets 14 blanks.
  if (name.size() < 20) name.resize(20, ' ');
  return name;
}

void ListAliases(TMUDForm& session, const std::optional<std::string>& value) {
  PrefData& prefs = session.Prefs();
  const std::uint8_t color = prefs.InfoColor;
  // Held so that the listing's own lines set off no triggers. The old value is restored at the
  // end, so triggers that were already held stay held.
  bool held = std::exchange(session.TriggersHeld, true);
  session.EchoText(prefs.Aliases.Count() > 0 ? "Aliases: " : "no aliases", color);
  const char var = prefs.VarChar, move = prefs.MoveChar;
  const char wanted = value && !value->empty() ? (*value)[0] : 0;
  for (int i = 0; i < session.Prefs().Aliases.Count(); ++i) {
    const std::string& name = session.Prefs().AliasAt(i)->Name;
    const char lead = name.empty() ? 0 : name[0];
    // Without a value, variables and moves are left out; with one, its first character alone
    // decides.
    bool shown = value ? lead == wanted : (lead != var && lead != move);
    if (shown) session.EchoText(AliasLine(i, session.Prefs()), color);
  }
  if (value) {
    for (int number = 1; number < kNotSysVar; ++number) {
      // The text of this variable is not shown, even when it is set.
      if (number == kSysPass) continue;
      const std::string& text = GetSysVar(number, session.Prefs());
      if (text.empty()) continue;
      std::string line =
          PaddedName(std::string(1, session.Prefs().ParamChar) + std::string(SysVarName(number)));
      session.EchoText(line + text, color);
    }
  }
  session.TriggersHeld = held;
}

}  // namespace

void AliasCommand(TMUDForm& session, const std::string& name,
                  const std::optional<std::string>& value, const AliasClass& cls) {
  if (name.empty()) {
    ListAliases(session, value);
    return;
  }
  // An empty value counts as none, so it shows the entry and never clears it.
  if (!value || value->empty()) {
    Found<AliasRec> found = session.Prefs().FindAlias(name);
    if (!found.item)
      session.EchoText("Alias " + name + " not defined", session.Prefs().InfoColor);
    else
      session.EchoText("Alias: " + AliasLine(found.pos, session.Prefs()),
                       session.Prefs().InfoColor);
    return;
  }
  session.DefineAlias(name, *value, cls);
}

void InstallAliasCommands(CommandTable& table) {
  table.Set("alias", [](CommandContext& c) {
    std::optional<std::string> value;
    // The tail takes in all words from the second on: after the name, the words say and hi give
    // the value "say hi".
    if (!c.Word(2).empty()) value = c.Tail(2);
    AliasCommand(c.session, c.Word(1), value, AliasClass(std::string()));
  });

  table.Set("func", [](CommandContext& c) {
    TMUDForm& s = c.session;
    const char var = s.Prefs().VarChar;
    std::string name = PrefixChar(var, c.Word(1));
    std::string value = c.Word(2), cls = c.Word(3);
    if (s.Prefs().LegacySyntax) {
      value = s.EvaluateExpression(value, false);
      cls = s.EvaluateExpression(cls, false);
    }
    // Given but empty: stored as an empty text that stays a value.
    if (value.empty() && c.n >= 2) value = "\"\"";
    // Word gives an empty text for a missing word as well, so n has to tell whether the word was
    // given.
    if (cls.empty() && c.n >= 3) cls = "\"\"";
    if (name.empty()) {
      AliasCommand(s, std::string(), std::string(1, var), AliasClass(std::string()));
      // Passing VarChar as the value makes ListAliases show the variables, followed by the system
      // variables.
      return;
    }
    AliasCommand(s, name, value, AliasClass(cls));
  });

  table.Set("unalias", [](CommandContext& c) {
    TMUDForm& s = c.session;
    Found<AliasRec> found = s.Prefs().FindAlias(c.Word(1));
    // An unknown name ends the command without a message.
    if (!found.item) return;
    s.Prefs().DeleteAlias(found.pos);
    s.ListChanges().Changed(kAliasList);
    s.View().RebuildButtonBar();
    s.EchoText("Alias " + c.Word(1) + " removed.", s.Prefs().InfoColor);
  });

  table.Set("unvariable", [](CommandContext& c) {
    TMUDForm& s = c.session;
    std::string name = PrefixChar(s.Prefs().VarChar, c.Word(1));
    Found<AliasRec> found = s.Prefs().FindAlias(name);
    if (!found.item) return;
    s.Prefs().DeleteAlias(found.pos);
    s.ListChanges().Changed(kAliasList);
    s.View().RebuildButtonBar();
    s.EchoText("Variable " + name + " removed.", s.Prefs().InfoColor);
  });
}

}  // namespace tessel
