#pragma once

// The button editor: the session's button bar in bar order, numbered from 1,
// the selected button's captions, commands, toggle variable, state
// expression, colours, size, place, separator and bitmap in the fields, and
// where the bar is docked. The fields go into a working copy first and from
// there into the list when the user leaves the button; every change that
// affects the bar lays the session's bar out again at once.
//
// Buttons that came from the default or inherited settings files are not
// stored in the character's file: a changed one becomes the session's own
// (moved after the inherited ones), and no move crosses that boundary.

#include <functional>
#include <string>
#include <vector>

#include "core/records.h"
#include "dialogs/model/color_prefs.h"

namespace tessel {

class EditorSession;
class PrefData;

class ButtonEditorModel {
 public:
  static constexpr const char* kWindowCaption = "Buttons";
  static constexpr const char* kTopKey = "ButtonTop";
  static constexpr const char* kPlacementSection = "Button";
  static constexpr int kHelpContext = 150;
  // The places of the bar, in the order of the radio buttons.
  static const char* const kBarPositions[5];

  void ChangeMUD(EditorSession* session) { session_ = session; }
  EditorSession* Session() const { return session_; }
  std::string ListCaption() const;
  // A list row: "N: " and the off caption.
  static std::string GetTitle(int n, const std::string& caption);

  void FormShow();
  void FormActivate();
  void FormDeactivate() { Store(CurButton - 1); }

  void LoadList();
  // A change made elsewhere (not while this editor lays out the bar).
  void UpdateList();
  void Load(int i);
  void Store(int i);
  void UpdateRec();
  void Cleanup();
  // Lays the session's bar out again.
  void Rebuild();

  void ClickRow(int row);
  void NewButton();
  void CopyButton();
  void MoveUp();
  void MoveDown();
  void DeleteButton();
  void Cancel();
  // OK: the button is stored and the bar laid out.
  void Ok();

  // Field changes.
  void OffCaptionChanged(const std::string& text);
  void TextChanged(std::string& field, const std::string& text, bool showsOnButton);
  void IsToggleClicked(bool on);
  void AutoSizeClicked(bool on);
  void AutoPosClicked(bool on);
  void SizeChanged(int width, int height, int left, int top);
  void SeparatorClicked(bool on);
  void MarginChanged(int margin);
  // "Select ANSI Color" for the on or the off colour: the session's
  // palette and the colour as it stands, without the options.
  AnsiColorModel ColorPicker(bool on) const;
  void ColorChosen(bool on, std::uint8_t attr);
  void DefaultColors();
  void BarPositionChosen(int position);
  // The sample button: what it would run, after a blank (it runs nothing).
  std::string TestClick();

  bool Valid(int i) const;
  int Count() const;

  // Shown state.
  bool Loaded = false;
  bool RebuildBar = true;
  bool Reloadable = true;
  std::uint8_t OnAttr = 0;
  std::uint8_t OffAttr = 0;
  int CurButton = 0;  // 1-based; 0 none
  int ListRow = -1;   // the selected row
  ButtonRec Work;
  std::vector<std::string> Rows;
  std::string OnCaption, OffCaption, BoolVal, OnCommand, OffCommand, Toggle, BitName;
  int ButWidth = 60, ButHeight = 23, ButLeft = 0, ButTop = 0, Margin = -1;
  bool IsToggle = false, AutoSize = true, AutoPos = true, Seper = false;
  bool TestDown = false;
  int BarPos = 4;
  bool InheritedShown = false;
  bool FocusCaption = false;
  // Set when the sample button should be drawn again from Work.
  bool SampleChanged = false;
  // The live control's place on the bar (left, top, width, height) when it
  // has one; given by the window.
  std::function<bool(const ButtonRec&, int (&place)[4])> LivePlace;

 private:
  PrefData* Pref() const;
  bool AllTextsEmpty() const;
  void FreeButtons(ButtonRec* rec);
  void FreeFrom(int i);
  void RemoveButton(int i);
  void UpdateTestButton();
  void Touch();

  EditorSession* session_ = nullptr;
};

}  // namespace tessel
