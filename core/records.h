#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/date_time.h"
#include "core/trigger_cache.h"

namespace tessel {

// The live widgets behind a button and a stored window belong to the session
// window; records only point at them. The widget classes of the higher layers
// derive from these so the core can hold the pointer without knowing Qt.
class ButtonControl {
 public:
  virtual ~ButtonControl() = default;
};

class StoredWindowForm {
 public:
  virtual ~StoredWindowForm() = default;
};

// One alias, variable or path; which one is told by the first character of
// the name (the session's variable or movement character).
struct AliasRec {
  std::string Name;
  std::string Value;
  std::string Class;
};

// One trigger, expression trigger or alarm. The flags from Enabled to IsColor
// are the stored ones; Cache, Expanded, Time and AutoLogin are worked out at
// run time. Code that changes a trigger of a session's list in place calls
// PrefData::TriggersChanged afterwards (the trigger loop indexes the list).
struct TriggerRec {
  std::string Pattern;
  std::string Command;
  std::string Class;
  bool Enabled = true;
  bool EnableOnLoad = true;
  bool OnNewline = true;
  bool IsAlarm = false;
  bool IsExpression = false;
  bool DisableOnLoad = false;
  bool OnPrompt = false;
  bool CaseSensitive = false;
  bool TrigOnTrig = true;
  bool Verbatim = false;
  bool IsColor = false;

  TriggerCache Cache;
  std::string Expanded;           // the pattern after variable expansion
  DateTime Time = DateTimeNow();  // when a one-time alarm fires
  bool AutoLogin = false;         // the class contains "autolog"

  // A copy that keeps the compiled pattern but not its skip table, which the
  // matcher rebuilds on first use.
  static std::unique_ptr<TriggerRec> CreateCopy(const TriggerRec* source);
};

// One button of the button bar.
struct ButtonRec {
  std::string OnCaption;
  std::string OffCaption;
  std::string Value;
  std::string OnCommand;
  std::string OffCommand;
  std::string Variable;
  bool Down = false;
  ButtonControl* Control = nullptr;  // not owned
  std::int16_t Width = 60;
  std::int16_t Height = 23;
  std::int16_t Left = 0;
  std::int16_t Top = 0;
  std::uint8_t OnColor = 0;  // attribute bytes; 0 = the control's own colours
  std::uint8_t OffColor = 0;
  bool IsToggle = false;
  bool AutoSize = true;
  bool AutoPos = true;
  bool Separator = false;
  std::string Bitmap;
  std::int16_t Margin = -1;

  // Copies everything but Control from the source; without a source, back to
  // the defaults of a new button (Control stays as it is either way).
  void Assign(const ButtonRec* source);
  // A new button like the source, without a live control and not down.
  static std::unique_ptr<ButtonRec> CreateCopy(const ButtonRec* source);
};

// A stored sub-window of the session.
struct WindowRec {
  std::string Name;
  std::string Text;
  StoredWindowForm* Form = nullptr;  // not owned
  std::int16_t Top = -1;             // -1: no stored placement
  std::int16_t Left = 0;
  std::int16_t Width = 0;
  std::int16_t Height = 0;
  std::uint8_t Flag = 0;
};

// One sound of the sound list.
struct SoundRec {
  bool Enabled = true;
  std::string Name;  // the name or pattern the sound answers to
  std::string FileName;
  std::string Class;
  bool Found = true;  // the file exists; set by the sounds dialog, not stored
};

}  // namespace tessel
