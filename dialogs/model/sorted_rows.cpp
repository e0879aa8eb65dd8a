/*
 * Keeps rows in order by inserting each at its sorted place, found by binary search. That search
 * relies on the rows being in order already, so after SetText the list should be cleared and
 * refilled before more rows are added.
 */
#include "dialogs/model/sorted_rows.h"

#include <algorithm>

namespace tessel {

namespace {

// The result is unsigned so that bytes above 127 sort after ASCII even where char is signed.
unsigned char Folded(char c) {
  return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

}  // namespace

bool SortedRows::Less(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = Folded(a[i]), y = Folded(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

// upper_bound lands behind rows with an equal text, which keeps them in the order added: 'bat'
// goes after an existing 'Bat'.
int SortedRows::Add(std::string text, int object) {
  auto at = std::upper_bound(rows_.begin(), rows_.end(), text,
                             [](const std::string& t, const Row& r) { return Less(t, r.text); });
  at = rows_.insert(at, Row{std::move(text), object});
  return static_cast<int>(at - rows_.begin());
}

void SortedRows::SetText(int row, std::string text) {
  if (Valid(row)) rows_[static_cast<std::size_t>(row)].text = std::move(text);
}

void SortedRows::Remove(int row) {
  if (Valid(row)) rows_.erase(rows_.begin() + row);
}

int SortedRows::RemoveDeleted(int row) {
  if (row >= Count() - 1) return Count() - 2;
  Remove(row);
  return row;
}

int SortedRows::FindObject(int object) const {
  for (int i = 0; i < Count(); ++i) {
    if (rows_[static_cast<std::size_t>(i)].object == object) return i;
  }
  return -1;
}

int SortedRows::FindText(std::string_view text) const {
  for (int i = 0; i < Count(); ++i) {
    if (rows_[static_cast<std::size_t>(i)].text == text) return i;
  }
  return -1;
}

std::vector<std::string> SortedRows::Texts() const {
  std::vector<std::string> out;
  for (const Row& r : rows_) out.push_back(r.text);
  return out;
}

}  // namespace tessel
