// Fixture shared by the contract overview tests, on top of the contract
// listings' base (offices, people and properties 100 to 103, see
// contract_listings_fixture.h).
//
// Property types: 101 "Apartamento" (1); 102 "Casa térrea" (2); 103 has none.
// Office 1 contracts:
//   30  property 101 (chosen owner 13, payout by deposit), tenant 21, active,
//       versions 1 to 3 (fees 100, 110, 123.45), configuration row
//   31  property 102 (owner 12, payout kind 3), tenant 20, terminated, one
//       version (fee 200), configuration row
//   32  property 103 (owner 13 whose link is closed, BAIXA 1; no address, no
//       type), tenant 22, active, one version (fee 100.10), NO configuration
//       row
//   33  property 102, tenant 21, active, configuration row: its only version
//       (fee 999) has no adjustment index
// Office 2 reuses contract code 30 on its own property 102.
#pragma once

#include <string>
#include <vector>

#include "contract_listings_fixture.h"

namespace visao {

using namespace listagens;

inline std::string Configuracao(int contrato, const char* colunas, const char* valores, int escrit = 1) {
  return "INSERT INTO CONTRATOCONFIGURACAO (CODIGOESCRIT, CODIGOCONTRATO, " + std::string(colunas) + ") VALUES (" +
         std::to_string(escrit) + ", " + std::to_string(contrato) + ", " + valores + ");\n";
}

inline std::string Fixture() {
  return Base() + R"sql(
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (1, 'Apartamento');
INSERT INTO TPIMOVEL (CODIGOTPIMOVEL, DSTPIMOVEL) VALUES (2, 'Casa térrea');
UPDATE IMOVEL SET CODIGOTPIMOVEL = 1 WHERE CODIGOIMOVEL IN (100, 101);
UPDATE IMOVEL SET CODIGOTPIMOVEL = 2 WHERE CODIGOIMOVEL = 102;
INSERT INTO INDICEREAJUST (CODIGOINDICEREAJUST, DSINDICEREAJUST) VALUES (1, 'IGP-M');
INSERT INTO INDICEREAJUST (CODIGOINDICEREAJUST, DSINDICEREAJUST) VALUES (2, 'IPCA');
UPDATE IMOVELPESSOA SET TIPOREPASSE = 2 WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 101 AND CODIGOPESSOAFIN = 13;
UPDATE IMOVELPESSOA SET TIPOREPASSE = 3 WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 102 AND CODIGOPESSOAFIN = 12;
UPDATE IMOVELPESSOA SET BAIXA = 1 WHERE CODIGOESCRIT = 1 AND CODIGOIMOVEL = 103 AND CODIGOPESSOAFIN = 13;
)sql" +
         Contrato(30, 101, 21) +
         Versao(30, 1, {{"CODIGOINDICEREAJUST", "1"}, {"VLRTAXADMIN", "100"}, {"DTVIGINI", "'2024-01-01'"}}) +
         Versao(30, 2, {{"CODIGOINDICEREAJUST", "1"}, {"VLRTAXADMIN", "110"}, {"DTVIGINI", "'2025-01-01'"}}) +
         Versao(30, 3,
                {{"CODIGOINDICEREAJUST", "1"}, {"DTASSINATURA", "'2025-12-20'"}, {"DTCONTRATOINI", "'2024-01-01'"},
                 {"DTCONTRATOFIM", "'2026-12-31'"}, {"DTVIGINI", "'2026-01-01'"}, {"DTVIGFIM", "'2026-12-31'"},
                 {"DTPROXREAJUST", "'2027-01-01'"}, {"PERIODOREAJUST", "5"}, {"PERCMULTA", "10"},
                 {"REAJUST", "4.5"}, {"VALORREAJUST", "45.67"}, {"VLRALUGUEL", "1234.5"},
                 {"VLRTAXADMIN", "123.45"}, {"VLRBONIFICACAO", "50"}, {"ALUGARANTIDO", "1"}}) +
         Configuracao(30, "DTVENCIMENTO, DTVENCBONIF, DTVENCMULTA, DTREPASSE, IRRF", "10, 5, 15, 20, 1") +
         Contrato(31, 102, 20, 1, "'2026-02-10'") +
         Versao(31, 1, {{"CODIGOINDICEREAJUST", "2"}, {"VLRTAXADMIN", "200"}, {"ALUGARANTIDO", "0"}}) +
         Configuracao(31, "DTVENCIMENTO", "5") +
         Contrato(32, 103, 22) +
         Versao(32, 1, {{"CODIGOINDICEREAJUST", "2"}, {"VLRTAXADMIN", "100.10"}}) +
         Contrato(33, 102, 21) + Versao(33, 1, {{"VLRTAXADMIN", "999"}}) + Configuracao(33, "DTVENCIMENTO", "5") +
         Contrato(30, 102, 20, 0, "NULL", 2) +
         Versao(30, 1, {{"CODIGOINDICEREAJUST", "1"}, {"VLRTAXADMIN", "777"}}, 2) +
         Configuracao(30, "DTVENCIMENTO", "5", 2);
}

// A parameter's text in every printed section of that number, in order,
// with the padding blanks on the right removed.
inline std::vector<std::string> Coluna(const rrtest::ReportRun& run, int secao, const char* parametro) {
  std::vector<std::string> out;
  for (std::string v : run.Values(secao, parametro)) {
    v.erase(v.find_last_not_of(' ') + 1);
    out.push_back(v);
  }
  return out;
}

}  // namespace visao
