// TnClientDataSet: rows kept in insertion order (their ids), one active
// index over them (client_dataset_index.h), a cursor, a range and a filter.
#include "data/client_dataset.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <new>

#include "client_dataset_index.h"
#include "client_dataset_internal.h"

namespace data {

namespace cds {

namespace {
// 256 MB: a few large tables' worth; beyond it freed memory goes back.
constexpr size_t kKeptLimit = size_t(256) << 20;
// Guards `kept` and `keptBytes`, so tables on different threads can hand back and take mapped
// regions at the same time.
std::mutex keptMutex;
// Regions set aside instead of unmapped, as (base, size) pairs; a region is reused only for a
// request of exactly its size.
std::vector<std::pair<void*, size_t>> kept;
// Sum of the sizes in `kept`; KeepMappedRegion keeps it at or below kKeptLimit.
size_t keptBytes = 0;
}  // namespace

// Returns the first kept region whose size equals `size` and removes it from the list, or nullptr
// when none matches; the caller must then map a region itself.
void* TakeMappedRegion(size_t size) {
  std::lock_guard<std::mutex> lock(keptMutex);
  for (size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].second != size) continue;
    void* base = kept[i].first;
    kept.erase(kept.begin() + std::ptrdiff_t(i));
    keptBytes -= size;
    return base;
  }
  return nullptr;
}

// Keeps the region for later reuse while the total stays within kKeptLimit, otherwise unmaps it.
// For example, with 250 MB kept, an 8 MB region would bring the total to 258 MB, so it is
// unmapped.
void KeepMappedRegion(void* base, size_t size) {
  {
    std::lock_guard<std::mutex> lock(keptMutex);
    if (keptBytes + size <= kKeptLimit) {
      kept.emplace_back(base, size);
      keptBytes += size;
      return;
    }
  }
  // Runs after the lock is released, so other threads are not held up while the region is
  // unmapped.
  munmap(base, size);
}

}  // namespace cds

namespace {

using cds::Cmp;
using cds::Entry;
using cds::EntryLess;
using cds::MakeEntry;
using cds::MakeProbe;
using cds::Pos;
using cds::Probe;
using cds::Row;

// Rows and their cells are allocated 1024 at a time from the table's arena.
constexpr size_t kChunkShift = 10;
// A slot index i lives in chunk i >> 10 at row i & 1023; slot 2050 is row 2 of chunk 2.
constexpr size_t kChunkRows = size_t(1) << kChunkShift;

// One chunk's two arena blocks: the Row objects and, next to them, width cells for each row.
struct RowChunk {
  Row* rows = nullptr;       // room for kChunkRows rows, built as they come
  Variant* cells = nullptr;  // and for their cells
};

// Compares ASCII text without regard to case, byte by byte. Texts of different lengths, and any
// text holding a byte of 0x80 or more, are left to rtl::SameText.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return rtl::SameText(a, b);
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80 || y >= 0x80) return rtl::SameText(a, b);
    if (std::toupper(x) != std::toupper(y)) return false;
  }
  return true;
}

}  // namespace

// ============================================================== Impl

struct TnClientDataSet::Impl {
  // A row's slot is its id minus firstId. ClearRows moves firstId up to nextId, so ids (the
  // bookmarks) are never handed out twice for one table.
  std::vector<RowChunk> chunks;  // row of id: slot id - firstId
  // Counts every row built since the last clear, deleted ones included; `live` counts only the
  // rows not deleted.
  size_t slots = 0;              // rows allocated, deleted ones included
  int64_t firstId = 1;
  int64_t nextId = 1;
  size_t live = 0;
  // Fixed by the first row NewRow builds after a clear.
  size_t width = 0;              // cells per row

  // Rows, cells and index leaves live in the arena (declared before the
  // index, which takes its leaves from it).
  cds::Arena arena;
  // Field indexes of the active key, in the order named. Empty means the rows stay in insertion
  // order.
  std::vector<int> indexFields;
  // Takes its leaves from `arena`, so it must stay declared after it.
  cds::OrderIndex index{arena};

  // Cursor.
  Row* cur = nullptr;
  // Cached position of `cur`. It is valid only while curPosVersion equals index.Version(); ~0
  // forces a Locate on the next CurPos call.
  Pos curPos;
  uint64_t curPosVersion = ~0ull;
  // Mutable because RecNo and RecordCount are const and fill these caches on demand; Changed
  // resets both.
  mutable int recNo = 0;          // 0: unknown
  mutable int visibleCount = -1;  // -1: unknown

