#pragma once

// An index over the literal fragments of a session's triggers, so that one
// scan of a received line names the few triggers that can match it instead of
// every trigger being tried in turn.
//
// A trigger whose pattern has a literal fragment can only match a line that
// holds the fragment (case folded as the matcher folds it). The index keys each
// fragment by one short piece of it (up to four bytes: the piece fewest other
// fragments share, and among those the one of the rarest letters) and scans the line once for all
// the keys; each key that occurs names its triggers. Those still meet the matcher as before, in
// list order, so the index changes which triggers are tried, never what a trigger does. Triggers
// the index cannot decide (expression, colour and multi-line triggers, patterns with variables or
// without a literal, and those not yet compiled) are tried on every line, in their place in the
// order.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/plist.h"
#include "core/records.h"

namespace tessel {

// Short keys of literal fragments, and a scan of a text for all of them.
class LiteralIndex {
 public:
  // Forgets every literal.
  void Clear();
  // Adds a literal under an id. Letter case does not count: the literal and
  // the texts scanned are both upper-cased (AnsiUpperChar), so a case
  // sensitive literal is found wherever it occurs, and some places besides.
  // An empty literal is ignored.
  void Add(std::uint32_t id, std::string_view literal);
  // Readies the index for Find after the literals were added.
  void Finish();
  // Appends the ids of the literals whose key occurs in the text, sorted,
  // each once.
  void Find(std::string_view text, std::vector<std::uint32_t>& ids) const;
  bool Empty() const { return count_ == 0; }
  // A key is at most this many bytes of its literal: the keys that end in
  // bytes added to a text start no further back than this many less one.
  static constexpr std::size_t kMaxKeyLength = 4;

  // The literals are kept folded until Finish chooses their keys.
 private:
  struct Entry {
    std::uint32_t key;
    std::uint32_t id;
    bool operator<(const Entry& other) const {
      return key != other.key ? key < other.key : id < other.id;
    }
  };
  // Keys of one length: a bit per hashed key to turn most positions away,
  // then the sorted keys themselves.
  struct Table {
    std::vector<std::uint64_t> filter;  // empty while the table has no keys
    std::uint32_t mask = 0;             // of the filter's bits
    std::vector<Entry> entries;
  };
  static std::uint32_t Hash(std::uint32_t key, int length);
  void Lookup(const Table& table, std::uint32_t key, std::vector<std::uint32_t>& ids) const;

  std::array<Table, kMaxKeyLength> tables_;  // keys of 1, 2, 3 and 4 bytes
  std::array<bool, 256> ends_{};             // the last bytes of the keys
  std::vector<std::pair<std::uint32_t, std::string>> added_;
  std::size_t count_ = 0;
};

// The index of one trigger list, rebuilt when the list changes. It keeps, in
// one array in list order, which triggers every line must try and which only
// the lines that hold their literal.
class TriggerIndex {
 public:
  // Whether the index was built from this list as it stands now, with this
  // quote character. A list changes with every trigger added, removed or
  // replaced and with every PrefData::TriggersChanged.
  bool Current(const pList<TriggerRec>& list, char quote) const {
    return built_ && list_ == &list && version_ == list.Version() && quote_ == quote;
  }
  // Current and not waiting for a trigger to be compiled.
  bool Fresh(const pList<TriggerRec>& list, char quote) const {
    return Current(list, quote) && !stale_;
  }
  void Build(const pList<TriggerRec>& list, char quote);
  // Counts the builds; a loop that nests inside another sees whether the
  // index it started with is still the one in place.
  std::uint64_t Serial() const { return serial_; }

  // The positions a line has to try, ascending: the triggers tried on every
  // line and those whose literal key occurs in it.
  void Candidates(std::string_view line, std::vector<int>& positions,
                  std::vector<std::uint32_t>& hits) const;
  // The trigger at the position was not compiled when the index was built:
  // once it is, the index is to be built again to take it in.
  bool Pending(int position) const {
    return position >= 0 && static_cast<std::size_t>(position) < kinds_.size() &&
           kinds_[static_cast<std::size_t>(position)] == Kind::kPending;
  }
  void MarkStale() { stale_ = true; }

  // How the triggers were sorted by the last build (for tests and benches).
  int IndexedCount() const { return indexed_; }
  int EveryLineCount() const { return static_cast<int>(everyLine_.size()); }

  // Whether the trigger's literal is enough to rule lines out: its compiled
  // pattern is up to date for its flags and this quote character, it needs no
  // expansion per line, and the line itself is what it is matched against.
  static bool Indexable(const TriggerRec& t, char quote);

 private:
  enum class Kind : std::uint8_t { kNone, kIndexed, kEveryLine, kPending };

  LiteralIndex literals_;
  std::vector<Kind> kinds_;
  std::vector<int> everyLine_;  // ascending
  const pList<TriggerRec>* list_ = nullptr;
  std::uint64_t version_ = 0;
  char quote_ = 0;
  bool built_ = false;
  bool stale_ = false;
  std::uint64_t serial_ = 0;
  int indexed_ = 0;
};

}  // namespace tessel
