/*
 * Builds the help pages as HTML from two sources: a table of fixed topics and the list of command
 * and function definitions. Topic takes a key and tries the contents, the reference, the fixed
 * topics, the definitions and their examples in that order, ending in a page marked as not found.
 * The page functions write through a PageWriter, which escapes text and records the topics linked
 * to. Links travel as "help:" addresses that HelpLink encodes and HelpLinkTopic turns back into
 * keys. Keywords and Search list what can be opened, each entry pairing a visible text with such a
 * key.
 */
#include "frame/help_topics.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace tessel {

namespace {

// Folds only the ASCII letters, whatever the locale, and leaves other bytes alone, so UTF-8 text
// stays intact. The length never changes, which lets Topic test a prefix on the lowered key and
// cut the original at the same offset.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// A definition written out: its name, then the words of its arguments (an
// empty word leaves its argument out), after blanks in a command, in
// parentheses and separated by `comma` in a function.
template <class WordOf>
std::string WrittenOut(std::string name, const TComDef& def, const char* comma, WordOf wordOf) {
  // With labels a and b, a function %name becomes "%name(a, b)" when comma is ", ", and a command
  // #name becomes "#name a b". A function without arguments still gets its empty parentheses.
  const bool function = def.DefKind == KindFunction;
  std::string out = std::move(name);
  if (function) out += '(';
  bool first = true;
  for (std::size_t k = 0; k < 3; ++k) {
    // An argument without a label does not exist for the definition, so wordOf is not asked about
    // it.
    if (def.ArgLabel[k].empty()) continue;
    const std::string word = wordOf(k);
    if (word.empty()) continue;
    if (function) {
      if (!first) out += comma;
      out += word;
    } else {
      out += ' ' + word;
    }
    // Set only after a word was written: a left-out first argument must not leave a comma at the
    // front.
    first = false;
  }
  if (function) out += ')';
  return out;
}

// Works in one pass over the input, so the & of an entity just written is not escaped again. The
// quote is covered too, which makes the result usable inside a double-quoted attribute, as
// PageWriter::Link needs.
std::string Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A page being written: its HTML and the topics it links to.
struct PageWriter {
  std::string html;
  // In the order written; a topic linked twice appears twice.
  std::vector<std::string> links;

