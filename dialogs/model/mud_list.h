#pragma once

// The MUD lists: three files downloaded by the user, each in a format of its
// own ("mudlist.txt" in fixed columns, "mudlist2.db" in tab-separated
// fields, "mudlist.doc" in labelled records), read into one list of games to
// pick from; and the picker's state (which list, the filter by server
// family, the chosen game).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/model/sorted_rows.h"
#include "session/services.h"

namespace tessel {

// One game of a loaded list. Empty texts are fields the list did not give.
struct MUDRec {
  std::string name;
  std::string host;
  std::string port;
  std::string address;      // dotted IP address
  std::string type;         // server family
  std::string description;  // lines joined by CR LF
  std::string web;
};

// A list file read: its games in file order and the text for the status bar.
struct MUDListContent {
  std::vector<MUDRec> muds;
  std::string status;
};

// The three list files, in the order of the list buttons (INI "MudList").
enum class MUDListKind { Text = 0, Small = 1, Big = 2 };
const char* MUDListFileName(MUDListKind kind);

// The readers, over a file's bytes (lines end in CR LF, LF or CR).
MUDListContent ReadMUDList1(std::string_view bytes);  // "mudlist.txt"
MUDListContent ReadMUDList2(std::string_view bytes);  // "mudlist2.db"
MUDListContent ReadMUDList3(std::string_view bytes);  // "mudlist.doc"
MUDListContent ReadMUDListBytes(MUDListKind kind, std::string_view bytes);

// The filter's choices, "-All-" first and "-Other-" last.
const std::vector<std::string>& MUDFilterItems();
// Whether a game of this type is listed under the filter: "-All-" lists
// every game, "-Other-" those whose type holds none of the named families,
// any other text those whose type holds it (letter case aside).
bool MUDPassesFilter(const std::string& type, const std::string& filter);

// A web address from a list that may be opened: http, https, ftp and mailto
// only, well formed; anything else is shown as text.
bool IsOpenableAddress(const std::string& address);

// What each list shows besides the games.
struct MUDListLayout {
  bool description = false;
  bool filterAndAddress = false;
  bool web = false;
};
MUDListLayout LayoutOf(MUDListKind kind);

// The picker's state.
class SelectMUDModel {
 public:
  // Finds a list file by its name (by the character database's folder
  // choice); empty when there is no such file.
  using FileFinder = std::function<std::string(const std::string& fileName)>;

  SelectMUDModel(IniServices& ini, FileFinder finder) : ini_(ini), finder_(std::move(finder)) {}

  // Showing: the filter and the list as the INI file keeps them.
  void Show();
  MUDListKind Kind() const { return kind_; }
  // A list button: remembers the choice; the small list has no filter.
  void ChooseList(MUDListKind kind);
  // Reads the chosen list and fills the rows; false when its file is
  // missing (the rows are then empty).
  bool ReadMUDList();
  // Empties the loaded list (no file and no update).
  void Clear();

  const std::string& Filter() const { return filter_; }
  // Applies a filter text (at most 40 characters) and keeps it in the INI.
  void SetFilter(const std::string& text);

  const MUDListContent& Content() const { return content_; }
  // The listed games, sorted by name, each row carrying its game's index.
  const SortedRows& Rows() const { return rows_; }
  std::string CountText() const;
  int Selected() const { return selected_; }
  // Selects a row (-1: none) and shows its game in the fields.
  void Select(int row);

  // The fields below the list; the user may change name, host and port.
  std::string Name, Host, Port, Addr, MudType, Web, Description;

 private:
  void DoFilter();

  IniServices& ini_;
  FileFinder finder_;
  MUDListKind kind_ = MUDListKind::Small;
  std::string filter_ = "-All-";
  MUDListContent content_;
  SortedRows rows_;
  int selected_ = -1;
};

}  // namespace tessel
