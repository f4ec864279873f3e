// Storage of the work table: rows with their cells, the memory they live in,
// and the ordered index over them.
//
// The index is a tree of fixed depth: a top list of nodes, each node a list
// of at most kNodeMax leaves, each leaf a sorted run of at most kLeafMax
// entries. An insert moves at most one leaf's memory, and nodes keep splits
// cheap. A search in a leaf starts where the leaf's key range places the
// sought key, so it compares few entries. Entries carry the first 8 key
// bytes inline, so most comparisons never leave the leaf; the rest of a key
// is read from its row (a short key sits inside the row itself).
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "data/dataset.h"

namespace data::cds {

// A row's index key: up to 12 bytes inline (numbers, dates, short codes),
// longer ones on the heap. 16 bytes where a std::string takes 32: a large
// table has millions of rows, most of them without any key.
class RowKey {
 public:
  RowKey() = default;
  RowKey(const RowKey&) = delete;
  RowKey& operator=(const RowKey&) = delete;
  ~RowKey() { Free(); }

  RowKey& operator=(std::string_view s) {
    if (s.size() > kInline) {
      char* p = new char[s.size()];  // may raise: this key is unchanged
      std::memcpy(p, s.data(), s.size());
      Free();
      std::memcpy(buf_, &p, sizeof p);
    } else {
      Free();
      if (!s.empty()) std::memcpy(buf_, s.data(), s.size());
    }
    len_ = uint32_t(s.size());
    return *this;
  }
  size_t size() const { return len_; }
  const char* data() const {
    if (len_ <= kInline) return buf_;
    const char* p;
    std::memcpy(&p, buf_, sizeof p);
    return p;
  }
  std::string_view view() const { return {data(), len_}; }
  void Swap(RowKey& o) noexcept {
    char b[kInline];
    std::memcpy(b, buf_, kInline);
    std::memcpy(buf_, o.buf_, kInline);
    std::memcpy(o.buf_, b, kInline);
    std::swap(len_, o.len_);
  }

 private:
  static constexpr uint32_t kInline = 12;
  void Free() {
    if (len_ > kInline) delete[] data();
    len_ = 0;
  }
  char buf_[kInline];
  uint32_t len_ = 0;
};

struct Row {
  Variant* values = nullptr;  // the row's cells
  int64_t id = 0;             // insertion order, also the bookmark; negated once deleted
  RowKey key;                 // encoding of the active index's fields (empty without index)
  bool live() const { return id > 0; }
};

// Large regions of tables already freed, kept for the next table of the
// process (up to a fixed total), so that a report building one table after
// another does not have the kernel clear the same amount of memory again.
// TakeMappedRegion gives a kept region of exactly `size` bytes or nullptr;
// KeepMappedRegion keeps or unmaps one. Both are thread-safe.
void* TakeMappedRegion(size_t size);
void KeepMappedRegion(void* base, size_t size);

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
        KeepMappedRegion(r.base, r.size);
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
      if (void* kept = TakeMappedRegion(size)) {
        r = Region{kept, size, true};
        regions_.push_back(r);
        next_ = static_cast<char*>(r.base);
        left_ = size;
        if (grow_ < (size_t(16) << 20)) grow_ *= 2;
        return;
      }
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

// A temporary array of trivially copyable T, uninitialised. Large ones are
// mapped on huge pages: a fresh buffer of millions of entries would
// otherwise cost a page fault every 4 KB.
template <class T>
class Scratch {
 public:
  explicit Scratch(size_t n) : bytes_(std::max<size_t>(1, n) * sizeof(T)) {
    if (bytes_ >= kHuge) {
      bytes_ = (bytes_ + kHuge - 1) & ~(kHuge - 1);
      void* p = TakeMappedRegion(bytes_);
      if (!p) {
        p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        madvise(p, bytes_, MADV_HUGEPAGE);
      }
      data_ = static_cast<T*>(p);
      mapped_ = true;
    } else {
      data_ = static_cast<T*>(std::malloc(bytes_));
      if (!data_) throw std::bad_alloc();
    }
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    if (mapped_)
      KeepMappedRegion(data_, bytes_);
    else
      std::free(data_);
  }
  T* data() { return data_; }