  // For markup only. Anything from a definition or a key goes through Text or Link, or a < in it
  // would be read as a tag.
  void Raw(const std::string& text) { html += text; }
  void Text(const std::string& text) { html += Escape(text); }
  void Link(const std::string& topic, const std::string& text) {
    // The address is percent-encoded first and then escaped for the attribute; the visible text is
    // only escaped.
    html += "<a href=\"" + Escape(HelpLink(topic)) + "\">" + Escape(text) + "</a>";
    links.push_back(topic);
  }
  // Moves the HTML and links out into the page, so it is the last call on a writer.
  HelpPage Done(std::string key, std::string title, bool found = true) {
    return {std::move(key), std::move(title), std::move(html), std::move(links), found};
  }
};

// The program's own topics. Their texts are HTML in which [[topic|text]]
// stands for a link to a topic.
struct OwnTopic {
  // Compared without regard to case. It also serves as the topic of the entry that Keywords makes.
  const char* key;
  // Plain text, used as the page's title and as its entry in the keyword list.
  const char* title;
  // Written to the page as it stands, so a literal > or & must already be an entity here. The
  // label of a link is the exception: OwnPage escapes it, and an entity in it would show as typed.
  const char* text;
};

// Neighbouring string literals join into one text, so a link may run across two source lines.
// These keys are looked up before the definitions' keywords: a definition whose keyword equals one
// of them is reached through the reference and search lists by name, but its link opens the topic
// here.
const OwnTopic kOwnTopics[] = {
    {"getting_started", "Getting Started",
     "<h2>Getting Started</h2>"
     "<h3>Connecting to a game</h3>"
     "<p>When Tessel starts without a game to open it shows the welcome screen. From there you can "
     "create a new character with the Connection Wizard (pick the game from a [[mud_lists|MUD "
     "list]] or type its name, host and port), edit the characters you already have in the "
     "[[characters|character "
     "database]], or resume the character you played last, online or offline.</p>"
     "<p>Later, File &gt; Connection Wizard... makes another new character and File &gt; Another "
     "Char... opens a character of the database in a window of its own. Each connection is one "
     "session window; the window tabs switch between them. File &gt; Reconnect "
     "connects the current character again and File &gt; Disconnect ends its connection.</p>"
     "<p>The program can also be started with what to open: <code>tessel HOST:PORT</code> (or "
     "<code>tessel HOST PORT</code>) connects to a game, <code>tessel -last</code> resumes the "
     "character used last, <code>tessel NAME</code> opens a character of the database by its "
     "ID, and <code>tessel FILE</code> runs the commands of a file in a new window.</p>"
     "<h3>Typing</h3>"
     "<p>What you type in the input line at the bottom of the frame goes to the current session "
     "when you press Enter. The Up and Down keys bring back earlier lines; Window &gt; "
     "History... lists them all.</p>"
     "<p>A line may hold several commands separated by <code>;</code>. A word that begins with "
     "<code>#</code> is a command of Tessel itself (for example <code>#alias</code> or "
     "<code>#action</code>) and is not sent to the game; <code>@name</code> stands for the "
     "value of a variable and <code>%name(...)</code> calls a function. A line that begins "
     "with <code>.</code> is a speedwalk: the direction letters after it (each may have a count "
     "before it) are sent as moves. <code>name:</code> in front of a command (for example "
     "<code>Bob:say hi</code>) runs it in the session of that name, and <code>!</code> followed "
     "by a number or the start of a line repeats a line of the history. These characters can be "
     "changed for each character under View &gt; Special Characters....</p>"
     "<h3>Finding out more</h3>"
     "<p>The [[Reference|command reference]] lists every command and function; "
     "<code>#help</code> followed by a command's name opens its page. Help &gt; Command "
     "Wizard... and Help &gt; Function Wizard... write a call for you "
     "([[command_wizard|more]]). The View menu opens the editors of aliases, variables, "
     "triggers, macro keys, buttons, paths (Speedwalking) and the character's other settings; "
     "the Settings menu loads and saves them. "
     "Window &gt; AutoMapper opens the [[mapper|automapper]].</p>"},
    {"mapper", "Automapper",
     "<h2>The automapper</h2>"
     "<p>The automapper draws a map of the rooms you walk through. It watches the direction "
     "commands you send, reads the room name, description and exits that the game shows after "
     "each move, and places the room on a grid linked to the room you came from. A room it knows "
     "already is recognised by its name or description, so the map's location follows you "
     "around.</p>"
     "<p>Window &gt; AutoMapper opens the map window of the current session. Its Mode menu (and "
     "the buttons of its tool bar) chooses what it does:</p>"
     "<ul><li>Off: commands and output are ignored.</li>"
     "<li>Follow: moves along known exits are followed; the map itself is hidden.</li>"
     "<li>Track: as Follow, with the map shown.</li>"
     "<li>Explore: as Track, and walking through an exit that leads nowhere yet makes a new "
     "room.</li>"
     "<li>Edit: as Explore, with the edit tools and the room's data panel.</li></ul>"
     "<p>Before exploring, tell the mapper how the game writes its rooms: "
     "[[map_config|Configuration]]. Then see [[map_usage|Basic Usage]], "
     "[[map_exam|Examples]], [[zones|Zones]] and [[map_adv|Advanced Usage]].</p>"},
    {"map_config", "Automapper: Configuration",
     "<h2>Configuring the automapper</h2>"
     "<p>Edit &gt; Preferences... of the map window opens Map Preferences. What you set there is "
     "kept in the character's settings.</p>"
     "<ul><li>General: teleport to the start room when the map is loaded, ask before entering a "
     "room marked \"Do not enter\", show the upper tool bar and the right view panel, and show "
     "the room (name, description and exits) in the session window when you walk the map "
     "offline.</li>"
     "<li>Colors: the colours of the background, rooms, lines, the current room, water, fly and "
     "trap rooms, and the marks for creatures and objects.</li>"
     "<li>Strings: the texts the game shows when a move fails (one pattern a row, such as "
     "<code>Alas, you cannot go that way*</code>), the text of a dark room, and the game's look "
     "command.</li>"
     "<li>Full Parsing, Brief Parsing, Look Parsing: how a room block is read in each case. The "
     "order lists the lines of a room as the game prints them: Room name, Room description, "
     "Room exits, Blank line and Skip line. The room pattern finds the line with the name, the "
     "exit pattern the line with the exits; both are trigger patterns, and the first part in "
     "parentheses is what the mapper takes. Exits are whole words (north, south ...) or single "
     "characters (N S E W ...). \"Exit in Prompt\" is for games that show the exits in their "
     "prompt.</li></ul>"
     "<p>Brief Parsing is used while Mode &gt; Parse mode says BRIEF (the game shows no "
     "descriptions when you walk); Look Parsing when the mapper asks the game to look, unless "
     "\"Use FULL parse table\" is set. See the [[map_exam|examples]].</p>"},
    {"map_exam", "Automapper: Examples",
     "<h2>Automapper examples</h2>"
     "<p>A game that shows a room like this:</p>"
     "<pre>Temple Square\n"
     "You are standing in a large square before the temple.\n"
     "A fountain splashes in its middle.\n"
     "Exits: north south</pre>"
     "<p>is read with the Full Parsing order Room name, Room description, Room exits, no room "
     "pattern (the first line of the block is the name), the exit pattern <code>Exits: "
     "(*)</code> and the exit type Whole words. Walking east through an exit that is not "
     "explored yet makes a room named Temple Square with a two-line description and the exits "
     "north and south still to be explored, one step east of the room you left, with a line "
     "between the two.</p>"
     "<p>A game that writes a label before the name, such as <code>Room: Temple Square</code>, "
     "gets the room pattern <code>Room: (*)</code>. When the exits stand on the name line, as "
     "in <code>Temple Square - exits: N S</code>, a second part in parentheses in the room "
     "pattern takes them: <code>(*) - exits: (*)</code> with the exit type Single "
     "characters.</p>"},
    {"map_usage", "Automapper: Basic Usage",
     "<h2>Using the automapper</h2>"
     "<ul><li>Open the map window with Window &gt; AutoMapper and choose Explore. Stand in a "
     "room, then Actions &gt; Update description (look) reads it from the game.</li>"
     "<li>Walk as you always do. Each move is matched with the room the game shows next; moves "
     "typed quickly one after the other are confirmed in order.</li>"
     "<li>When the map has lost you, Actions &gt; Find location looks and searches the map for "
     "the room, or a right click on a room tells the mapper that you are there.</li>"
     "<li>A double click on a room walks there by the shortest way, and the box \"Speedwalk to "
     "Room\" walks to a room by its short name.</li>"
     "<li>Follow and Track keep the location in step without adding rooms, for a map that is "
     "finished.</li>"
     "<li>Edit mode shows the tools to select, delete, add rooms and lines, and the data panel "
     "where a room's name, short name, description, notes, links, portals and the command run "
     "on entering it are edited.</li></ul>"
     "<p>The map is saved with the character's master map (File menu of the map window); see "
     "[[zones|Zones]].</p>"},
    {"zones", "Automapper: Zones",
     "<h2>Zones</h2>"
     "<p>A character's map is a master map: a list of zones, each kept in a map file of its own "
     "in the \"Maps\" folder of the character's settings folder. The map window shows one zone "
     "at a time; the Zone menu makes a new zone, loads a map file (also as a template), saves "
     "and renames the current zone, and Zone List switches to another.</p>"
     "<p>A portal leads from a room of one zone into a room of another. Edit &gt; Create "
     "portal... makes one: choose the zone it links to, or make a new zone, in the Link portal "
     "to zone dialog. Walking through a portal switches the map to its zone. A portal can also "
     "have teleport texts (Portals tab of the data panel): sending such a text in the room "
     "moves the map to the portal's room.</p>"},
    {"map_adv", "Automapper: Advanced Usage",
     "<h2>Advanced use of the automapper</h2>"
     "<ul><li>A room can carry a command that runs when you enter it (Advanced tab), a cost "
     "that the shortest-way search counts, and counts of creatures and objects that show on "
     "the map.</li>"
     "<li>A walk avoids rooms marked \"Do not enter\", water rooms unless Mode &gt; Swimming is "
     "checked and fly rooms unless Mode &gt; Flying is checked; when it cannot avoid one, it "
     "stops before it. With the confirmation on (Map Preferences), walking into a \"Do not "
     "enter\" room yourself asks first.</li>"
     "<li>\"Reload description when room is entered\" reads a room again the next time you "
     "come in; a dark room is marked so by itself.</li>"
     "<li>Scripts reach the map through the map functions and the mapper commands: see the "
     "[[Reference|reference]].</li></ul>"},
    {"characters", "Character Database",
     "<h2>The character database</h2>"
     "<p>The character database keeps every character you play: an ID (also the name of its "
     "session window), the game's title, host and port, the character's name and password "
     "for logging in, its settings files and folder, and notes. The most recently played "
     "character is at the top.</p>"
     "<p>New, Copy and Delete manage the list and Save stores the entry being edited; Connect "
     "opens the chosen character, Offline opens it without a connection and Blank opens an "
     "empty session window. The Connection Wizard makes a new character from a game picked in "
     "the [[mud_lists|MUD lists]] or typed in by name, host and port. The database is saved "
     "whenever an entry changes.</p>"},
    {"command_wizard", "Command and Function Wizard",
     "<h2>The command and function wizard</h2>"
     "<p>Help &gt; Command Wizard... and Help &gt; Function Wizard... write one call of a "
     "command or function for you. Choose it from the list; its syntax and description show, "
     "and a field for each argument says its type and whether it is required. As you fill "
     "them in the call is built below, with texts in double quotes and, for commands, commands "
     "and patterns in braces and expressions in parentheses. OK adds the call to the input "
     "line.</p>"
     "<p>When the input line already ends in the start of a call, the wizard opens at that "
     "command or function. More Help opens the command's page and Example an example of its "
     "use. All of them are in the [[Reference|reference]].</p>"},
    {"mud_lists", "MUD Lists",
     "<h2>MUD lists</h2>"
     "<p>The MUD Connector dialog picks a game from a downloaded MUD list: choose the list, "
     "narrow it with the filter by the kind of game, and select a game to fill in its name, host "
     "and port and to see its description; or fill in the values yourself. The default button "
     "takes the game. Update List shows the web addresses where newer lists can be "
     "downloaded.</p>"},
    {"status", "Define Status",
     "<h2>The status line and the status window</h2>"
     "<p>Settings &gt; Define Status Bar... sets what the session's status line and the status "
     "window show. Each is a text like any command's text: variables (@hp), functions and "
     "expressions in it are expanded whenever the line or the window is redrawn, so "
     "<code>HP: @hp Gold: @gold</code> always shows the current values. The status line is one "
     "line under the session's text; the status window has as many lines as you type. OK "
     "stores both in the settings and shows them at once; Cancel leaves them as they "
     "were.</p>"},
    {"tick_timer", "Tick Timer",
     "<h2>The tick timer</h2>"
     "<p>Many games do something at a fixed interval, a tick. The tick timer counts down to "
     "the next one for the active session: Timer Interval is the length of a tick in seconds, "
     "Stop and Start halt and resume the count, Sync starts a new tick now (press it when the "
     "game's tick comes) and Reset starts the count over. When the count reaches Timeout "
     "Margin seconds before the tick, the Timeout Command is run, for example a warning to "
     "yourself; Edit command edits it over several lines. The window stays open beside the "
     "game until OK closes it.</p>"},
    {"feedback", "Feedback",
     "<h2>Sending feedback</h2>"
     "<p>Help &gt; Send Feedback... mails a problem report or a suggestion. Give your own mail "
     "address, a subject and the message, and on the Options page the mail (SMTP) server to send "
     "it through. Each step of sending is shown below the message; when the server refuses, "
     "its answer is shown and nothing more is sent.</p>"},
};

// Help context numbers of the dialogs and the topics they open.
const std::pair<const char*, const char*> kContexts[] = {
    {"160", "characters"}, {"200", "command_wizard"}, {"225", "feedback"},   {"235", "zones"},
    {"240", "map_config"}, {"205", "status"},         {"140", "tick_timer"},
};

// Takes a key already in lower case and returns an entry of the static table, or null. A context
// number is just another name for a topic: "225" leads to "feedback" and from there to the
// Feedback entry.
const OwnTopic* FindOwnTopic(const std::string& lowerKey) {
  // The second column holds topic keys and no numbers, so the call to itself goes one level deep
  // and ends.
  for (const auto& c : kContexts)
    if (lowerKey == c.first) return FindOwnTopic(c.second);
  for (const OwnTopic& t : kOwnTopics)
    if (lowerKey == Lower(t.key)) return &t;
  return nullptr;
}

// Copies the text and turns each [[topic|text]] into a link. The page keeps the key it was asked
// for, so a page opened as "160" carries "160" and not "characters".
HelpPage OwnPage(const std::string& key, const OwnTopic& topic) {
  PageWriter w;
  const std::string text = topic.text;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find("[[", i);
    if (open == std::string::npos) {
      w.Raw(text.substr(i));
      break;
    }
    w.Raw(text.substr(i, open - i));
    // Neither position is checked, so every [[ in the table needs a bar and a closing ]] after it.
    const std::size_t bar = text.find('|', open);
    const std::size_t close = text.find("]]", open);
    // In "a [[zones|Zones]] b" open is 2, bar 9 and close 15: the topic is the 5 characters from
    // 4, the label the 5 from 10, and the scan goes on at 17, the blank after the brackets.
    w.Link(text.substr(open + 2, bar - open - 2), text.substr(bar + 1, close - bar - 1));
    i = close + 2;
  }
  // Each fixed topic gets its way back to the contents here, so the texts in the table need not
  // end with one.
  w.Raw("<p>");
  w.Link("contents", "Contents");
  w.Raw("</p>");
  return w.Done(key, topic.title);
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Expects a digit that IsHexDigit accepted. Whatever is neither 0-9 nor a-f is taken as A-F, so
// 'F' gives 15, but another character would give a meaningless number.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

bool TopicLess(const HelpKeyword& a, const HelpKeyword& b) {
  const std::string x = Lower(a.text), y = Lower(b.text);
  // Texts that differ only in case fall back to the exact comparison, so their order is fixed:
  // "Zones" comes before "zones". Fully equal texts count as equivalent, as sorting requires.
  return x != y ? x < y : a.text < b.text;
}

}  // namespace