  // Pending Append/Edit; keeps its allocation from row to row.
  std::vector<Variant> buffer;

  Row& Slot(size_t i) { return chunks[i >> kChunkShift].rows[i & (kChunkRows - 1)]; }
  // A new live row at the end; its cells are moved from `from` (width
  // values) or, without it, Null. Rows are built one at a time in their
  // chunk, so each cell is written once.
  Row& NewRow(size_t fieldCount, Variant* from = nullptr) {
    // The first row after a clear sets the width; later rows are expected to have the same number
    // of cells.
    if (slots == 0) width = fieldCount;
    // A new chunk is needed each time slots reaches a multiple of 1024: at 0, 1024, 2048 and so
    // on.
    if ((slots & (kChunkRows - 1)) == 0) {
      RowChunk c;
      // Reserving first means the push_back below cannot fail for lack of memory after the arena
      // blocks have been taken.
      chunks.reserve(chunks.size() + 1);
      c.rows = static_cast<Row*>(arena.Take(sizeof(Row) * kChunkRows));
      // With a width of 0, this still asks the arena for a block of at least one cell.
      c.cells = static_cast<Variant*>(arena.Take(sizeof(Variant) * std::max<size_t>(1, kChunkRows * width)));
      chunks.push_back(c);
    }
    size_t i = slots;
    const RowChunk& c = chunks.back();
    Variant* cells = c.cells + (i & (kChunkRows - 1)) * width;
    if (from)
      std::uninitialized_move_n(from, width, cells);
    else
      std::uninitialized_value_construct_n(cells, width);
    // Cells are built before the Row, and slots only grows once both exist. So an exception before
    // that point leaves no half-built row for DestroyRows to visit.
    Row& r = *new (&c.rows[i & (kChunkRows - 1)]) Row();
    ++slots;  // from here on the row is destroyed with the table
    r.values = cells;
    r.id = nextId++;
    ++live;
    return r;
  }
  template <class F>
  void ForEachLive(F f) {
    // Visits the slots in insertion order and skips the deleted ones.
    for (size_t i = 0; i < slots; ++i) {
      Row& r = Slot(i);
      if (r.live()) f(r);
    }
  }

  // Range and filter.
  bool hasRange = false;
  // Range bounds as encoded key probes. They apply only while hasRange is set.
  Probe lo, hi;
  std::unique_ptr<cds::FilterExpr> filter;  // compiled when it applies

  // `loading` is set between BeginLoad or BeginReload and EndLoad. `reloading` marks a
  // BeginReload, which keeps the fields, so DefineField is refused.
  bool loading = false;
  bool reloading = false;

  // ---------------------------------------------------------- index
  Pos End() const { return index.End(); }
  bool AtEnd(Pos p) const { return index.AtEnd(p); }
  const Entry& At(Pos p) const { return index.At(p); }
  bool Advance(Pos& p) const { return index.Advance(p); }
  bool Retreat(Pos& p) const { return index.Retreat(p); }
  // LowerBound gives the first entry not before the probe; UpperBound gives the first entry after
  // it. RangeStart and RangeEnd use them to bound a range.
  Pos LowerBound(const Probe& p) const { return index.PartitionPoint(cds::BeforeProbe{p, false}); }
  Pos UpperBound(const Probe& p) const { return index.PartitionPoint(cds::BeforeProbe{p, true}); }
  // Finds the row's position by searching on its own entry, so the row's key must still be the one
  // it was indexed under. Raises when the entry found there is not this row.
  Pos Locate(Row* r) const {
    Entry target = MakeEntry(r);
    Pos p = index.PartitionPoint(cds::BeforeEntry{target});
    if (AtEnd(p) || At(p).row != r) throw rtl::Exception("Índice do conjunto de dados inconsistente.");
    return p;
  }
  // Zero-based rank of a position in the index; used to count rows without walking them.
  size_t AbsIndex(Pos p) const { return index.Rank(p); }
  // Rebuilds the whole order from the rows' keys.
  void BuildIndex() {
    // Shared slot cursor for the generator lambdas; Build calls a generator exactly `live` times.
    size_t slot = 0;
    auto nextLive = [&] {
      while (!Slot(slot).live()) ++slot;
      return MakeEntry(&Slot(slot++));
    };
    if (indexFields.empty()) {  // insertion order: the slots' own
      if (live == slots)  // no deleted rows, no keys: the rows need not be read
        index.Build(live, [&] { return Entry{0, &Slot(slot++)}; });
      else
        index.Build(live, nextLive);
      return;
    }
    // Collects the live rows' entries, sorts them by key, and feeds them to Build in sorted order.
    cds::Scratch<Entry> all(live);
    Entry* e = all.data();
    for (size_t i = 0; i < live; ++i) e[i] = nextLive();
    cds::SortEntries(e, live);
    size_t at = 0;
    index.Build(live, [&] { return e[at++]; });
  }

