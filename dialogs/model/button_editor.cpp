/*
 * Edits a session's button bar through a set of fields and keeps the list rows, the settings and
 * the bar in step. Load fills the fields from an entry, UpdateRec copies them within limits into
 * Work, and Store compares Work with the entry, writes it back and has Rebuild lay out the bar.
 * CurButton is the 1-based number of the button in the fields and ListRow the 0-based selected
 * row; ClickRow and NewButton store the current button before loading another. Loaded, RebuildBar
 * and Reloadable hold back change handling, layout and reloading while the model itself is at
 * work.
 */
#include "dialogs/model/button_editor.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/pref_data.h"
#include "core/session_hooks.h"
#include "dialogs/model/editor_session.h"

namespace tessel {

namespace {

// Everything the settings file keeps of a button.
bool SameButton(const ButtonRec& a, const ButtonRec& b) {
  // Down and Control are left out, so a pressed toggle or a new live control alone is no change to
  // save.
  return a.OnCaption == b.OnCaption && a.OffCaption == b.OffCaption && a.Value == b.Value &&
         a.OnCommand == b.OnCommand && a.OffCommand == b.OffCommand && a.Variable == b.Variable &&
         a.Width == b.Width && a.Height == b.Height && a.Left == b.Left && a.Top == b.Top &&
         a.OnColor == b.OnColor && a.OffColor == b.OffColor && a.IsToggle == b.IsToggle &&
         a.AutoSize == b.AutoSize && a.AutoPos == b.AutoPos && a.Separator == b.Separator &&
         a.Bitmap == b.Bitmap && a.Margin == b.Margin;
}

// The limits passed in lie between -1 and 999, so narrowing to 16 bits loses nothing: a width of
// 5000 becomes 999, a width of 0 becomes 1.
std::int16_t Clamp(int value, int low, int high) {
  return static_cast<std::int16_t>(std::clamp(value, low, high));
}

}  // namespace

// The index is the value kept in ButtonBarPos; 4 means the bar is hidden.
const char* const ButtonEditorModel::kBarPositions[5] = {"Top", "Bottom", "Left", "Right", "None"};

PrefData* ButtonEditorModel::Pref() const {
  return session_ ? &session_->Prefs() : nullptr;
}

std::string ButtonEditorModel::ListCaption() const {
  return "Buttons for " + (session_ ? session_->Caption() : std::string());
}

std::string ButtonEditorModel::GetTitle(int n, const std::string& caption) {
  return std::to_string(n) + ": " + caption;
}

int ButtonEditorModel::Count() const {
  return Pref() ? Pref()->Buttons.Count() : 0;
}

// Without a session Count is 0 and no index is valid, so code behind this check may dereference
// Pref().
bool ButtonEditorModel::Valid(int i) const {
  return i >= 0 && i < Count();
}

// Store deletes an existing entry when this holds, and does not fill an empty slot.
bool ButtonEditorModel::AllTextsEmpty() const {
  return OffCaption.empty() && OnCaption.empty() && OnCommand.empty() && OffCommand.empty() &&
         Toggle.empty() && BoolVal.empty();
}

void ButtonEditorModel::Touch() {
  if (Pref()) Pref()->Modified = true;
}

void ButtonEditorModel::FormShow() {
  LoadList();
  if (OnCaption.empty() && OffCaption.empty() && Count() == 0) NewButton();
}

void ButtonEditorModel::FormActivate() {
  if (!Pref()) return;
  // Set before LoadList, which lays out the bar only while RebuildBar is on.
  Loaded = RebuildBar = Reloadable = true;
  LoadList();
  ListRow = CurButton - 1;
  if (CurButton > 0)
    Load(CurButton - 1);
  else
    NewButton();
  // A stored value outside 0 to 3 is shown as 4; the setting itself is not changed here.
  BarPos = Pref()->ButtonBarPos >= 0 && Pref()->ButtonBarPos <= 3 ? Pref()->ButtonBarPos : 4;
}

void ButtonEditorModel::Rebuild() {
  UpdateTestButton();
  // Laying out the bar may lead back to UpdateList, which returns at once while this is off;
  // otherwise it would reload the fields in the middle of a store.
  Reloadable = false;
  if (session_) session_->UpdateButtonBar();
  Reloadable = true;
  UpdateTestButton();
}

void ButtonEditorModel::LoadList() {
  PrefData* pref = Pref();
  if (!pref) return;
  int row = ListRow;
  Rows.clear();
  for (int i = 0; i < pref->Buttons.Count(); ++i) {
    const ButtonRec* b = pref->Buttons.Get(i);
    Rows.push_back(GetTitle(i + 1, b ? b->OffCaption : std::string()));
  }
  // After a deletion the selection falls back to the last row, or to -1 when the list is empty.
  if (row >= static_cast<int>(Rows.size())) row = static_cast<int>(Rows.size()) - 1;
  ListRow = row;
  if (RebuildBar) Rebuild();
}

void ButtonEditorModel::UpdateList() {
  if (!Reloadable) return;
  // The bar needs no new layout for a change that came from elsewhere; only the rows and the
  // fields are refreshed.
  RebuildBar = false;
  LoadList();
  RebuildBar = true;
  Load(CurButton - 1);
}

void ButtonEditorModel::Load(int i) {
  if (!Valid(i)) return;
  PrefData& pref = *Pref();
  CurButton = i + 1;
  // While this is off, the text and click handlers take over a value without marking the settings
  // modified.
  Loaded = false;
  Work.Assign(pref.Buttons.Get(i));  // an empty slot gives a new button's defaults
  OnCaption = Work.OnCaption;
  OffCaption = Work.OffCaption;
  BoolVal = Work.Value;
  OnCommand = Work.OnCommand;
  OffCommand = Work.OffCommand;
  Toggle = Work.Variable;
  BitName = Work.Bitmap;
  OnAttr = Work.OnColor;
  OffAttr = Work.OffColor;
  IsToggle = Work.IsToggle;
  AutoSize = Work.AutoSize;
  AutoPos = Work.AutoPos;
  Seper = Work.Separator;
  Margin = Work.Margin;
  ButWidth = Work.Width;
  ButHeight = Work.Height;
  ButLeft = Work.Left;
  ButTop = Work.Top;
  // Automatic sizes and places show what the bar made of them.
  const ButtonRec* stored = pref.Buttons.Get(i);
  int place[4] = {0, 0, 0, 0};
  const bool live = stored && stored->Control && LivePlace && LivePlace(*stored, place);
  // A separator keeps its stored size even with automatic sizing, but its live position is still
  // shown.
  if (AutoSize && live && !Seper) {
    ButWidth = place[2];
    ButHeight = place[3];
  }
  if (AutoPos && live) {
    ButLeft = place[0];
    ButTop = place[1];
  }
  TestDown = Work.Down;
  InheritedShown = i < pref.InheritedButtons;
  UpdateTestButton();
  Loaded = true;
}

void ButtonEditorModel::UpdateRec() {
  Work.OnCaption = OnCaption;
  Work.OffCaption = OffCaption;
  Work.Value = BoolVal;
  Work.OnCommand = OnCommand;
  Work.OffCommand = OffCommand;
  Work.Variable = Toggle;
  Work.Bitmap = BitName;
  Work.OnColor = OnAttr;
  Work.OffColor = OffAttr;
  Work.IsToggle = IsToggle;
  Work.AutoSize = AutoSize;
  Work.AutoPos = AutoPos;
  Work.Separator = Seper;
  Work.Width = Clamp(ButWidth, 1, 999);
  Work.Height = Clamp(ButHeight, 1, 999);
  Work.Left = Clamp(ButLeft, 0, 999);
  Work.Top = Clamp(ButTop, 0, 999);
  Work.Margin = Clamp(Margin, -1, 999);
  Work.Down = TestDown;
}

void ButtonEditorModel::UpdateTestButton() {
  UpdateRec();
  SampleChanged = true;
}

void ButtonEditorModel::FreeButtons(ButtonRec* rec) {
  // Empty slots and buttons without a control are accepted, so callers need not check first.
  if (!rec || !rec->Control) return;
  if (Pref() && Pref()->Owner) Pref()->Owner->ReleaseButtonControl(*rec);
  rec->Control = nullptr;
}

// Drops the live controls from button i to the end but keeps the entries; a negative start counts
// as 0.
void ButtonEditorModel::FreeFrom(int i) {
  for (int k = std::max(i, 0); k < Count(); ++k) FreeButtons(Pref()->Buttons.Get(k));
}

// Deletes button i; one of the inherited ones leaves the inherited part one
// smaller, so that the session's own buttons stay its own.
void ButtonEditorModel::RemoveButton(int i) {
  PrefData& pref = *Pref();
  // The controls have to go while their records still exist, since Delete takes the record out of
  // the list.
  FreeFrom(i);
  if (!pref.Buttons.Delete(i)) return;
  // With 3 inherited buttons, deleting index 1 leaves 2; without this the first own button would
  // count as inherited and not be saved.
  if (i < pref.InheritedButtons) --pref.InheritedButtons;
  pref.Modified = true;
}

void ButtonEditorModel::Store(int i) {
  if (!Valid(i)) return;
  PrefData& pref = *Pref();
  CurButton = i + 1;
  ButtonRec* slot = pref.Buttons.Get(i);
  // Emptying the texts is a way to delete a button. Cleanup works on CurButton, which is why it
  // was set to this entry above.
  if (AllTextsEmpty() && slot) {
    Cleanup();
    return;
  }
  UpdateRec();
  if (!slot) {
    if (AllTextsEmpty()) return;
    pref.Buttons.Store(i, std::make_unique<ButtonRec>());
    slot = pref.Buttons.Get(i);
  }
  // A new button on a hidden bar: the bar comes to the top, so it shows.
  if (slot->OffCaption.empty() && pref.ButtonBarPos == 4) {
    BarPos = 0;
    pref.ButtonBarPos = 0;
  }
  // With 3 inherited buttons out of 5, a change at index 1 takes that entry out, leaves 2
  // inherited ones and appends it at index 4, so CurButton becomes 5.
  if (i < pref.InheritedButtons && !SameButton(*slot, Work)) {
    // A changed inherited button becomes the session's own, or the change
    // would not be saved: it goes after the inherited ones.
    FreeFrom(i);
    std::unique_ptr<ButtonRec> own = pref.Buttons.SetAt(i, nullptr);
    pref.Buttons.Delete(i);
    --pref.InheritedButtons;
    pref.Buttons.Add(std::move(own));
    i = pref.Buttons.Count() - 1;
    slot = pref.Buttons.Get(i);
    CurButton = i + 1;
    ListRow = i;
    InheritedShown = false;
    pref.Modified = true;
    // Only the rows are renewed here; the layout waits for the Rebuild below, when the entry has
    // its new contents.
    RebuildBar = false;
    LoadList();
    RebuildBar = true;
  }
  // This comparison must come before Assign, which makes the two records equal.
  if (!SameButton(*slot, Work)) pref.Modified = true;
  slot->Assign(&Work);
  FreeButtons(slot);
  Rebuild();
}

void ButtonEditorModel::Cleanup() {
  if (!Pref()) return;
  // A selection at or below the deleted button moves up with its row: with button 2 deleted and
  // row 3 clicked, ListRow becomes 2 and still means the clicked button.
  if (ListRow >= CurButton - 1) ListRow = std::max(ListRow - 1, -1);
  FreeFrom(std::min(ListRow, CurButton - 1));
  if (CurButton > 0 && Valid(CurButton - 1)) RemoveButton(CurButton - 1);
  LoadList();
}

void ButtonEditorModel::ClickRow(int row) {
  // Set before Store, because a store that deletes the old button corrects ListRow.
  ListRow = row;
  Store(CurButton - 1);
  if (ListRow < 0 || ListRow >= Count()) return;
  CurButton = ListRow + 1;
  Load(ListRow);
}

void ButtonEditorModel::NewButton() {
  PrefData* pref = Pref();
  if (!pref) return;
  // With no current button this is Store(-1), which does nothing.
  Store(CurButton - 1);
  pref->Buttons.Add(std::make_unique<ButtonRec>());
  Rows.push_back(GetTitle(pref->Buttons.Count(), std::string()));
  CurButton = pref->Buttons.Count();
  ListRow = CurButton - 1;
  Load(CurButton - 1);
  FocusCaption = true;
}

void ButtonEditorModel::CopyButton() {
  PrefData* pref = Pref();
  if (!pref) return;
  Store(CurButton - 1);
  // Store may have deleted the last button, which leaves CurButton past the end.
  if (!Valid(CurButton - 1)) return;
  pref->Buttons.Add(ButtonRec::CreateCopy(pref->Buttons.Get(CurButton - 1)));
  pref->Modified = true;
  const ButtonRec* copy = pref->Buttons.Get(pref->Buttons.Count() - 1);
  Rows.push_back(GetTitle(pref->Buttons.Count(), copy->OffCaption));
  CurButton = pref->Buttons.Count();
  ListRow = CurButton - 1;
  Load(CurButton - 1);
}

void ButtonEditorModel::MoveUp() {
  PrefData* pref = Pref();
  const int a = ListRow;
  // The first button stays first; no button crosses into or out of the
  // inherited part (it would be saved twice, or not at all).
  if (!pref || a <= 0 || !Valid(a) || a == pref->InheritedButtons) return;
  Store(a);
  FreeButtons(pref->Buttons.Get(a - 1));
  FreeButtons(pref->Buttons.Get(a));
  // SetAt hands back the previous occupant, so ownership passes through the two locals and neither
  // button is destroyed during the swap.
  std::unique_ptr<ButtonRec> lower = pref->Buttons.SetAt(a, nullptr);
  std::unique_ptr<ButtonRec> upper = pref->Buttons.SetAt(a - 1, std::move(lower));
  static_cast<void>(pref->Buttons.SetAt(a, std::move(upper)));
  pref->Modified = true;
  // The button now sits at index a - 1, whose 1-based number is a.
  CurButton = a;
  ListRow = a - 1;
  LoadList();
}

void ButtonEditorModel::MoveDown() {
  PrefData* pref = Pref();
  const int a = ListRow;
  // With 3 inherited buttons, the one at index 2 is the last of them and cannot go down.
  if (!pref || a < 0 || a >= Count() - 1 || a + 1 == pref->InheritedButtons) return;
  Store(a);
  FreeButtons(pref->Buttons.Get(a));
  FreeButtons(pref->Buttons.Get(a + 1));
  std::unique_ptr<ButtonRec> upper = pref->Buttons.SetAt(a, nullptr);
  std::unique_ptr<ButtonRec> lower = pref->Buttons.SetAt(a + 1, std::move(upper));
  static_cast<void>(pref->Buttons.SetAt(a, std::move(lower)));
  pref->Modified = true;
  CurButton = a + 2;
  ListRow = a + 1;
  LoadList();
}

void ButtonEditorModel::DeleteButton() {
  const int a = ListRow;
  if (!Pref() || !Valid(a)) return;
  RemoveButton(a);
  LoadList();
  // The next button slides into the gap, or the last one is taken: deleting row 4 of 5 selects
  // button 4. An empty list gives 0, and Load(-1) then does nothing.
  CurButton = std::min(a + 1, Count());
  ListRow = CurButton - 1;
  Load(CurButton - 1);
}

void ButtonEditorModel::Cancel() {
  // Reloading the entry discards what was typed since the last store.
  Load(CurButton - 1);
  Rebuild();
}

void ButtonEditorModel::Ok() {
  Store(CurButton - 1);
  Rebuild();
}

void ButtonEditorModel::OffCaptionChanged(const std::string& text) {
  OffCaption = text;
  if (!Loaded || !Valid(CurButton - 1)) return;
  // The list row follows the typing, before the caption is stored in the entry.
  if (CurButton - 1 < static_cast<int>(Rows.size()))
    Rows[CurButton - 1] = GetTitle(CurButton, text);
  ListRow = CurButton - 1;
  UpdateTestButton();
  Touch();
}

void ButtonEditorModel::TextChanged(std::string& field, const std::string& text,
                                    bool showsOnButton) {
  // The field is one of this model's own strings, passed by reference so that one handler serves
  // several of them.
  field = text;
  if (!Loaded) return;
  if (showsOnButton) UpdateTestButton();
  Touch();
}

void ButtonEditorModel::IsToggleClicked(bool on) {
  IsToggle = on;
  if (!Loaded) return;
  UpdateTestButton();
  Touch();
}

void ButtonEditorModel::AutoSizeClicked(bool on) {
  AutoSize = on;
  if (!Loaded) return;
  UpdateTestButton();
  Touch();
}

void ButtonEditorModel::AutoPosClicked(bool on) {
  AutoPos = on;
  if (!Loaded) return;
  UpdateTestButton();
  Touch();
}

void ButtonEditorModel::SizeChanged(int width, int height, int left, int top) {
  ButWidth = width;
  ButHeight = height;
  ButLeft = left;
  ButTop = top;
  if (!Loaded) return;
  // A size or place goes into the entry at once, not only when the button is left, so the bar can
  // show it.
  UpdateRec();
  Store(CurButton - 1);
  if (PrefData* pref = Pref()) FreeButtons(pref->Buttons.Get(CurButton - 1));
  Rebuild();
  Touch();
}

void ButtonEditorModel::SeparatorClicked(bool on) {
  Seper = on;
  if (!Loaded) return;
  // Automatic sizing restarts from 8 by 8 for a separator and 60 by 23 for a button; a fixed size
  // stays as typed.
  if (AutoSize) {
    Loaded = false;
    ButWidth = on ? 8 : 60;
    ButHeight = on ? 8 : 23;
    Loaded = true;
  }
  SizeChanged(ButWidth, ButHeight, ButLeft, ButTop);
}

void ButtonEditorModel::MarginChanged(int margin) {
  Margin = margin;
  if (!Loaded) return;
  UpdateTestButton();
  Touch();
}

AnsiColorModel ButtonEditorModel::ColorPicker(bool on) const {
  AnsiColorModel picker;
  picker.ShowOptions = false;
  picker.Attr = on ? OnAttr : OffAttr;
  if (const PrefData* pref = Pref()) {
    for (int i = 0; i < 16; ++i) picker.Palette[i] = pref->Foreground[i];
    // The background colours follow the 16 foreground ones, in places 16 to 23.
    for (int i = 0; i < 8; ++i) picker.Palette[16 + i] = pref->Background[i];
  }
  return picker;
}

void ButtonEditorModel::ColorChosen(bool on, std::uint8_t attr) {
  (on ? OnAttr : OffAttr) = attr;
  UpdateTestButton();
  Touch();
}

void ButtonEditorModel::DefaultColors() {
  OnAttr = OffAttr = 0;
  UpdateTestButton();
  Touch();
}

void ButtonEditorModel::BarPositionChosen(int position) {
  if (!Pref() || position < 0 || position > 4) return;
  BarPos = position;
  // Choosing the present position again lays out the bar but does not mark the settings modified.
  if (Pref()->ButtonBarPos != position) Pref()->Modified = true;
  Pref()->ButtonBarPos = static_cast<std::int16_t>(position);
  Rebuild();
}

std::string ButtonEditorModel::TestClick() {
  // The sample is a button like the bar's: a toggle changes its state.
  if (IsToggle) TestDown = !TestDown;
  UpdateTestButton();
  // The state has already flipped here: the first click on a raised toggle gives OnCommand, the
  // second OffCommand. A plain button gives OnCommand each time.
  const bool down = IsToggle && !TestDown;
  return " " + (down ? OffCommand : OnCommand);
}

}  // namespace tessel
