// TnClientDataSet: an in-memory table with every row held, an optional index,
// key search, ranges and simple filters. Reports build work tables with it,
// and client-dataset query results are loaded into it.
//
// Index rules: the index field list is separated by ';' (blanks around names
// and a trailing ';' are ignored) and names are compared without regard to
// case. Rows with equal keys keep their fetch or insertion order; nulls sort
// first; text sorts in Portuguese alphabetical order (ICU collation). With no
// index the rows keep their fetch or insertion order.
//
// Navigation (First/Next/Prior/Last, Eof/Bof, RecNo, RecordCount) follows the
// index order and shows only the rows inside the range and accepted by the
// filter. Moving, searching or changing the index/range/filter while a row is
// being appended or edited posts that row first. There is no change log:
// Post is final.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/dataset.h"

namespace data {

// One column definition of a work table, before CreateDataSet.
struct TFieldDef {
  String name;
  TFieldType type = TFieldType::ftUnknown;
  int size = 0;   // ftString: maximum characters
  int scale = 0;  // ftFMTBcd: decimals kept
  bool required = false;
};

class TFieldDefs {
 public:
  // Adds a definition. size means: ftString the maximum number of characters
  // (texts written later are cut to it); ftFMTBcd the number of decimals kept
  // (precision 18); ignored for the other types. A name already defined
  // (without regard to case) raises rtl::Exception. `required` is recorded
  // only: work tables accept Null in every field.
  void Add(const String& name, TFieldType type, int size = 0, bool required = false);
  void Clear() { defs_.clear(); }
  int Count() const { return int(defs_.size()); }
  const TFieldDef& operator[](int i) const { return defs_.at(size_t(i)); }

 private:
  friend class TnClientDataSet;
  std::vector<TFieldDef> defs_;
};

// Owned objects attached to a dataset by type (the mapped objects of the
// field mapper). Each type has at most one entry; entries are freed with the
// store, so with their dataset.
class TMapperStore {
 public:
  // The entry of type C, nullptr when none was added.
  template <class C>
  C* Find() const {
    auto it = items_.find(std::type_index(typeid(C)));
    return it == items_.end() ? nullptr : static_cast<C*>(it->second.get());
  }
  // Takes ownership of obj (must not be null) as the entry of type C and
  // returns it. An existing entry of C is replaced (and freed).
  template <class C>
  C& Add(std::unique_ptr<C> obj) {
    C* raw = obj.get();
    items_[std::type_index(typeid(C))] = std::shared_ptr<void>(std::move(obj));
    return *raw;
  }
  bool Empty() const { return items_.empty(); }
  void Clear() { items_.clear(); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> items_;
};

enum class TDataSetState { dsInactive, dsBrowse, dsInsert, dsEdit };

class TnClientDataSet final : public TDataSet {
 public:
  // Create(nil): no fields, inactive until CreateDataSet or a load.
  TnClientDataSet();
  ~TnClientDataSet() override;

  // ------------------------------------------------------------ structure
  TFieldDefs& FieldDefs() { return defs_; }
  // Builds the fields from FieldDefs and opens the table empty. On an open
  // table whose fields already match the definitions it only empties it (the
  // field objects stay the same); otherwise the fields are rebuilt and mapped
  // objects are dropped. No definitions raises rtl::Exception.
  void CreateDataSet();
  // Removes every row; fields, index, range and filter stay. Any pending
  // Append/Edit is cancelled. Allowed (and a no-op) on an inactive table.
  void EmptyDataSet();
  bool Active() const override { return active_; }
  TDataSetState State() const { return state_; }

  // ------------------------------------------------------------ editing
  // Append: a new row with every field Null becomes the current row; it
  // enters the table on Post. Edit: changes to the current row are kept
  // apart until Post. Cancel drops them. Delete removes the current row and
  // moves to the next visible one (or the last when it was the last).
  // Append/Edit on an inactive table, Edit/Delete on an empty one raise
  // rtl::Exception. Post/Cancel in browse state do nothing.
  void Append();
  void Edit();
  void Post();
  void Cancel();
  void Delete();

  // ------------------------------------------------------------ index
  // names: "A;B;C" (see the index rules above); "" restores insertion order.
  // An unknown name raises "Campo '<name>' não encontrado."; a binary blob
  // cannot be indexed. GetIndexFieldNames returns the text as it was set.
  // Setting the same fields again keeps the index as it is.
  void SetIndexFieldNames(const String& names);
  const String& GetIndexFieldNames() const { return indexText_; }

