// Selection texts typed by the user: single integer codes, ranges "a..b" and
// lists separated by ';' (blanks around items and around ".." are ignored,
// empty items too). "1; 5..9; 12" selects 1, 5 to 9 and 12.
//
// Anything else raises rtl::Exception naming the text; only the parsed
// integers ever reach the SQL that FilterInterval writes.
#pragma once

#include <cstdint>
#include <vector>

#include "data/dataset.h"
#include "rtl/rtl.h"

namespace data {

// The selection kinds of the callers: lists of codes, and the terminated
// (yes/no) flag, whose values are codes too (0 / 1).
enum class TInclusionKind { ikCodes, ikTerminatedFlag };

// Most values one IN list may hold in the database.
inline constexpr int kMaxInListValues = 1500;

// A selection with at least this many codes outside long runs goes to the
// database through the SELECAOCODIGO table (see FilterInterval); a run of at
// least kSelectionTableRunCodes codes stays a BETWEEN. Below it an IN list
// costs the database little (a year of an office's receipts: 0.15 s with
// 100 codes, 1.6 s with 1,000, against 0.05 s through the table) and may
// let it start from the selected rows.
inline constexpr int kSelectionTableMinCodes = 300;
inline constexpr int kSelectionTableRunCodes = 16;

// A parsed selection.
class TInclusionList {
 public:
  struct Range {
    int64_t first;
    int64_t last;  // a range with first > last selects nothing
    bool operator==(const Range&) const = default;
  };
  // Single codes, ascending and without repeats.
  const std::vector<int64_t>& Codes() const { return codes_; }
  // Ranges in the order written, without repeats.
  const std::vector<Range>& Ranges() const { return ranges_; }
  // Everything selected as ascending, disjoint, non-adjacent ranges: codes
  // and ranges merged, runs of consecutive codes folded, empty ranges left
  // out.
  const std::vector<Range>& Intervals() const { return intervals_; }
  bool Empty() const { return codes_.empty() && ranges_.empty(); }
  // A binary search over Intervals().
  bool Contains(int64_t v) const;

 private:
  friend TInclusionList StrToInclusionExVUnique(const String&, TInclusionKind, int);
  std::vector<int64_t> codes_;
  std::vector<Range> ranges_;
  std::vector<Range> intervals_;
};

// Parses a selection text once (for many CheckInInclusion calls). A blank
// text gives an empty list. `reserved` is part of the callers' argument list
// and has no effect. Raises rtl::Exception
// "Seleção inválida: '<text>'. ..." for anything outside the grammar.
TInclusionList StrToInclusionExVUnique(const String& text, TInclusionKind kind = TInclusionKind::ikCodes,
                                       int reserved = 0);

// SQL condition selecting the text's codes in `columns` (a column expression
// written by the caller, e.g. "T1.CODIGOIMOVEL"; never user input):
//   "\r\n   (" + parts joined by " OR " + ")"
// built from Intervals(): first the codes of intervals of one or two codes
// as "COL IN (1,2,3)" lists of at most kMaxInListValues values each, then
// one "COL BETWEEN a AND b" per interval of three or more codes (so "1;2;3"
// and "1..3" both give "COL BETWEEN 1 AND 3": a long run of single codes
// costs the database one comparison, not a long list to prepare). A text of
// empty ranges only ("9..5") gives "COL BETWEEN 9 AND 5", which selects
// nothing. A blank text gives "\r\n   (COL IN (0))".
//
// A long scattered selection (at least kSelectionTableMinCodes codes in
// intervals shorter than kSelectionTableRunCodes) would cost the database
// about a millisecond a code to prepare. When a session is current and its
// database has the SELECAOCODIGO table, those codes are written there once
// per connection (a short transaction of their own, committed, so the read
// and the write transactions both see them) and the condition becomes
// "EXISTS (SELECT 1 FROM SELECAOCODIGO WHERE NUMEROSELECAO = n AND
// CODIGOSELECIONADO = COL)", one keyed look-up a row, followed by
// " OR COL BETWEEN a AND b" for each longer interval. The same selection
// asked again in the session reads the same rows. A read-only database
// takes no writes, not even of that table: there the codes are written into
// the condition as texts of a few dozen codes each, searched for the row's
// code only when it falls within a text's bounds (a few comparisons and one
// short search a row). Without a session or the table the IN lists above
// are written.
//
// conjunction true puts " AND " before the condition, for
// appending after a complete WHERE. reserved1/reserved2/option are part of
// the callers' argument list (option -1 is passed for office selections) and
// do not change the result. Raises as StrToInclusionExVUnique, and
// EDatabaseError when the codes cannot be written.
String FilterInterval(const String& columns, const String& text, TInclusionKind kind = TInclusionKind::ikCodes,
                      int reserved1 = 0, bool conjunction = false, int reserved2 = 0, int option = 0);

// True when value is selected by the text; false for a blank text or a Null
// value. A number with decimals is never selected; a text value must be an
// integer (else EConvertError). The text raises as StrToInclusionExVUnique.
bool CheckInInclusion(const Variant& value, const String& text, TInclusionKind kind = TInclusionKind::ikCodes,
                      int reserved = 0);
// The same on a list parsed once; `reserved` (-1 by the callers) has no effect.
bool CheckInInclusion(const Variant& value, const TInclusionList& list, int reserved = -1);

}  // namespace data
