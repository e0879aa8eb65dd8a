#pragma once

// The two list classes that carry almost every list of the program:
// pList<T> owns objects, PStrings owns texts. Both are addressed by 0-based
// position and can be stored into at any position, growing with empty slots,
// so a list also serves as an array with gaps.
//
// Nodes keep their addresses while the list changes (a node handle taken from
// NodeAt or First stays valid until that node is deleted), and they are linked
// both ways like the lists the program's file formats and editors were written
// against. Positional access is constant time.
//
// Destroying or clearing a list destroys the items from the last to the first.
// This is done in a loop, not by each node destroying the rest of the chain, so
// long lists (maps, history, file records) cannot overflow the stack.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/warnings.h"

namespace tessel {

namespace detail {

// Positions above this are refused by Store: a slot or record number that
// comes from a file or a script must not make a list allocate without bound.
inline constexpr int kMaxStorePosition = 1000000;

// Versions of lists come from one counter, so that two lists (or one list
// before and after being replaced) never share a version once either changed.
inline std::uint64_t NextListVersion() {
  static std::atomic<std::uint64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The node storage shared by both lists.
template <class NodeT>
class NodeChain {
 public:
  NodeChain() = default;
  NodeChain(const NodeChain&) = delete;
  NodeChain& operator=(const NodeChain&) = delete;
  NodeChain(NodeChain&& other) noexcept : nodes_(std::move(other.nodes_)) { other.nodes_.clear(); }
  NodeChain& operator=(NodeChain&& other) noexcept {
    if (this != &other) {
      Clear();
      nodes_ = std::move(other.nodes_);
      other.nodes_.clear();
    }
    return *this;
  }
  ~NodeChain() { Clear(); }

  int Count() const { return static_cast<int>(nodes_.size()); }
  NodeT* Head() const { return nodes_.empty() ? nullptr : nodes_.front().get(); }
  NodeT* Tail() const { return nodes_.empty() ? nullptr : nodes_.back().get(); }
  NodeT* At(int position) const {
    if (position < 0 || position >= Count()) return nullptr;
    return nodes_[static_cast<std::size_t>(position)].get();
  }

  NodeT* Append() {
    auto node = std::make_unique<NodeT>();
    node->Prev = Tail();
    if (node->Prev) node->Prev->Next = node.get();
    nodes_.push_back(std::move(node));
    return nodes_.back().get();
  }

  // Takes the node out of the chain; the caller destroys it (and its item)
  // once the list is consistent again.
  std::unique_ptr<NodeT> Unlink(int position) {
    if (position < 0 || position >= Count()) return nullptr;
    auto it = nodes_.begin() + position;
    std::unique_ptr<NodeT> node = std::move(*it);
    nodes_.erase(it);
    if (node->Prev) node->Prev->Next = node->Next;
    if (node->Next) node->Next->Prev = node->Prev;
    node->Next = nullptr;
    node->Prev = nullptr;
    return node;
  }

  // Last node first. Each node leaves the chain before its item goes, so an
  // item's destructor never sees a half-destroyed list.
  void Clear() {
    while (!nodes_.empty()) {
      std::unique_ptr<NodeT> node = std::move(nodes_.back());
      nodes_.pop_back();
      if (!nodes_.empty()) nodes_.back()->Next = nullptr;
      node.reset();
    }
  }

  using Storage = std::vector<std::unique_ptr<NodeT>>;
  const Storage& Nodes() const { return nodes_; }

 private:
  Storage nodes_;
};

// Iterates the items of a list (empty slots included) through a projection of
// the node.
template <class NodeT, class Project>
class ItemIterator {
 public:
  using Inner = typename NodeChain<NodeT>::Storage::const_iterator;
  using iterator_category = std::forward_iterator_tag;
  using difference_type = std::ptrdiff_t;
  using reference = decltype(Project{}(std::declval<const NodeT&>()));
  using value_type = std::remove_cvref_t<reference>;
  using pointer = void;

  ItemIterator() = default;
  explicit ItemIterator(Inner inner) : inner_(inner) {}
  reference operator*() const { return Project{}(**inner_); }
  ItemIterator& operator++() {
    ++inner_;
    return *this;
  }
  ItemIterator operator++(int) {
    ItemIterator old = *this;
    ++inner_;
    return old;
  }
  bool operator==(const ItemIterator& other) const { return inner_ == other.inner_; }

 private:
  Inner inner_{};
};

}  // namespace detail

template <class T>
struct pNode {
  pNode* Next = nullptr;    // none at the tail
  pNode* Prev = nullptr;    // none at the head
  std::unique_ptr<T> Data;  // none for an empty slot
};

// A list of owned objects.
template <class T>
class pList {
 public:
  using Node = pNode<T>;