 private:
  static constexpr size_t kHuge = size_t(2) << 20;
  size_t bytes_;
  T* data_ = nullptr;
  bool mapped_ = false;
};

// ---------------------------------------------------------------- keys

inline uint64_t LoadBE(std::string_view s, size_t at) {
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

inline Entry MakeEntry(Row* r) { return Entry{LoadBE(r->key.view(), 0), r}; }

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
  std::string_view k = e.row->key.view();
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
  std::string_view ka = a.row->key.view();
  std::string_view kb = b.row->key.view();
  if (ka.size() > 8 || kb.size() > 8) {
    int c = ka.substr(std::min<size_t>(8, ka.size())).compare(kb.substr(std::min<size_t>(8, kb.size())));
    if (c) return c < 0;
  }
  return a.row->id < b.row->id;
}

// Sorts entries that are in insertion order into index order. A stable
// radix sort on the first 8 key bytes, skipping bytes all entries share, so
// a large build costs a few linear passes instead of n log n comparisons;
// only runs of equal first bytes with longer keys are compared further.
inline void SortEntries(Entry* e, size_t n) {
  auto less = [](const Entry& a, const Entry& b) { return EntryLess(a, b); };
  if (n < 512) {
    std::sort(e, e + n, less);
    return;
  }
  std::vector<size_t> counts(8 * 256, 0);
  for (size_t i = 0; i < n; ++i) {
    uint64_t k = e[i].k0;
    for (int b = 0; b < 8; ++b) ++counts[size_t(b) * 256 + ((k >> (8 * b)) & 0xFF)];
  }
  Scratch<Entry> tmp(n);
  Entry* src = e;
  Entry* dst = tmp.data();
  for (int b = 0; b < 8; ++b) {
    size_t* c = &counts[size_t(b) * 256];
    if (c[(e[0].k0 >> (8 * b)) & 0xFF] == n) continue;  // every entry has this byte
    size_t sum = 0;
    for (int v = 0; v < 256; ++v) {
      size_t t = c[v];
      c[v] = sum;
      sum += t;
    }
    for (size_t i = 0; i < n; ++i) dst[c[(src[i].k0 >> (8 * b)) & 0xFF]++] = src[i];
    std::swap(src, dst);
  }
  if (src != e) std::memcpy(static_cast<void*>(e), src, sizeof(Entry) * n);
  // Equal first bytes: stable so far, which is insertion order; longer keys
  // still need their remaining bytes compared.
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && e[j].k0 == e[i].k0) ++j;
    if (j - i > 1) {
      bool longer = false;
      for (size_t k = i; k < j && !longer; ++k) longer = e[k].row->key.size() > 8;
      if (longer) std::sort(e + i, e + j, less);
    }
    i = j;
  }
}

