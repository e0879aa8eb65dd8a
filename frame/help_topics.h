#pragma once

// The help book: every page the help window shows, built from the command
// and function definitions and from the program's own topic texts. Pages
// are HTML in Windows-1252 bytes; a link to another topic is an address
// made by HelpLink. The book has no widgets, so each topic can be checked
// without a display.

#include <optional>
#include <string>
#include <vector>

#include "session/language/com_defs.h"

namespace tessel {

struct HelpPage {
  std::string key;    // the topic as asked for
  std::string title;  // the window's caption for it
  std::string html;
  // The topics the page links to, in the order they appear.
  std::vector<std::string> links;
  // False for a topic the book does not hold (the page says so).
  bool found = false;
};

// One line of the search list: the text shown and the topic it opens.
struct HelpKeyword {
  std::string text;
  std::string topic;
};

// The address of a link to a topic, and the topic of such an address
// (nothing for any other address).
std::string HelpLink(const std::string& topic);
std::optional<std::string> HelpLinkTopic(const std::string& address);

class HelpBook {
 public:
  // The syntax lines are written with the given command and parameter
  // characters.
  explicit HelpBook(const ComDefList& defs, char comChar = '#', char paramChar = '%');

  void SetChars(char comChar, char paramChar) {
    comChar_ = comChar;
    paramChar_ = paramChar;
  }

  // The page of a topic, letter case ignored: "" and "contents" the
  // contents, "Reference" the reference of every definition, a help
  // keyword of the definitions the page of its definitions, "example_" + a
  // keyword an example of its use, a help context number the page of its
  // dialog, and the program's own topics by name. Anything else gives a
  // page that says there is no such topic.
  HelpPage Topic(const std::string& key) const;
  HelpPage Contents() const { return Topic(""); }

  // The search list: every command, function and named topic, sorted with
  // letter case ignored.
  std::vector<HelpKeyword> Keywords() const;
  // The entries that begin with the partial key (letter case ignored, and a
  // leading command or parameter character may be left out); all for an
  // empty key.
  std::vector<HelpKeyword> Search(const std::string& partialKey) const;

  // The syntax of a definition from its argument labels: optional
  // arguments in square brackets.
  std::string SyntaxOf(const TComDef& def) const;
  // A call with every argument written in (each label quoted as its type
  // asks), and the shortest call, with the required arguments only.
  std::string FullCallOf(const TComDef& def) const;
  std::string ShortCallOf(const TComDef& def) const;

 private:
  std::string CallOf(const TComDef& def, bool requiredOnly) const;
  std::string DisplayName(const TComDef& def) const;
  HelpPage DefinitionPage(const std::string& key, const std::vector<const TComDef*>& defs) const;
  HelpPage ExamplePage(const std::string& key, const std::vector<const TComDef*>& defs) const;
  HelpPage ReferencePage(const std::string& key) const;
  std::vector<const TComDef*> WithKeyword(const std::string& keyword) const;

  const ComDefList& defs_;
  char comChar_;
  char paramChar_;
};

}  // namespace tessel
