// Owner links (IMOVELPESSOA) as every report and the in-memory generators
// judge them: whether a link is current on a date. One reading everywhere,
// so that a document's owner lines and its owner marks name the same people.
#pragma once

#include "rtl/rtl.h"

namespace domain {

using rtl::String;
using rtl::TDateTime;

// The date an owner link is judged on, as SQL text: the report's own
// reference date as a literal, or a date column (or expression) of the row
// (a receipt's accrual month, a posting's date), so that each row's owners
// are those of its own date. Today only for a report without a date of its
// own. The text is ready to stand where a date value stands.
class TDataVinculo {
 public:
  // The date as a literal (CAST('YYYY-MM-DD' AS DATE)); the time of day is
  // dropped.
  static TDataVinculo Em(TDateTime data);
  // A date column or expression of the statement's row, written by the
  // caller, never user input.
  static TDataVinculo Coluna(const String& expressao);
  // Today's date as a literal.
  static TDataVinculo Hoje();

  const String& Sql() const { return sql_; }

 private:
  explicit TDataVinculo(String sql) : sql_(std::move(sql)) {}
  String sql_;
};

// Condition: the IMOVELPESSOA link of alias `alias` is current on `data`:
// its end date (DTBAIXA) has not passed on that date (a link is current on
// its last day; an end still to come is no end, whatever the BAIXA flag
// says); a link without an end date is current unless written off (BAIXA).
// So a flagged link without an end is not current, nor an unflagged link
// whose end has passed. A month's owners are judged on its first day: those
// whose link lasted into the month. The alias is written by the caller,
// never user input.
String SqlVinculoAtual(const char* alias, const TDataVinculo& data);

// ORDER BY keys (no leading or trailing comma) that put first, among the
// owner links of one property (alias `alias`), the one that names the
// property's one owner on `data`, its owner of the month:
//   1. a link current on `data` (SqlVinculoAtual) before one that is not: a
//      former owner only while the property has no current one;
//   2. among the current links, the one whose end comes first, an open one
//      last: a link has no start date, so before a sale the buyer's link is
//      current too, and the link running out is the seller's; with two
//      sales in a year, each month goes to the link that ends next;
//   3. the responsible owner (RESPONSAVEL 1; a null flag is not);
//   4. a link with an end date before one written off without it;
//   5. the lowest person code.
// Every reader that picks one owner of a property for a date takes this
// order, so that they all name the same person. The keys read the link's
// own columns only: the caller's WHERE keys the links (office and
// property), and the order sorts those few. The alias is written by the
// caller, never user input.
String SqlOrdemVinculos(const char* alias, const TDataVinculo& data);

}  // namespace domain
