// A small deterministic random source for the demo data. The standard
// distributions are not the same on every library, so the picks are made here
// and the same seed gives the same database everywhere.
#pragma once

#include <cstdint>
#include <vector>

namespace demo {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  // SplitMix64.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A whole number in [lo, hi]; requires lo <= hi.
  int Int(int lo, int hi) { return lo + int(Next() % uint64_t(int64_t(hi) - lo + 1)); }

  // True with the given chance in percent.
  bool Chance(int percent) { return Int(1, 100) <= percent; }

  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[size_t(Int(0, int(items.size()) - 1))];
  }

  // Index chosen by weights (at least one positive).
  int Weighted(const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights) total += w;
    int r = Int(1, total);
    for (size_t i = 0; i < weights.size(); ++i) {
      r -= weights[i];
      if (r <= 0) return int(i);
    }
    return int(weights.size()) - 1;
  }

 private:
  uint64_t state_;
};

}  // namespace demo