  // ---------------------------------------------------------- keys
  std::string KeyOf(const TDataSet& ds, const Variant* values) const {
    std::string key;
    for (int f : indexFields) cds::AppendKey(key, ds.Fields(f)->DataType(), values[size_t(f)]);
    return key;
  }
  // Builds a probe from the first `count` index fields, so fewer values than key fields are
  // accepted. Each value is converted to its field's type before encoding.
  Probe ProbeOf(const TDataSet& ds, const Variant* keys, size_t count) const {
    if (indexFields.empty())
      throw rtl::Exception("Nenhum índice definido no conjunto de dados para a busca por chave.");
    if (count > indexFields.size())
      throw rtl::Exception("Foram dados " + rtl::IntToStr(int64_t(count)) +
                           " valores de chave para um índice de " +
                           rtl::IntToStr(int64_t(indexFields.size())) + " campos.");
    std::string bytes;
    for (size_t i = 0; i < count; ++i) {
      TField* f = ds.Fields(indexFields[i]);
      cds::AppendKey(bytes, f->DataType(),
                     cds::ConvertForField(f->DataType(), f->Size(), f->Scale(), keys[i], false));
    }
    return MakeProbe(std::move(bytes));
  }

  // ---------------------------------------------------------- visibility
  bool InRange(const Entry& e) const { return !hasRange || (Cmp(e, lo) >= 0 && Cmp(e, hi) <= 0); }
  bool PastRange(const Entry& e) const { return hasRange && Cmp(e, hi) > 0; }
  bool BeforeRange(const Entry& e) const { return hasRange && Cmp(e, lo) < 0; }
  bool Passes(const Entry& e) const { return !filter || filter->Eval(e.row->values); }
  bool Visible(const Entry& e) const { return InRange(e) && Passes(e); }

  Pos RangeStart() const { return hasRange ? LowerBound(lo) : index.Begin(); }
  Pos RangeEnd() const { return hasRange ? UpperBound(hi) : End(); }

  // First visible position at or after p; End() when none.
  Pos SeekForward(Pos p) const {
    for (; !AtEnd(p); Advance(p)) {
      const Entry& e = At(p);
      if (PastRange(e)) return End();
      if (BeforeRange(e)) continue;
      if (Passes(e)) return p;
    }
    return End();
  }
  // Last visible position at or before p; false when none.
  bool SeekBackward(Pos& p) const {
    for (;;) {
      if (AtEnd(p)) return false;
      const Entry& e = At(p);
      if (BeforeRange(e)) return false;
      if (!PastRange(e) && Passes(e)) return true;
      if (!Retreat(p)) return false;
    }
  }

  // Locates `cur` again only when the index changed since the position was cached.
  Pos CurPos() {
    if (curPosVersion != index.Version()) {
      curPos = Locate(cur);
      curPosVersion = index.Version();
    }
    return curPos;
  }
  // Moves the cursor and marks its position valid for the index as it is now.
  void SetCursor(Pos p) {
    cur = At(p).row;
    curPos = p;
    curPosVersion = index.Version();
  }
  // Called after any change to rows, range, filter or index, so that RecNo and RecordCount are
  // counted again.
  void Changed() {
    recNo = 0;
    visibleCount = -1;
  }

  // Null for an id from before the last clear, for an id never handed out, and for a deleted row
  // (Delete negates its id).
  Row* RowById(int64_t id) {
    if (id < firstId || id >= nextId) return nullptr;
    Row& r = Slot(size_t(id - firstId));
    return r.live() ? &r : nullptr;
  }

  // Destroys the cells and the Row of every slot, deleted ones included. The memory itself goes
  // back only with arena.Release.
  void DestroyRows() {
    for (size_t i = 0; i < slots; ++i) {
      Row& r = Slot(i);
      std::destroy_n(r.values, width);
      r.~Row();
    }
    chunks.clear();
    slots = 0;
  }
  ~Impl() { DestroyRows(); }

