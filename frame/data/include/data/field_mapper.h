// Field mapper: a report's mapped class declares its field members once, and
// MapearFields points each member at the dataset field of the same name.
//
//   struct TMapRec {
//     data::TField* CODIGOIMOVEL = nullptr;
//     data::TField* NOME = nullptr;
//     RR_MAPPED_FIELDS(TMapRec, CODIGOIMOVEL, NOME)
//   };
//   TMapRec rec;
//   data::FieldMapper::MapearFields(ds, rec);   // rec.NOME == ds.FindField("NOME")
//
// Since a dataset's field objects stay the same while it lives, reading a
// mapped member always gives the value of the dataset's current row.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "data/dataset.h"

// Lists the TField* members that MapearFields fills; each member's name is
// the column name (compared without regard to case). Place it in a public
// section of the class. Every listed member must be a data::TField*.
#define RR_MAPPED_FIELDS(Class, ...)                                        \
  auto rr_mapped_refs() { return std::tie(__VA_ARGS__); }                   \
  static constexpr std::string_view rr_mapped_names() { return #__VA_ARGS__; }

namespace data {

namespace detail {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// "A, B ,C" -> {"A", "B", "C"}.
template <std::size_t N>
constexpr std::array<std::string_view, N> SplitMappedNames(std::string_view list) {
  std::array<std::string_view, N> out{};
  std::size_t n = 0, start = 0;
  for (std::size_t i = 0; i <= list.size() && n < N; ++i) {
    if (i == list.size() || list[i] == ',') {
      std::size_t a = start, b = i;
      while (a < b && IsBlank(list[a])) ++a;
      while (b > a && IsBlank(list[b - 1])) --b;
      out[n++] = list.substr(a, b - a);
      start = i + 1;
    }
  }
  return out;
}

}  // namespace detail

struct FieldMapper {
  // Sets every member listed by RR_MAPPED_FIELDS to ds.FindField(member
  // name); a column the dataset does not have leaves the member nullptr.
  // Does not take ownership of anything; the members are valid while ds lives.
  template <class C>
  static void MapearFields(const TDataSet& ds, C& obj) {
    auto refs = obj.rr_mapped_refs();
    using Refs = decltype(refs);
    constexpr std::size_t n = std::tuple_size_v<Refs>;
    constexpr auto names = detail::SplitMappedNames<n>(C::rr_mapped_names());
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      static_assert((std::is_same_v<std::tuple_element_t<I, Refs>, TField*&> && ...),
                    "RR_MAPPED_FIELDS lists only data::TField* members");
      ((std::get<I>(refs) = ds.FindField(names[I])), ...);
    }(std::make_index_sequence<n>{});
  }
};

}  // namespace data