// Search predicates: "is this entry before the sought place". Quick()
// decides from the first 8 key bytes alone when it can (1 before, -1 not
// before, 0 undecided); the call operator decides on the whole entry.
struct BeforeProbe {  // entries before the first one starting with p
  const Probe& p;
  bool orEqual;  // true: also the entries starting with p (upper bound)
  int Quick(uint64_t k0) const {
    uint64_t a = k0 & p.m0;
    return a == p.k0 ? 0 : (a < p.k0 ? 1 : -1);
  }
  bool operator()(const Entry& e) const {
    int c = Cmp(e, p);
    return orEqual ? c <= 0 : c < 0;
  }
  uint64_t Target() const { return orEqual ? p.k0 | ~p.m0 : p.k0; }  // first 8 bytes of the sought place
};
struct BeforeEntry {  // entries before t in the full order
  const Entry& t;
  int Quick(uint64_t k0) const { return k0 == t.k0 ? 0 : (k0 < t.k0 ? 1 : -1); }
  bool operator()(const Entry& e) const { return EntryLess(e, t); }
  uint64_t Target() const { return t.k0; }
};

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

  // Begin, End and PartitionPoint give positions; the other calls take
  // one of them. Each of the three first applies the inserts still pending.
  Pos Begin() const {
    ApplyPending();
    return Pos{};
  }
  Pos End() const {
    ApplyPending();
    return EndPos();
  }
  bool AtEnd(Pos p) const { return p.n >= nodes_.size(); }
  const Entry& At(Pos p) const { return nodes_[p.n]->leaves[p.l][p.o]; }

  // First position whose entry is not `before` (a BeforeProbe or BeforeEntry).
  template <class Before>
  Pos PartitionPoint(const Before& before) const {
    ApplyPending();
    return Search(before);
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
      p.l = nodes_[p.n]->leaves.size() - 1;
    }
    p.o = nodes_[p.n]->sizes[p.l] - 1;
    return true;
  }
  // 0-based rank of the position in index order.
  size_t Rank(Pos p) const {
    size_t r = 0;
    for (size_t i = 0; i < p.n && i < nodes_.size(); ++i) r += nodes_[i]->count;
    if (AtEnd(p)) return r;
    const Node& node = *nodes_[p.n];
    for (size_t i = 0; i < p.l; ++i) r += node.sizes[i];
    return r + p.o;
  }

  // In a large table inserts are kept pending and applied in small
  // batches, so that the memory reads of a batch's leaves overlap instead of
  // each insert waiting for its own leaf; readers apply them first. A table
  // whose leaves fit in the caches inserts at once, as does an append that
  // goes last (in key order, or to a table without index).
  void Insert(const Entry& e) {
    ++version_;
    if (entries_ < kBatchFrom || GoesLast(e)) {
      InsertNow(e, nullptr);
      return;
    }
    pending_.push_back(e);
    if (pending_.size() >= kPendingMax) ApplyPending();
  }

  // Removes the entry at p; returns the position of the entry after it.
  Pos Erase(Pos p) {
    ++version_;
    Node& node = *nodes_[p.n];
    Entry* leaf = node.leaves[p.l];
    uint32_t& size = node.sizes[p.l];
    std::memmove(leaf + p.o, leaf + p.o + 1, sizeof(Entry) * (size - p.o - 1));
    --size;
    --node.count;
    --entries_;
    if (size == 0) {
      ++shape_;
      free_.push_back(leaf);
      node.leaves.erase(node.leaves.begin() + std::ptrdiff_t(p.l));
      node.sizes.erase(node.sizes.begin() + std::ptrdiff_t(p.l));
      node.k0s.erase(node.k0s.begin() + std::ptrdiff_t(p.l));
      if (node.leaves.empty()) {
        nodes_.erase(nodes_.begin() + std::ptrdiff_t(p.n));
        firsts_.erase(firsts_.begin() + std::ptrdiff_t(p.n));
        return Pos{p.n, 0, 0};
      }
      if (p.l == 0) firsts_[p.n] = node.leaves[0][0];
      return Normalize(Pos{p.n, p.l, 0});
    }
    if (p.o == 0) SetFirst(p.n, p.l, leaf[0]);
    return Normalize(p);
  }

  // Replaces everything with n entries given in index order by next().
  template <class Next>
  void Build(size_t n, Next next) {
    Clear();
    ++version_;
    entries_ = n;
    for (size_t i = 0; i < n;) {
      if (nodes_.empty() || nodes_.back()->leaves.size() >= kNodeFill) nodes_.push_back(std::make_unique<Node>());
      Node& node = *nodes_.back();
      Entry* leaf = NewLeaf();
      uint32_t size = uint32_t(std::min(kLeafFill, n - i));
      for (uint32_t k = 0; k < size; ++k) leaf[k] = next();
      if (node.leaves.empty()) firsts_.push_back(leaf[0]);
      node.leaves.push_back(leaf);
      node.sizes.push_back(size);
      node.k0s.push_back(leaf[0].k0);
      node.count += size;
      i += size;
    }
  }

  // Drops every entry; the leaf storage stays for reuse.
  void Clear() {
    ++version_;
    pending_.clear();
    entries_ = 0;
    for (const auto& node : nodes_)
      for (Entry* leaf : node->leaves) free_.push_back(leaf);
    nodes_.clear();
    firsts_.clear();
  }
  // Forgets the leaf storage too (the arena is being released).
  void Reset() {
    ++version_;
    pending_.clear();
    entries_ = 0;
    nodes_.clear();
    firsts_.clear();
    free_.clear();
  }

 private:
  static constexpr size_t kPendingMax = 16;
  static constexpr size_t kBatchFrom = size_t(1) << 18;  // entries: 4 MB of leaves

  Pos EndPos() const { return Pos{nodes_.size(), 0, 0}; }

  // The pending inserts are part of what the index holds, so readers that
  // are const still apply them.
  void ApplyPending() const {
    if (!pending_.empty()) const_cast<OrderIndex*>(this)->InsertPending();
  }
  void InsertPending() {
    // Find and ask for every target leaf first, then insert. The leaves
    // found stay valid until a leaf or node splits.
    Pos leafOf[kPendingMax];
    uint64_t shape = shape_;
    for (size_t i = 0; i < pending_.size(); ++i) {
      leafOf[i] = EndPos();
      const Entry& e = pending_[i];
      if (nodes_.empty() || GoesLast(e)) continue;
      Pos p = FindLeaf(BeforeEntry{e});
      if (AtEnd(p)) continue;
      leafOf[i] = p;
      PrefetchLeaf(nodes_[p.n]->leaves[p.l], nodes_[p.n]->sizes[p.l]);
    }
    size_t done = 0;
    try {
      for (; done < pending_.size(); ++done) {
        bool known = shape == shape_ && !AtEnd(leafOf[done]);
        InsertNow(pending_[done], known ? &leafOf[done] : nullptr);
      }
    } catch (...) {
      pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(done));
      throw;
    }
    pending_.clear();
  }

  // The leaf where `before` turns false: {node, leaf, 0}; {0, 0, 0} before
  // the first node's first entry.
  template <class Before>
  Pos FindLeaf(const Before& before) const {
    size_t ni = size_t(std::partition_point(firsts_.begin(), firsts_.end(), before) - firsts_.begin());
    if (ni == 0) return Pos{nodes_.size(), 0, 0};
    const Node& node = *nodes_[ni - 1];
    // Node level: the leaves' first 8 key bytes; a tie looks at the leaf.
    // li >= 1: the node's first entry is `before`.
    size_t lo = 0, n = node.k0s.size();
    for (size_t at = 0; at < n * sizeof(uint64_t); at += 64)
      __builtin_prefetch(reinterpret_cast<const char*>(node.k0s.begin()) + at);
    while (n > 0) {
      size_t half = n / 2, mid = lo + half;
      int q = before.Quick(node.k0s[mid]);
      if (q > 0 || (q == 0 && before(node.leaves[mid][0]))) {
        lo = mid + 1;
        n -= half + 1;
      } else {
        n = half;
      }
    }
    return Pos{ni - 1, lo - 1, 0};
  }

  template <class Before>
  Pos Search(const Before& before) const {
    Pos at = FindLeaf(before);
    if (AtEnd(at)) return Pos{};  // before everything
    return SearchLeaf(at, before);
  }
  // Searches a leaf from where the sought key probably is, widening the
  // step each time, so that few entries are compared. A leaf not in cache
  // is asked for whole, the likely line first: its misses then overlap,
  // where a guess that is off would wait for one line after another. The
  // other lines are asked for as read once, so that they do not push the
  // nodes, read by every search, out of the cache.
  template <class Before>
  Pos SearchLeaf(Pos at, const Before& before) const {
    const Entry* leaf = nodes_[at.n]->leaves[at.l];
    size_t size = nodes_[at.n]->sizes[at.l];
    size_t g = GuessOffset(at, before.Target(), size);
    __builtin_prefetch(leaf + g);
    for (size_t i = 0; i < size; i += 64 / sizeof(Entry)) __builtin_prefetch(leaf + i, 0, 0);
    auto isBefore = [&](size_t i) {
      int q = before.Quick(leaf[i].k0);
      return q > 0 || (q == 0 && before(leaf[i]));
    };
    size_t lo, hi;  // the answer, the first entry not before, is in [lo, hi]
    size_t step = 1;
    if (isBefore(g)) {
      for (lo = g + 1;; step *= 2) {
        size_t probe = lo + step - 1;
        if (probe >= size) {
          hi = size;
          break;
        }
        if (!isBefore(probe)) {
          hi = probe;
          break;
        }
        lo = probe + 1;
      }
    } else {
      for (hi = g;; step *= 2) {
        if (hi < step) {
          lo = 0;
          break;
        }
        size_t probe = hi - step;
        if (isBefore(probe)) {
          lo = probe + 1;
          break;
        }
        hi = probe;
      }
    }
    while (lo < hi) {
      size_t mid = lo + (hi - lo) / 2;
      if (isBefore(mid))
        lo = mid + 1;
      else
        hi = mid;
    }
    return Normalize(Pos{at.n, at.l, lo});
  }

  // The offset of `target` (first 8 key bytes) in the leaf at `at` if the
  // leaf's keys were spread evenly between its first key and the next
  // leaf's; within [0, size).
  size_t GuessOffset(Pos at, uint64_t target, size_t size) const {
    const Node& node = *nodes_[at.n];
    uint64_t lo = node.k0s[at.l], hi;
    if (at.l + 1 < node.k0s.size())
      hi = node.k0s[at.l + 1];
    else if (at.n + 1 < nodes_.size())
      hi = firsts_[at.n + 1].k0;
    else
      return size / 2;  // the last leaf: nothing after it to measure by
    if (target <= lo || hi <= lo) return 0;
    if (target >= hi) return size - 1;
    double guess = double(target - lo) / double(hi - lo) * double(size);
    return std::min(size - 1, size_t(guess));
  }

  bool GoesLast(const Entry& e) const {
    const Node& lastNode = *nodes_.back();
    uint32_t lastSize = lastNode.sizes.back();
    return lastSize == 0 || !EntryLess(e, lastNode.leaves.back()[lastSize - 1]);
  }

  // hint: where FindLeaf(BeforeEntry{e}) puts e, if known.
  void InsertNow(const Entry& e, const Pos* hint) {
    if (nodes_.empty()) {
      auto node = std::make_unique<Node>();
      node->leaves.push_back(NewLeaf());
      node->sizes.push_back(0);
      node->k0s.push_back(e.k0);
      nodes_.push_back(std::move(node));
      firsts_.push_back(e);
    }
    Pos p;
    if (GoesLast(e)) {
      // Appends in key order (and every append without an index) go last.
      const Node& lastNode = *nodes_.back();
      p = Pos{nodes_.size() - 1, lastNode.leaves.size() - 1, lastNode.sizes.back()};
    } else {
      p = hint ? SearchLeaf(*hint, BeforeEntry{e}) : Search(BeforeEntry{e});
      // The start of a leaf: append to the leaf before instead, which keeps
      // the first entries of leaves and nodes as they are.
      if (p.o == 0 && !(p.n == 0 && p.l == 0)) {
        Pos q = p;
        Retreat(q);
        p = Pos{q.n, q.l, q.o + 1};
      }
    }
    Node& node = *nodes_[p.n];
    Entry* leaf = node.leaves[p.l];
    uint32_t& size = node.sizes[p.l];
    std::memmove(leaf + p.o + 1, leaf + p.o, sizeof(Entry) * (size - p.o));
    leaf[p.o] = e;
    ++size;
    ++node.count;
    ++entries_;
    if (p.o == 0) SetFirst(p.n, p.l, e);  // only at the very front
    if (size > kLeafMax) SplitLeaf(p.n, p.l);
    if (node.leaves.size() > kNodeMax) SplitNode(p.n);
  }

  // An insert reads and moves much of its leaf, which in a large table is
  // rarely in cache: asking for all of its used lines at once makes their
  // misses overlap. Into the second-level cache, as a batch of leaves is
  // larger than the first.
  static void PrefetchLeaf(const Entry* leaf, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(leaf);
    for (size_t at = 0; at < size * sizeof(Entry); at += 64) __builtin_prefetch(bytes + at, 0, 2);
  }

  static constexpr size_t kLeafMax = 256;
  static constexpr size_t kLeafFill = 192;
  static constexpr size_t kNodeMax = 32;
  static constexpr size_t kNodeFill = 24;

  // A node keeps what its search needs (the first 8 key bytes of each
  // leaf's first entry, and each leaf's size) apart from the leaves, in
  // small arrays that stay in cache even for a large table: a search then
  // misses little more than its one leaf.
  // A vector of at most N trivially copyable values held inline: a node's
  // arrays then sit in one block, without a pointer to follow per level.
  template <class T, size_t N>
  class InlineArray {
   public:
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    T* begin() { return v_; }
    T* end() { return v_ + n_; }
    const T* begin() const { return v_; }
    const T* end() const { return v_ + n_; }
    T& operator[](size_t i) { return v_[i]; }
    const T& operator[](size_t i) const { return v_[i]; }
    const T& back() const { return v_[n_ - 1]; }
    void push_back(T x) { v_[n_++] = x; }
    void insert(T* at, T x) {
      std::memmove(at + 1, at, sizeof(T) * size_t(end() - at));
      *at = x;
      ++n_;
    }
    void erase(T* at) {
      std::memmove(at, at + 1, sizeof(T) * size_t(end() - at - 1));
      --n_;
    }
    void assign(const T* first, const T* last) {
      n_ = uint32_t(last - first);
      std::memcpy(v_, first, sizeof(T) * n_);
    }
    void resize(size_t n) { n_ = uint32_t(n); }  // shrinking only

   private:
    T v_[N];
    uint32_t n_ = 0;
  };
  struct Node {
    InlineArray<uint64_t, kNodeMax + 1> k0s;
    InlineArray<Entry*, kNodeMax + 1> leaves;  // each of capacity kLeafMax + 1
    InlineArray<uint32_t, kNodeMax + 1> sizes;
    size_t count = 0;
  };

  void SetFirst(size_t n, size_t l, const Entry& e) {
    nodes_[n]->k0s[l] = e.k0;
    if (l == 0) firsts_[n] = e;
  }

  Pos Normalize(Pos p) const {
    while (p.n < nodes_.size()) {
      const Node& node = *nodes_[p.n];
      if (p.l < node.leaves.size()) {
        if (p.o < node.sizes[p.l]) return p;
        ++p.l;
        p.o = 0;
      } else {
        ++p.n;
        p.l = 0;
        p.o = 0;
      }
    }
    return EndPos();
  }

  Entry* NewLeaf() {
    if (free_.empty()) return static_cast<Entry*>(arena_.Take(sizeof(Entry) * (kLeafMax + 1)));
    Entry* leaf = free_.back();
    free_.pop_back();
    return leaf;
  }

  void SplitLeaf(size_t n, size_t l) {
    ++shape_;
    Node& node = *nodes_[n];
    Entry* tail = NewLeaf();
    Entry* leaf = node.leaves[l];
    uint32_t half = node.sizes[l] / 2;
    uint32_t tailSize = node.sizes[l] - half;
    std::memcpy(tail, leaf + half, sizeof(Entry) * tailSize);
    node.sizes[l] = half;
    node.leaves.insert(node.leaves.begin() + std::ptrdiff_t(l + 1), tail);
    node.sizes.insert(node.sizes.begin() + std::ptrdiff_t(l + 1), tailSize);
    node.k0s.insert(node.k0s.begin() + std::ptrdiff_t(l + 1), tail[0].k0);
  }

  void SplitNode(size_t n) {
    ++shape_;
    auto owned = std::make_unique<Node>();
    Node& tail = *owned;
    {
      Node& node = *nodes_[n];
      size_t half = node.leaves.size() / 2;
      tail.leaves.assign(node.leaves.begin() + std::ptrdiff_t(half), node.leaves.end());
      tail.k0s.assign(node.k0s.begin() + std::ptrdiff_t(half), node.k0s.end());
      tail.sizes.assign(node.sizes.begin() + std::ptrdiff_t(half), node.sizes.end());
      node.leaves.resize(half);
      node.k0s.resize(half);
      node.sizes.resize(half);
      for (uint32_t size : tail.sizes) tail.count += size;
      node.count -= tail.count;
    }
    Entry first = tail.leaves[0][0];
    nodes_.insert(nodes_.begin() + std::ptrdiff_t(n + 1), std::move(owned));
    firsts_.insert(firsts_.begin() + std::ptrdiff_t(n + 1), first);
  }

  Arena& arena_;
  std::vector<std::unique_ptr<Node>> nodes_;  // by pointer: a split moves pointers, not nodes
  std::vector<Entry> firsts_;   // first entry of each node
  std::vector<Entry*> free_;    // leaf storage to reuse
  std::vector<Entry> pending_;  // inserted, not yet placed (see Insert)
  uint64_t shape_ = 0;          // bumped when leaves or nodes split or go
  size_t entries_ = 0;          // placed, not counting the pending
  uint64_t version_ = 0;
};

}  // namespace data::cds