  // Old bookmarks stop working: with ids 1..10, a clear sets firstId to 11, and RowById(5) then
  // gives nullptr.
  void ClearRows() {
    DestroyRows();
    slots = 0;
    index.Reset();
    arena.Release();
    firstId = nextId;
    live = 0;
    cur = nullptr;
    buffer.clear();
    Changed();
  }
};

// ============================================================== TFieldDefs

void TFieldDefs::Add(const String& name, TFieldType type, int size, bool required) {
  // Names are compared without regard to case; a repeated name raises.
  for (const auto& d : defs_)
    if (SameText(d.name, name)) throw rtl::Exception("Campo '" + name + "' definido mais de uma vez.");
  TFieldDef d;
  d.name = name;
  d.type = type;
  d.required = required;
  // For ftFMTBcd, `size` is taken as the scale and the precision is fixed at 18. Add("VALOR",
  // ftFMTBcd, 2) gives size 18, scale 2.
  if (type == TFieldType::ftFMTBcd) {
    d.size = 18;
    d.scale = size;
  } else {
    d.size = size;
  }
  defs_.push_back(std::move(d));
}

// ============================================================== TnClientDataSet

TnClientDataSet::TnClientDataSet() : impl_(std::make_unique<Impl>()) {}
TnClientDataSet::~TnClientDataSet() = default;

namespace {
// True only when names (compared with case), types, sizes and scales all agree, field by field and
// in order.
bool FieldsMatch(const TDataSet& ds, const TFieldDefs& defs) {
  if (ds.FieldCount() != defs.Count()) return false;
  for (int i = 0; i < defs.Count(); ++i) {
    const TField* f = ds.Fields(i);
    const TFieldDef& d = defs[i];
    if (f->FieldName() != d.name || f->DataType() != d.type || f->Size() != d.size || f->Scale() != d.scale)
      return false;
  }
  return true;
}

// Splits on ';', trims each part and drops empty ones: "A; B;;C " gives A, B, C.
std::vector<String> SplitIndexNames(const String& text) {
  std::vector<String> names;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(';', start);
    String part = rtl::Trim(std::string_view(text).substr(start, at == String::npos ? String::npos : at - start));
    if (!part.empty()) names.push_back(std::move(part));
    if (at == String::npos) break;
    start = at + 1;
  }
  return names;
}
}  // namespace

void TnClientDataSet::CreateDataSet() {
  if (defs_.Count() == 0) throw rtl::Exception("Nenhum campo definido para criar o conjunto de dados.");
  // Same fields as defined: only the rows are emptied, and the index, range and filter are kept.
  if (active_ && FieldsMatch(*this, defs_)) {
    EmptyDataSet();
    return;
  }
  Impl& m = *impl_;
  state_ = TDataSetState::dsInactive;
  active_ = false;
  m.ClearRows();
  m.filter.reset();
  m.hasRange = false;
  m.indexFields.clear();
  mappers_.Clear();
  ClearFields();
  for (int i = 0; i < defs_.Count(); ++i) {
    const TFieldDef& d = defs_[i];
    AddField(d.name, d.type, d.size, d.scale);
  }
  m.loading = false;
  active_ = true;
  state_ = TDataSetState::dsBrowse;
  eof_ = bof_ = true;
  // Applies an index named while the dataset was inactive. indexFields was cleared above, so the
  // index is rebuilt from it.
  if (!indexText_.empty()) {
    String text = indexText_;
    indexText_.clear();
    SetIndexFieldNames(text);
  }
  // The filter can only be compiled now that the fields exist.
  if (filtered_) SetFiltered(true);
}

void TnClientDataSet::EmptyDataSet() {
  if (!active_) return;
  impl_->ClearRows();
  state_ = TDataSetState::dsBrowse;
  eof_ = bof_ = true;
}

// ------------------------------------------------------------ editing

namespace {
void CheckActive(bool active) {
  if (!active) throw rtl::Exception("Operação não permitida: o conjunto de dados está fechado.");
}
}  // namespace

// A pending insert or edit is posted before the new row starts.
void TnClientDataSet::Append() {
  CheckActive(active_);
  // Loops that fill or walk a work table print nothing: they look at the
  // stop here.
  rtl::VerificarParada();
  if (state_ != TDataSetState::dsBrowse) Post();
  auto& buf = impl_->buffer;
  buf.resize(size_t(FieldCount()));
  // Reuses the buffer's allocation and resets every value to Null.
  for (auto& v : buf) v = Variant();
  state_ = TDataSetState::dsInsert;
}

