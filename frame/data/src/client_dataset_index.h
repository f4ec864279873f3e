// Storage of the work table: rows with their cells, the memory they live in,
// and the ordered index over them.
//
// The index is a tree of fixed depth: a top list of nodes, each node a list
// of at most kNodeMax leaves, each leaf a sorted run of at most kLeafMax
// entries. Leaves are small, so an insert moves little memory and a search
// touches few cache lines even when the table is far larger than the cache;
// nodes keep splits cheap. Entries carry the first 8 key bytes inline, so
// most comparisons never leave the leaf; the rest of a key is read from its
// row (a short key sits inside the row itself).
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "data/dataset.h"

namespace data::cds {

struct Row {
  std::string key;            // encoding of the active index's fields ("" without index)
  Variant* values = nullptr;  // the row's cells
  int64_t id = 0;             // insertion order; also the bookmark
  bool live = true;
};

// Memory of one table, released all at once. Regions grow from 64 KB; from
// 2 MB on they are asked to be backed by huge pages, so that a large table
// costs few page faults and random index access does not miss the TLB at
// every step. Small work tables keep small allocations.
class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  ~Arena() { Release(); }

  // 64-byte aligned, uninitialised.
  void* Take(size_t bytes) {
    bytes = (bytes + 63) & ~size_t(63);
    if (bytes > left_) NewRegion(bytes);
    void* p = next_;
    next_ += bytes;
    left_ -= bytes;
    return p;
  }
  void Release() {
    for (const Region& r : regions_) {
      if (r.mapped)
        munmap(r.base, r.size);
      else
        std::free(r.base);
    }
    regions_.clear();
    next_ = nullptr;
    left_ = 0;
    grow_ = kFirst;
  }

