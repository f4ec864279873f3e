// A small office whose scheduled postings use every rule of a posting: a
// vacant property, a transfer to the owners, a proportional amount and its
// difference. Both generators' tests run on it.
//
// Office 1: owners' rent 10, tenant's rent 11 (CODIGOEVENTOINQ).
//   800: vacant; owners 101 (60 %) and 102 (40 %).
//        1 tenant posting, 100,00 under 30, vacancy event 32;
//        2 owner posting, 50,00 under 34, posted also when vacant;
//        3 owner posting, 20,00 under 34, not when vacant.
//   900: let to 201 from 11/02/2026 (18 of February's 28 days); owner 103;
//        rent 1.000,00.
//        1 tenant posting, 280,00 under 30, transfer 31, proportional,
//          difference 33;
//        2 tenant posting, 50,00 under 30, transfer 31;
//        3 owner posting, 56,00 under 34, proportional.
//   950: vacant, no posting: no receipt.
#pragma once

#include <string>

#include "base_fixture.h"

namespace rrtest {

inline std::string FixtureLctoProgramado() {
  const std::string p =
      "INSERT INTO LCTOPROGRAMADO (CODIGOESCRIT, CODIGOIMOVEL, SEQ, LCTOINQUILINO, EVINQUILINO, EVPROPRIETARIO, "
      "EVREPASSE, EVIMOVELVAGO, EVDIFERENCA, CALCPORP, LCTOVAGO, DTINICIO, VLREVENTO, PERIODICIDADE, OBS) VALUES ";
  return Escritorios({{1, "Escritório"}}) +
         Pessoas({{101, "Bruno Ávila"}, {102, "Ana Conceição"}, {103, "Célia Tavares"}, {201, "Inquilino Júnior"}}) +
         R"(
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (10, 'Aluguel', 0, 1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (11, 'Aluguel do inquilino', 1, 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (30, 'IPTU', 1, 0);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (31, 'Repasse de IPTU', 0, 1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (32, 'Imóvel vago', 0, -1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (33, 'Diferença', 0, -1);
INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (34, 'Jardinagem', 0, -1);
INSERT INTO EMPRESACONFIGURACAO (CODIGOESCRIT, CODIGOEVENTOPROP, CODIGOEVENTOINQ) VALUES (1, 10, 11);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 800);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 900);
INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL) VALUES (1, 950);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (1, 800, 101, 1, 1, 60);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (1, 800, 102, 1, 0, 40);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (1, 900, 103, 1, 1, 100);
INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, PORCENTAGEM) VALUES (1, 950, 103, 1, 1, 100);
INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN) VALUES (1, 1, 900, 201);
INSERT INTO CONTRATOLOCACAO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOCONTRATOLOCACAO, DTCONTRATOINI, VLRALUGUEL)
  VALUES (1, 1, 1, '2026-02-11', 1000.00);
)" + p + "(1, 800, 1, 1, 30, NULL, NULL, 32, NULL, 0, 0, '2026-01-01', 100.00, 0, 'IPTU');\n" +
         p + "(1, 800, 2, 0, NULL, 34, NULL, NULL, NULL, 0, 1, '2026-01-01', 50.00, 0, 'Jardim');\n" +
         p + "(1, 800, 3, 0, NULL, 34, NULL, NULL, NULL, 0, 0, '2026-01-01', 20.00, 0, 'Poda');\n" +
         p + "(1, 900, 1, 1, 30, NULL, 31, NULL, 33, 1, 0, '2026-01-01', 280.00, 0, 'IPTU');\n" +
         p + "(1, 900, 2, 1, 30, NULL, 31, NULL, NULL, 0, 0, '2026-01-01', 50.00, 0, 'Taxa de lixo');\n" +
         p + "(1, 900, 3, 0, NULL, 34, NULL, NULL, NULL, 1, 0, '2026-01-01', 56.00, 0, 'Jardim');\n";
}

}  // namespace rrtest