// Writes letters, digits and underscores as they are and each other byte as % and two hex digits:
// "a b" becomes "help:a%20b". A # in a topic becomes %23 and so cannot be taken for the start of a
// URL fragment.
std::string HelpLink(const std::string& topic) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "help:";
  for (char ch : topic) {
    // Where char is signed, a byte above 127 would be negative and the shift below would index
    // before the start of kHex.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The reverse of HelpLink. An address without the lower-case "help:" at its front is no help link
// and gives none, so a caller can tell it from the empty topic that "help:" alone stands for.
std::optional<std::string> HelpLinkTopic(const std::string& address) {
  if (address.rfind("help:", 0) != 0) return std::nullopt;
  std::string topic;
  // 5 is the length of "help:".
  for (std::size_t i = 5; i < address.size(); ++i) {
    // Both digits must lie inside the address. A % without two hex digits after it is kept as a
    // plain character, so "help:50%" gives "50%".
    if (address[i] == '%' && i + 2 < address.size() && IsHexDigit(address[i + 1]) &&
        IsHexDigit(address[i + 2])) {
      topic += static_cast<char>(HexValue(address[i + 1]) * 16 + HexValue(address[i + 2]));
      // Skips the two digits; the loop's own step passes the last of the three characters.
      i += 2;
    } else {
      topic += address[i];
    }
  }
  return topic;
}

// The two characters are put in front of names on every page and in the keyword list, and Search
// looks for them again, so they must be the ones the lists are meant to show.
HelpBook::HelpBook(const ComDefList& defs, char comChar, char paramChar)
    : defs_(defs), comChar_(comChar), paramChar_(paramChar) {}

// With '#' and '%' as the two characters, a command alias shows as "#alias" and a function abs as
// "%abs". Whatever is not a function is shown as a command.
std::string HelpBook::DisplayName(const TComDef& def) const {
  return def.DefKind == KindFunction ? paramChar_ + def.DefName : comChar_ + def.DefName;
}

// The form for reading: labels without quotes, optional ones in square brackets. A function with a
// required a and an optional b gives "%name(a, [b])".
std::string HelpBook::SyntaxOf(const TComDef& def) const {
  return WrittenOut(DisplayName(def), def, ", ", [&](std::size_t k) {
    return def.Required[k] ? def.ArgLabel[k] : "[" + def.ArgLabel[k] + "]";
  });
}

// The form for typing: each label stands in the quotes that QuotesFor names for its type. With
// requiredOnly the optional arguments are dropped. If braces are the quotes of both arguments, a
// command with a required pattern and an optional commands gives "#name {pattern} {commands}" in
// full and "#name {pattern}" when shortened.
std::string HelpBook::CallOf(const TComDef& def, bool requiredOnly) const {
  const bool command = def.DefKind != KindFunction;
  return WrittenOut(DisplayName(def), def, ",", [&](std::size_t k) {
    // An empty word makes WrittenOut leave the argument out together with its separator.
    if (requiredOnly && !def.Required[k]) return std::string();
    const ParamQuotes q = QuotesFor(def.ArgType[k], command);
    std::string word = def.ArgLabel[k];
    // A zero character means that this side has no quote.
    if (q.open) word.insert(word.begin(), q.open);
    if (q.close) word += q.close;
    return word;
  });
}

std::string HelpBook::FullCallOf(const TComDef& def) const {
  return CallOf(def, false);
}
std::string HelpBook::ShortCallOf(const TComDef& def) const {
  return CallOf(def, true);
}

// One keyword may be shared by several definitions, which then appear on one page in the order of
// the list. The pointers lead into the definition list, so they hold only while it stays
// unchanged.
std::vector<const TComDef*> HelpBook::WithKeyword(const std::string& keyword) const {
  std::vector<const TComDef*> out;
  const std::string key = Lower(keyword);
  // Without this, an empty keyword would match every definition that has no help keyword of its
  // own.
  if (key.empty()) return out;
  for (const TComDef& d : defs_.defs)
    if (d.DefKind != KindNone && !d.DefName.empty() && Lower(d.DefHelp) == key) out.push_back(&d);
  return out;
}

// Needs at least one definition, since the links at the end take their keyword from the first;
// Topic calls it only with a non-empty list. All of defs share one keyword and are described one
// below the other under a joint title.
HelpPage HelpBook::DefinitionPage(const std::string& key,
                                  const std::vector<const TComDef*>& defs) const {
  PageWriter w;
  std::string title;
  for (const TComDef* d : defs) title += (title.empty() ? "" : ", ") + DisplayName(*d);
  w.Raw("<h2>");
  w.Text(title);
  w.Raw("</h2>");
  for (const TComDef* d : defs) {
    const bool function = d->DefKind == KindFunction;
    // With a single definition the title already is its name, so a second heading is left out.
    if (defs.size() > 1) {
      w.Raw("<h3>");
      w.Text(DisplayName(*d));
      w.Raw("</h3>");
    }
    w.Raw("<p>");
    w.Text(d->DefDescription.empty() ? std::string("No description.") : d->DefDescription);
    w.Raw("</p><p><b>Syntax:</b> <code>");
    w.Text(SyntaxOf(*d));
    w.Raw("</code></p>");
    bool anyArgument = false;
    // Looks at all the labels, as the table's header may only be written when at least one row
    // will follow.
    for (const std::string& label : d->ArgLabel) anyArgument = anyArgument || !label.empty();
    if (anyArgument) {
      w.Raw(
          "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">"
          "<tr><th>Argument</th><th>Type</th><th></th></tr>");
      for (std::size_t k = 0; k < 3; ++k) {
        if (d->ArgLabel[k].empty()) continue;
        // Can be null for a type without a name; its cell then stays empty.
        const char* type = ArgTypeName(d->ArgType[k]);
        w.Raw("<tr><td>");
        w.Text(d->ArgLabel[k]);
        w.Raw("</td><td>");
        w.Text(type ? type : "");
        w.Raw("</td><td>");
        w.Text(d->Required[k] ? "Required" : "Optional");
        w.Raw("</td></tr>");
      }
      w.Raw("</table>");
    } else {
      w.Raw(function ? "<p>The function takes no arguments.</p>"
                     : "<p>The command takes no arguments.</p>");
    }
    if (d->PreExpanded)
      w.Raw(
          "<p>The argument list is expanded as a whole before it is split at its "
          "commas.</p>");
    w.Raw("<p>");
    if (d->ExactName) {
      w.Text("The name must be typed in full.");
    } else {
      w.Text(
          "The name may be shortened to its first two or more letters; where several names "
          "begin alike, the reference's order decides.");
    }
    w.Raw("</p>");
  }
  w.Raw("<p>");
  // The prefix is what Topic strips again to find the same definitions. The first one's keyword
  // will do for all of them, because they were chosen by it.
  w.Link("example_" + defs.front()->DefHelp, "Example");
  w.Raw(" | ");
  w.Link("Reference", "Reference");
  w.Raw(" | ");
  w.Link("contents", "Contents");
  w.Raw("</p>");
  return w.Done(key, title);
}

// Needs a non-empty list, as DefinitionPage does. The sample calls are made from the argument
// labels and not from stored examples, so any definition can have this page.
HelpPage HelpBook::ExamplePage(const std::string& key,
                               const std::vector<const TComDef*>& defs) const {
  PageWriter w;
  std::string title;
  for (const TComDef* d : defs) title += (title.empty() ? "" : ", ") + DisplayName(*d);
  title = "Example: " + title;
  w.Raw("<h2>");
  w.Text(title);
  w.Raw("</h2>");
  for (const TComDef* d : defs) {
    const std::string full = FullCallOf(*d), shortest = ShortCallOf(*d);
    w.Raw("<p>");
    w.Text(d->DefKind == KindFunction ? "A call of " : "The command ");
    w.Raw("<code>");
    w.Text(DisplayName(*d));
    w.Raw("</code>");
    w.Text(" with every argument written in:");
    w.Raw("</p><pre>");
    w.Text(full);
    w.Raw("</pre>");
    // The two are equal when no argument is optional or there are none at all; the shorter form
    // would then only repeat the first.
    if (shortest != full) {
      w.Raw("<p>");
      w.Text("The optional arguments may be left out:");
      w.Raw("</p><pre>");
      w.Text(shortest);
      w.Raw("</pre>");
    }
  }
  w.Raw("<p>");
  w.Text(
      "Replace each argument's label with your own text. Texts stand in double quotes; "
      "for commands, commands, patterns and times stand in braces and expressions in "
      "parentheses, as the command wizard writes them.");
  w.Raw("</p><p>");
  // Leads to the keyword shared by all the definitions shown, though only the first one's name is
  // written.
  w.Link(defs.front()->DefHelp, "Back to " + DisplayName(*defs.front()));
  w.Raw(" | ");
  w.Link("Reference", "Reference");
  w.Raw("</p>");
  return w.Done(key, title);
}

// Lists commands and then functions, each in a table sorted by name. The title is fixed, while the
// key stays as the caller wrote it.
HelpPage HelpBook::ReferencePage(const std::string& key) const {
  PageWriter w;
  w.Raw("<h2>Command and function reference</h2>");
  for (int kind : {static_cast<int>(KindCommand), static_cast<int>(KindFunction)}) {
    std::vector<const TComDef*> list;
    // Entries without a name are passed over, as in WithKeyword and Keywords, so the lists agree
    // on what exists.
    for (const TComDef& d : defs_.defs)
      if (d.DefKind == kind && !d.DefName.empty()) list.push_back(&d);
    // Sorts pointers, leaving the definitions themselves in their order. Names that differ only in
    // case keep the order they have there.
    std::stable_sort(list.begin(), list.end(), [](const TComDef* a, const TComDef* b) {
      return Lower(a->DefName) < Lower(b->DefName);
    });
    w.Raw(kind == KindCommand ? "<h3>Commands</h3>" : "<h3>Functions</h3>");
    if (list.empty()) {
      w.Raw("<p>None: the command definitions were not loaded.</p>");
      // Goes on to the other kind, so missing functions do not hide the commands.
      continue;
    }
    w.Raw("<table cellpadding=\"2\" cellspacing=\"0\">");
    for (const TComDef* d : list) {
      w.Raw("<tr><td>");
      // A link with an empty topic would become "help:" and open the contents, so a definition
      // without a keyword is shown as plain text.
      if (d->DefHelp.empty())
        w.Text(DisplayName(*d));
      else
        w.Link(d->DefHelp, DisplayName(*d));
      w.Raw("</td><td>");
      w.Text(d->DefDescription);
      w.Raw("</td></tr>");
    }
    w.Raw("</table>");
  }
  w.Raw("<p>");
  w.Link("contents", "Contents");
  w.Raw("</p>");
  return w.Done(key, "Reference");
}

// The one entry point for pages. The order of the tests decides when a key could mean more than
// one thing: the fixed names win over definitions, and a definition whose keyword itself begins
// with "example_" wins over an example page. The key is passed on unlowered, so the page reports
// it as it was asked for.
HelpPage HelpBook::Topic(const std::string& key) const {
  const std::string lower = Lower(key);
  // An empty key opens the contents too, which gives the bare address "help:" a page.
  if (lower.empty() || lower == "contents") {
    struct Entry {
      const char* topic;
      const char* text;
      // Written raw after the link, so it must be valid HTML; most entries leave it empty.
      const char* after = "";
    };
    PageWriter w;
    // Holds the writer by reference, so each call adds its list at the current end of the page.
    auto list = [&w](std::initializer_list<Entry> entries) {
      w.Raw("<ul>");
      for (const Entry& e : entries) {
        w.Raw("<li>");
        w.Link(e.topic, e.text);
        w.Raw(e.after);
        w.Raw("</li>");
      }
      w.Raw("</ul>");
    };
    w.Raw("<h2>Tessel Help</h2>");
    list({{"getting_started", "Getting Started", ": connecting to a game and typing commands"},
          {"Reference", "Command and function reference"},
          {"command_wizard", "The command and function wizard"},
          {"characters", "The character database"},
          {"mud_lists", "MUD lists"},
          {"feedback", "Sending feedback"}});
    w.Raw("<h3>The automapper</h3>");
    list({{"mapper", "Introduction"},
          {"map_config", "Configuration"},
          {"map_exam", "Examples"},
          {"map_usage", "Basic Usage"},
          {"zones", "Zones"},
          {"map_adv", "Advanced Usage"}});
    w.Raw("<p>Help &gt; Search lists every topic by its keyword.</p>");
    return w.Done(key, "Contents");
  }
  // Compared in lower case because links and keywords spell it "Reference".
  if (lower == "reference") return ReferencePage(key);
  if (const OwnTopic* own = FindOwnTopic(lower)) return OwnPage(key, *own);
  if (std::vector<const TComDef*> defs = WithKeyword(key); !defs.empty())
    return DefinitionPage(key, defs);
  // The prefix is 8 characters long. "example_" alone leaves an empty keyword, for which
  // WithKeyword finds nothing, so it ends at the page below.
  if (lower.rfind("example_", 0) == 0) {
    if (std::vector<const TComDef*> defs = WithKeyword(key.substr(8)); !defs.empty())
      return ExamplePage(key, defs);
  }
  PageWriter w;
  w.Raw("<h2>No help topic</h2><p>");
  // The key may be any text, so it is escaped like other text before it is shown.
  w.Text("No help topic \"" + key + "\" exists.");
  w.Raw("</p><p>");
  w.Link("contents", "Contents");
  w.Raw(" | ");
  w.Link("Reference", "Reference");
  w.Raw("</p>");
  // The false lets a caller tell this page from a real topic, although it can be shown in the same
  // way.
  return w.Done(key, "No help topic", false);
}

// Gives one entry for each definition that has a keyword, so definitions sharing one have separate
// names leading to the same topic. The result is built anew on each call and belongs to the
// caller.
std::vector<HelpKeyword> HelpBook::Keywords() const {
  std::vector<HelpKeyword> out;
  for (const TComDef& d : defs_.defs)
    if (d.DefKind != KindNone && !d.DefName.empty() && !d.DefHelp.empty())
      out.push_back({DisplayName(d), d.DefHelp});
  // These two pages are made in code and are not in kOwnTopics, so they are added by hand.
  out.push_back({"Reference", "Reference"});
  out.push_back({"Contents", "contents"});
  for (const OwnTopic& t : kOwnTopics) out.push_back({t.title, t.key});
  // The prefix characters take part in the order: with '#' and '%' the commands come first, then
  // the functions, then the topics with plain titles.
  std::stable_sort(out.begin(), out.end(), TopicLess);
  return out;
}

// Matches from the start of the text only, ignoring case, and keeps the sorted order of Keywords.
// "wizard" therefore does not find "Command and Function Wizard", while "comm" does. An empty key
// matches everything and gives the whole list.
std::vector<HelpKeyword> HelpBook::Search(const std::string& partialKey) const {
  const std::string key = Lower(partialKey);
  std::vector<HelpKeyword> out;
  // The list is a temporary that lives until the loop ends, so its entries may be moved out.
  for (HelpKeyword& k : Keywords()) {
    const std::string text = Lower(k.text);
    // Lets a name be found without its prefix: both "#al" and "al" find "#alias", the second by
    // comparing from position 1. Testing for an empty text first keeps text[0] and that position
    // valid.
    const bool prefixed = !text.empty() && (text[0] == comChar_ || text[0] == paramChar_);
    // compare stops at the end of a text shorter than the key and then reports a difference, so no
    // length check is needed.
    if (text.compare(0, key.size(), key) == 0 ||
        (prefixed && text.compare(1, key.size(), key) == 0))
      out.push_back(std::move(k));
  }
  return out;
}

}  // namespace tessel
