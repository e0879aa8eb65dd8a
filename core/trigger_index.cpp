#include "core/trigger_index.h"

#include <algorithm>
#include <unordered_map>

#include "core/text_search.h"

namespace tessel {

namespace {

constexpr std::size_t kFilterBits = 1u << 16;

// How seldom a byte occurs in game output, roughly: a key made of rare bytes
// names few triggers on few lines. Upper-case letters by their frequency in
// English text, digits and punctuation in between, blank and the commonest
// letters lowest.
constexpr std::array<std::uint8_t, 256> MakeRarity() {
  std::array<std::uint8_t, 256> r{};
  for (auto& v : r) v = 24;
  const char* byFrequency = "ETAOINSHRDLCUMWFGYPBVKJXQZ";
  for (int i = 0; byFrequency[i]; ++i) r[static_cast<unsigned char>(byFrequency[i])] = i;
  for (int c = '0'; c <= '9'; ++c) r[c] = 16;
  r[' '] = 0;
  r['.'] = 8;
  r[','] = 8;
  r['\''] = 10;
  r[27] = 4;  // colour codes are everywhere in colour lines
  return r;
}
constexpr std::array<std::uint8_t, 256> kRarity = MakeRarity();

}  // namespace

std::uint32_t LiteralIndex::Hash(std::uint32_t key, int length) {
  if (length <= 2) return key;
  return (key * 2654435761u) >> 16;
}

void LiteralIndex::Clear() {
  for (Table& t : tables_) {
    t.filter.clear();
    t.entries.clear();
  }
  added_.clear();
  ends_.fill(false);
  count_ = 0;
}

void LiteralIndex::Add(std::uint32_t id, std::string_view literal) {
  if (literal.empty()) return;
  const auto& up = AnsiUpperTable();
  std::string folded(literal);
  for (char& c : folded) c = static_cast<char>(up[static_cast<unsigned char>(c)]);
  added_.emplace_back(id, std::move(folded));
}

void LiteralIndex::Finish() {
  auto key = [](const std::string& s, std::size_t from, std::size_t length) {
    std::uint32_t k = 0;
    for (std::size_t i = 0; i < length; ++i) {
      k |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[from + i])) << (8 * i);
    }
    return k;
  };
  // How many literals hold each four-byte piece: a piece many share would
  // name all of them whenever it occurs.
  std::unordered_map<std::uint32_t, int> shared;
  for (const auto& [id, s] : added_) {
    for (std::size_t i = 0; i + 4 <= s.size(); ++i) ++shared[key(s, i, 4)];
  }
  for (const auto& [id, s] : added_) {
    const std::size_t length = std::min<std::size_t>(s.size(), 4);
    std::size_t from = 0;
    if (s.size() > 4) {
      int best = 0;
      for (std::size_t i = 0; i + 4 <= s.size(); ++i) {
        int rarity = 0;
        for (std::size_t k = 0; k < 4; ++k) rarity += kRarity[static_cast<unsigned char>(s[i + k])];
        const int cost = shared[key(s, i, 4)] * 16 - rarity;
        if (i == 0 || cost < best) {
          best = cost;
          from = i;
        }
      }
    }
    const std::uint32_t k = key(s, from, length);
    tables_[length - 1].entries.push_back({k, id});
    ends_[static_cast<unsigned char>(s[from + length - 1])] = true;
  }
  count_ = added_.size();
  added_.clear();
  for (std::size_t k = 0; k < tables_.size(); ++k) {
    Table& t = tables_[k];
    if (t.entries.empty()) continue;
    std::sort(t.entries.begin(), t.entries.end());
    // About 64 bits per key, up to the hash's 16 bits: a handful of keys
    // needs a few words, not the whole range.
    std::size_t bits = 64;
    while (bits < kFilterBits && bits < 64 * t.entries.size()) bits *= 2;
    t.mask = static_cast<std::uint32_t>(bits - 1);
    t.filter.assign(bits / 64, 0);
    for (const Entry& entry : t.entries) {
      const std::uint32_t h = Hash(entry.key, static_cast<int>(k + 1)) & t.mask;
      t.filter[h >> 6] |= std::uint64_t{1} << (h & 63);
    }
  }
}

void LiteralIndex::Lookup(const Table& table, std::uint32_t key,
                          std::vector<std::uint32_t>& ids) const {
  auto it = std::lower_bound(table.entries.begin(), table.entries.end(), Entry{key, 0});
  for (; it != table.entries.end() && it->key == key; ++it) ids.push_back(it->id);
}

