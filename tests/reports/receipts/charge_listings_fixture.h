// Fixture rows and checks the charge listing tests share: events with their
// signs, properties with owners and contracts, receipts and their entries.
// Each builder returns one INSERT line for TestDatabase. Texts are pasted
// between quotes as they are, so they must hold no quote; "" writes NULL.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "report_run.h"

namespace chargetest {

inline std::string Texto(const std::string& s) { return s.empty() ? "NULL" : "'" + s + "'"; }
inline std::string Num(int v) { return std::to_string(v); }

// EVENTO with its signs on the tenant and the owner side.
inline std::string Evento(int codigo, const std::string& descricao, int inquilino = 0, int proprietario = 0) {
  return "INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO) VALUES (" + Num(codigo) + ", " +
         Texto(descricao) + ", " + Num(inquilino) + ", " + Num(proprietario) + ");\n";
}

// IMOVEL; tipo 0 leaves the property type null.
inline std::string Imovel(int escrit, int codigo, int tipo = 0) {
  return "INSERT INTO IMOVEL (CODIGOESCRIT, CODIGOIMOVEL, CODIGOTPIMOVEL) VALUES (" + Num(escrit) + ", " +
         Num(codigo) + ", " + (tipo ? Num(tipo) : "NULL") + ");\n";
}

// An active owner link (IMOVELPESSOA, TIPOVINCULO 1); porcentagem is an SQL
// number ("" leaves it null).
inline std::string Dono(int escrit, int imovel, int pessoa, int responsavel, const std::string& porcentagem = "") {
  return "INSERT INTO IMOVELPESSOA (CODIGOESCRIT, CODIGOIMOVEL, CODIGOPESSOAFIN, TIPOVINCULO, RESPONSAVEL, BAIXA, "
         "PORCENTAGEM) VALUES (" +
         Num(escrit) + ", " + Num(imovel) + ", " + Num(pessoa) + ", 1, " + Num(responsavel) + ", 0, " +
         (porcentagem.empty() ? "NULL" : porcentagem) + ");\n";
}

inline std::string Contrato(int escrit, int contrato, int imovel, int inquilino, int baixado = 0) {
  return "INSERT INTO CONTRATO (CODIGOESCRIT, CODIGOCONTRATO, CODIGOIMOVEL, CODIGOPESSOAFIN, BAIXADO) VALUES (" +
         Num(escrit) + ", " + Num(contrato) + ", " + Num(imovel) + ", " + Num(inquilino) + ", " + Num(baixado) +
         ");\n";
}

// RECIBO; dates as 'YYYY-MM-DD' texts ("" leaves the due date null);
// contrato 0 leaves it null.
inline std::string Recibo(int escrit, int recibo, int imovel, int contrato, const std::string& referencia,
                          const std::string& vencimento = "") {
  return "INSERT INTO RECIBO (CODIGOESCRIT, CODIGORECIBO, CODIGOIMOVEL, CODIGOCONTRATO, DTREFERENCIA, DTVENCIMENTO) "
         "VALUES (" +
         Num(escrit) + ", " + Num(recibo) + ", " + Num(imovel) + ", " + (contrato ? Num(contrato) : "NULL") + ", " +
         Texto(referencia) + ", " + Texto(vencimento) + ");\n";
}

// RECIBOEVENTO: an entry of a receipt; valor is an SQL number.
inline std::string Lancamento(int escrit, int recibo, int seq, int evento, int pessoa, int tipoPessoa, int operacao,
                              const std::string& valor, const std::string& observacao) {
  return "INSERT INTO RECIBOEVENTO (CODIGOESCRIT, CODIGORECIBO, SEQ, CODIGOEVENTO, CODIGOPESSOAFIN, TIPOPESSOA, "
         "OPERACAO, VLRLANC, OBSERVACAO) VALUES (" +
         Num(escrit) + ", " + Num(recibo) + ", " + Num(seq) + ", " + Num(evento) + ", " + Num(pessoa) + ", " +
         Num(tipoPessoa) + ", " + Num(operacao) + ", " + valor + ", " + Texto(observacao) + ");\n";
}

// The run failed with exactly this message before printing anything.
inline void ExpectRecusado(const rrtest::ReportRun& run, const std::string& mensagem) {
  EXPECT_EQ(run.ExitStatus(), 1);
  EXPECT_EQ(run.ErrorMessage(), mensagem);
  EXPECT_TRUE(run.SectionNumbers().empty());
}

// The run failed before printing anything, refusing the parameter `nome`
// with exactly this message.
inline void ExpectParametroRecusado(const rrtest::ReportRun& run, const std::string& nome,
                                    const std::string& mensagem) {
  ExpectRecusado(run, mensagem);
  EXPECT_EQ(run.ErrorClass(), "EnParam");
  EXPECT_EQ(run.ErrorParam(), nome);
}

// The run failed on a selection text outside the grammar (so it never
// reached SQL).
inline void ExpectSelecaoInvalida(const rrtest::ReportRun& run, const std::string& texto) {
  EXPECT_EQ(run.ExitStatus(), 1);
  EXPECT_NE(run.ErrorMessage().find("Seleção inválida: '" + texto + "'"), std::string::npos) << run.ErrorMessage();
}

}  // namespace chargetest
