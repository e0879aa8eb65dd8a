#pragma once

// The Define Status dialog: the session's status-line definition (one line)
// and its status-window definition, a text whose line breaks are written as
// the parameter character followed by "cr" or "{cr}", or as a carriage
// return. The dialog shows the window definition one line per memo line and
// always writes the breaks back as the parameter character and "{cr}".

#include <string>
#include <string_view>
#include <vector>

namespace tessel {

class PrefData;

// The lines of a status-window definition. The break markers are found
// whatever their letter case; the text of each line is kept as written. A
// definition ending with a break gives an empty last line; an empty one
// gives no lines.
std::vector<std::string> SplitStatusWindowDef(std::string_view definition, char paramChar);
// The memo lines joined with paramChar + "{cr}"; no lines, or one empty
// line, give the empty definition.
std::string JoinStatusWindowDef(const std::vector<std::string>& lines, char paramChar);

class StatusDefinitionModel {
 public:
  // What the caller copies in before showing.
  std::string LineDef;
  std::string WindowDef;
  char ParamChar = '%';
  bool FromStatusWindow = false;

  // The controls.
  std::string StatLine;
  std::vector<std::string> StatWin;
  // The memo gets the focus (opened from the status window), else the line.
  bool FocusMemo = false;

  // Fills the controls from the definitions.
  void FormShow();
  // Takes the definitions back from the controls.
  void OKBtnClick();
};

// The caller's part of OK: both definitions into the settings, which are then
// modified.
void StoreStatusDefinition(PrefData& prefs, const StatusDefinitionModel& model);

}  // namespace tessel
