// The layouts settings files had before their current ones: macros, aliases,
// triggers and directions as parallel lists (version 106 and older, and the
// files without a version), and the buttons, whose record grew over many
// versions.

#include <algorithm>
#include <vector>

#include "core/mud_file_reader.h"

namespace tessel::mudfile {

void Reader::ReadParallelLists() {
  // The lists that belong together come one after the other, not entry by
  // entry, so each is read whole before any is used.
  auto counted = [this] {
    std::vector<std::string> texts;
    int count = Count();
    for (int i = 0; i < count; ++i) texts.push_back(Text());
    return texts;
  };
  // Lists that should be parallel but differ in length are paired up to the
  // shorter one; the entries without a partner are dropped.
  std::vector<std::string> keys = counted();
  std::vector<std::string> macroCommands = counted();
  std::vector<std::string> names = counted();
  std::vector<std::string> values = counted();
  std::vector<std::string> patterns = counted();
  std::vector<std::string> triggerCommands = counted();
  std::vector<std::string> classes = counted();
  std::vector<std::string> directions = counted();
  std::vector<std::string> directionCommands = counted();

  // Macros and directions go in as they stand, key texts and direction
  // entries unchecked.
  for (std::size_t i = 0; i < std::min(keys.size(), macroCommands.size()); ++i) {
    int pos = p_.MacroKeys.Count();
    p_.MacroKeys.Add(std::move(keys[i]));
    p_.MacroCommands.Store(pos, std::move(macroCommands[i]));
  }
  for (std::size_t i = 0; i < std::min(names.size(), values.size()); ++i)
    p_.SetAlias(std::move(names[i]), std::move(values[i]), AliasClass(""));
  std::size_t triggers = std::min({patterns.size(), triggerCommands.size(), classes.size()});
  for (std::size_t i = 0; i < triggers; ++i) {
    // A trigger without a pattern can neither match nor be stored again.
    if (patterns[i].empty()) continue;
    // The first character of a class was an option of this layout, unused.
    std::string cls = std::move(classes[i]);
    if (!cls.empty()) cls.erase(0, 1);
    p_.SetTrigger(std::move(patterns[i]), std::move(triggerCommands[i]), std::move(cls));
  }
  for (std::size_t i = 0; i < std::min(directions.size(), directionCommands.size()); ++i) {
    int pos = p_.Directions.Count();
    p_.Directions.Add(std::move(directions[i]));
    p_.DirCommands.Store(pos, std::move(directionCommands[i]));
  }
}

void Reader::ReadButtons() {
  // Before 116 the bar had room for exactly 16 buttons, stored or not.
  int count = version_ >= 116 ? Count() : 16;
  for (int i = 0; i < count; ++i) ReadButtonRecord();
}

void Reader::ReadButtonRecord() {
  if (version_ >= 148 && Byte() == 0) return;
  auto button = std::make_unique<ButtonRec>();
  button->OnCaption = Text(13);
  button->OffCaption = Text(13);
  button->Value = Text();
  button->OnCommand = Text();
  button->OffCommand = Text();
  button->Variable = Text(13);
  // Before 148 an unused slot was a record with empty captions.
  bool present = version_ >= 147 || !button->OnCaption.empty() || !button->OffCaption.empty();
  // An unused slot of 145 and 146 still holds the numbers of its record; they
  // are read with it so the next record starts in the right place.
  std::int16_t width = 0;
  if (version_ >= 145) {
    width = Int16();
    button->Width = width;
    button->Height = Int16();
    button->Left = Int16();
    button->Top = Int16();
    button->OnColor = Byte();
    button->OffColor = Byte();
    button->IsToggle = Bool();
  } else {
    button->OnColor = button->OffColor = 0;
    button->IsToggle = !button->Variable.empty();
  }
  if (version_ >= 147) {
    button->AutoSize = Bool();
    button->AutoPos = Bool();
    button->Separator = Bool();
    button->Margin = Int16();
    button->Bitmap = Text();
  } else {
    // Sizes and places came with 145; a button without a width (every button
    // before 145) is sized and placed by the bar, one with a width keeps what
    // it had.
    button->Separator = false;
    bool automatic = width == 0;
    button->AutoSize = button->AutoPos = automatic;
    if (automatic) {
      button->Width = 60;
      button->Height = 23;
      button->Left = 1;
      button->Top = 1;
    }
    button->Margin = -1;
    button->Bitmap.clear();
  }
  if (!present) return;
  button->Down = false;
  button->Control = nullptr;
  p_.Buttons.Add(std::move(button));
}

}  // namespace tessel::mudfile
