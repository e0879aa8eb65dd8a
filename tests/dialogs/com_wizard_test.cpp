/*
 * Checks how the wizard turns a half-typed line and a set of parameters into a finished call.
 * ComWizardModel splits the input into a kept prefix and a word, Show selects the definition that
 * the word begins, and Result joins the prefix to a call built from the parameters. The last test
 * drives the same steps through ComWizardDialog with key events. The tests share the definitions
 * of Defs(), whose order decides some of the results.
 */
#include "dialogs/model/com_wizard.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <string>
#include <vector>

#include "dialogs/ui/com_wizard_dialog.h"

namespace tessel {
namespace {

struct Arg {
  int type;
  const char* label;
  bool required;
};

// Builds one definition. Position i in args fills slot i of the parallel arrays ArgType, ArgLabel
// and Required, so args may not be longer than those arrays.
TComDef Def(const char* name, int kind, std::vector<Arg> args, const char* help = "") {
  TComDef d;
  d.DefName = name;
  d.DefKind = static_cast<std::uint8_t>(kind);
  d.DefDescription = std::string("About ") + name;
  d.DefHelp = help;
  for (std::size_t i = 0; i < args.size(); ++i) {
    d.ArgType[i] = static_cast<std::uint8_t>(args[i].type);
    d.ArgLabel[i] = args[i].label;
    d.Required[i] = args[i].required ? 1 : 0;
  }
  return d;
}

// Order matters here: walk stands before wait, so #wa selects walk and it takes #wai to reach
// wait. The first of a kind, say or upper, is selected when the word matches nothing. The static
// list is built on first use and outlives the models and dialogs made from it.
const ComDefList& Defs() {
  static const ComDefList defs = [] {
    ComDefList l;
    l.defs = {
        Def("say", KindCommand, {{ArgString, "what to say", true}}, "say_topic"),
        Def("action", KindCommand,
            {{ArgPattern, "the pattern", true},
             {ArgCommand, "what it runs", true},
             {ArgTriggerClass, "its class", false}}),
        Def("upper", KindFunction, {{ArgString, "a text", true}}),
        Def("walk", KindCommand, {{ArgOther, "a path", true}}),
        Def("wait", KindCommand, {{ArgExpression, "tenths of a second", true}}),
        Def("time", KindFunction, {{ArgOther, "a format", false}}),
        Def("iff", KindFunction,
            {{ArgExpression, "a condition", true}, {ArgCommand, "then", true}}),
        Def("load", KindCommand, {{ArgFileName, "file", true}, {ArgAlarm, "when", false}}),
    };
    return l;
  }();
  return defs;
}

// What the wizard builds from the input line and the parameters typed.
TEST(ComWizardBuilder, Table) {
  // Mode 0 takes the kind from the special character in the input, 1 asks for commands and 2 for
  // functions, which overrides the # in "#say" and leaves the first function selected.
  struct Case {
    const char* input;
    int mode;
    std::vector<std::string> params;
    const char* selected;
    const char* result;
  };
  // How a parameter is wrapped depends on its type. In a command, text and file names get quotes,
  // patterns, commands and alarms braces, an expression parentheses, and other values go in bare;
  // what is already quoted or braced is not wrapped again. An empty required text still gives a
  // pair of quotes.
  const Case cases[] = {
      // The text before the last command character stays; the word after
      // it picks the definition.
      {"say hi;#wa", 0, {"north"}, "walk", "say hi;#walk north"},
      // Without any special character the whole text is replaced.
      {"hello there", 0, {"hello"}, "say", "#say \"hello\""},
      {"", 1, {"\"hello\""}, "say", "#say \"hello\""},
      {"", 1, {""}, "say", "#say \"\""},
      {"#act", 0, {"hit *", "kill"}, "action", "#action {hit *} {kill}"},
      {"#act", 0, {"{hit *}", "kill", "fight"}, "action", "#action {hit *} {kill} fight"},
      {"#wai", 0, {"5"}, "wait", "#wait (5)"},
      {"#lo", 0, {"a.txt", "1:00"}, "load", "#load \"a.txt\" {1:00}"},
      // Functions: commas, no braces or parentheses round the parameters,
      // "()" for a call without arguments.
      {"x %ti", 0, {}, "time", "x %time()"},
      {"%iff", 0, {"a>1", "go"}, "iff", "%iff(a>1,go)"},
      {"%up(", 0, {"abc"}, "upper", "%upper(\"abc\")"},
      {"#say", 2, {"x"}, "upper", "%upper(\"x\")"},
  };
  for (const Case& c : cases) {
    ComWizardModel m(Defs(), c.input, c.mode, '#', '%');
    m.Show();
    // A negative row would turn into a huge index after the cast below, so the test stops here
    // first.
    ASSERT_GE(m.Row(), 0) << c.input;
    EXPECT_EQ(m.List()[static_cast<std::size_t>(m.Row())].name, c.selected) << c.input;
    for (std::size_t i = 0; i < c.params.size(); ++i) m.SetParam(static_cast<int>(i), c.params[i]);
    EXPECT_EQ(m.Result(), c.result) << c.input;
  }
}

TEST(ComWizardBuilder, WhatTheDialogShows) {
  ComWizardModel cmd(Defs(), "say hi;#wa", 0, '#', '%');
  cmd.Show();
  EXPECT_EQ(cmd.Mode(), ComWizardModel::kCommand);
  EXPECT_EQ(cmd.KeptPrefix(), "say hi;");
  EXPECT_EQ(cmd.Caption(), "Command Wizard");
  EXPECT_TRUE(cmd.HelpButtonsShown());
  std::vector<std::string> names;
  for (const auto& item : cmd.List()) names.push_back(item.name);
  EXPECT_EQ(names, (std::vector<std::string>{"say", "action", "walk", "wait", "load"}));
  cmd.SelectRow(1);
  EXPECT_EQ(cmd.ComName(), "#action Pattern Command TriggerClass");
  EXPECT_EQ(cmd.FocusParam(), 0);
  EXPECT_EQ(cmd.PName, "Pattern");
  EXPECT_TRUE(cmd.PRequired);
  cmd.EnterParam(2);
  EXPECT_EQ(cmd.PDesc, "its class");
  EXPECT_FALSE(cmd.PRequired);
  EXPECT_TRUE(cmd.Parameter(2).shown);

  ComWizardModel fn(Defs(), "%if", 0, '#', '%');
  fn.Show();
  EXPECT_EQ(fn.Mode(), ComWizardModel::kFunction);
  EXPECT_EQ(fn.Caption(), "Function Wizard");
  EXPECT_EQ(fn.ListHeading(), "Available Functions:");
  EXPECT_FALSE(fn.HelpButtonsShown());
  EXPECT_EQ(fn.ComName(), "%iff(Expression,Command)");
  EXPECT_FALSE(fn.Parameter(2).shown);

  // Other special characters.
  ComWizardModel own(Defs(), "n;/wa", 0, '/', '$');
  own.Show();
  own.SetParam(0, "2n");
  EXPECT_EQ(own.Result(), "n;/walk 2n");
}

// The window: typing in a parameter rebuilds the call line; OK gives the
// kept prefix and the line as the user left it.
TEST(ComWizardWindow, TypingBuildsTheCall) {
  ComWizardDialog d(Defs(), "say hi;#sa", 0, '#', '%');
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, 10000));
  EXPECT_EQ(d.List()->currentItem()->text(), QStringLiteral("say"));
  EXPECT_FALSE(d.ParamEdit(1)->isVisibleTo(&d));
  QTest::keyClicks(d.ParamEdit(0), "hello");
  EXPECT_EQ(d.CallLine()->text(), QStringLiteral("#say \"hello\""));
  // The hand edit of the call line comes after the last parameter edit, since typing in a
  // parameter builds the line anew and would lose the added mark.
  QTest::keyClicks(d.CallLine(), "!");
  QTest::keyClick(d.CallLine(), Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Result(), "say hi;#say \"hello\"!");
}

}  // namespace
}  // namespace tessel
