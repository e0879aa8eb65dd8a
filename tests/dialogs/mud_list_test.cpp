// The MUD lists: the three readers over small fixtures that sit on their
// column and field boundaries, the filter, the addresses that may be opened,
// and the picker's state over the INI file.

#include "dialogs/model/mud_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/doubles/map_ini.h"
#include "tests/support/tempdir.h"

namespace tessel {
namespace {

using test::MapIni;

// A line of the given length with texts at 1-based columns.
std::string At(std::initializer_list<std::pair<std::size_t, std::string>> parts,
               std::size_t length) {
  // The line starts as blanks, and column c is index c - 1, so a text at column 25 begins at index
  // 24. Each column must be at most length + 1, because replace throws when its start lies past
  // the end. A text that overruns the line makes the string grow, which is why the result is cut
  // back to the exact length: the tests depend on that length.
  std::string line(length, ' ');
  for (const auto& [column, text] : parts) line.replace(column - 1, text.size(), text);
  return line.substr(0, length);
}

// The last line gets its CR LF too, and an empty vector gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// name|host|port|address|type
std::vector<std::string> Summary(const MUDListContent& content) {
  std::vector<std::string> out;
  // An empty field shows as two bars side by side, so "Alpha|alpha.example.org|||Diku" has neither
  // port nor address. The web address and description are left out and need checks of their own.
  for (const MUDRec& m : content.muds)
    out.push_back(m.name + "|" + m.host + "|" + m.port + "|" + m.address + "|" + m.type);
  return out;
}

// The length of a line decides whether an entry is finished. At 72 or more it is added at once;
// from 23 to 71 it waits for the next line, which supplies the address and port. The type comes
// from the family header last seen, so Lambda is LPMud while the entries above it are Diku.
TEST(MUDList1, ColumnsDecideNameHostAddressAndPort) {
  // The lengths step over the boundaries one at a time. Gamma at 73 has a digit in the port column
  // yet gets no address or port, while Beta at 74 gets both. Delta is long enough, but the mark in
  // column 72 costs it both fields. Kappa at 23 is the shortest line that starts an entry, and the
  // note indented to column 5 adds none.
  const std::vector<std::string> lines = {
      "The MUD List(c) compiled for the players",
      "   Last update: December 1, 2026   ",
      "An introduction that is long enough to be read",
      "-----------------------(Diku)-----------------------",
      std::string(22, 'x'),                               // 22: too short
      At({{1, "Alpha"}, {25, "alpha.example.org"}}, 72),  // 72: at once, no address
      At({{1, "Beta"}, {25, "beta.example.org"}, {57, "10.0.0.2"}, {73, "40"}}, 74),
      At({{1, "Gamma"}, {25, "gamma.example.org"}, {57, "10.0.0.3"}, {73, "4"}}, 73),
      At({{1, "Delta"}, {25, "delta.example.org"}, {57, "10.0.0.4"}, {72, "X4000"}}, 76),
      // 56 with a mark in column 56: the host runs to the end; still short,
      // so the next line completes the entry.
      At({{1, "Eps"}, {25, "eps.example.org"}, {56, "X"}}, 56),
      At({{57, "10.0.0.5"}, {73, "23"}}, 74),
      At({{1, "Zeta"}, {25, "zeta.example.org"}}, 55),
      At({{25, "zeta2.example.org"}, {57, "10.0.0.6"}, {73, "6666"}}, 76),
      At({{1, "Theta"}, {25, "theta.example.org"}}, 71),
      At({{57, "10.0.0.7"}, {73, "7777"}}, 76),
      // After an entry with an address, one without gets none.
      At({{1, "Iota"}, {25, "iota.example.org"}}, 72),
      At({{1, "Kappa"}}, 23),
      At({{25, "kappa.example.org"}, {57, "10.0.0.8"}, {73, "8"}}, 74),
      At({{1, "Twenty-four-char-name-XY"}}, 72),
      At({{5, "an indented note of the list"}}, 72),
      "-----------------------(LPMud)----------------------",
      At({{1, "Lambda"}, {25, "lambda.example.org"}, {57, "10.0.0.9"}, {73, "2000"}}, 76),
      At({{1, "Mu"}, {25, "mu.example.org"}}, 56),
  };
  const MUDListContent content = ReadMUDList1(Join(lines));
  EXPECT_EQ(content.status, " Last update: December 1, 2026");
  // The host of Eps spans columns 25 to 56, which is 32 characters: 15 of name, 16 blanks and the
  // X. A blank host column on the second line leaves the first host alone, as for Theta, but a
  // filled one replaces it, as zeta2 does. Mu is absent because the text ends while it still
  // waits.
  EXPECT_EQ(Summary(content),
            (std::vector<std::string>{
                "Alpha|alpha.example.org|||Diku",
                "Beta|beta.example.org|40|10.0.0.2|Diku",
                "Gamma|gamma.example.org|||Diku",
                "Delta|delta.example.org|||Diku",
                "Eps|eps.example.org" + std::string(16, ' ') + "X|23|10.0.0.5|Diku",
                "Zeta|zeta2.example.org|6666|10.0.0.6|Diku",
                "Theta|theta.example.org|7777|10.0.0.7|Diku",
                "Iota|iota.example.org|||Diku",
                "Kappa|kappa.example.org|8|10.0.0.8|Diku",
                "Twenty-four-char-name-XY||||Diku",
                "Lambda|lambda.example.org|2000|10.0.0.9|LPMud",
            }));
}

// Early is 72 long and would be complete at once, so only the missing family header keeps it out.
// Late is 40 long and has a family, so only the missing second line keeps it out.
TEST(MUDList1, NothingBeforeTheFirstFamilyAndNothingPastTheEnd) {
  // Lines before any family header are headers themselves, giving no games;
  // a last entry still waiting for its second line is not added.
  const std::vector<std::string> lines = {
      At({{1, "Early"}, {25, "early.example.org"}}, 72),
      "------------(Tiny)------------",
      At({{1, "Late"}, {25, "late.example.org"}}, 40),
  };
  EXPECT_TRUE(ReadMUDList1(Join(lines)).muds.empty());
  EXPECT_TRUE(ReadMUDList1("").muds.empty());
}

// The first line is the date. Beta loses its port because no tab follows 5000, and Gamma keeps
// just a name. The extra fields of Delta are ignored, and the blank line ends the list, so After
// is not read. This format yields no type, hence the empty last field.
TEST(MUDList2, FieldsCountOnlyWithATabAfterThem) {
  const std::string bytes =
      "December 19, 2026\n"
      "1\tAlpha\talpha.example.org\t4000\t\n"
      "2\tBeta\tbeta.example.org\t5000\n"
      "3\tGamma\t\n"
      "4\tDelta\tdelta.example.org\t23\textra\tfields\t\n"
      "\n"
      "5\tAfter\tafter.example.org\t1\t\n";
  const MUDListContent content = ReadMUDList2(bytes);
  EXPECT_EQ(content.status, " List updated: December 19, 2026");
  EXPECT_EQ(Summary(content), (std::vector<std::string>{
                                  "Alpha|alpha.example.org|4000||",
                                  "Beta|beta.example.org|||",
                                  "Gamma||||",
                                  "Delta|delta.example.org|23||",
                              }));
}

// Records are read only after the "Last Updated" line. A row of dashes ends a record, and so does
// the end of the text. The description keeps CR LF between its lines but has none after the last.
TEST(MUDList3, LabelledRecordsWithDescriptions) {
  const std::string bytes =
      "The big list of games\r\n"
      "Mud         : before the list's date is never read\r\n"
      "  Last Updated: December 19, 2026  \r\n"
      "==========\r\n"
      "Mud         : Dragon Realm\r\n"
      "Code Base   : CircleMUD 3.0\r\n"
      "Site        : dragon.example.org 4000 [192.0.2.10]\r\n"
      "WWW         : http://dragon.example.org/\r\n"
      "Admin       : someone\r\n"
      "E-mail      : someone@example.org\r\n"
      "A land of dragons.\r\n"
      "Come and fight.\r\n"
      "----------\r\n"
      "Mud         : Plain Place\r\n"
      "Code Base   : Dgd\r\n"
      "Site        : plain.example.org 6000\r\n"
      "WWW         : javascript:alert(1)\r\n"
      "Admin       : x\r\n"
      "E-mail      : y\r\n"
      "Quiet.\r\n";
  const MUDListContent content = ReadMUDList3(bytes);
  EXPECT_EQ(content.status, " Last Updated: December 19, 2026");
  // ASSERT stops the test here if the count is wrong, since the lines below index both records.
  ASSERT_EQ(content.muds.size(), 2u);
  const MUDRec& dragon = content.muds[0];
  EXPECT_EQ(dragon.name, "Dragon Realm");
  EXPECT_EQ(dragon.type, "CircleMUD 3.0");
  EXPECT_EQ(dragon.host, "dragon.example.org");
  EXPECT_EQ(dragon.port, "4000");
  EXPECT_EQ(dragon.address, "192.0.2.10");
  EXPECT_EQ(dragon.web, "http://dragon.example.org/");
  EXPECT_EQ(dragon.description, "A land of dragons.\r\nCome and fight.");
  const MUDRec& plain = content.muds[1];
  EXPECT_EQ(plain.host, "plain.example.org");
  EXPECT_EQ(plain.port, "6000");
  // The Site line of this record has no bracketed part, so the address must be empty and not
  // carried over from the record before.
  EXPECT_EQ(plain.address, "");
  EXPECT_EQ(plain.description, "Quiet.");
  // A record cut short by the end of the file reads as far as it goes.
  const MUDListContent cut = ReadMUDList3("Last Updated\nMud         : Short\nCode Base   : Moo\n");
  ASSERT_EQ(cut.muds.size(), 1u);
  EXPECT_EQ(cut.muds[0].name, "Short");
  EXPECT_EQ(cut.muds[0].type, "Moo");
  EXPECT_EQ(cut.muds[0].host, "");
}

// Typed text ignores case and need not be the whole type: "circle" lists both Circle and
// CircleMUD. "-Other-" lists what falls outside the known families, and an empty type counts among
// those.
TEST(MUDFilter, FamiliesOtherAndTypedText) {
  const std::vector<std::string> types = {"Circle", "CircleMUD", "LPMud", "Dgd", "", "Diku"};
  struct Case {
    std::string filter;
    std::vector<std::string> listed;
  };
  const std::vector<Case> cases = {
      {"-All-", types},  {"-Other-", {"Dgd", ""}}, {"circle", {"Circle", "CircleMUD"}},
      {"LP", {"LPMud"}}, {"Diku", {"Diku"}},       {"Moo", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    std::vector<std::string> listed;
    for (const std::string& t : types)
      if (MUDPassesFilter(t, c.filter)) listed.push_back(t);
    EXPECT_EQ(listed, c.listed);
  }
}

// The scheme is matched without regard to case, something must follow it, and a blank inside the
// address refuses it. A bare host name has no scheme and is refused as well.
TEST(MUDAddresses, OnlyWebFtpAndMailAddressesOpen) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"http://dragon.example.org/", true},
      {"https://dragon.example.org/play?x=1", true},
      {"HTTP://DRAGON.EXAMPLE.ORG", true},
      {"ftp://ftp.example.org/pub/mudlist.txt", true},
      {"mailto:admin@example.org", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<b>x</b>", false},
      {"dragon.example.org", false},
      {"http://", false},
      {"http://exa mple.org/", false},
      {"mailto:", false},
      {"", false},
  };
  for (const auto& [address, open] : cases) EXPECT_EQ(IsOpenableAddress(address), open) << address;
}

TEST(SelectMUD, ListAndFilterComeFromTheIniAndGoBackThere) {
  test::TempDir dir;
  // A and B stand where the Admin and E-mail lines would be. They must not show up in the
  // description, which is expected to be "Apples." alone, so those two lines are passed over by
  // position and not by label.
  dir.write("mudlist.doc",
            "Last Updated: today\n"
            "Mud         : Zebra Zone\nCode Base   : Dgd\nSite        : z.example.org 23\n"
            "WWW         : \nA\nB\nZ.\n----------\n"
            "Mud         : apple isle\nCode Base   : CircleMUD\nSite        : a.example.org 4000\n"
            "WWW         : \nA\nB\nApples.\n----------\n"
            "Mud         : Mango\nCode Base   : Circle\nSite        : m.example.org 5000\n"
            "WWW         : \nA\nB\nMangoes.\n");
  dir.write("mudlist2.db", "today\n1\tOnly\tonly.example.org\t23\t\n");
  MapIni ini;
  // The lists are kept as numbers: "2" comes back as Big, and choosing Small writes "1".
  ini.values["Settings/MudList"] = "2";
  ini.values["Settings/Filter"] = "circle";
  // The model asks this function for a file's path, and an empty string means there is no such
  // file. The lambda holds dir by reference, so dir must be declared before the model and outlive
  // it.
  SelectMUDModel model(ini, [&](const std::string& name) {
    auto path = dir.path() / name;
    return std::filesystem::exists(path) ? path.string() : std::string();
  });
  model.Show();
  EXPECT_EQ(model.Kind(), MUDListKind::Big);
  ASSERT_TRUE(model.ReadMUDList());
  // The file's order is Zebra, apple, Mango. The rows are sorted without regard to case, since a
  // plain byte order would put "Mango" before "apple isle", and the filter has dropped the Dgd
  // game.
  EXPECT_EQ(model.Rows().Texts(), (std::vector<std::string>{"apple isle", "Mango"}));
  EXPECT_EQ(model.CountText(), "2 MUDs listed");
  EXPECT_EQ(model.Selected(), 0);
  EXPECT_EQ(model.Host, "a.example.org");
  EXPECT_EQ(model.Description, "Apples.");
  // The index counts the rows as shown, not the records of the file: Mango is the third record but
  // row 1.
  model.Select(1);
  EXPECT_EQ(model.Name, "Mango");
  EXPECT_EQ(model.Port, "5000");

  // The new filter is written to the INI file and the rows are rebuilt from the list already read,
  // with no second ReadMUDList call.
  model.SetFilter("-Other-");
  EXPECT_EQ(ini.ReadString("Settings", "Filter", ""), "-Other-");
  EXPECT_EQ(model.Rows().Texts(), (std::vector<std::string>{"Zebra Zone"}));

  // The small list has no filter: every game shows.
  model.ChooseList(MUDListKind::Small);
  EXPECT_EQ(ini.ReadString("Settings", "MudList", ""), "1");
  ASSERT_TRUE(model.ReadMUDList());
  EXPECT_EQ(model.Filter(), "-All-");
  EXPECT_EQ(model.Rows().Texts(), (std::vector<std::string>{"Only"}));
  EXPECT_EQ(model.Content().status, " List updated: today");

  // A missing file leaves nothing listed and nothing shown.
  model.ChooseList(MUDListKind::Text);
  EXPECT_FALSE(model.ReadMUDList());
  // The row from the small list must be gone too, so a failed read clears the earlier content, the
  // selection and the shown fields.
  EXPECT_EQ(model.Rows().Count(), 0);
  EXPECT_EQ(model.Selected(), -1);
  EXPECT_EQ(model.Name, "");
  EXPECT_EQ(model.CountText(), "0 MUDs listed");
}

}  // namespace
}  // namespace tessel