// Copies the current row into the buffer. Called again during an insert or edit, it keeps the
// pending values.
void TnClientDataSet::Edit() {
  CheckActive(active_);
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
  if (!impl_->cur) throw rtl::Exception("Não há registro para editar: o conjunto de dados está vazio.");
  const Variant* values = impl_->cur->values;
  impl_->buffer.assign(values, values + FieldCount());
  state_ = TDataSetState::dsEdit;
}

void TnClientDataSet::Post() {
  Impl& m = *impl_;
  if (state_ == TDataSetState::dsInsert) {
    cds::RowKey key;
    key = m.KeyOf(*this, m.buffer.data());  // may raise: nothing changed yet
    Row& r = m.NewRow(m.buffer.size(), m.buffer.data());
    // The row takes the key computed above without copying it.
    r.key.Swap(key);
    state_ = TDataSetState::dsBrowse;
    // The index changes, so the cached cursor position is dropped and found again on demand.
    m.index.Insert(MakeEntry(&r));
    m.cur = &r;
    m.curPosVersion = ~0ull;
    m.Changed();
    eof_ = bof_ = false;
  } else if (state_ == TDataSetState::dsEdit) {
    cds::RowKey key;
    // The entry is erased only when the key bytes change. It is erased before the row takes its
    // new key, because CurPos finds the row by the key it was indexed under.
    key = m.KeyOf(*this, m.buffer.data());
    Row* r = m.cur;
    if (key.view() != r->key.view()) {
      m.index.Erase(m.CurPos());
      r->key.Swap(key);
      std::move(m.buffer.begin(), m.buffer.end(), r->values);
      m.index.Insert(MakeEntry(r));
      m.curPosVersion = ~0ull;
    } else {
      std::move(m.buffer.begin(), m.buffer.end(), r->values);
    }
    state_ = TDataSetState::dsBrowse;
    m.Changed();
  }
}

// Only leaves the editing state; the buffer is overwritten by the next Append or Edit.
void TnClientDataSet::Cancel() {
  if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsEdit) state_ = TDataSetState::dsBrowse;
}

void TnClientDataSet::Delete() {
  CheckActive(active_);
  Impl& m = *impl_;
  // Deleting during an insert only drops the pending row.
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return;
  }
  Cancel();
  if (!m.cur) throw rtl::Exception("Não há registro para excluir: o conjunto de dados está vazio.");
  Pos p = m.CurPos();
  Row* r = m.cur;
  p = m.index.Erase(p);  // now the row after the deleted one
  // A negated id marks the slot as deleted. The slot stays allocated until ClearRows, and Null
  // cells release the row's values.
  r->id = -r->id;
  for (int i = 0; i < FieldCount(); ++i) r->values[i] = Variant();
  r->key = std::string_view();
  --m.live;
  m.Changed();
  // The cursor moves to the next visible row. Failing that, it moves to the previous visible one
  // with eof set; with no visible row left, the dataset is empty.
  Pos next = m.SeekForward(p);
  if (!m.AtEnd(next)) {
    m.SetCursor(next);
    eof_ = bof_ = false;
    return;
  }
  Pos back = p;
  if (m.Retreat(back) && m.SeekBackward(back)) {
    m.SetCursor(back);
    eof_ = true;
    bof_ = false;
  } else {
    m.cur = nullptr;
    eof_ = bof_ = true;
  }
}

// ------------------------------------------------------------ index

void TnClientDataSet::SetIndexFieldNames(const String& names) {
  // A pending row is posted first. While the dataset is inactive and not loading, the names are
  // only stored, for CreateDataSet to apply.
  if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsEdit) Post();
  Impl& m = *impl_;
  if (!active_ && !m.loading) {
    indexText_ = names;
    return;
  }
  std::vector<int> fields;
  for (const String& n : SplitIndexNames(names)) {
    TField* f = FieldByName(n);
    if (!cds::Indexable(f->DataType()))
      throw rtl::Exception("Campo '" + f->FieldName() + "' não pode ser usado em índice.");
    fields.push_back(f->Index());
  }
  indexText_ = names;
  // The same fields as now: nothing is rebuilt, and the range is kept.
  if (fields == m.indexFields) return;
  m.indexFields = std::move(fields);
  m.hasRange = false;  // its values were for the old key fields
  m.ForEachLive([&](Row& r) { r.key = m.KeyOf(*this, r.values); });
  m.BuildIndex();
  m.Changed();
  if (m.cur) m.curPosVersion = ~0ull;  // stays on the same row
}

