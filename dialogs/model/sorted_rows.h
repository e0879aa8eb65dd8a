#pragma once

// The rows of a sorted list box: each row shows a text and carries a number
// (the index of the entry it shows in a settings list). Rows sort by their
// text, letter case aside (A-Z only), rows with equal texts in the order
// they were added. The editors translate a row to its entry through its
// number, never by position.

#include <string>
#include <string_view>
#include <vector>

namespace tessel {

class SortedRows {
 public:
  struct Row {
    std::string text;
    int object = -1;
  };

  void Clear() { rows_.clear(); }
  // Adds a row at its sorted place; returns that place.
  int Add(std::string text, int object);
  int Count() const { return static_cast<int>(rows_.size()); }
  bool Valid(int row) const { return row >= 0 && row < Count(); }
  const std::string& Text(int row) const { return rows_.at(static_cast<std::size_t>(row)).text; }
  int Object(int row) const {
    return Valid(row) ? rows_[static_cast<std::size_t>(row)].object : -1;
  }
  // Changes the text of a row where it stands (the order is put right by
  // the next rebuild, as a list box does while the user types).
  void SetText(int row, std::string text);
  void Remove(int row);
  // After the entry of a row was deleted from its list: the row to show
  // next, the same one, which the next entry moves up into, or the new last
  // row when it was the last (-1 when none is left).
  int RemoveDeleted(int row);
  // The first row carrying the object, or -1.
  int FindObject(int object) const;
  // The first row showing exactly the text, or -1.
  int FindText(std::string_view text) const;
  std::vector<std::string> Texts() const;

  // The sort order: A-Z folded to a-z, then byte order.
  static bool Less(std::string_view a, std::string_view b);

 private:
  std::vector<Row> rows_;
};

}  // namespace tessel