void LiteralIndex::Find(std::string_view text, std::vector<std::uint32_t>& ids) const {
  ids.clear();
  if (count_ == 0 || text.empty()) return;
  const unsigned char* upper = AnsiUpperTable().data();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  auto test = [&](int length, std::uint32_t key) {
    const Table& table = tables_[static_cast<std::size_t>(length - 1)];
    if (table.filter.empty()) return;
    const std::uint32_t h = Hash(key, length) & table.mask;
    if ((table.filter[h >> 6] >> (h & 63)) & 1) Lookup(table, key, ids);
  };
  // The window holds the last four bytes, folded, the oldest in the lowest
  // byte; the keys of each length that end at a position are its top bytes.
  // Most bytes end no key: the window moves on without a lookup.
  const bool* ends = ends_.data();
  std::uint32_t window = 0;
  std::size_t e = 0;
  for (; e < n && e < 3; ++e) {
    const unsigned char c = upper[bytes[e]];
    window = (window >> 8) | (static_cast<std::uint32_t>(c) << 24);
    if (!ends[c]) continue;
    test(1, window >> 24);
    if (e >= 1) test(2, window >> 16);
    if (e >= 2) test(3, window >> 8);
  }
  for (; e < n; ++e) {
    const unsigned char c = upper[bytes[e]];
    window = (window >> 8) | (static_cast<std::uint32_t>(c) << 24);
    if (!ends[c]) continue;
    test(1, window >> 24);
    test(2, window >> 16);
    test(3, window >> 8);
    test(4, window);
  }
  if (ids.size() > 1) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  }
}

bool TriggerIndex::Indexable(const TriggerRec& t, char quote) {
  if (t.IsExpression || t.IsColor || t.Pattern == "$") return false;
  const TriggerCache& c = t.Cache;
  if (!c.Compiled() || c.HasVars || c.Lines > 1 || c.Literal.empty()) return false;
  if (t.Verbatim) return c.verbatim;
  return !c.verbatim && !t.Expanded.empty() && c.compiledQuote == quote &&
         c.compiledCaseSensitive == t.CaseSensitive;
}

void TriggerIndex::Build(const pList<TriggerRec>& list, char quote) {
  literals_.Clear();
  everyLine_.clear();
  indexed_ = 0;
  const int count = list.Count();
  kinds_.assign(static_cast<std::size_t>(count), Kind::kNone);
  // Where the quote character is a letter, folding letter case may move the
  // fragments' borders: the index then decides nothing.
  const bool letterQuote = (quote >= 'A' && quote <= 'Z') || (quote >= 'a' && quote <= 'z');
  for (int i = 0; i < count; ++i) {
    const TriggerRec* t = list.Get(i);
    if (!t) continue;
    Kind kind;
    if (!letterQuote && Indexable(*t, quote)) {
      kind = Kind::kIndexed;
      literals_.Add(static_cast<std::uint32_t>(i), t->Cache.Literal);
      ++indexed_;
    } else if (t->IsExpression || t->IsColor || t->Pattern == "$" || letterQuote ||
               (t->Cache.Compiled() &&
                (t->Cache.HasVars || t->Cache.Lines > 1 || t->Cache.Literal.empty()))) {
      kind = Kind::kEveryLine;
    } else {
      kind = Kind::kPending;
    }
    kinds_[static_cast<std::size_t>(i)] = kind;
    if (kind != Kind::kIndexed) everyLine_.push_back(i);
  }
  literals_.Finish();
  list_ = &list;
  version_ = list.Version();
  quote_ = quote;
  built_ = true;
  stale_ = false;
  ++serial_;
}

void TriggerIndex::Candidates(std::string_view line, std::vector<int>& positions,
                              std::vector<std::uint32_t>& hits) const {
  positions.clear();
  literals_.Find(line, hits);
  // Both ascending: merged in list order.
  std::size_t a = 0;
  std::size_t b = 0;
  while (a < everyLine_.size() || b < hits.size()) {
    if (b >= hits.size() || (a < everyLine_.size() && everyLine_[a] < static_cast<int>(hits[b]))) {
      positions.push_back(everyLine_[a++]);
    } else {
      positions.push_back(static_cast<int>(hits[b++]));
    }
  }
}

}  // namespace tessel