bool TnClientDataSet::FindKey(std::initializer_list<Variant> keys) { return FindKeyIn(keys.begin(), keys.size()); }

bool TnClientDataSet::FindKey(const std::vector<Variant>& keys) { return FindKeyIn(keys.data(), keys.size()); }

// Searches the rows whose key equals the probe, from the first one, for the first that is visible,
// stopping past the range. On false, the cursor does not move.
bool TnClientDataSet::FindKeyIn(const Variant* keys, size_t count) {
  CheckActive(active_);
  if (state_ != TDataSetState::dsBrowse) Post();
  Impl& m = *impl_;
  if (count == 0) throw rtl::Exception("FindKey exige ao menos um valor de chave.");
  Probe p = m.ProbeOf(*this, keys, count);
  for (Pos pos = m.LowerBound(p); !m.AtEnd(pos); m.Advance(pos)) {
    const Entry& e = m.At(pos);
    if (Cmp(e, p) != 0 || m.PastRange(e)) break;
    if (m.Visible(e)) {
      m.SetCursor(pos);
      m.recNo = 0;
      eof_ = bof_ = false;
      return true;
    }
  }
  return false;
}

void TnClientDataSet::SetRange(std::initializer_list<Variant> start, std::initializer_list<Variant> end) {
  SetRange(std::vector<Variant>(start), std::vector<Variant>(end));
}

// Both bounds are converted before either is stored, so a failing conversion leaves the old range.
// Then First moves to the range's first row.
void TnClientDataSet::SetRange(const std::vector<Variant>& start, const std::vector<Variant>& end) {
  CheckActive(active_);
  if (state_ != TDataSetState::dsBrowse) Post();
  Impl& m = *impl_;
  Probe lo = m.ProbeOf(*this, start.data(), start.size());
  Probe hi = m.ProbeOf(*this, end.data(), end.size());
  m.lo = std::move(lo);
  m.hi = std::move(hi);
  m.hasRange = true;
  m.Changed();
  First();
}

void TnClientDataSet::CancelRange() {
  if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsEdit) Post();
  Impl& m = *impl_;
  if (!m.hasRange) return;
  m.hasRange = false;
  m.Changed();
  // Cancelling the range can bring rows back into view, so a dataset left without a current row
  // moves to the first one.
  if (active_ && !m.cur) First();
}

// ------------------------------------------------------------ filter

void TnClientDataSet::SetFilter(const String& text) {
  // Compiles only while the dataset is filtered and active. Compiling before storing means a
  // failing text leaves the old filter and text. An empty text applies no filter.
  if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsEdit) Post();
  Impl& m = *impl_;
  if (filtered_ && active_) {
    auto compiled = text.empty() ? nullptr : cds::CompileFilter(text, *this);
    filterText_ = text;
    m.filter = std::move(compiled);
    m.Changed();
    First();
  } else {
    filterText_ = text;
  }
}

// The stored text is compiled only when filtering is switched on while the dataset is active;
// switching it off drops the compiled filter.
void TnClientDataSet::SetFiltered(bool on) {
  if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsEdit) Post();
  Impl& m = *impl_;
  if (on && active_) {
    m.filter = filterText_.empty() ? nullptr : cds::CompileFilter(filterText_, *this);
  } else {
    m.filter.reset();
  }
  filtered_ = on;
  m.Changed();
  if (active_) First();
}

// ------------------------------------------------------------ navigation

void TnClientDataSet::First() {
  // Moves to the first visible row, in the range when one is set. With none, cur becomes nullptr
  // and both bof and eof are set.
  CheckActive(active_);
  if (state_ != TDataSetState::dsBrowse) Post();
  Impl& m = *impl_;
  Pos p = m.SeekForward(m.RangeStart());
  if (m.AtEnd(p)) {
    m.cur = nullptr;
    eof_ = bof_ = true;
    return;
  }
  m.SetCursor(p);
  m.recNo = 1;
  bof_ = true;
  eof_ = false;
}

void TnClientDataSet::Next() {
  CheckActive(active_);
  // Loops that walk a table check for a stop on every step.
  rtl::VerificarParada();
  if (state_ != TDataSetState::dsBrowse) Post();
  Impl& m = *impl_;
  if (!m.cur) {
    eof_ = true;
    return;
  }
  Pos p = m.CurPos();
  if (!m.Advance(p)) {
    eof_ = true;
    return;
  }
  p = m.SeekForward(p);
  if (m.AtEnd(p)) {
    eof_ = true;
    return;
  }
  int known = m.recNo;
  m.SetCursor(p);
  // A known number carries on: 4 becomes 5. An unknown one stays 0 and RecNo counts it when asked.
  m.recNo = known > 0 ? known + 1 : 0;
  bof_ = eof_ = false;
}

