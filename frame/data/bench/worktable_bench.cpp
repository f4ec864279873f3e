// Work-table scaling: building an index and searching it, and appending to an
// indexed table. Each pair runs at 1e5 and 1e6 rows; the ratio shows whether
// the cost grows like n log n (about 10-12x) rather than n^2 (100x).
#include <algorithm>
#include <chrono>
#include <cstdio>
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
  std::vector<int> keys(static_cast<size_t>(n));
  std::iota(keys.begin(), keys.end(), 0);
  std::shuffle(keys.begin(), keys.end(), rng);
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
  std::vector<int> keys(static_cast<size_t>(n));
  std::iota(keys.begin(), keys.end(), 0);
  std::shuffle(keys.begin(), keys.end(), rng);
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

}  // namespace

// Best of several runs: the machine is shared, and the minimum is the run
// least disturbed by other work.
template <class F>
double Best(int runs, F f) {
  double best = f();
  for (int i = 1; i < runs; ++i) best = std::min(best, f());
  return best;
}

void RunWorkTableBench() {
  double b5 = Best(9, [] { return IndexBuildFindKey(100000); });
  double b6 = Best(9, [] { return IndexBuildFindKey(1000000); });
  std::printf("index_build_findkey_1e5_s: %.4f\n", b5);
  std::printf("index_build_findkey_1e6_s: %.4f\n", b6);
  std::printf("index_build_findkey_ratio: %.2f\n", b6 / b5);
  double a5 = Best(9, [] { return AppendIndexed(100000); });
  double a6 = Best(9, [] { return AppendIndexed(1000000); });
  std::printf("append_indexed_1e5_s: %.4f\n", a5);
  std::printf("append_indexed_1e6_s: %.4f\n", a6);
  std::printf("append_indexed_ratio: %.2f\n", a6 / a5);
  std::fflush(stdout);
}
