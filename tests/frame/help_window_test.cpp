/*
 * Tests the help in two layers. HelpBook turns the table of command definitions into pages, links
 * and search entries, and is checked alone, once with the program's table and once with a small
 * one made here. THelpWindow shows those pages, and is reached through a frame's menu, a link, the
 * #help command and the map window. One window is made on first use and then reused, so those
 * tests compare its page key after each step.
 */
#include "frame/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTextBrowser>
#include <QUrl>
#include <set>
#include <string>
#include <vector>

#include "frame/help_topics.h"
#include "frame/menu_function.h"
#include "frame/parent_form.h"
#include "frame/session_window.h"
#include "mapper/view/map_window.h"
#include "tests/frame/frame_fixture.h"

namespace tessel {
namespace {

using A = MenuAction;

// Loads the definitions once, for the book tests that make no FrameRig and so cannot rely on it to
// load them.
const ComDefList& ProgramDefs() {
  static bool loaded = false;
  if (!loaded) {
    LoadComDefs(TESSEL_BINARY_DIR "/frame");
    loaded = true;
  }
  return ProgramComDefs();
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}
// The topic must match exactly, letter case included.
bool Links(const HelpPage& page, const std::string& topic) {
  for (const std::string& l : page.links)
    if (l == topic) return true;
  return false;
}

TEST(HelpBook, EachKindOfTopicHasItsPage) {
  // An empty table would make the keyword cases below fail one by one without showing the cause.
  ASSERT_FALSE(ProgramDefs().defs.empty());
  const HelpBook book(ProgramDefs());
  struct Case {
    const char* topic;
    bool found;
    const char* title;
    const char* inPage;
  };
  // A function's topic carries "()" after its name, which sets it apart from a command's.
  // "example_" before a topic asks for its example page, but nothing after the prefix is not a
  // topic. An empty topic stands for the contents.
  const Case cases[] = {
      // A command's keyword, and one that two commands share.
      {"abort", true, "#abort", "<code>#abort</code>"},
      {"trigger", true, "#action, #trigger", "<h3>#trigger</h3>"},
      // Keywords are matched without regard to letter case.
      {"TRIGGER", true, "#action, #trigger", "class and flags"},
      // A function's keyword.
      {"abs()", true, "%abs", "<code>%abs(number)</code>"},
      {"Reference", true, "Reference", "Commands"},
      {"reference", true, "Reference", "Functions"},
      {"", true, "Contents", "Getting Started"},
      {"contents", true, "Contents", "The automapper"},
      {"getting_started", true, "Getting Started", "Connecting to a game"},
      {"mapper", true, "Automapper", "Explore"},
      {"map_config", true, "Automapper: Configuration", "Map Preferences"},
      {"map_exam", true, "Automapper: Examples", "Temple Square"},
      {"map_usage", true, "Automapper: Basic Usage", "Find location"},
      {"zones", true, "Automapper: Zones", "portal"},
      {"map_adv", true, "Automapper: Advanced Usage", "Do not enter"},
      // The help contexts of the dialogs with a Help button.
      {"160", true, "Character Database", "Connection Wizard"},
      {"200", true, "Command and Function Wizard", "More Help"},
      {"225", true, "Feedback", "SMTP"},
      {"205", true, "Define Status", "status window"},
      {"140", true, "Tick Timer", "Timeout Command"},
      {"mud_lists", true, "MUD Lists", "Update List"},
      {"example_trigger", true, "Example: #action, #trigger",
       "<pre>#action {pattern} {command} class and flags</pre>"},
      {"example_abs()", true, "Example: %abs", "<pre>%abs(number)</pre>"},
      {"no_such_topic", false, "No help topic", "No help topic &quot;no_such_topic&quot; exists."},
      {"example_no_such_topic", false, "No help topic", "No help topic"},
      {"example_", false, "No help topic", "No help topic"},
  };
  for (const Case& c : cases) {
    const HelpPage page = book.Topic(c.topic);
    EXPECT_EQ(page.found, c.found) << c.topic;
    EXPECT_EQ(page.title, c.title) << c.topic;
    EXPECT_TRUE(Has(page.html, c.inPage)) << c.topic << "\n" << page.html;
    // A page that was not found still has text, so the window has something to show.
    EXPECT_FALSE(page.html.empty()) << c.topic;
  }
}

TEST(HelpBook, TheReferenceLinksEveryDefinitionAndEveryLinkLeadsToAPage) {
  const HelpBook book(ProgramDefs());
  const HelpPage reference = book.Topic("Reference");
  for (const TComDef& d : ProgramDefs().defs) {
    // Entries without a kind or a name are not definitions that can be called, so the reference
    // need not link them.
    if (d.DefKind == KindNone || d.DefName.empty()) continue;
    EXPECT_TRUE(Links(reference, d.DefHelp)) << d.DefName;
  }
  // Every page reachable from the contents, the reference and the search
  // list links only to pages that exist.
  std::vector<std::string> todo = {"contents", "Reference"};
  for (const HelpKeyword& k : book.Keywords()) todo.push_back(k.topic);
  std::set<std::string> seen;
  while (!todo.empty()) {
    const std::string topic = todo.back();
    todo.pop_back();
    // Pages link to each other in circles; a topic seen before is passed over, which is what lets
    // the walk end.
    if (!seen.insert(topic).second) continue;
    const HelpPage page = book.Topic(topic);
    EXPECT_TRUE(page.found) << topic;
    for (const std::string& l : page.links) todo.push_back(l);
  }
  // Guards against a walk that passes because it found hardly any links to follow.
  EXPECT_GT(seen.size(), 150u);
}

TEST(HelpBook, SyntaxAndCallsComeFromTheArguments) {
  // Builds one table entry. The name also serves as its help topic, so "action" is a topic here,
  // unlike in the program's table.
  auto def = [](const char* name, std::uint8_t kind, std::array<std::uint8_t, 3> types,
                std::array<std::string, 3> labels, std::array<std::uint8_t, 3> required) {
    TComDef d;
    d.DefName = name;
    d.DefHelp = name;
    d.DefKind = kind;
    d.ArgType = types;
    d.ArgLabel = labels;
    d.Required = required;
    return d;
  };
  // A table of its own keeps the expected texts free from changes to the program's definitions.
  ComDefList defs;
  defs.defs = {
      def("action", KindCommand, {ArgPattern, ArgCommand, ArgTriggerClass},
          {"pattern", "command", "class"}, {1, 0, 0}),
      def("math", KindCommand, {ArgVariableID, ArgExpression, 0}, {"variable", "expression", ""},
          {1, 1, 0}),
      def("abort", KindCommand, {0, 0, 0}, {"", "", ""}, {0, 0, 0}),
      def("additem", KindFunction, {ArgString, ArgString, 0}, {"item", "list", ""}, {1, 0, 0}),
      def("time", KindFunction, {0, 0, 0}, {"", "", ""}, {0, 0, 0}),
      // A type without a label is no argument.
      def("say", KindCommand, {ArgString, ArgString, 0}, {"text", "", ""}, {0, 0, 0}),
  };
  struct Case {
    std::size_t def;
    const char* syntax;
    const char* full;
    const char* shortest;
  };
  // In the syntax an optional argument stands in square brackets. In a call the type decides the
  // wrapping: braces for patterns and commands, parentheses for expressions, quotes for strings.
  // The shortest call keeps just the required arguments, so #action {pattern} {command} class
  // shrinks to #action {pattern}, while #math needs both of its arguments and stays the same.
  const Case cases[] = {
      {0, "#action pattern [command] [class]", "#action {pattern} {command} class",
       "#action {pattern}"},
      {1, "#math variable expression", "#math variable (expression)",
       "#math variable (expression)"},
      {2, "#abort", "#abort", "#abort"},
      {3, "%additem(item, [list])", "%additem(\"item\",\"list\")", "%additem(\"item\")"},
      {4, "%time()", "%time()", "%time()"},
      {5, "#say [text]", "#say \"text\"", "#say"},
  };
  const HelpBook book(defs);
  for (const Case& c : cases) {
    const TComDef& d = defs.defs[c.def];
    EXPECT_EQ(book.SyntaxOf(d), c.syntax) << d.DefName;
    EXPECT_EQ(book.FullCallOf(d), c.full) << d.DefName;
    EXPECT_EQ(book.ShortCallOf(d), c.shortest) << d.DefName;
  }
  // The session's own characters are used.
  HelpBook own(defs, '/', '$');
  // The same entries are written with "/" and "$" in place of "#" and "%"; the rest of the syntax
  // does not change.
  EXPECT_EQ(own.SyntaxOf(defs.defs[0]), "/action pattern [command] [class]");
  EXPECT_EQ(own.SyntaxOf(defs.defs[3]), "$additem(item, [list])");
  // The example shows the shortest call only when it differs.
  const std::string example = book.Topic("example_action").html;
  EXPECT_TRUE(Has(example, "<pre>#action {pattern}</pre>"));
  // The command has no arguments, so the full and the shortest call are equal and the remark about
  // leaving some out must be absent.
  EXPECT_FALSE(Has(book.Topic("example_abort").html, "may be left out"));
  // Flags of the definition are told.
  defs.defs[2].ExactName = 1;
  // The table is changed after the book was made, and the pages are expected to show it. The book
  // must therefore read the caller's table each time, and the table has to outlive the book.
  defs.defs[3].PreExpanded = 1;
  EXPECT_TRUE(Has(book.Topic("abort").html, "must be typed in full"));
  EXPECT_TRUE(Has(book.Topic("abort").html, "takes no arguments"));
  EXPECT_TRUE(Has(book.Topic("additem").html, "expanded as a whole"));
  EXPECT_TRUE(Has(book.Topic("action").html, "<td>Pattern</td><td>Required</td>"));
  EXPECT_TRUE(Has(book.Topic("action").html, "<td>TriggerClass</td><td>Optional</td>"));
  // Texts from the table are written as text, not markup.
  defs.defs[0].DefDescription = "Fires on <b> & \"quotes\"";
  // Without the replacements a description holding "<b>" would turn the rest of the page bold and
  // lose the text itself.
  EXPECT_TRUE(Has(book.Topic("action").html, "Fires on &lt;b&gt; &amp; &quot;quotes&quot;"));
}

TEST(HelpBook, SearchFindsKeywordsByTheirFirstLetters) {
  const HelpBook book(ProgramDefs());
  // An empty key is the start of every keyword, so nothing is left out.
  const std::vector<HelpKeyword> all = book.Search("");
  EXPECT_EQ(all.size(), book.Keywords().size());
  auto texts = [&](const std::string& key) {
    std::vector<std::string> out;
    for (const HelpKeyword& k : book.Search(key)) out.push_back(k.text);
    return out;
  };
  // With or without the command or parameter character, any letter case.
  for (const char* key : {"abor", "#abor", "ABOR"})
    EXPECT_EQ(texts(key), (std::vector<std::string>{"#abort"})) << key;
  // The leading character narrows the search as well: #abort also begins with "ab", yet only the
  // function comes back.
  const std::vector<HelpKeyword> abs = book.Search("%ab");
  ASSERT_EQ(abs.size(), 1u);
  EXPECT_EQ(abs[0].text, "%abs");
  EXPECT_EQ(abs[0].topic, "abs()");
  // The named topics are listed too.
  const std::vector<HelpKeyword> map = book.Search("automapper:");
  // Five titles begin with "Automapper:". The page called plain "Automapper" has no colon and is
  // not among them.
  EXPECT_EQ(map.size(), 5u);
  EXPECT_TRUE(book.Search("zzzz").empty());
}

TEST(HelpBook, LinksCarryAnyTopicName) {
  // Each name must survive the way into a link and back. "100%" tests the escape character itself,
  // and the empty name must come back as an empty topic, not as no topic.
  for (const std::string topic : {"abs()", "example_x y", "100%", "getting_started", ""}) {
    const std::string link = HelpLink(topic);
    // Spaces, parentheses and quotes would break the link where it stands in the page's markup.
    EXPECT_EQ(link.find_first_of(" ()\""), std::string::npos) << link;
    EXPECT_EQ(HelpLinkTopic(link), topic);
  }
  // An address of another kind is no help link, which is told apart from an empty topic by the
  // missing value.
  EXPECT_FALSE(HelpLinkTopic("http://example.org/").has_value());
  // A cut-short escape is kept as it stands.
  EXPECT_EQ(HelpLinkTopic("help:a%4"), "a%4");
}

// --------------------------------------------------------------- the window

THelpWindow* Shown(TParentForm& f) {
  // Null can mean that the frame has no help of its own or that its window has not been opened
  // yet.
  FrameHelp* help = f.OwnHelp();
  return help ? help->Window() : nullptr;
}

TEST(HelpWindow, TheHelpMenuOpensOneWindowAtEachItsTopic) {
  test::FrameRig rig;
  TParentForm& f = *rig.frame;
  ASSERT_NE(f.OwnHelp(), nullptr);
  // The window is made on first use, not along with the frame.
  EXPECT_EQ(Shown(f), nullptr);
  struct Case {
    A action;
    const char* topic;
  };
  const Case cases[] = {{A::HelpContents, "contents"},
                        {A::HelpReference, "Reference"},
                        {A::HelpGettingStarted, "getting_started"}};
  THelpWindow* first = nullptr;
  for (const Case& c : cases) {
    ASSERT_TRUE(f.RunFrameAction(c.action));
    THelpWindow* w = Shown(f);
    ASSERT_NE(w, nullptr) << c.topic;
    if (!first) first = w;
    EXPECT_EQ(w, first) << "the window is reused";
    EXPECT_TRUE(w->isVisible());
    // The user must be able to go on playing with the help open.
    EXPECT_FALSE(w->isModal());
    EXPECT_FALSE(w->SearchShown());
    EXPECT_EQ(w->Page().key, c.topic);
    EXPECT_TRUE(w->Page().found);
    EXPECT_FALSE(w->Browser().toPlainText().isEmpty());
  }
  // Search: every keyword, then the partial key narrows the list and the
  // chosen entry opens its topic.
  ASSERT_TRUE(f.RunFrameAction(A::HelpSearch));
  // The reference can be kept to the end of the test because the window is reused and not
  // replaced.
  THelpWindow& w = *Shown(f);
  EXPECT_TRUE(w.SearchShown());
  EXPECT_TRUE(w.Filter().text().isEmpty());
  // With an empty filter the list holds all the keywords of the book.
  EXPECT_EQ(static_cast<std::size_t>(w.Keywords().count()), f.OwnHelp()->Book().Keywords().size());
  w.Filter().setText(QStringLiteral("%ab"));
  ASSERT_EQ(w.Keywords().count(), 1);
  EXPECT_EQ(w.Keywords().item(0)->text(), "%abs");
  // The test picks no entry itself, so narrowing the list must have left the one remaining entry
  // selected.
  w.OpenSelected();
  EXPECT_FALSE(w.SearchShown());
  EXPECT_EQ(w.Page().key, "abs()");
  // The menu function reaches the same items.
  f.MenuFunction("help|reference");
  EXPECT_EQ(w.Page().key, "Reference");
}

TEST(HelpWindow, LinksBackAndUnknownTopics) {
  test::FrameRig rig;
  TParentForm& f = *rig.frame;
  f.ShowHelp("Reference");
  THelpWindow& w = *Shown(f);
  // Sent by hand in place of a click; the link carries the topic in its escaped form.
  emit w.Browser().anchorClicked(QUrl(QString::fromStdString(HelpLink("abs()"))));
  EXPECT_EQ(w.Page().key, "abs()");
  emit w.Browser().anchorClicked(QUrl(QStringLiteral("http://example.org/")));
  EXPECT_EQ(w.Page().key, "abs()");
  // One step back reaches the reference, so the web address above neither changed the page nor
  // left a trace in the history.
  w.Back();
  EXPECT_EQ(w.Page().key, "Reference");
  f.ShowHelp("nonsense");
  EXPECT_FALSE(w.Page().found);
  // The page shows real quotation marks here: the markup holds &quot;, and the browser's plain
  // text has turned it back.
  EXPECT_TRUE(w.Browser().toPlainText().contains(QStringLiteral("No help topic \"nonsense\"")));
  EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("No help topic")));
}

