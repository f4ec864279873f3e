// Benchmarks of the data layer: fetching (this folder's fetch_bench) and the
// work tables (worktable_bench), printed as "name: value" lines.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "fetch_bench.h"

// Provided by worktable_bench.cpp when it is part of the build.
void RunWorkTableBench() __attribute__((weak));

int main(int argc, char** argv) {
  int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  try {
    if (!RunFetchBench(rows > 0 ? rows : 1000000)) return 1;
    if (RunWorkTableBench) RunWorkTableBench();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Erro: %s\n", e.what());
    return 1;
  }
  return 0;
}
