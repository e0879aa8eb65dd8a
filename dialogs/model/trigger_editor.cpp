/*
 * Edits a session's trigger list through control fields that hold one trigger at a time. LoadList
 * builds the rows, each carrying the trigger's index in the settings; Load copies the record
 * behind a row into the controls, and Save writes them back through SaveItem. Adding, deleting or
 * replacing a trigger can shift indexes, so those paths rebuild the rows before a trigger is
 * looked up again. Loaded tells the change handlers whether a change counts as an edit, and Test
 * tries the controls' pattern without saving it.
 */
#include "dialogs/model/trigger_editor.h"

#include <algorithm>

#include "core/matcher.h"
#include "core/pref_data.h"
#include "core/records.h"
#include "core/time_match.h"
#include "dialogs/model/editor_session.h"

namespace tessel {

namespace {

// Sorts after every class name a user types.
constexpr const char* kNoClassPrefix = "zzzz";

// The options of a trigger as one comparable value, used by SaveItem to detect a change. FlagsOf
// fills it by position and all members are bool, so a changed order here would still compile but
// mix up the options.
struct Flags {
  bool enabled, inited, waitCR, alarm, expression, disInit, bothCR, caseSens, color, trigTrig,
      verbatim;
  friend bool operator==(const Flags&, const Flags&) = default;
};

Flags FlagsOf(const TriggerRec& t) {
  return {t.Enabled,  t.EnableOnLoad,  t.OnNewline, t.IsAlarm,    t.IsExpression, t.DisableOnLoad,
          t.OnPrompt, t.CaseSensitive, t.IsColor,   t.TrigOnTrig, t.Verbatim};
}

}  // namespace

PrefData* TriggerEditorModel::Pref() const {
  return session_ ? &session_->Prefs() : nullptr;
}

std::string TriggerEditorModel::ListCaption() const {
  return "Triggers for " + (session_ ? session_->Caption() : std::string());
}

// Puts the class in front so that sorted titles group by class. While FillClasses is set it also
// adds each new class to ClassItems, which is how LoadList refills that list.
std::string TriggerEditorModel::GetTitle(const std::string& cls, const std::string& pattern) {
  if (FillClasses && !cls.empty() &&
      std::find(ClassItems.begin(), ClassItems.end(), cls) == ClassItems.end())
    ClassItems.push_back(cls);
  return (cls.empty() ? std::string(kNoClassPrefix) : cls.substr(0, 255)) + ": " + pattern;
}

// Checks both the row and the index it carries, because the rows can lag behind the trigger list
// after a deletion.
bool TriggerEditorModel::RowValid(int row) const {
  if (!Pref() || !Rows.Valid(row)) return false;
  const int index = IndexOf(row);
  return index >= 0 && index < Pref()->Triggers.Count();
}

TriggerRec* TriggerEditorModel::Current() const {
  return RowValid(CurIndex) ? Pref()->Triggers.Get(IndexOf(CurIndex)) : nullptr;
}

void TriggerEditorModel::FormShow() {
  LoadList();
  if (Pattern.empty() && Command.empty() && Rows.Count() == 0) NewTrigger();
}

void TriggerEditorModel::FormActivate() {
  FillClasses = true;
  Loaded = true;
  if (NewCommand) {
    std::string pattern = std::move(*NewCommand);
    // Emptied so that the next activation doesn't create the trigger again.
    NewCommand.reset();
    NewTrigger(std::move(pattern));
    return;
  }
  LoadList();
  Load(CurIndex);
}

void TriggerEditorModel::LoadList() {
  if (!Pref()) return;
  // Keeps the row number, not the trigger: callers that want a particular trigger call Find
  // afterwards. A number past the end becomes the last row, and an empty list gives -1.
  int row = std::max(CurIndex, 0);
  Rows.Clear();
  if (FillClasses) ClassItems.clear();
  for (int i = 0; i < Pref()->Triggers.Count(); ++i) {
    const TriggerRec* t = Pref()->Triggers.Get(i);
    if (t) Rows.Add(GetTitle(t->Class, t->Pattern), i);
  }
  if (row >= Rows.Count()) row = Rows.Count() - 1;
  CurIndex = row;
}

void TriggerEditorModel::Load(int row) {
  if (!RowValid(row)) return;
  const int index = IndexOf(row);
  const TriggerRec& t = *Pref()->Triggers.Get(index);
  CurIndex = row;
  // Until this is set again, the change handlers store their text but don't mark the settings as
  // modified.
  Loaded = false;
  Class = t.Class;
  Pattern = t.Pattern;
  Command = t.Command;
  Inited = t.EnableOnLoad;
  DisInit = t.DisableOnLoad;
  WaitCR = t.OnNewline;
  BothCR = t.OnPrompt;
  CaseSens = t.CaseSensitive;
  IsColor = t.IsColor;
  Verbatim = t.Verbatim;
  TrigTrig = t.TrigOnTrig;
  // A record with both flags set is shown as an alarm.
  Type = t.IsAlarm        ? TriggerType::Alarm
         : t.IsExpression ? TriggerType::Expression
                          : TriggerType::Pattern;
  Enabled = t.Enabled;
  // Inherited triggers take the first indexes: with three of them, 0 to 2 are inherited and 3 is
  // the session's own.
  InheritedShown = index < Pref()->InheritedTriggers;
  ComputeSample();
  Loaded = true;
}

// Stores the controls over the trigger at index and returns the index where it ended up, which may
// differ. Needs a session; Save makes sure of that through RowValid.
int TriggerEditorModel::SaveItem(int index) {
  PrefData& pref = *Pref();
  const TriggerRec* old = pref.Triggers.Get(index);
  TriggerRec wanted;
  wanted.Enabled = Enabled;
  wanted.EnableOnLoad = Inited;
  wanted.OnNewline = WaitCR;
  wanted.IsAlarm = Type == TriggerType::Alarm;
  wanted.IsExpression = Type == TriggerType::Expression;
  wanted.DisableOnLoad = DisInit;
  wanted.OnPrompt = BothCR;
  wanted.CaseSensitive = CaseSens;
  wanted.IsColor = IsColor;
  wanted.TrigOnTrig = TrigTrig;
  wanted.Verbatim = Verbatim;
  Found<TriggerRec> found;
  if (old && index < pref.InheritedTriggers && old->Pattern == Pattern && old->Command == Command &&
      old->Class == Class && !(FlagsOf(*old) == FlagsOf(wanted))) {
    // Only options of an inherited trigger changed: the settings file keeps
    // only the session's own triggers, so the changed one becomes its own.
    pref.DeleteTrigger(index);
    // Everything is refilled from the controls and from wanted, so nothing has to be carried over
    // from the deleted record.
    found.pos = pref.AddTrigger(Pattern);
    found.item = pref.Triggers.Get(found.pos);
    found.item->Command = Command;
    found.item->Class = Class;
    pref.Modified = true;
  } else {
    found = pref.SetTrigger(Pattern, Command, Class, index);
  }
  TriggerRec* t = found.item;
  if (!t) return found.pos;
  // Compare before copying, since the assignments below make both sides equal.
  if (!(FlagsOf(*t) == FlagsOf(wanted))) pref.Modified = true;
  t->Enabled = wanted.Enabled;
  t->EnableOnLoad = wanted.EnableOnLoad;
  t->OnNewline = wanted.OnNewline;
  t->IsAlarm = wanted.IsAlarm;
  t->IsExpression = wanted.IsExpression;
  t->DisableOnLoad = wanted.DisableOnLoad;
  t->OnPrompt = wanted.OnPrompt;
  t->CaseSensitive = wanted.CaseSensitive;
  t->IsColor = wanted.IsColor;
  t->TrigOnTrig = wanted.TrigOnTrig;
  t->Verbatim = wanted.Verbatim;
  // The matcher compiles the pattern again on its next use, and the trigger
  // loop looks at the list again.
  t->Cache = TriggerCache{};
  t->Expanded.clear();
  pref.TriggersChanged();
  return found.pos;
}

void TriggerEditorModel::Save(int row) {
  if (!RowValid(row)) return;
  CurIndex = row;
  if (!Pattern.empty()) {
    const int index = IndexOf(row);
    // A different index means the list was rearranged and the indexes held by the rows no longer
    // fit.
    if (SaveItem(index) != index) LoadList();
  } else {
    Cleanup();
  }
}

// Removes the current trigger if its pattern was left empty. The selection is cleared last because
// LoadList picks a row of its own.
void TriggerEditorModel::Cleanup() {
  if (!RowValid(CurIndex) || !Pattern.empty()) return;
  Pref()->DeleteTrigger(IndexOf(CurIndex));
  LoadList();
  CurIndex = -1;
}

void TriggerEditorModel::Find(int index) {
  const int row = Rows.FindObject(index);
  // An index without a row gives one past the last row, which a later LoadList brings back to the
  // last.
  CurIndex = row < 0 ? Rows.Count() : row;
}

void TriggerEditorModel::NewTrigger(std::optional<std::string> pattern) {
  if (!Pref()) return;
  const std::string p = pattern.value_or("");
  // A trigger already found for this pattern is opened instead of adding a second one.
  int index = Pref()->FindTrigger("", p);
  if (index < 0) index = Pref()->AddTrigger(p);
  LoadList();
  Find(index);
  Load(CurIndex);
  ShowTriggerPage = true;
  FocusField = pattern && !pattern->empty() ? Focus::Command : Focus::Pattern;
}

void TriggerEditorModel::Copy() {
  // Saved first so that the copy includes edits still held only in the controls.
  Save(CurIndex);
  const TriggerRec* source = Current();
  if (!source) return;
  Pref()->Triggers.Add(TriggerRec::CreateCopy(source));
  Pref()->Modified = true;
  LoadList();
  Find(Pref()->Triggers.Count() - 1);
  Load(CurIndex);
  ShowTriggerPage = true;
  FocusField = Focus::Pattern;
}

void TriggerEditorModel::Delete() {
  if (!RowValid(CurIndex)) return;
  Pref()->DeleteTrigger(IndexOf(CurIndex));
  CurIndex = Rows.RemoveDeleted(CurIndex);
  LoadList();
  Load(CurIndex);
}

void TriggerEditorModel::SelectGridRow(int gridRow) {
  // Grid rows count from one here: grid row 3 is row 2 of Rows.
  const int r = gridRow - 1;
  const int index = Rows.Valid(r) ? IndexOf(r) : -1;
  Save(CurIndex);
  if (index >= 0) {
    Find(index);
  } else {
    CurIndex = r;
  }
  if (CurIndex >= GridRowCount() - 2) CurIndex = GridRowCount() - 3;
  Load(CurIndex);
}

// Writes to the stored trigger at once, unlike the options in SetOption, which reach it at the
// next save.
void TriggerEditorModel::SetEnable(bool on) {
  Enabled = on;
  if (TriggerRec* t = Current()) {
    if (t->Enabled != on) Pref()->Modified = true;
    t->Enabled = on;
    Pref()->TriggersChanged();
  }
}

void TriggerEditorModel::ToggleEnabled() {
  TriggerRec* t = Current();
  if (!t) return;
  t->Enabled = !t->Enabled;
  Pref()->Modified = true;
  Pref()->TriggersChanged();
  // Reloads so that the Enabled control follows the flipped record.
  Load(CurIndex);
}

void TriggerEditorModel::EnableClass(bool on) {
  if (!Pref()) return;
  Pref()->EnableTriggerClass(Class, on);
  Load(CurIndex);
  LoadList();
}

void TriggerEditorModel::ClassChanged(const std::string& text) {
  Class = text;
  if (!Loaded || !RowValid(CurIndex)) return;
  InheritedShown = false;
  Pref()->Modified = true;
}

void TriggerEditorModel::ClassLeft() {
  if (!Class.empty() && std::find(ClassItems.begin(), ClassItems.end(), Class) == ClassItems.end())
    ClassItems.push_back(Class);
}

void TriggerEditorModel::PatternChanged(const std::string& text) {
  Pattern = text;
  if (!Loaded || !RowValid(CurIndex)) return;
  InheritedShown = false;
  Pref()->Modified = true;
  ComputeSample();
}

void TriggerEditorModel::CommandChanged(const std::string& text) {
  Command = text;
  if (!Loaded || !Pref()) return;
  InheritedShown = false;
  Pref()->Modified = true;
}

void TriggerEditorModel::SetType(TriggerType type) {
  // The type is stored at the next save; choosing it changes nothing else.
  Type = type;
}

// Alarms use neither the line options nor the text-matching ones; expressions keep the line
// options but lose case, color and verbatim.
bool TriggerEditorModel::OptionEnabled(Option option) const {
  switch (option) {
    case Option::WaitCR:
    case Option::BothCR:
      return Type != TriggerType::Alarm;
    case Option::CaseSens:
    case Option::IsColor:
    case Option::Verbatim:
      return Type == TriggerType::Pattern;
    default:
      return true;
  }
}

const char* TriggerEditorModel::PatternLabel() const {
  switch (Type) {
    case TriggerType::Expression:
      return "Expression:";
    case TriggerType::Alarm:
      return "Alarm:";
    default:
      return "Pattern:";
  }
}

// Inited and DisInit exclude each other: switching one on clears the other, while switching one
// off leaves the other alone, so both can be off.
void TriggerEditorModel::SetOption(Option option, bool on) {
  switch (option) {
    case Option::Inited:
      Inited = on;
      if (on) DisInit = false;
      break;
    case Option::DisInit:
      DisInit = on;
      if (on) Inited = false;
      break;
    case Option::WaitCR:
      WaitCR = on;
      break;
    case Option::BothCR:
      BothCR = on;
      break;
    case Option::CaseSens:
      CaseSens = on;
      break;
    case Option::IsColor:
      IsColor = on;
      break;
    case Option::Verbatim:
      Verbatim = on;
      break;
    case Option::TrigTrig:
      TrigTrig = on;
      break;
  }
  if (Loaded && Pref()) Pref()->Modified = true;
}

void TriggerEditorModel::ComputeSample() {
  // With LockPat set, the present test text stays when the pattern changes.
  if (LockPat || !Pref()) return;
  TestPat = SamplePattern(Pattern, Type, Verbatim, *Pref());
}

std::string TriggerEditorModel::ParamRow(int n, const std::string& value) {
  std::string row = "%" + std::to_string(n);
  // Pads one-digit numbers so that the colons line up: "%1  : x" above "%10 : x".
  if (row.size() <= 2) row += ' ';
  return row + " : " + value;
}

// Works from the controls, so unsaved edits are tested too. An expression leaves count at zero and
// therefore yields no parameter rows.
TriggerEditorModel::TestResult TriggerEditorModel::Test() {
  TestResult r;
  const std::string expanded = session_ ? session_->ExpandPattern(Pattern) : Pattern;
  std::vector<std::string> params;
  int count = 0;
  int result = 0;
  if (Type == TriggerType::Expression) {
    result = session_ && session_->EvaluateCondition(expanded) ? 1 : 0;
  } else if (Type == TriggerType::Alarm) {
    auto time = ParseTime(TestPat);
    // A test text that doesn't parse as a time counts as no match.
    result = time && MatchTime(expanded, *time, params, count) ? 1 : 0;
  } else {
    int end = 0;
    result = MatchPattern(expanded, TestPat, params, count, end, CaseSens);
    // For a pattern, a positive result is also the start of the match, so zero or less leaves
    // start and end untouched.
    if (result > 0) {
      r.start = result;
      r.end = end;
    }
  }
  r.matched = result > 0;
  // Parameters are numbered from 1, so element 0 is skipped; the size check guards against a count
  // larger than the vector.
  for (int k = 1; k <= count && k < static_cast<int>(params.size()); ++k)
    r.params.push_back(ParamRow(k, params[static_cast<std::size_t>(k)]));
  return r;
}

}  // namespace tessel
