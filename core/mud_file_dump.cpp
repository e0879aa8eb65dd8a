// A readable listing of what a settings file stores, for checking files from
// the shell and for comparing settings in tests. The lines follow the file's
// order; the format is stable.

#include <cstdio>

#include "core/dump_text.h"
#include "core/mud_file.h"
#include "core/pref_data.h"

namespace tessel {

namespace {

// The cast to unsigned keeps a negative value printable: 0x414141 gives "0x414141", 0x80 gives
// "0x000080", and -1 gives "0xffffffff". Six digits are a minimum, not a limit, and the longest
// result, ten characters and the closing zero, fits the buffer.
std::string Hex(std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06x", static_cast<unsigned>(value));
  return text;
}

// Collects the listing in one string. Num, Flag and Str only turn their value into text and hand
// it to Field, so the "name=value" form and the line end are decided in a single place.
class Dump {
 public:
  void Field(const std::string& name, const std::string& value) {
    out_ += name + "=" + value + "\n";
  }
  void Num(const std::string& name, long value) { Field(name, std::to_string(value)); }
  void Flag(const std::string& name, bool value) { Field(name, value ? "1" : "0"); }
  void Str(const std::string& name, std::string_view value) { Field(name, DumpQuoted(value)); }
  // Names a list entry by its zero-based position: At("Alias", 3) gives "Alias[3]".
  static std::string At(const std::string& name, int i) {
    return name + "[" + std::to_string(i) + "]";
  }
  // The reference is good only as long as the Dump lives; MudDump returns a copy of the string.
  const std::string& Text() const { return out_; }

