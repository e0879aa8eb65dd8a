/*
 * Turns a login typed by hand into settings that repeat it. Capture moves Step from 0 to 2 while
 * it fills Fields, SplitLoginName takes apart a login typed on one line, and ApplyAutologin writes
 * the result to the character, the system variables, an alias and triggers. An empty prompt field
 * changes the outcome: without a name prompt the name is sent by the alias, and without a password
 * prompt the name trigger ends the login.
 */
#include "frame/login_capture.h"

#include "core/char_db.h"
#include "core/sys_vars.h"
#include "session/mud_form.h"

namespace tessel {

namespace {

// The separator goes only between parts: "#CR" and then "y" with ';' give "#CR;y".
void AppendWith(std::string& text, const std::string& more, char sep) {
  if (!text.empty()) text += sep;
  text += more;
}

}  // namespace

bool LoginCapture::Capture(const std::string& text, const std::string& currentLine, char sep) {
  if (Step >= 3) return false;
  // While the password is awaited, empty and one-character lines are ignored; before the name they
  // are kept as initial answers.
  if (Step == 0 || text.size() > 1) {
    if (text.empty()) {
      if (Step == 0) AppendWith(Fields.initial, "#CR", sep);
    } else if (text.size() == 1) {
      if (Step == 0) AppendWith(Fields.initial, text, sep);
    } else if (Step == 0) {
      Fields.namePrompt = currentLine;
      Fields.name = text;
      Step = 1;
      const std::string head = text.substr(0, 80);
      // Two blanks mean at least three words, such as "connect bob secret", so the password is
      // taken as given on this line.
      if (std::count(head.begin(), head.end(), ' ') >= 2) Step = 2;
    } else if (Step == 1) {
      Fields.passPrompt = currentLine;
      Fields.password = text;
      Step = 2;
    }
  }
  // Stays true for further lines until the caller changes Step.
  return Step == 2;
}

// "connect bob secret" adds "connect" to the initial text and leaves "bob" and "secret" as name
// and password. With two words the password is untouched; words after the third stay part of it.
void LoginCapture::SplitLoginName(char sep) {
  std::size_t blank = Fields.name.find(' ');
  if (blank == std::string::npos) return;
  AppendWith(Fields.initial, Fields.name.substr(0, blank), sep);
  Fields.name.erase(0, blank + 1);
  blank = Fields.name.find(' ');
  if (blank == std::string::npos) return;
  Fields.password = Fields.name.substr(blank + 1);
  Fields.name.erase(blank);
}

std::string CurrentPromptLine(const TMUDForm& session) {
  const TermModel& term = session.UserOut();
  const int count = term.GetLineCount();
  if (count <= 0) return {};
  const TermLine& last = term.Line(count - 1);
  // A finished last line means that no prompt is waiting.
  if (last.LineEnd()) return {};
  return std::string(last.Text().substr(0, static_cast<std::size_t>(last.TextLength())));
}

void ApplyAutologin(TMUDForm& session, AutologinFields f) {
  PrefData& prefs = session.Prefs();
  const SpecialChars chars = prefs.EffectiveChars();
  const char param = chars[kParamChar];
  pCharRec& rec = session.Character();
  rec.CharName = f.name;
  rec.Password = f.password;
  rec.Name = rec.CharName;
  SetSysVar(kSysChar, rec.CharName, prefs);
  SetSysVar(kSysPass, rec.Password, prefs);
  SetSysVar(kSysWindow, rec.Name, prefs);
  session.StoreCharacter();
  session.View().SetCaption(CharDisplayName(rec));
  session.Frame().NameTab(session, rec.Name);

  // With no prompt to wait for, the name goes out on connecting. With '%' as the parameter
  // character, "connect" becomes "connect %char %pass", which refers to the stored values instead
  // of containing them.
  if (f.namePrompt.empty() && !f.name.empty()) {
    if (!f.initial.empty()) f.initial += ' ';
    f.initial += std::string(1, param) + "char";
    if (f.passPrompt.empty() && !f.password.empty()) f.initial += std::string(" ") + param + "pass";
  }
  if (!f.initial.empty()) prefs.SetAlias("atconnect", f.initial, AliasClass(""));
  auto prompt = [](Found<TriggerRec> t) {
    if (!t.item) return;
    // A prompt has no line end, so the trigger must not wait for one.
    t.item->OnNewline = false;
    t.item->OnPrompt = true;
    t.item->CaseSensitive = true;
    t.item->Verbatim = true;
  };
  if (!f.namePrompt.empty()) {
    std::string command = std::string(1, param) + "char";
    // Without a password prompt of its own the name trigger ends the login:
    // it sends a password typed on the name's line with the name and switches
    // the login triggers off, or a prompt the game shows again and again (a
    // plain "> ") would send the name for ever.
    if (f.passPrompt.empty()) {
      if (!f.password.empty()) command += std::string(" ") + param + "pass";
      command += std::string(1, chars[kSepChar]) + chars[kComChar] + "T- autolog";
    }
    prompt(prefs.SetTrigger(f.namePrompt, command, " autolog"));
  }
  if (!f.passPrompt.empty())
    prompt(prefs.SetTrigger(
        f.passPrompt,
        std::string(1, param) + "pass" + chars[kSepChar] + chars[kComChar] + "T- autolog",
        " autolog"));
  prefs.Modified = true;
}

}  // namespace tessel
