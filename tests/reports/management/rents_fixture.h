// Parameters of the rent listings' tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "report_run.h"

namespace rrtest {

// base with each entry of extra written over the entry of the same name, in
// its place (the order the host applies them in stays), or appended when
// base has none. Order matters for these reports: the parameter form may
// rewrite one parameter when another changes.
inline Params Sobrepor(Params base, const Params& extra) {
  for (const auto& [nome, valor] : extra) {
    bool trocado = false;
    for (auto& [n, v] : base)
      if (n == nome) v = valor, trocado = true;
    if (!trocado) base.emplace_back(nome, valor);
  }
  return base;
}

// A run that must fail before anything prints: the parameters that make it
// fail, and the error's class and exact message.
struct Falha {
  Params params;
  std::string classe;
  std::string mensagem;
};

// Runs every case through run and checks that it failed so, with no section
// printed.
inline void EsperarFalhas(const std::function<ReportRun(const Params&)>& run, const std::vector<Falha>& casos) {
  for (const Falha& c : casos) {
    SCOPED_TRACE(c.params.front().first + "=" + c.params.front().second);
    ReportRun r = run(c.params);
    EXPECT_EQ(r.ExitStatus(), 1);
    EXPECT_EQ(r.ErrorClass(), c.classe);
    EXPECT_EQ(r.ErrorMessage(), c.mensagem);
    EXPECT_TRUE(r.SectionNumbers().empty());
  }
}

}  // namespace rrtest