 private:
  static constexpr size_t kFirst = size_t(64) << 10;
  static constexpr size_t kHuge = size_t(2) << 20;
  struct Region {
    void* base;
    size_t size;
    bool mapped;
  };
  void NewRegion(size_t need) {
    size_t size = std::max(grow_, need);
    Region r{nullptr, 0, false};
    if (size >= kHuge) {
      size = (size + kHuge - 1) & ~(kHuge - 1);
      // Over-map by 2 MB and trim, so the region starts on a huge-page boundary.
      void* raw = mmap(nullptr, size + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (raw == MAP_FAILED) throw std::bad_alloc();
      auto at = reinterpret_cast<uintptr_t>(raw);
      uintptr_t aligned = (at + kHuge - 1) & ~uintptr_t(kHuge - 1);
      if (aligned > at) munmap(raw, aligned - at);
      size_t tail = (at + size + kHuge) - (aligned + size);
      if (tail) munmap(reinterpret_cast<void*>(aligned + size), tail);
      madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
      r = Region{reinterpret_cast<void*>(aligned), size, true};
    } else {
      void* p = std::aligned_alloc(64, size);
      if (!p) throw std::bad_alloc();
      r = Region{p, size, false};
    }
    regions_.push_back(r);
    next_ = static_cast<char*>(r.base);
    left_ = size;
    if (grow_ < (size_t(16) << 20)) grow_ *= 2;
  }

  std::vector<Region> regions_;
  char* next_ = nullptr;
  size_t left_ = 0;
  size_t grow_ = kFirst;
};

// ---------------------------------------------------------------- keys

inline uint64_t LoadBE(const std::string& s, size_t at) {
  uint64_t v = 0;
  if (s.size() >= at + 8) {
    for (size_t i = 0; i < 8; ++i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
  }
  for (size_t i = 0; i < 8; ++i) {
    v <<= 8;
    if (at + i < s.size()) v |= static_cast<uint8_t>(s[at + i]);
  }
  return v;
}

// An index slot: the first 8 key bytes inline, and the row.
struct Entry {
  uint64_t k0 = 0;
  Row* row = nullptr;
};

inline Entry MakeEntry(Row* r) { return Entry{LoadBE(r->key, 0), r}; }

// A searched key: the encoding of a leading part of the index fields. An
// entry "equals" the probe when its key starts with the probe's bytes.
struct Probe {
  uint64_t k0 = 0, m0 = 0;
  std::string bytes;
};

inline uint64_t HighBytesMask(size_t n) { return n >= 8 ? ~0ull : n == 0 ? 0 : ~0ull << (64 - 8 * n); }

inline Probe MakeProbe(std::string bytes) {
  Probe p;
  p.bytes = std::move(bytes);
  size_t L = p.bytes.size();
  p.m0 = HighBytesMask(L);
  p.k0 = LoadBE(p.bytes, 0) & p.m0;
  return p;
}

// <0, 0, >0: entry key before, starting with, after the probe. Keys of one
// index are prefix-free field by field, so an entry key is never a proper
// prefix of a probe built for the same index.
inline int Cmp(const Entry& e, const Probe& p) {
  uint64_t a = e.k0 & p.m0;
  if (a != p.k0) return a < p.k0 ? -1 : 1;
  size_t L = p.bytes.size();
  if (L <= 8) return 0;
  const std::string& k = e.row->key;
  size_t n = std::min(k.size(), L);
  if (n > 8) {
    int c = std::memcmp(k.data() + 8, p.bytes.data() + 8, n - 8);
    if (c) return c < 0 ? -1 : 1;
  }
  return k.size() < L ? -1 : 0;
}

// Full order: key, then insertion order (a stable index).
inline bool EntryLess(const Entry& a, const Entry& b) {
  if (a.k0 != b.k0) return a.k0 < b.k0;
  const std::string& ka = a.row->key;
  const std::string& kb = b.row->key;
  if (ka.size() > 8 || kb.size() > 8) {
    int c = std::string_view(ka).substr(std::min<size_t>(8, ka.size()))
                .compare(std::string_view(kb).substr(std::min<size_t>(8, kb.size())));
    if (c) return c < 0;
  }
  return a.row->id < b.row->id;
}

// Search predicates: "is this entry before the sought place".
struct BeforeProbe {  // entries before the first one starting with p
  const Probe& p;
  bool orEqual;  // true: also the entries starting with p (upper bound)
  bool operator()(const Entry& e) const {
    int c = Cmp(e, p);
    return orEqual ? c <= 0 : c < 0;
  }
};
struct BeforeEntry {  // entries before t in the full order
  const Entry& t;
  bool operator()(const Entry& e) const { return EntryLess(e, t); }
};

// partition_point over a leaf. In a large table the leaf is rarely in
// cache: asking for all of its lines at once makes their misses overlap,
// where a plain binary search would wait for one line after the other.
template <class Before>
size_t LeafPartition(const Entry* e, size_t n, const Before& before) {
  const char* bytes = reinterpret_cast<const char*>(e);
  for (size_t at = 0; at < n * sizeof(Entry); at += 64) __builtin_prefetch(bytes + at);
  return size_t(std::partition_point(e, e + n, before) - e);
}

// ---------------------------------------------------------------- index

// Position of an entry: node, leaf in the node, offset in the leaf. End()
// is {nodes, 0, 0}. Positions are valid until the index changes.
struct Pos {
  size_t n = 0, l = 0, o = 0;
  bool operator==(const Pos&) const = default;
};

class OrderIndex {
 public:
  explicit OrderIndex(Arena& arena) : arena_(arena) {}

  // Bumped by every change, so cursors know when to find their row again.
  uint64_t Version() const { return version_; }

  Pos Begin() const { return Pos{}; }
  Pos End() const { return Pos{nodes_.size(), 0, 0}; }
  bool AtEnd(Pos p) const { return p.n >= nodes_.size(); }
  const Entry& At(Pos p) const { return nodes_[p.n].leaves[p.l].data[p.o]; }

  // First position whose entry is not `before` (a BeforeProbe or BeforeEntry).
  template <class Before>
  Pos PartitionPoint(const Before& before) const {
    size_t ni = size_t(std::partition_point(firsts_.begin(), firsts_.end(), before) - firsts_.begin());
    if (ni == 0) return Pos{};
    const Node& node = nodes_[ni - 1];
    // The node's leaf list is small; fetching it whole overlaps its misses.
    Prefetch(node.leaves.data(), node.leaves.size() * sizeof(Leaf));
    auto leafBefore = [&](const Leaf& leaf) { return before(leaf.first); };
    // li >= 1: the node's first entry is `before`.
    size_t li = size_t(std::partition_point(node.leaves.begin(), node.leaves.end(), leafBefore) -
                       node.leaves.begin());
    const Leaf& leaf = node.leaves[li - 1];
    size_t o = LeafPartition(leaf.data, leaf.size, before);
    return Normalize(Pos{ni - 1, li - 1, o});
  }

  bool Advance(Pos& p) const {
    if (AtEnd(p)) return false;
    ++p.o;
    p = Normalize(p);
    return !AtEnd(p);
  }
  bool Retreat(Pos& p) const {
    if (p.o > 0) {
      --p.o;
      return true;
    }
    if (p.l > 0) {
      --p.l;
    } else {
      if (p.n == 0) return false;
      --p.n;
      p.l = nodes_[p.n].leaves.size() - 1;
    }
    p.o = nodes_[p.n].leaves[p.l].size - 1;
    return true;
  }
  // 0-based rank of the position in index order.
  size_t Rank(Pos p) const {
    size_t r = 0;
    for (size_t i = 0; i < p.n && i < nodes_.size(); ++i) r += nodes_[i].count;
    if (AtEnd(p)) return r;
    const Node& node = nodes_[p.n];
    for (size_t i = 0; i < p.l; ++i) r += node.leaves[i].size;
    return r + p.o;
  }

  void Insert(const Entry& e) {
    ++version_;
    if (nodes_.empty()) {
      Node node;
      node.leaves.push_back(NewLeaf());
      node.leaves.back().first = e;
      nodes_.push_back(std::move(node));
      firsts_.push_back(e);
    }
    Pos p;
    const Node& lastNode = nodes_.back();
    const Leaf& lastLeaf = lastNode.leaves.back();
    if (lastLeaf.size == 0 || !EntryLess(e, lastLeaf.data[lastLeaf.size - 1])) {
      // Appends in key order (and every append without an index) go last.
      p = Pos{nodes_.size() - 1, lastNode.leaves.size() - 1, lastLeaf.size};
    } else {
      p = PartitionPoint(BeforeEntry{e});
      // The start of a leaf: append to the leaf before instead, which keeps
      // the first entries of leaves and nodes as they are.
      if (p.o == 0 && !(p.n == 0 && p.l == 0)) {
        Pos q = p;
        Retreat(q);
        p = Pos{q.n, q.l, q.o + 1};
      }
    }
    Node& node = nodes_[p.n];
    Leaf& leaf = node.leaves[p.l];
    std::memmove(leaf.data + p.o + 1, leaf.data + p.o, sizeof(Entry) * (leaf.size - p.o));
    leaf.data[p.o] = e;
    ++leaf.size;
    ++node.count;
    if (p.o == 0) SetFirst(p.n, p.l, e);  // only at the very front
    if (leaf.size > kLeafMax) SplitLeaf(p.n, p.l);
    if (node.leaves.size() > kNodeMax) SplitNode(p.n);
  }

  // Removes the entry at p; returns the position of the entry after it.
  Pos Erase(Pos p) {
    ++version_;
    Node& node = nodes_[p.n];
    Leaf& leaf = node.leaves[p.l];
    std::memmove(leaf.data + p.o, leaf.data + p.o + 1, sizeof(Entry) * (leaf.size - p.o - 1));
    --leaf.size;
    --node.count;
    if (leaf.size == 0) {
      free_.push_back(leaf.data);
      node.leaves.erase(node.leaves.begin() + std::ptrdiff_t(p.l));
      if (node.leaves.empty()) {
        nodes_.erase(nodes_.begin() + std::ptrdiff_t(p.n));
        firsts_.erase(firsts_.begin() + std::ptrdiff_t(p.n));
        return Pos{p.n, 0, 0};
      }
      if (p.l == 0) firsts_[p.n] = node.leaves[0].first;
      return Normalize(Pos{p.n, p.l, 0});
    }
    if (p.o == 0) SetFirst(p.n, p.l, leaf.data[0]);
    return Normalize(p);
  }

  // Replaces everything with the entries, which must be in index order.
  void Build(const std::vector<Entry>& sorted) {
    Clear();
    ++version_;
    for (size_t i = 0; i < sorted.size();) {
      if (nodes_.empty() || nodes_.back().leaves.size() >= kNodeFill) {
        nodes_.emplace_back();
        firsts_.push_back(sorted[i]);
      }
      Node& node = nodes_.back();
      Leaf leaf = NewLeaf();
      leaf.size = uint32_t(std::min(kLeafFill, sorted.size() - i));
      std::memcpy(leaf.data, sorted.data() + i, sizeof(Entry) * leaf.size);
      leaf.first = leaf.data[0];
      node.leaves.push_back(leaf);
      node.count += leaf.size;
      i += leaf.size;
    }
  }

  // Drops every entry; the leaf storage stays for reuse.
  void Clear() {
    ++version_;
    for (Node& node : nodes_)
      for (Leaf& leaf : node.leaves) free_.push_back(leaf.data);
    nodes_.clear();
    firsts_.clear();
  }
  // Forgets the leaf storage too (the arena is being released).
  void Reset() {
    ++version_;
    nodes_.clear();
    firsts_.clear();
    free_.clear();
  }

 private:
  static constexpr size_t kLeafMax = 64;
  static constexpr size_t kLeafFill = 48;
  static constexpr size_t kNodeMax = 32;
  static constexpr size_t kNodeFill = 24;

  struct Leaf {
    Entry first;            // data[0], kept here for the node's search
    Entry* data = nullptr;  // capacity kLeafMax + 1
    uint32_t size = 0;
  };
  struct Node {
    std::vector<Leaf> leaves;
    size_t count = 0;
  };

  static void Prefetch(const void* p, size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (size_t at = 0; at < bytes; at += 64) __builtin_prefetch(c + at);
  }

  void SetFirst(size_t n, size_t l, const Entry& e) {
    nodes_[n].leaves[l].first = e;
    if (l == 0) firsts_[n] = e;
  }

  Pos Normalize(Pos p) const {
    while (p.n < nodes_.size()) {
      const Node& node = nodes_[p.n];
      if (p.l < node.leaves.size()) {
        if (p.o < node.leaves[p.l].size) return p;
        ++p.l;
        p.o = 0;
      } else {
        ++p.n;
        p.l = 0;
        p.o = 0;
      }
    }
    return End();
  }

  Leaf NewLeaf() {
    Leaf leaf;
    if (!free_.empty()) {
      leaf.data = free_.back();
      free_.pop_back();
    } else {
      leaf.data = static_cast<Entry*>(arena_.Take(sizeof(Entry) * (kLeafMax + 1)));
    }
    return leaf;
  }

  void SplitLeaf(size_t n, size_t l) {
    Node& node = nodes_[n];
    Leaf tail = NewLeaf();
    Leaf& leaf = node.leaves[l];
    uint32_t half = leaf.size / 2;
    tail.size = leaf.size - half;
    std::memcpy(tail.data, leaf.data + half, sizeof(Entry) * tail.size);
    tail.first = tail.data[0];
    leaf.size = half;
    node.leaves.insert(node.leaves.begin() + std::ptrdiff_t(l + 1), tail);
  }

  void SplitNode(size_t n) {
    Node tail;
    {
      Node& node = nodes_[n];
      size_t half = node.leaves.size() / 2;
      tail.leaves.assign(node.leaves.begin() + std::ptrdiff_t(half), node.leaves.end());
      node.leaves.resize(half);
      for (const Leaf& leaf : tail.leaves) tail.count += leaf.size;
      node.count -= tail.count;
    }
    Entry first = tail.leaves[0].first;
    nodes_.insert(nodes_.begin() + std::ptrdiff_t(n + 1), std::move(tail));
    firsts_.insert(firsts_.begin() + std::ptrdiff_t(n + 1), first);
  }

  Arena& arena_;
  std::vector<Node> nodes_;
  std::vector<Entry> firsts_;  // first entry of each node
  std::vector<Entry*> free_;   // leaf storage to reuse
  uint64_t version_ = 0;
};

}  // namespace data::cds
