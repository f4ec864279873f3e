// Work tables against their peers from the standard library, on the same
// keys in the same program (so the machine's caches weigh on both alike):
//   findkey_vs_sorted_vector_1e6  index build + FindKey of every key, against
//       a vector of the keys put in order by std::stable_sort and searched
//       with std::lower_bound (target <= 1.5);
//   append_vs_multimap_1e6  appends in random key order to an indexed table,
//       against filling a std::multimap in the same order (target <= 1.0).
// Each figure is work table / peer, each time the best of several runs.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <vector>

#include "data/client_dataset.h"

namespace {

using Clock = std::chrono::steady_clock;
using data::TFieldType;
using data::TnClientDataSet;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The keys 0..n-1 in a random order of rng.
std::vector<int> ShuffledKeys(int n, std::mt19937& rng) {
  std::vector<int> keys(static_cast<size_t>(n));
  std::iota(keys.begin(), keys.end(), 0);
  std::shuffle(keys.begin(), keys.end(), rng);
  return keys;
}

void Define(TnClientDataSet& ds) {
  ds.FieldDefs().Add("ESCRIT", TFieldType::ftInteger);
  ds.FieldDefs().Add("CODIGO", TFieldType::ftInteger);
  ds.FieldDefs().Add("VALOR", TFieldType::ftCurrency);
  ds.CreateDataSet();
}

void AddRow(TnClientDataSet& ds, data::TField* e, data::TField* c, data::TField* v, int key) {
  ds.Append();
  e->SetAsInteger(key % 97);
  c->SetAsInteger(key);
  v->SetAsCurrency(rtl::Currency::FromUnits(key));
  ds.Post();
}

// Rows appended in random key order without an index; then the timed part:
// a two-field index is built and every key is searched once, in another
// random order.
double IndexBuildFindKey(int n) {
  std::mt19937 rng(42);
  std::vector<int> keys = ShuffledKeys(n, rng);
  TnClientDataSet ds;
  Define(ds);
  auto* e = ds.FieldByName("ESCRIT");
  auto* c = ds.FieldByName("CODIGO");
  auto* v = ds.FieldByName("VALOR");
  for (int k : keys) AddRow(ds, e, c, v, k);
  std::shuffle(keys.begin(), keys.end(), rng);

  auto t0 = Clock::now();
  ds.SetIndexFieldNames("ESCRIT;CODIGO");
  int found = 0;
  for (int k : keys) found += ds.FindKey({k % 97, k}) ? 1 : 0;
  double s = Seconds(t0);
  if (found != n) throw std::runtime_error("FindKey missed rows");
  return s;
}

// Appends in random key order to a table whose index is already set, with a
// search after every 16th append so the index must be current.
double AppendIndexed(int n) {
  std::mt19937 rng(7);
  std::vector<int> keys = ShuffledKeys(n, rng);
  TnClientDataSet ds;
  Define(ds);
  ds.SetIndexFieldNames("ESCRIT;CODIGO");
  auto* e = ds.FieldByName("ESCRIT");
  auto* c = ds.FieldByName("CODIGO");
  auto* v = ds.FieldByName("VALOR");

  auto t0 = Clock::now();
  int misses = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    AddRow(ds, e, c, v, keys[i]);
    if (i % 16 == 0 && !ds.FindKey({keys[i] % 97, keys[i]})) ++misses;
  }
  double s = Seconds(t0);
  if (misses || ds.RecordCount() != n) throw std::runtime_error("appended rows not found");
  return s;
}

// The peer of IndexBuildFindKey: the same rows as plain keys with their row
// numbers, in the same random order; timed: stable_sort on the two key
// fields, then every key searched once with lower_bound.
double SortedVectorLowerBound(int n) {
  std::mt19937 rng(42);
  std::vector<int> keys = ShuffledKeys(n, rng);
  struct Entry {
    int escrit, codigo;
    uint32_t row;
  };
  std::vector<Entry> index;
  index.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) index.push_back({keys[i] % 97, keys[i], uint32_t(i)});
  std::shuffle(keys.begin(), keys.end(), rng);
  const auto less = [](const Entry& a, const Entry& b) {
    return a.escrit != b.escrit ? a.escrit < b.escrit : a.codigo < b.codigo;
  };

  auto t0 = Clock::now();
  std::stable_sort(index.begin(), index.end(), less);
  int found = 0;
  for (int k : keys) {
    const Entry probe{k % 97, k, 0};
    auto it = std::lower_bound(index.begin(), index.end(), probe, less);
    found += it != index.end() && it->escrit == probe.escrit && it->codigo == probe.codigo ? 1 : 0;
  }
  double s = Seconds(t0);
  if (found != n) throw std::runtime_error("lower_bound missed keys");
  return s;
}

// The peer of AppendIndexed: a multimap on the two key fields holding the
// row's value, filled in the same random order with the same searches.
double MultimapInsert(int n) {
  std::mt19937 rng(7);
  std::vector<int> keys = ShuffledKeys(n, rng);
  std::multimap<std::pair<int, int>, int64_t> table;

  auto t0 = Clock::now();
  int misses = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const int k = keys[i];
    table.emplace(std::pair{k % 97, k}, int64_t(k));
    if (i % 16 == 0 && table.find(std::pair{k % 97, k}) == table.end()) ++misses;
  }
  double s = Seconds(t0);
  if (misses || table.size() != size_t(n)) throw std::runtime_error("inserted keys not found");
  return s;
}

// Best of `runs` runs of each of a and b, run in turn so that a busy spell
// of the machine weighs on both: the minimum is the run least disturbed.
template <class A, class B>
std::pair<double, double> BestPair(int runs, A a, B b) {
  double ba = a(), bb = b();
  for (int i = 1; i < runs; ++i) {
    ba = std::min(ba, a());
    bb = std::min(bb, b());
  }
  return {ba, bb};
}

}  // namespace

void RunWorkTableBench() {
  constexpr int kRows = 1000000;
  auto [findKey, sorted] =
      BestPair(7, [] { return IndexBuildFindKey(kRows); }, [] { return SortedVectorLowerBound(kRows); });
  std::printf("index_build_findkey_1e6_s: %.4f\n", findKey);
  std::printf("sorted_vector_lower_bound_1e6_s: %.4f\n", sorted);
  std::printf("findkey_vs_sorted_vector_1e6: %.2f\n", findKey / sorted);
  auto [append, multimap] = BestPair(7, [] { return AppendIndexed(kRows); }, [] { return MultimapInsert(kRows); });
  std::printf("append_indexed_1e6_s: %.4f\n", append);
  std::printf("multimap_insert_1e6_s: %.4f\n", multimap);
  std::printf("append_vs_multimap_1e6: %.2f\n", append / multimap);
  std::fflush(stdout);
}