 private:
  std::string out_;
};

// The view is built from the array's size, so a zero character is listed like the others and does
// not end the text early.
std::string Chars(const SpecialChars& chars) {
  return DumpQuoted(std::string_view(chars.data(), chars.size()));
}

}  // namespace

// Reads the settings without changing them and lists them as they stand in memory, so values that
// the reader filled in or corrected look no different from stored ones. A field added to the file
// format needs a line here too, or two settings that differ only in it would compare as equal.
std::string MudDump(const PrefData& p) {
  Dump d;
  // The whole array goes out at once, including the focus character, which the file keeps apart,
  // after the foreground colours.
  d.Field("OwnChars", Chars(p.OwnChars));
  d.Num("SpamCount", p.SpamCount);
  d.Num("SpamLength", p.SpamLength);
  d.Str("SpamCommand", p.SpamCommand);
  d.Flag("EchoCommands", p.EchoCommands);
  d.Num("WrapColumn", p.WrapColumn);
  d.Flag("AnsiColor", p.AnsiColor);
  d.Num("TickInterval", p.TickInterval);
  d.Str("StatusLineDef", p.StatusLineDef);
  d.Str("OwnFont", p.OwnFont);
  d.Num("OwnFontSize", p.OwnFontSize);
  d.Num("OwnFontStyle", p.OwnFontStyle);

  // Keys and commands are parallel lists joined by position; the key list decides how many lines
  // there are.
  for (int i = 0; i < p.MacroKeys.Count(); ++i)
    d.Field(Dump::At("Macro", i),
            DumpQuoted(p.MacroKeys.Get(i)) + "," + DumpQuoted(p.MacroCommands.Get(i)));
  for (int i = 0; i < p.Aliases.Count(); ++i) {
    const AliasRec* a = p.Aliases.Get(i);
    // An empty slot gives no line but still uses up its number: with slot 1 empty, Alias[0] is
    // followed by Alias[2].
    if (!a) continue;
    d.Field(Dump::At("Alias", i),
            DumpQuoted(a->Name) + "," + DumpQuoted(a->Value) + "," + DumpQuoted(a->Class));
  }
  for (int i = 0; i < p.Triggers.Count(); ++i) {
    const TriggerRec* t = p.Triggers.Get(i);
    if (!t) continue;
    std::string flags;
    // Each call appends its own leading comma, so the finished string can follow the class
    // directly: ",Enabled=1,EnableOnLoad=0" and so on.
    auto flag = [&](const char* name, bool on) {
      flags += std::string(",") + name + "=" + (on ? "1" : "0");
    };
    flag("Enabled", t->Enabled);
    flag("EnableOnLoad", t->EnableOnLoad);
    flag("OnNewline", t->OnNewline);
    flag("IsAlarm", t->IsAlarm);
    flag("IsExpression", t->IsExpression);
    flag("DisableOnLoad", t->DisableOnLoad);
    flag("OnPrompt", t->OnPrompt);
    flag("CaseSensitive", t->CaseSensitive);
    flag("TrigOnTrig", t->TrigOnTrig);
    flag("Verbatim", t->Verbatim);
    // Listed last, although the reader takes it before TrigOnTrig and Verbatim.
    flag("IsColor", t->IsColor);
    d.Field(Dump::At("Trigger", i), DumpQuoted(t->Pattern) + "," + DumpQuoted(t->Command) + "," +
                                        DumpQuoted(t->Class) + flags);
  }
  for (int i = 0; i < p.Directions.Count(); ++i)
    d.Field(Dump::At("Direction", i),
            DumpQuoted(p.Directions.Get(i)) + "," + DumpQuoted(p.DirCommands.Get(i)));
  for (int i = 0; i < p.TabWords.Count(); ++i) d.Str(Dump::At("TabWord", i), p.TabWords.Get(i));
  for (int i = 0; i < p.Buttons.Count(); ++i) {
    const ButtonRec* b = p.Buttons.Get(i);
    // Unlike an empty alias or trigger slot, an empty button slot gets a line, so the length of
    // the list shows even when its last slots are empty.
    if (!b) {
      d.Field(Dump::At("Button", i), "none");
      continue;
    }
    // Down and Control are left out: they belong to the running button, and the reader resets them
    // instead of taking them from the file.
    d.Field(
        Dump::At("Button", i),
        DumpQuoted(b->OnCaption) + "," + DumpQuoted(b->OffCaption) + "," + DumpQuoted(b->Value) +
            "," + DumpQuoted(b->OnCommand) + "," + DumpQuoted(b->OffCommand) + "," +
            DumpQuoted(b->Variable) + ",Width=" + std::to_string(b->Width) +
            ",Height=" + std::to_string(b->Height) + ",Left=" + std::to_string(b->Left) +
            ",Top=" + std::to_string(b->Top) + ",OnColor=" + std::to_string(b->OnColor) +
            ",OffColor=" + std::to_string(b->OffColor) + ",IsToggle=" + (b->IsToggle ? "1" : "0") +
            ",AutoSize=" + (b->AutoSize ? "1" : "0") + ",AutoPos=" + (b->AutoPos ? "1" : "0") +
            ",Separator=" + (b->Separator ? "1" : "0") + ",Margin=" + std::to_string(b->Margin) +
            ",Bitmap=" + DumpQuoted(b->Bitmap));
  }
  for (int i = 0; i < p.Windows.Count(); ++i) {
    // Stands in for an empty slot, which is then listed with a new record's values. It has to be
    // declared outside the if, because w may point to it until the line is written.
    WindowRec none;
    const WindowRec* w = p.Windows.Get(i);
    if (!w) w = &none;
    // The position matters here, since a later file's window replaces the one with the same
    // number. Form, the live window, is not listed.
    d.Field(Dump::At("Window", i),
            DumpQuoted(w->Name) + "," + DumpQuoted(w->Text) + ",Top=" + std::to_string(w->Top) +
                ",Left=" + std::to_string(w->Left) + ",Width=" + std::to_string(w->Width) +
                ",Height=" + std::to_string(w->Height) + ",Flag=" + std::to_string(w->Flag));
  }
  for (int i = 0; i < 16; ++i) d.Field(Dump::At("OwnForeground", i), Hex(p.OwnColors[i]));
  d.Num("RefreshLines", p.RefreshLines);
  // OwnColors mixes two kinds of value: the palette entries are full colours and are shown in hex,
  // while this one, like the info, echo and highlight entries, is a small number and is shown in
  // decimal.
  d.Num("OwnDefaultColor", p.OwnColors[kColorSetDefault]);
  for (int i = 0; i < 8; ++i)
    d.Field(Dump::At("OwnBackground", i), Hex(p.OwnColors[kColorSetBackground + i]));
  d.Flag("BoldAsColor", p.BoldAsColor);
  d.Flag("LockBackground", p.LockBackground);
  d.Num("CrLfMode", p.CrLfMode);
  d.Num("WinTop", p.WinTop);
  d.Num("WinLeft", p.WinLeft);
  d.Num("WinWidth", p.WinWidth);
  d.Num("WinHeight", p.WinHeight);
  d.Flag("BoldOff", p.BoldOff);
  d.Num("OwnInfoColor", p.OwnColors[kColorSetInfo]);
  d.Num("OwnEchoColor", p.OwnColors[kColorSetEcho]);
  d.Num("StepTimeout", p.StepTimeout);
  d.Flag("AbortOnTimeout", p.AbortOnTimeout);
  d.Num("TickWarning", p.TickWarning);
  d.Str("TickCommand", p.TickCommand);
  d.Num("ButtonBarPos", p.ButtonBarPos);
  d.Flag("ParseCommands", p.ParseCommands);
  d.Flag("UseOwnChars", p.UseOwnChars);
  d.Flag("UseOwnColors", p.UseOwnColors);
  d.Flag("UseOwnFont", p.UseOwnFont);
  d.Flag("ExpandVars", p.ExpandVars);
  d.Flag("AssignSyntax", p.AssignSyntax);
  for (int i = 0; i < p.MenuCaptions.Count(); ++i)
    d.Field(Dump::At("MenuItem", i),
            DumpQuoted(p.MenuCaptions.Get(i)) + "," + DumpQuoted(p.MenuCommands.Get(i)));
  // After a load this is -1 whenever RememberMenuItem is set, whatever the file held.
  d.Num("DblClickItem", p.DblClickItem);
  d.Flag("RememberMenuItem", p.RememberMenuItem);
  d.Flag("TickOn", p.TickOn);
  for (int i = 0; i < p.AnsiTable.Count(); ++i) d.Str(Dump::At("AnsiTable", i), p.AnsiTable.Get(i));
  d.Num("OwnHighlightColor", p.OwnColors[kColorSetHighlight]);
  d.Flag("SyntaxColors", p.SyntaxColors);
  d.Str("StatusWindowDef", p.StatusWindowDef);
  d.Str("MapLookCom", p.MapLookCom);
  // There is one line for each profile even if the file held a single pattern; versions 129 to 138
  // give the same text in each.
  for (int i = 0; i < kMapProfiles; ++i)
    d.Str(Dump::At("MapExitPatterns", i), p.MapExitPatterns[i]);
  d.Num("MapParseRoom", p.MapParseRoom);
  for (int i = 0; i < p.MapBlocked.Count(); ++i)
    d.Str(Dump::At("MapBlocked", i), p.MapBlocked.Get(i));
  d.Str("MapDarkPattern", p.MapDarkPattern);
  d.Str("MasterMapFile", p.MasterMapFile);
  d.Flag("MapperOn", p.MapperOn);
  for (int i = 0; i < kMapProfiles; ++i)
    d.Str(Dump::At("MapRoomPatterns", i), p.MapRoomPatterns[i]);
  for (int i = 0; i < kMapProfiles; ++i) d.Num(Dump::At("MapExitTypes", i), p.MapExitTypes[i]);
  for (int i = 0; i < kMapProfiles; ++i) {
    std::string order;
    for (std::int16_t entry : p.MapParseOrder[i])
      order += (order.empty() ? "" : ",") + std::to_string(entry);
    d.Field(Dump::At("MapParseOrder", i), order);
  }
  d.Flag("MapLookFull", p.MapLookFull);
  d.Flag("AutoReconnect", p.AutoReconnect);
  d.Flag("GagPassword", p.GagPassword);
  d.Num("MinLookup", p.MinLookup);
  d.Num("MaxLookup", p.MaxLookup);
  d.Num("LookupInc", p.LookupInc);
  d.Num("SplitPercent", p.SplitPercent);
  d.Num("MapMode", p.MapMode);
  for (int i = 0; i < kMapProfiles; ++i) d.Flag(Dump::At("MapPromptExits", i), p.MapPromptExits[i]);
  d.Flag("MapEchoRooms", p.MapEchoRooms);
  d.Field("TypedChars", Chars(p.TypedChars));
  d.Flag("LogCommands", p.LogCommands);
  d.Flag("LogAfterTriggers", p.LogAfterTriggers);
  d.Flag("CaptureCommands", p.CaptureCommands);
  d.Num("SpareNumber", p.SpareNumber);
  d.Num("SpareByte", p.SpareByte);
  d.Flag("LegacySyntax", p.LegacySyntax);
  d.Flag("SpareFlag", p.SpareFlag);
  d.Flag("StripSingle", p.StripSingle);
  d.Num("WrapIndent", p.WrapIndent);
  d.Flag("LogAnsi", p.LogAnsi);
  d.Num("GrabBarPos", p.GrabBarPos);
  d.Flag("Vt102", p.Vt102);
  d.Flag("SquareEval", p.SquareEval);
  d.Flag("AngleExpand", p.AngleExpand);
  d.Num("ReconnectDelay", p.ReconnectDelay);
  d.Flag("TelnetOptions", p.TelnetOptions);
  d.Flag("CharMode", p.CharMode);
  d.Flag("EmulateCodes", p.EmulateCodes);
  d.Flag("MrTerm", p.MrTerm);
  d.Flag("EchoMessages", p.EchoMessages);
  d.Num("VertSpace", p.VertSpace);
  d.Flag("StripDouble", p.StripDouble);
  d.Num("LogSaveInterval", p.LogSaveInterval);
  d.Num("BoldAttr", p.BoldAttr);
  d.Num("UnderAttr", p.UnderAttr);
  d.Num("BlinkAttr", p.BlinkAttr);
  d.Num("RevAttr", p.RevAttr);
  d.Flag("MspOn", p.MspOn);
  d.Flag("MspShow", p.MspShow);
  d.Num("ConnectTimeout", p.ConnectTimeout);
  for (int i = 0; i < p.Sounds.Count(); ++i) {
    SoundRec none;
    const SoundRec* s = p.Sounds.Get(i);
    if (!s) s = &none;
    d.Field(Dump::At("Sound", i), DumpQuoted(s->Name) + "," + DumpQuoted(s->FileName) + "," +
                                      DumpQuoted(s->Class) +
                                      ",Enabled=" + (s->Enabled ? "1" : "0"));
  }
  return d.Text();
}

}  // namespace tessel