TEST(HelpWindow, TheHelpCommandOpensTheTopicOfItsCommand) {
  test::FrameRig rig;
  TParentForm& f = *rig.frame;
  SessionWindow* s = f.NewWindow("Bob", "", "", "", nullptr, true, false);
  ASSERT_NE(s, nullptr);
  s->Session().ExecuteCommand("#help act");
  THelpWindow* w = Shown(f);
  ASSERT_NE(w, nullptr);
  // "act" is a shortened #action, whose help topic is "trigger", the page it shares with #trigger.
  EXPECT_EQ(w->Page().key, "trigger");
  EXPECT_TRUE(w->Browser().toPlainText().contains(QStringLiteral("#action")));
  s->Session().ExecuteCommand("#help");
  EXPECT_EQ(w->Page().key, "contents");
  EXPECT_EQ(w->Page().title, "Contents");
  // A word without a definition leaves the window as it is.
  s->Session().ExecuteCommand("#help zzzz");
  // The page from the step before is still there, so no "No help topic" page was put in its place.
  EXPECT_EQ(w->Page().title, "Contents");
  // The syntax lines use the session's own command character.
  SpecialChars chars = s->Session().Prefs().EffectiveChars();
  // The characters are a copy, so the changed set must be given back to the session to take
  // effect.
  chars[kComChar] = '/';
  s->Session().Prefs().SetEffectiveChars(chars);
  // The command itself must now start with the new character, and the title shows that the page
  // was written with it.
  s->Session().ExecuteCommand("/help abort");
  EXPECT_EQ(w->Page().title, "/abort");
}

