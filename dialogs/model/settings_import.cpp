/*
 * Carries settings items from a loaded file to the session in two steps, through a set of settings
 * that the user fills. Loading puts a file into source_, ListKind turns the entries of the current
 * kind into sorted rows that carry list positions, and Add and Remove map marked rows back through
 * those positions to change selection_. Import then walks selection_ itself, whatever is marked.
 * The positions go stale once a list behind them changes, so a change to either set or to the kind
 * must be followed by RebuildLists.
 */
#include "dialogs/model/settings_import.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/file_names.h"
#include "core/key_names.h"
#include "core/pref_data.h"
#include "core/program_options.h"
#include "core/records.h"

namespace tessel {

namespace {

constexpr const char* kOtherNames[3] = {"Colors", "Color syntax", "Fonts"};

// HasOther reads these three flags. They are cleared so that an untouched selection lists no
// colours or fonts and Import leaves those of the destination alone.
std::unique_ptr<PrefData> NewSelection(const IProgramOptions* options) {
  auto p = std::make_unique<PrefData>(nullptr, options);
  p->UseOwnColors = false;
  p->SyntaxColors = false;
  p->UseOwnFont = false;
  return p;
}

// Whether a set of settings has the item of kOther of its own.
bool HasOther(const PrefData& p, int item) {
  switch (item) {
    case SettingsImportModel::kColors:
      return p.UseOwnColors;
    case SettingsImportModel::kColorSyntax:
      return p.SyntaxColors;
    case SettingsImportModel::kFonts:
      return p.UseOwnFont;
  }
  return false;
}

// The alias-list kind of an entry, by the characters of its settings.
int AliasKind(const AliasRec& a, char varChar, char moveChar) {
  // The variable character is tested first and wins if both are the same. With '@' and '.' as the
  // two characters, '@hp' is a variable and 'hp' an alias, as is an empty name.
  if (!a.Name.empty() && a.Name[0] == varChar) return SettingsImportModel::kVariables;
  if (!a.Name.empty() && a.Name[0] == moveChar) return SettingsImportModel::kPaths;
  return SettingsImportModel::kAliases;
}

// Rows sort as text, so ' 9' with its leading space comes before '10', where a plain '9' would
// follow it. This holds up to 99; '100' would sort between '10' and '11'.
std::string ButtonKey(int index) {
  return index < 10 ? " " + std::to_string(index) : std::to_string(index);
}

}  // namespace

// options_ must stay declared before source_ and selection_, which are built from it. It is not
// owned and is used again at each load, so it must outlive the model.
SettingsImportModel::SettingsImportModel(const SettingsDirectory& directory,
                                         const PathContext& context, const IProgramOptions* options)
    : directory_(directory),
      context_(context),
      options_(options ? options : CurrentProgramOptions()),
      source_(std::make_unique<PrefData>(nullptr, options_)),
      selection_(NewSelection(options_)) {}

SettingsImportModel::~SettingsImportModel() = default;

bool SettingsImportModel::FormShow(const std::optional<std::string>& chosen) {
  ActiveSide = kSource;
  in_.anchor = out_.anchor = -1;
  in_.drag = out_.drag = false;
  LoadBtnClick(chosen);
  if (InFile.empty()) return false;
  SelectKind(kind_);
  return true;
}

// Returns text only when loading throws; success, a cancelled choice and an ignored file all give
// an empty string. Cancelling clears InFile but keeps source_ and its rows.
std::string SettingsImportModel::LoadBtnClick(const std::optional<std::string>& chosen) {
  if (!chosen) {
    InFile.clear();
    return std::string();
  }
  std::error_code error;
  if (chosen->empty() || !std::filesystem::is_regular_file(*chosen, error)) return std::string();
  // Loading goes into a new object, so a failure halfway leaves source_, InFile and the lists as
  // they were.
  auto fresh = std::make_unique<PrefData>(nullptr, options_);
  try {
    LoadSessionSettings(*chosen, std::string(), std::string(), *fresh, directory_, context_,
                        options_);
  } catch (const std::exception& e) {
    return e.what();
  }
  source_ = std::move(fresh);
  // Shown relative to the user's folder when it lies there.
  InFile = RemoveDirFromPath(*chosen, context_.UserFolder().string());
  RebuildLists();
  return std::string();
}

const char* SettingsImportModel::KindCaption(int kind) {
  static constexpr const char* captions[kKindCount] = {
      "Aliases", "Variables", "Paths", "Macros", "Triggers", "Buttons", "Colors, etc"};
  return kind >= 0 && kind < kKindCount ? captions[kind] : "";
}

const char* SettingsImportModel::NameLabel() const {
  static constexpr const char* labels[kKindCount] = {
      "Alias name:", "Variable:", "Path name:", "Key:", "Pattern:", "Caption:", ""};
  return labels[kind_];
}

const char* SettingsImportModel::ValueLabel() const {
  static constexpr const char* labels[kKindCount] = {
      "Commands:", "Value:", "Directions:", "Commands:", "Commands:", "Command:", ""};
  return labels[kind_];
}

void SettingsImportModel::SelectKind(int kind) {
  if (kind < 0 || kind >= kKindCount) return;
  kind_ = kind;
  in_.current = out_.current = 0;
  RebuildLists();
  ActiveSide = kSource;
  // RebuildLists has filled the fields already, but from the side that was active before; this
  // fills them from the source.
  ShowFields();
}

// Fills one side with the entries of the current kind. The row text is only a sort key; RowTexts
// builds what is shown, from the list position that each row carries.
void SettingsImportModel::ListKind(const PrefData& from, bool sourceSide, Side& side) const {
  side.rows.Clear();
  switch (kind_) {
    case kAliases:
    case kVariables:
    case kPaths: {
      // The source's own characters decide for the source; the selection
      // keeps the defaults.
      const char varChar = sourceSide ? from.OwnChars[kVarChar] : from.VarChar;
      const char moveChar = sourceSide ? from.OwnChars[kMoveChar] : from.MoveChar;
      for (int i = 0; i < from.Aliases.Count(); ++i) {
        // The three kinds share one list, so i counts them all. If it holds 'k', '@hp', 'n' and
        // '@' marks variables, the variables show one row, carrying 1.
        const AliasRec* a = from.Aliases.Get(i);
        if (a && AliasKind(*a, varChar, moveChar) == kind_) side.rows.Add(a->Name + a->Value, i);
      }
      break;
    }
    case kMacros:
      for (int i = 0; i < from.MacroKeys.Count(); ++i)
        side.rows.Add(KeyName(from.MacroCode(i)) + from.MacroCommands.Get(i), i);
      break;
    case kTriggers:
      for (int i = 0; i < from.Triggers.Count(); ++i)
        if (const TriggerRec* t = from.TriggerAt(i)) side.rows.Add(t->Pattern + t->Command, i);
      break;
    case kButtons:
      for (int i = 0; i < from.Buttons.Count(); ++i)
        if (from.Buttons.Get(i)) side.rows.Add(ButtonKey(i), i);
      break;
    case kOther:
      for (int i = 0; i < 3; ++i)
        if (sourceSide || HasOther(from, i)) side.rows.Add(std::to_string(i), i);
      break;
  }
  // A rebuild drops all marks, since a row may now stand for another entry. marks is as long as
  // rows, so a row that passes Valid can index it.
  side.marks.assign(static_cast<std::size_t>(side.rows.Count()), false);
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  // With 3 rows a current of 5 becomes 2; an empty list gives 0, which is not a valid row.
  side.current = std::clamp(side.current, 0, std::max(side.rows.Count() - 1, 0));
  if (!side.rows.Valid(side.anchor)) side.anchor = -1;
}

void SettingsImportModel::RebuildLists() {
  ListKind(*source_, true, in_);
  ListKind(*selection_, false, out_);
  ShowFields();
}

std::pair<std::string, std::string> SettingsImportModel::RowTexts(int sideId, int row) const {
  const Side& side = GetSide(sideId);
  if (!side.rows.Valid(row)) return {};
  const PrefData& from = sideId == kSource ? *source_ : *selection_;
  const int i = side.rows.Object(row);
  switch (kind_) {
    case kAliases:
    case kVariables:
    case kPaths: {
      const AliasRec* a = from.Aliases.Get(i);
      if (!a) return {};
      // Variables and paths are shown without their leading character: '@hp' reads 'hp'.
      return {kind_ == kAliases ? a->Name : a->Name.substr(a->Name.empty() ? 0 : 1), a->Value};
    }
    case kMacros:
      return {KeyName(from.MacroCode(i)), from.MacroCommands.Get(i)};
    case kTriggers: {
      const TriggerRec* t = from.TriggerAt(i);
      return t ? std::pair{t->Pattern, t->Command} : std::pair<std::string, std::string>{};
    }
    case kButtons: {
      const ButtonRec* b = from.Buttons.Get(i);
      return b ? std::pair{b->OffCaption, b->OnCommand} : std::pair<std::string, std::string>{};
    }
    case kOther:
      // The source names a row only when its file has that setting.
      return {HasOther(from, i) ? kOtherNames[i] : "", ""};
  }
  return {};
}

void SettingsImportModel::ShowFields() {
  const auto [name, value] = RowTexts(ActiveSide, GetSide(ActiveSide).current);
  FieldName = name;
  FieldValue = value;
}

// Applies side.shift to the current row, so callers set both first. Shift leaves other marks
// standing and works downwards only; a row above the anchor is marked alone. With the anchor at 2,
// Shift on row 5 marks 2 to 5, and Shift on 7 then marks 5 to 7, because the anchor moves along.
void SettingsImportModel::Mark(Side& side) {
  const int row = side.current;
  if (!side.rows.Valid(row)) return;
  if (!(side.shift & (kShift | kCtrl | kToggle))) side.marks.assign(side.marks.size(), false);
  if ((side.shift & kShift) && side.rows.Valid(side.anchor) && row >= side.anchor)
    for (int r = side.anchor; r <= row; ++r) side.marks[static_cast<std::size_t>(r)] = true;
  if (side.shift & kToggle)
    side.marks[static_cast<std::size_t>(row)] = !side.marks[static_cast<std::size_t>(row)];
  else
    side.marks[static_cast<std::size_t>(row)] = true;
  side.anchor = row;
  ShowFields();
}

void SettingsImportModel::MouseDown(int sideId, int row, int shift) {
  Side& side = GetSide(sideId);
  ActiveSide = sideId;
  if (!side.rows.Valid(row)) return;
  side.current = row;
  side.drag = true;
  side.shift = shift;
  Mark(side);
}

void SettingsImportModel::MouseMove(int sideId, int row, bool leftDown) {
  Side& side = GetSide(sideId);
  // Mark leaves the anchor on the last row it handled, so further moves within that row do
  // nothing.
  if (!leftDown || !side.drag || !side.rows.Valid(row) || row == side.anchor) return;
  side.current = row;
  // Shift fills in rows the pointer skipped: going from row 2 straight to 5 marks 3 and 4 too.
  side.shift = kShift;
  Mark(side);
}

void SettingsImportModel::MouseUp(int sideId) {
  GetSide(sideId).drag = false;
}

void SettingsImportModel::SpaceKey(int sideId) {
  Side& side = GetSide(sideId);
  ActiveSide = sideId;
  side.shift = kToggle;
  Mark(side);
}

void SettingsImportModel::KeyMove(int sideId, int row) {
  Side& side = GetSide(sideId);
  ActiveSide = sideId;
  if (side.rows.Valid(row)) side.current = row;
  ShowFields();
}

// Both Add and Import go through here, so an item follows the same rules on either step. i is a
// position in the list of from, not a row number.
void SettingsImportModel::CopyItem(const PrefData& from, int kind, int i, PrefData& to) {
  switch (kind) {
    case kAliases:
    case kVariables:
    case kPaths:
      if (const AliasRec* a = from.Aliases.Get(i)) to.SetAlias(a->Name, a->Value, a->Class);
      break;
    case kMacros:
      if (i >= 0 && i < from.MacroKeys.Count())
        to.SetMacro(from.MacroCode(i), kModifiersInKeyWord, from.MacroCommands.Get(i));
      break;
    case kTriggers:
      // Appended: a pattern the settings have already gives a second trigger.
      if (const TriggerRec* t = from.TriggerAt(i)) {
        to.Triggers.Add(TriggerRec::CreateCopy(t));
        to.Modified = true;
      }
      break;
    case kButtons:
      if (const ButtonRec* b = from.Buttons.Get(i)) {
        to.Buttons.Add(ButtonRec::CreateCopy(b));
        // A hidden bar would hide the button that came in.
        if (to.ButtonBarPos == 4) to.ButtonBarPos = 0;
        to.Modified = true;
      }
      break;
    case kOther:
      // Only what the other settings have of their own is copied.
      if (!HasOther(from, i)) break;
      if (i == kColors) {
        to.UseOwnColors = true;
        to.OwnColors = from.OwnColors;
        // OwnColors holds all the colours in one array, and the separate fields are filled from it
        // so that both agree. Background[3], for example, comes from entry kColorSetBackground +
        // 3.
        for (int c = 0; c < 16; ++c) to.Foreground[c] = to.OwnColors[c];
        for (int c = 0; c < 8; ++c) to.Background[c] = to.OwnColors[kColorSetBackground + c];
        to.DefaultColor = static_cast<std::uint8_t>(to.OwnColors[kColorSetDefault]);
        to.InfoColor = static_cast<std::uint8_t>(to.OwnColors[kColorSetInfo]);
        to.EchoColor = static_cast<std::uint8_t>(to.OwnColors[kColorSetEcho]);
        to.HighlightColor = static_cast<std::uint8_t>(to.OwnColors[kColorSetHighlight]);
      } else if (i == kColorSyntax) {
        to.SyntaxColors = true;
        to.AnsiTable = from.AnsiTable;
      } else if (i == kFonts) {
        to.UseOwnFont = true;
        to.OwnFont = to.OutputFont = from.OwnFont;
        to.OwnFontSize = to.OutputFontSize = from.OwnFontSize;
        to.OwnFontStyle = to.OutputFontStyle = from.OwnFontStyle;
      }
      to.Modified = true;
      break;
  }
}

void SettingsImportModel::Add() {
  // CopyItem writes only to selection_, so the source positions hold for the whole loop. Rows are
  // taken in display order, so triggers are appended sorted by their text, not in the order of the
  // source.
  for (int row = 0; row < in_.rows.Count(); ++row)
    if (in_.marks[static_cast<std::size_t>(row)])
      CopyItem(*source_, kind_, in_.rows.Object(row), *selection_);
  RebuildLists();
}

void SettingsImportModel::RemoveItems(int kind, std::vector<int> indexes) {
  // From the highest position down, so that each position still names the
  // item it was marked for.
  std::sort(indexes.rbegin(), indexes.rend());
  PrefData& p = *selection_;
  for (int i : indexes) {
    switch (kind) {
      case kAliases:
      case kVariables:
      case kPaths:
        p.DeleteAlias(i);
        break;
      case kMacros:
        p.DeleteMacro(i);
        break;
      case kTriggers:
        p.DeleteTrigger(i);
        break;
      case kButtons:
        p.Buttons.Delete(i);
        break;
      case kOther:
        // Only the flag is cleared. The copied values stay in the selection, but HasOther no
        // longer reports them, so they are neither listed nor imported.
        if (i == kColors) p.UseOwnColors = false;
        if (i == kColorSyntax) p.SyntaxColors = false;
        if (i == kFonts) p.UseOwnFont = false;
        break;
    }
  }
}

void SettingsImportModel::Remove() {
  // Positions are gathered before anything is deleted, because the rows keep their old numbers
  // until RebuildLists.
  std::vector<int> indexes;
  for (int row = 0; row < out_.rows.Count(); ++row)
    if (out_.marks[static_cast<std::size_t>(row)]) indexes.push_back(out_.rows.Object(row));
  RemoveItems(kind_, std::move(indexes));
  RebuildLists();
}

void SettingsImportModel::Import() {
  if (!Destination) return;
  // The selection is left unchanged, so a second call would append its triggers and buttons again.
  const PrefData& sel = *selection_;
  // Every item of the selection, kind by kind, by the selection's own
  // characters.
  for (int kind : {kAliases, kVariables, kPaths})
    for (int i = 0; i < sel.Aliases.Count(); ++i)
      if (const AliasRec* a = sel.Aliases.Get(i))
        if (AliasKind(*a, sel.VarChar, sel.MoveChar) == kind) CopyItem(sel, kind, i, *Destination);
  for (int i = 0; i < sel.MacroKeys.Count(); ++i) CopyItem(sel, kMacros, i, *Destination);
  for (int i = 0; i < sel.Triggers.Count(); ++i) CopyItem(sel, kTriggers, i, *Destination);
  for (int i = 0; i < sel.Buttons.Count(); ++i) CopyItem(sel, kButtons, i, *Destination);
  // CopyItem skips what the selection does not have, so the destination then keeps its own
  // colours, syntax table or font.
  for (int i = 0; i < 3; ++i) CopyItem(sel, kOther, i, *Destination);
}

}  // namespace tessel