void TnClientDataSet::Prior() {
  CheckActive(active_);
  if (state_ != TDataSetState::dsBrowse) Post();
  Impl& m = *impl_;
  if (!m.cur) {
    bof_ = true;
    return;
  }
  Pos p = m.CurPos();
  if (!m.Retreat(p) || !m.SeekBackward(p)) {
    bof_ = true;
    return;
  }
  int known = m.recNo;
  m.SetCursor(p);
  // From record 1, or from an unknown number, the number becomes unknown.
  m.recNo = known > 1 ? known - 1 : 0;
  bof_ = eof_ = false;
}

void TnClientDataSet::Last() {
  CheckActive(active_);
  if (state_ != TDataSetState::dsBrowse) Post();
  Impl& m = *impl_;
  Pos p = m.RangeEnd();
  // RangeEnd is one past the last candidate row, so the search starts one step back from it.
  if (!m.Retreat(p) || !m.SeekBackward(p)) {
    m.cur = nullptr;
    eof_ = bof_ = true;
    return;
  }
  m.SetCursor(p);
  // Numbering the last row would take a count, so it is left unknown for RecNo.
  m.recNo = 0;
  eof_ = true;
  bof_ = false;
}

bool TnClientDataSet::IsEmpty() const {
  if (!active_) return true;
  const Impl& m = *impl_;
  // Without a range or a filter, the live count decides; otherwise it looks for one visible row.
  if (!m.hasRange && !m.filter) return m.live == 0;
  return m.AtEnd(m.SeekForward(m.RangeStart()));
}

int TnClientDataSet::RecordCount() const {
  if (!active_) return 0;
  const Impl& m = *impl_;
  if (!m.hasRange && !m.filter) return int(m.live);
  if (m.visibleCount < 0) {
    if (!m.filter) {
      // Without a filter, the count is the difference of ranks: RangeStart at rank 3 and RangeEnd
      // at rank 8 give 5 rows. With a filter, every row in the range is walked once and the result
      // cached.
      size_t a = m.AbsIndex(m.RangeStart()), b = m.AbsIndex(m.RangeEnd());
      m.visibleCount = b > a ? int(b - a) : 0;
    } else {
      int n = 0;
      for (Pos p = m.SeekForward(m.RangeStart()); !m.AtEnd(p); m.Advance(p), p = m.SeekForward(p)) ++n;
      m.visibleCount = n;
    }
  }
  return m.visibleCount;
}

int TnClientDataSet::RecNo() const {
  if (!active_ || !impl_->cur) return 0;
  Impl& m = *impl_;
  if (m.recNo > 0) return m.recNo;
  Pos cur = m.CurPos();
  if (!m.filter) {
    size_t a = m.AbsIndex(m.RangeStart()), c = m.AbsIndex(cur);
    // One-based: a range starting at rank 3 with the cursor at rank 6 gives record 4.
    m.recNo = int(c >= a ? c - a + 1 : 1);
  } else {
    int n = 0;
    // With a filter, visible rows are counted from the range start up to the cursor.
    for (Pos p = m.SeekForward(m.RangeStart()); !m.AtEnd(p); m.Advance(p), p = m.SeekForward(p)) {
      ++n;
      if (p == cur) break;
    }
    m.recNo = n > 0 ? n : 1;
  }
  return m.recNo;
}

TBookmark TnClientDataSet::GetBookmark() const {
  if (!impl_->cur) throw rtl::Exception("Não há registro atual para marcar.");
  // The bookmark is the row's id. It remains valid until the row is deleted or the rows are
  // cleared.
  return impl_->cur->id;
}

bool TnClientDataSet::BookmarkValid(TBookmark b) const {
  return impl_->RowById(b) != nullptr;
}

// Raises for a deleted or cleared row and for a row hidden by the range or filter; the cursor
// stays where it was.
void TnClientDataSet::GotoBookmark(TBookmark b) {
  CheckActive(active_);
  if (state_ != TDataSetState::dsBrowse) Post();
  Impl& m = *impl_;
  Row* r = m.RowById(b);
  if (!r) throw rtl::Exception("Registro não encontrado: o marcador não é mais válido.");
  Pos p = m.Locate(r);
  if (!m.Visible(m.At(p)))
    throw rtl::Exception("Registro não encontrado: o marcador aponta um registro fora do filtro ou da faixa.");
  m.SetCursor(p);
  m.recNo = 0;
  eof_ = bof_ = false;
}