  // Goes to the first visible row (index order) whose leading key fields
  // equal the values, one value per index field from the first; fewer values
  // search on a leading part. Values are converted to the fields' types
  // (a text that is no valid number for a numeric field raises
  // EConvertError). Returns false and stays on the current row when there is
  // none. Raises rtl::Exception when no index is set or more values than
  // index fields are given.
  bool FindKey(std::initializer_list<Variant> keys);
  bool FindKey(const std::vector<Variant>& keys);

  // Restricts the visible rows to those whose leading key fields lie between
  // start and end (both included), compared on as many fields as each list
  // holds; then goes to the first row of the range. Same conversions and
  // errors as FindKey. The range stays until CancelRange, another SetRange or
  // a change of the index fields (its values belong to the old fields).
  void SetRange(std::initializer_list<Variant> start, std::initializer_list<Variant> end);
  void SetRange(const std::vector<Variant>& start, const std::vector<Variant>& end);
  void CancelRange();

  // ------------------------------------------------------------ filter
  // Conditions: FIELD op literal with op = <> < > <= >=, FIELD IS [NOT] NULL,
  // joined by AND / OR / NOT with parentheses (keywords without regard to
  // case). Literals: integers, decimals with a point, 'text' with quotes
  // doubled (compared to a date field as 'yyyy-mm-dd[ hh:nn:ss]' or
  // dd/mm/yyyy), as ValorParaFiltro writes them. A comparison with a Null
  // field is false. The text is checked when it applies (Filtered true on an
  // open table): an error raises rtl::Exception naming the filter text.
  void SetFilter(const String& text);
  const String& Filter() const { return filterText_; }
  void SetFiltered(bool on);
  bool Filtered() const { return filtered_; }

  // ------------------------------------------------------------ navigation
  // First sets Bof, Last sets Eof; Next past the last row sets Eof and Prior
  // before the first sets Bof, the current row staying where it was (its
  // values still read). On a closed table they raise rtl::Exception.
  void First() override;
  void Next() override;
  void Prior() override;
  void Last() override;
  bool Eof() const override { return eof_; }
  bool Bof() const override { return bof_; }
  bool IsEmpty() const override;
  int RecNo() const override;
  int RecordCount() const override;
  // Bookmarks name a row for as long as it exists, across index, range and
  // filter changes. GotoBookmark of a deleted row raises rtl::Exception.
  TBookmark GetBookmark() const override;
  void GotoBookmark(TBookmark b) override;
  bool BookmarkValid(TBookmark b) const;

  const Variant& CurrentValue(int index) const override;
  void WriteCurrentValue(int index, const Variant& v) override;

  // ------------------------------------------------------------ bulk load
  // For the SQL layer. A load replaces the structure and the rows:
  //   BeginLoad(); DefineField(...) per column; LoadRow(...) per row; EndLoad();
  // BeginLoad closes the table, drops fields, rows, mapped objects, index,
  // range and filter. BeginReload keeps the fields (same objects: pointers
  // kept by reports stay valid), the index, range and filter, and drops only
  // the rows; the reloaded rows must have the same columns.
  // LoadRow takes one value per field, already of the field's type (Null
  // allowed); a row of another width raises rtl::Exception. EndLoad opens the
  // table on its first row (index order).
  void BeginLoad();
  void BeginReload();
  // scale: decimals of an exact decimal column (ftFMTBcd), 0 otherwise.
  TField* DefineField(String name, TFieldType type, int size, int scale);
  void LoadRow(std::vector<Variant>&& values);
  // The faster form: FieldCount() Null cells of a new row, to be filled in
  // place before the next load call.
  Variant* AppendLoadRow();
  void EndLoad();

  // ------------------------------------------------------------ mapped objects
  TMapperStore& Mappers() { return mappers_; }

 private:
  bool FindKeyIn(const Variant* keys, size_t count);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  TFieldDefs defs_;
  TMapperStore mappers_;
  String indexText_;
  String filterText_;
  bool filtered_ = false;
  bool active_ = false;
  bool eof_ = true;
  bool bof_ = true;
  TDataSetState state_ = TDataSetState::dsInactive;

  friend struct ClientDataSetAccess;
};

}  // namespace data