TEST(HelpWindow, TheMapWindowsHelpMenuOpensTheMapperTopics) {
  test::FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  SessionWindow* s = f.NewWindow("Bob", "", "", "", nullptr, true, false);
  // The map window exists only once the mapper is on, and its Help menu is what this test needs.
  ASSERT_TRUE(f.RunFrameAction(A::AutoMapper));
  ASSERT_NE(s->MapWindow(), nullptr);
  QMenu* help = s->MapWindow()->Menu(QStringLiteral("Help"));
  ASSERT_NE(help, nullptr);
  std::vector<std::string> topics;
  // Each item is run in menu order, so the list below fixes the order of the items as well as
  // their topics.
  for (QAction* a : help->actions()) {
    a->trigger();
    ASSERT_NE(Shown(f), nullptr);
    EXPECT_TRUE(Shown(f)->Page().found) << Shown(f)->Page().key;
    topics.push_back(Shown(f)->Page().key);
  }
  EXPECT_EQ(topics, (std::vector<std::string>{"mapper", "map_config", "map_exam", "map_usage",
                                              "zones", "map_adv"}));
}

TEST(HelpWindow, WhileAModalDialogRunsTheWindowBelongsToIt) {
  test::FrameRig rig;
  TParentForm& f = *rig.frame;
  f.show();
  QDialog dialog(&f);
  // Such a dialog blocks input to the program's other windows, so a help window that belonged to
  // the frame could not be used while it runs.
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  // Makes sure that the dialog really counts as the modal one before help is asked for.
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  f.ShowHelp("getting_started");
  THelpWindow* w = Shown(f);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->parentWidget(), &dialog);
  EXPECT_TRUE(w->isVisible());
  dialog.done(QDialog::Rejected);
  ASSERT_EQ(Shown(f), w);
  // A Qt parent deletes its children, so the window has to go back to the frame before the dialog
  // is destroyed. The same window must survive with its page and stay visible.
  EXPECT_EQ(w->parentWidget(), &f);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Page().key, "getting_started");
}

}  // namespace
}  // namespace tessel
