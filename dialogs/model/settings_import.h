#pragma once

// The Import Settings dialog: another settings file is loaded into settings
// of the dialog's own (the source), the user marks items of one kind at a
// time and adds them to a second set of settings (the selection, "Items to
// be imported"), removes them again, and Import copies the whole selection
// into the session's settings.
//
// Both sides are sorted lists with marks. Marking follows the list boxes of
// the desktop: a plain click marks one row, Ctrl adds, Alt (or Space) flips
// one row, Shift marks from the anchor down to the clicked row, and dragging
// with the button down marks the rows passed.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/load_order.h"
#include "core/path_context.h"
#include "dialogs/model/sorted_rows.h"

namespace tessel {

class PrefData;
class IProgramOptions;

class SettingsImportModel {
 public:
  enum Kind : int {
    kAliases = 0,
    kVariables,
    kPaths,
    kMacros,
    kTriggers,
    kButtons,
    kOther,  // colours, colour syntax, fonts
  };
  static constexpr int kKindCount = 7;
  // The three items of kOther.
  enum Other : int { kColors = 0, kColorSyntax, kFonts };

  enum SideId : int { kSource = 0, kSelection = 1 };
  // The modifier keys of a mouse or key action.
  enum ShiftBits : int { kShift = 1, kCtrl = 2, kToggle = 4 };

  struct Side {
    SortedRows rows;
    std::vector<bool> marks;
    int current = 0;
    int anchor = -1;
    bool drag = false;
    int shift = 0;
  };

  SettingsImportModel(const SettingsDirectory& directory = {},
                      const PathContext& context = PathContext::Process(),
                      const IProgramOptions* options = nullptr);
  ~SettingsImportModel();

  // The session's settings, set by the caller before showing.
  PrefData* Destination = nullptr;

  // Showing, with the answer of the file dialog that opens at once: false
  // when no file was chosen, and the dialog closes without importing.
  bool FormShow(const std::optional<std::string>& chosen);
  // The load step with the file dialog's answer (none: cancelled, which
  // empties the file field). A file that does not exist is ignored; a file
  // that cannot be read keeps the previous source and gives the reason.
  std::string LoadBtnClick(const std::optional<std::string>& chosen);
  // A kind's radio button.
  void SelectKind(int kind);
  void RebuildLists();

  // Marking on a side (the side acted on becomes the active side). A mouse
  // press on a row makes it current first; Space acts on the current row.
  void MouseDown(int side, int row, int shift);
  void MouseMove(int side, int row, bool leftDown);
  void MouseUp(int side);
  void SpaceKey(int side);
  // A keyboard move: the row becomes current and shows in the fields.
  void KeyMove(int side, int row);

  // "Add": the source's marked items into the selection; "Remove": the
  // selection's marked items out of it; "Import": the whole selection into
  // the destination, kind by kind.
  void Add();
  void Remove();
  void Import();

  // The texts of a row: the first column and the second (empty for
  // triggers, which have one column, and for the other settings).
  std::pair<std::string, std::string> RowTexts(int side, int row) const;
  // The grid of triggers has one column.
  int Columns() const { return kind_ == kTriggers ? 1 : 2; }
  bool FieldsShown() const { return kind_ != kOther; }
  const char* NameLabel() const;
  const char* ValueLabel() const;
  static const char* KindCaption(int kind);

  PrefData& Source() { return *source_; }
  PrefData& Selection() { return *selection_; }
  Side& GetSide(int side) { return side == kSource ? in_ : out_; }
  const Side& GetSide(int side) const { return side == kSource ? in_ : out_; }
  int GetKind() const { return kind_; }
  int ActiveSide = kSource;

  // The file field, and the two read-only fields showing the active side's
  // current row.
  std::string InFile;
  std::string FieldName;
  std::string FieldValue;

 private:
  void ListKind(const PrefData& from, bool sourceSide, Side& side) const;
  void Mark(Side& side);
  void ShowFields();
  // Copies one item of the current kind (or of the given kind) from one set
  // of settings into another, by the rules of Add and Import.
  static void CopyItem(const PrefData& from, int kind, int index, PrefData& to);
  void RemoveItems(int kind, std::vector<int> indexes);

  SettingsDirectory directory_;
  PathContext context_;
  const IProgramOptions* options_;
  std::unique_ptr<PrefData> source_;
  std::unique_ptr<PrefData> selection_;
  int kind_ = kAliases;
  Side in_;
  Side out_;
};

}  // namespace tessel