  pList() = default;
  pList(pList&& other) noexcept : chain_(std::move(other.chain_)) {
    version_ = other.version_;
    other.Touch();
  }
  pList& operator=(pList&& other) noexcept {
    if (this != &other) {
      chain_ = std::move(other.chain_);
      Touch();
      other.Touch();
    }
    return *this;
  }
  ~pList() = default;

  int Count() const { return chain_.Count(); }
  Node* Head() const { return chain_.Head(); }
  Node* Tail() const { return chain_.Tail(); }

  // Changes with every item added, removed or replaced, and with Touch, which
  // whoever changes an item in place calls for those who keep something
  // worked out from the items (the trigger index).
  std::uint64_t Version() const { return version_; }
  void Touch() { version_ = detail::NextListVersion(); }

  // Destroys every item, last first; the list stays, empty.
  void Clear() {
    Touch();
    chain_.Clear();
  }

  // Appends the item (none gives an empty slot) and returns it.
  T* Add(std::unique_ptr<T> item) {
    Touch();
    Node* node = chain_.Append();
    node->Data = std::move(item);
    return node->Data.get();
  }

  Node* First() const { return chain_.Head(); }
  static Node* NextNode(const Node* node) { return node ? node->Next : nullptr; }
  static T* NodeData(const Node* node) { return node ? node->Data.get() : nullptr; }

  // None past the end.
  Node* NodeAt(int position) const { return chain_.At(position); }
  // None past the end and for an empty slot.
  T* Get(int position) const { return NodeData(chain_.At(position)); }

  // Destroys the node at the position with its item; past the end nothing
  // happens. Returns whether a node was deleted.
  bool Delete(int position) {
    std::unique_ptr<Node> node = chain_.Unlink(position);
    if (node) Touch();
    return node != nullptr;
  }

  // Position of the first node holding exactly this object, -1 when none.
  int IndexOf(const T* object) const {
    const auto& nodes = chain_.Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i]->Data.get() == object) return static_cast<int>(i);
    }
    return -1;
  }

  // Unlinks the first node holding the object without destroying the object:
  // ownership passes back to the caller. None when the object is not held.
  [[nodiscard]] std::unique_ptr<T> Remove(const T* object) {
    int position = IndexOf(object);
    if (position < 0) return nullptr;
    Touch();
    std::unique_ptr<Node> node = chain_.Unlink(position);
    return std::move(node->Data);
  }

  // Puts the item at the position, first adding empty slots at the tail until
  // the position exists. A different item in the slot is destroyed. Storing
  // the object that already sits in the slot keeps it (the second owner handed
  // in is released, not destroyed). A negative position, or one beyond any
  // sane list size, is refused: nothing is stored and the item is destroyed.
  bool Store(int position, std::unique_ptr<T> item) {
    if (position < 0) return false;
    if (position > detail::kMaxStorePosition) {
      Warn("Possible Error in pList.Store: " + std::to_string(position));
      return false;
    }
    Touch();
    while (chain_.Count() <= position) chain_.Append();
    Node* node = chain_.At(position);
    if (node->Data.get() == item.get()) {
      static_cast<void>(item.release());
      return true;
    }
    std::unique_ptr<T> old = std::exchange(node->Data, std::move(item));
    return true;
  }

  // Replaces the item at an existing position without destroying the old one,
  // which is handed back. When the position does not exist nothing changes
  // and the given item is handed back instead. Setting the object that already
  // sits in the slot keeps it and hands back none.
  [[nodiscard]] std::unique_ptr<T> SetAt(int position, std::unique_ptr<T> item) {
    Node* node = chain_.At(position);
    if (!node) return item;
    Touch();
    if (node->Data.get() == item.get()) {
      static_cast<void>(item.release());
      return nullptr;
    }
    return std::exchange(node->Data, std::move(item));
  }

  struct ProjectItem {
    T* operator()(const Node& node) const { return node.Data.get(); }
  };
  using const_iterator = detail::ItemIterator<Node, ProjectItem>;
  // Iterates the items (none for an empty slot) from the head.
  const_iterator begin() const { return const_iterator(chain_.Nodes().begin()); }
  const_iterator end() const { return const_iterator(chain_.Nodes().end()); }

 private:
  detail::NodeChain<Node> chain_;
  std::uint64_t version_ = 0;
};

