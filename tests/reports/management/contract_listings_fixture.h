// Fixture shared by the contract-listing tests: two offices, owners, tenants
// and properties with the owner links and contacts that tell the listings'
// choices apart, plus builders for the contracts each test adds.
//
// Office 1 "Imobiliária Exemplo", office 2 "Escritório Sul".
// Properties of office 1 (all on "Rua das Flores", district "Centro",
// "Curitiba/PR", address complement "Bloco A"):
//   100  no. 120, "Apto 3": owners 10 Ana and 11 Bruno, both responsible
//   101  no. 45: owners 12 Carla (not responsible) and 13 Décio (responsible)
//   102  no. 7: owner 12 Carla only; office 2 reuses code 102 (owner 10)
//   103  no. 300, no address row: owner 13 Décio and a kind-3 link of 22
// Tenants: 20 João (contacts of kinds 1, 3 and 5), 21 Márcia (kind 0 with
// blanks around), 22 Zé (only a kind-6 contact).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base_fixture.h"
#include "report_run.h"
#include "testdb.h"

namespace listagens {

inline std::string Base() {
  return rrtest::Escritorios({{1, "Imobiliária Exemplo"}, {2, "Escritório Sul"}}) +
         rrtest::Pessoas({{10, "Ana Proprietária"}, {11, "Bruno Sócio"}, {12, "Carla Dona"}, {13, "Décio Herdeiro"},
                          {20, "João Inquilino"}, {21, "Márcia Locatária"}, {22, "Zé Sem Contato"}}) +
         rrtest::EnderecoCompleto({1, "PR", "Paraná", "Curitiba", "Centro", "Rua", "das Flores", "Bloco A"}) + R"sql(
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO, COMPLEMENTO) VALUES (1, 100, 1, '120', 'Apto 3');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 101, 1, '45');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (1, 102, 1, '7');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, NRENDERECO) VALUES (1, 103, '300');
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOENDERECO, NRENDERECO) VALUES (2, 102, 1, '9');
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 100, 10, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 100, 11, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 101, 12, 1, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 101, 13, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 102, 12, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 103, 13, 1, 1);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (1, 103, 22, 3, 0);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL) VALUES (2, 102, 10, 1, 1);
INSERT INTO PESSOACONTATO (CODIGOPESSOACONTATO, CODIGOPESSOAFIN, TIPOCONTATO, VALOR) VALUES (1, 20, 3, '(41) 99999-3333');
INSERT INTO PESSOACONTATO (CODIGOPESSOACONTATO, CODIGOPESSOAFIN, TIPOCONTATO, VALOR) VALUES (2, 20, 1, '(41) 3333-1111');
INSERT INTO PESSOACONTATO (CODIGOPESSOACONTATO, CODIGOPESSOAFIN, TIPOCONTATO, VALOR) VALUES (3, 20, 5, 'joao@exemplo.com.br');
INSERT INTO PESSOACONTATO (CODIGOPESSOACONTATO, CODIGOPESSOAFIN, TIPOCONTATO, VALOR) VALUES (4, 21, 0, ' (41) 3222-0000 ');
INSERT INTO PESSOACONTATO (CODIGOPESSOACONTATO, CODIGOPESSOAFIN, TIPOCONTATO, VALOR) VALUES (5, 22, 6, 'ze@exemplo.com.br');
)sql";
}

// The address texts of the properties as the listings build them.
inline constexpr const char* kEndereco100 = "Rua das Flores, 120 Bloco A Apto 3 - Centro - Curitiba/PR";
inline constexpr const char* kEndereco101 = "Rua das Flores, 45 Bloco A  - Centro - Curitiba/PR";
inline constexpr const char* kEndereco102 = "Rua das Flores, 7 Bloco A  - Centro - Curitiba/PR";

using Colunas = std::initializer_list<std::pair<const char*, const char*>>;

// An active (baixado 0) or terminated contract of an office.
inline std::string Contrato(int codigo, int imovel, int inquilino, int baixado = 0, const char* dtBaixa = "NULL",
                            int escrit = 1) {
  return "INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO, DTBAIXA) VALUES (" +
         std::to_string(escrit) + ", " + std::to_string(codigo) + ", " + std::to_string(imovel) + ", " +
         std::to_string(inquilino) + ", " + std::to_string(baixado) + ", " + dtBaixa + ");\n";
}

// A lease version; colunas are further columns with their SQL literals,
// e.g. {{"DTREAJUST", "'2026-01-20'"}, {"VLRALUGUEL", "1200"}}.
inline std::string Versao(int contrato, int versao, Colunas colunas, int escrit = 1) {
  std::string nomes = "CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO";
  std::string valores = std::to_string(escrit) + ", " + std::to_string(contrato) + ", " + std::to_string(versao);
  for (const auto& [nome, valor] : colunas) {
    nomes += std::string(", ") + nome;
    valores += std::string(", ") + valor;
  }
  return "INSERT INTO CONTRATOLOCACAO (" + nomes + ") VALUES (" + valores + ");\n";
}

// The parameter's text in every printed section 8, in print order, with the
// padding blanks on the right removed.
inline std::vector<std::string> Coluna(const rrtest::ReportRun& run, const char* parametro) {
  std::vector<std::string> out;
  for (const auto& s : run.Sections(8)) {
    std::string v = rrtest::Value(s, parametro);
    v.erase(v.find_last_not_of(' ') + 1);
    out.push_back(v);
  }
  return out;
}

// Text padded on the right with blanks to `width` characters (UTF-8 aware).
inline std::string Pad(const std::string& s, size_t width) {
  size_t chars = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++chars;
  return chars >= width ? s : s + std::string(width - chars, ' ');
}

// `base` with the values of `extra` put in place (or added).
inline rrtest::Params Com(rrtest::Params base, const rrtest::Params& extra) {
  for (const auto& [nome, valor] : extra) {
    bool trocado = false;
    for (auto& p : base)
      if (p.first == nome) p.second = valor, trocado = true;
    if (!trocado) base.emplace_back(nome, valor);
  }
  return base;
}

// A suite over one database made from Derived::Fixture(), running
// Derived::kDeliverable with Derived::Params() plus each test's own.
template <class Derived>
class ListagemTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { db_ = std::make_unique<TestDatabase>(Derived::Fixture()); }
  static void TearDownTestSuite() { db_.reset(); }

  static rrtest::ReportRun Run(const rrtest::Params& extra = {},
                               const std::function<void(host::RunOptions&)>& tweak = {}) {
    return rrtest::RunDeliverable(Derived::kDeliverable, db_->Path(), Com(Derived::Params(), extra), tweak);
  }

  static inline std::unique_ptr<TestDatabase> db_;
};

}  // namespace listagens
