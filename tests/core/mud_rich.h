/*
 * Fills one PrefData with a known set of settings, so that a test can compare a fully populated
 * object field by field. Plain fields are assigned directly, macros, aliases, triggers,
 * directions, menu items and sounds go through the setters of PrefData, and buttons and windows
 * are built first and then handed to its lists. A fresh object is expected, because entries are
 * added to what the lists already hold.
 */
#pragma once

// Settings with every stored field and list set to a value of its own that
// no default has, and that reading a file gives back as it is (no value the
// reader corrects, aliases whose value is their class without quotes, no
// leading "." or "@" to rewrite).

#include <memory>

#include "core/pref_data.h"

namespace tessel::test {

inline void FillRich(PrefData& p) {
  // The own characters and their switch are only stored here. FillRich does not call
  // ApplyOwnSettings, the step that copies them into the characters in effect, such as ComChar.
  p.OwnChars = {'$', '|', '&', '?', '^', '/', '=', '`'};
  p.UseOwnChars = true;
  p.SpamCount = 4;
  p.SpamLength = 3;
  p.SpamCommand = "say spam";
  p.EchoCommands = false;
  p.WrapColumn = 78;
  p.AnsiColor = false;
  // 123456 does not fit in 16 bits, where it would come back as 57920, so a round trip also shows
  // that the full width is kept.
  p.TickInterval = 123456;
  p.StatusLineDef = "HP: @hp";
  p.OwnFont = "Lucida Console";
  p.OwnFontSize = 13;
  p.OwnFontStyle = 5;

  p.SetMacro(1136, 32, "cast heal");
  p.SetMacro(1089, 32, "");
  p.SetAlias("go", "north;east", AliasClass(""));
  p.SetAlias("$hp", "100", AliasClass("{100}"));
  // The sixth own character is '/', where the default set has '.', so under the own characters
  // this name and value already have the form of a path.
  p.SetAlias("/home", "/3n2e", AliasClass(""));
  auto t = p.SetTrigger("You are hungry", "eat bread", "food");
  // The result points at the record the list holds, so these lines change the stored trigger. Each
  // flag gets the opposite of what a new TriggerRec starts with, so a flag that gets lost shows up
  // as its default.
  t.item->Enabled = false;
  t.item->EnableOnLoad = false;
  t.item->OnNewline = false;
  t.item->IsAlarm = true;
  t.item->IsExpression = true;
  t.item->DisableOnLoad = true;
  t.item->OnPrompt = true;
  t.item->CaseSensitive = true;
  t.item->IsColor = true;
  t.item->TrigOnTrig = false;
  t.item->Verbatim = true;
  p.SetTrigger("*5", "#echo tick", "timers");
  p.SetDirection('n', 's', "north|n", 0);
  p.SetDirection('u', 'd', "up", 8);
  p.AddTabWord("kick");
  p.AddTabWord("kill");

  auto button = std::make_unique<ButtonRec>();
  button->OnCaption = "On";
  button->OffCaption = "Off";
  button->Value = "1";
  button->OnCommand = "#var flag 1";
  button->OffCommand = "#var flag 0";
  button->Variable = "flag";
  button->Width = 70;
  button->Height = 25;
  button->Left = 5;
  button->Top = 6;
  button->OnColor = 0x1E;
  button->OffColor = 0x07;
  button->IsToggle = true;
  button->AutoSize = false;
  button->AutoPos = false;
  button->Separator = true;
  button->Margin = 2;
  button->Bitmap = "pics\\flag.bmp";
  p.Buttons.Add(std::move(button));
  // Only two fields are set; the others keep the defaults of a new ButtonRec, for example Width 60
  // and Margin -1.
  auto push = std::make_unique<ButtonRec>();
  push->OffCaption = "Look";
  push->OnCommand = "look";
  p.Buttons.Add(std::move(push));

  auto window = std::make_unique<WindowRec>();
  window->Name = "Chat";
  window->Text = "chat.log";
  window->Top = 10;
  window->Left = 20;
  window->Width = 300;
  window->Height = 200;
  window->Flag = 3;
  p.Windows.Add(std::move(window));

  // Neighbouring entries differ in all three bytes: entry 0 is 0x102030 and entry 1 is 0x112131.
  // The four message colours are set after the loop so that it cannot overwrite them, and they fit
  // in one byte because ApplyOwnSettings keeps only the low byte of such a colour.
  for (int i = 0; i < kColorSetSize; ++i) p.OwnColors[i] = 0x102030 + i * 0x10101;
  p.OwnColors[kColorSetDefault] = 0x1F;
  p.OwnColors[kColorSetInfo] = 0x2E;
  p.OwnColors[kColorSetEcho] = 0x3D;
  p.OwnColors[kColorSetHighlight] = 0x4C;
  p.UseOwnColors = true;
  p.RefreshLines = 9;
  p.BoldAsColor = true;
  p.LockBackground = true;
  p.CrLfMode = 0;
  p.WinTop = 30;
  p.WinLeft = 40;
  p.WinWidth = 640;
  p.WinHeight = 480;
  p.BoldOff = true;
  p.StepTimeout = 2500;
  p.AbortOnTimeout = false;
  p.TickWarning = 7;
  p.TickCommand = "#echo tick soon";
  p.ButtonBarPos = 2;
  p.ParseCommands = false;
  p.UseOwnFont = true;
  p.ExpandVars = true;
  p.AssignSyntax = false;
  p.SetMenuItem("Look", "look");
  p.SetMenuItem("Score", "score|inventory");
  p.DblClickItem = 1;
  p.RememberMenuItem = false;
  p.TickOn = true;
  for (int i = 0; i < kAnsiTableSize; ++i) p.AnsiTable.Add("c" + std::to_string(i));
  p.SyntaxColors = true;
  p.StatusWindowDef = "status window";
  p.MapLookCom = "glance";
  p.MapExitPatterns = {"Exits: *", "Obvious exits: *", "[*]"};
  p.MapParseRoom = 2;
  p.MapBlocked.Add("door");
  p.MapBlocked.Add("gate");
  p.MapDarkPattern = "It is dark";
  p.MasterMapFile = "maps\\world.vvv";
  p.MapperOn = true;
  p.MapRoomPatterns = {"room a", "room b", "room c"};
  p.MapExitTypes = {1, 2, 3};
  // The rows differ, and the first one ends in a 4, so swapped rows or a row cut short before its
  // tenth column would be noticed.
  p.MapParseOrder = {{{2, 1, 3, 0, 0, 0, 0, 0, 0, 4},
                      {3, 2, 1, 0, 0, 0, 0, 0, 0, 0},
                      {1, 3, 2, 4, 0, 0, 0, 0, 0, 0}}};
  p.MapLookFull = false;
  p.AutoReconnect = false;
  p.GagPassword = false;
  p.MinLookup = 2;
  p.MaxLookup = 9;
  p.LookupInc = 3;
  p.SplitPercent = 55;
  p.MapMode = 1;
  p.MapPromptExits = {true, false, true};
  p.MapEchoRooms = true;
  p.TypedChars = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  p.LogCommands = false;
  p.LogAfterTriggers = false;
  p.CaptureCommands = false;
  p.SpareNumber = 8;
  p.SpareByte = 9;
  p.LegacySyntax = true;
  p.SpareFlag = true;
  p.StripSingle = true;
  p.WrapIndent = 6;
  p.LogAnsi = true;
  p.GrabBarPos = 65;
  p.Vt102 = false;
  p.SquareEval = false;
  p.AngleExpand = false;
  p.ReconnectDelay = 45;
  p.TelnetOptions = false;
  p.CharMode = true;
  p.EmulateCodes = false;
  p.MrTerm = true;
  p.EchoMessages = false;
  p.VertSpace = 3;
  p.StripDouble = false;
  p.LogSaveInterval = 600;
  // Four different values, none of them the default of its own field (3, 4, 5 and 6), so a mix-up
  // among them shows. The 0 also covers a stored zero.
  p.BoldAttr = 2;
  p.UnderAttr = 6;
  p.BlinkAttr = 1;
  p.RevAttr = 0;
  p.MspOn = false;
  p.MspShow = true;
  p.ConnectTimeout = 20;
  p.SetSound("bell", "sounds\\bell.wav", "alerts", false);
  p.SetSound("tell", "tell.mid", "", true);
  // Never stored: the password of the session.
  p.SysVarValues[30] = "s3cr3t-pw";
}

}  // namespace tessel::test