// A list of owned texts. An empty slot and an empty text are the same.
class PStrings {
 public:
  struct Node {
    Node* Next = nullptr;
    Node* Prev = nullptr;
    std::string Data;
  };

  PStrings() = default;
  PStrings(std::initializer_list<std::string> texts) {
    for (const std::string& text : texts) Add(text);
  }
  PStrings(const PStrings& other) { CopyFrom(other); }
  PStrings& operator=(const PStrings& other) {
    if (this != &other) {
      Clear();
      CopyFrom(other);
    }
    return *this;
  }
  PStrings(PStrings&&) noexcept = default;
  PStrings& operator=(PStrings&&) noexcept = default;
  ~PStrings() = default;

  int Count() const { return chain_.Count(); }
  Node* Head() const { return chain_.Head(); }
  Node* Tail() const { return chain_.Tail(); }
  Node* First() const { return chain_.Head(); }

  void Clear() { chain_.Clear(); }

  void Add(std::string text) { chain_.Append()->Data = std::move(text); }

  // None past the end.
  Node* NodeAt(int position) const { return chain_.At(position); }

  // The text at the position; empty past the end and for an empty slot.
  const std::string& Get(int position) const {
    static const std::string empty;
    const Node* node = chain_.At(position);
    return node ? node->Data : empty;
  }

  // Destroys the node at the position; past the end nothing happens.
  bool Delete(int position) { return chain_.Unlink(position) != nullptr; }

  // Puts the text at the position, growing the list with empty slots. A
  // position more than 100 past the end is suspicious (usually a count read
  // from a damaged file) and raises the warning "Possible Error in
  // PString.Store: " + position before storing as usual; a position beyond
  // any sane list size is refused after that warning. A negative position is
  // refused silently.
  bool Store(int position, std::string text) {
    if (position < 0) return false;
    if (position > Count() + 100)
      Warn("Possible Error in PString.Store: " + std::to_string(position));
    if (position > detail::kMaxStorePosition) return false;
    while (chain_.Count() <= position) chain_.Append();
    chain_.At(position)->Data = std::move(text);
    return true;
  }

  // Replaces the text at an existing position and hands the old one back;
  // nothing changes (and an empty text comes back) when the position does
  // not exist.
  std::string SetAt(int position, std::string text) {
    Node* node = chain_.At(position);
    if (!node) return std::string();
    return std::exchange(node->Data, std::move(text));
  }

  struct ProjectText {
    const std::string& operator()(const Node& node) const { return node.Data; }
  };
  using const_iterator = detail::ItemIterator<Node, ProjectText>;
  const_iterator begin() const { return const_iterator(chain_.Nodes().begin()); }
  const_iterator end() const { return const_iterator(chain_.Nodes().end()); }

 private:
  void CopyFrom(const PStrings& other) {
    for (const std::string& text : other) Add(text);
  }

  detail::NodeChain<Node> chain_;
};

}  // namespace tessel