const Variant& TnClientDataSet::CurrentValue(int index) const {
  static const Variant kNull;
  const Impl& m = *impl_;
  // During an insert or edit, reads come from the pending buffer; without a current row they give
  // Null.
  if (state_ == TDataSetState::dsInsert || state_ == TDataSetState::dsEdit) return m.buffer[size_t(index)];
  if (!m.cur) return kNull;
  return m.cur->values[size_t(index)];
}

void TnClientDataSet::WriteCurrentValue(int index, const Variant& v) {
  if (state_ != TDataSetState::dsInsert && state_ != TDataSetState::dsEdit) {
    throw rtl::Exception("Não é possível alterar o campo '" + Fields(index)->FieldName() +
                         "': o conjunto de dados não está em inclusão ou edição.");
  }
  const TField* f = Fields(index);
  // The value is converted to the field's type, size and scale as it is written to the buffer; the
  // row changes only on Post.
  impl_->buffer[size_t(index)] = cds::ConvertForField(f->DataType(), f->Size(), f->Scale(), v, true);
}

// ------------------------------------------------------------ bulk load

void TnClientDataSet::BeginLoad() {
  // Starts a load from nothing: fields, definitions, index, range and filter are all cleared. The
  // expected order is DefineField calls, then LoadRow or AppendLoadRow, then EndLoad.
  Impl& m = *impl_;
  state_ = TDataSetState::dsInactive;
  active_ = false;
  m.ClearRows();
  m.indexFields.clear();
  m.hasRange = false;
  m.filter.reset();
  indexText_.clear();
  filterText_.clear();
  filtered_ = false;
  mappers_.Clear();
  ClearFields();
  defs_.Clear();
  m.loading = true;
  m.reloading = false;
  eof_ = bof_ = true;
}

// Refills the rows but keeps the fields, index, range and filter.
void TnClientDataSet::BeginReload() {
  Impl& m = *impl_;
  Cancel();
  m.ClearRows();
  m.loading = true;
  m.reloading = true;
  eof_ = bof_ = true;
}

TField* TnClientDataSet::DefineField(String name, TFieldType type, int size, int scale) {
  Impl& m = *impl_;
  // Fields can be added only after BeginLoad and before the first row.
  if (!m.loading || m.reloading || m.live > 0)
    throw rtl::Exception("Campos só podem ser definidos no início de uma carga.");
  TFieldDef d;
  d.name = name;
  d.type = type;
  d.size = size;
  d.scale = scale;
  defs_.defs_.push_back(d);
  return AddField(std::move(name), type, size, scale);
}

void TnClientDataSet::LoadRow(std::vector<Variant>&& values) {
  Impl& m = *impl_;
  if (!m.loading) throw rtl::Exception("LoadRow fora de uma carga.");
  if (values.size() != size_t(FieldCount()))
    throw rtl::Exception("Linha com " + rtl::IntToStr(int64_t(values.size())) + " valores para " +
                         rtl::IntToStr(FieldCount()) + " campos.");
  // Rows are not indexed as they come; keys and the index are built once, in EndLoad.
  m.NewRow(values.size(), values.data());
}

Variant* TnClientDataSet::AppendLoadRow() {
  Impl& m = *impl_;
  if (!m.loading) throw rtl::Exception("LoadRow fora de uma carga.");
  // Returns the new row's FieldCount cells, all Null, for the caller to fill in place.
  return m.NewRow(size_t(FieldCount())).values;
}

void TnClientDataSet::EndLoad() {
  Impl& m = *impl_;
  if (!m.loading) throw rtl::Exception("EndLoad sem BeginLoad.");
  m.loading = false;
  m.reloading = false;
  // Computes the keys of every row, builds the index, compiles any stored filter, and moves to the
  // first row.
  if (!m.indexFields.empty())
    m.ForEachLive([&](Row& r) { r.key = m.KeyOf(*this, r.values); });
  m.BuildIndex();
  m.Changed();
  active_ = true;
  state_ = TDataSetState::dsBrowse;
  if (filtered_ && !filterText_.empty()) m.filter = cds::CompileFilter(filterText_, *this);
  First();
}

}  // namespace data
