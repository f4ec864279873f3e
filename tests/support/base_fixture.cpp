/*
 * Builds SQL script text for shared test fixture rows. Each builder appends one INSERT per row,
 * ended by ";\n", in the order given, with text turned into quoted literals by Texto. Escritorios
 * writes every person row before any ESCRITORIO row, and EnderecoCompleto writes an address's
 * parts before the ENDERECO row that refers to them, all under one code.
 */
#include "base_fixture.h"

namespace rrtest {

namespace {

// Wraps the text in single quotes and doubles each quote inside it: O'Hara becomes 'O''Hara'.
std::string Texto(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

// An empty string becomes NULL rather than '', which is how an empty classificacao or complemento
// stays null.
std::string TextoOuNulo(const std::string& s) { return s.empty() ? "NULL" : Texto(s); }

}  // namespace

std::string Escritorios(std::initializer_list<Escritorio> escritorios) {
  std::string sql;
  for (const Escritorio& e : escritorios) {
    const std::string codigo = std::to_string(e.codigo);
    // With no cnpj, the person row leaves out TIPOINSCFEDERAL and INSCFEDERAL; otherwise it writes
    // type 2 with the cnpj as text.
    if (e.cnpj.empty())
      sql += "INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (" + codigo + ", " + Texto(e.nome) + ");\n";
    else
      sql += "INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME, TIPOINSCFEDERAL, INSCFEDERAL) VALUES (" + codigo +
             ", " + Texto(e.nome) + ", 2, " + Texto(e.cnpj) + ");\n";
  }
  // This second pass runs after every person row is written, so each office's person exists before
  // the office row that refers to it.
  for (const Escritorio& e : escritorios)
    sql += "INSERT INTO ESCRITORIO (CODIGOESCRIT) VALUES (" + std::to_string(e.codigo) + ");\n";
  return sql;
}

std::string Pessoas(std::initializer_list<std::pair<int, std::string>> pessoas) {
  std::string sql;
  for (const auto& [codigo, nome] : pessoas)
    sql += "INSERT INTO PESSOAFINANCEIRO (CODIGOPESSOAFIN, NOME) VALUES (" + std::to_string(codigo) + ", " +
           Texto(nome) + ");\n";
  return sql;
}

std::string EventosClassificados(std::initializer_list<EventoClassificado> eventos) {
  std::string sql;
  // The signs and tipo are written as bare integers, the description is quoted, and the
  // classification is NULL when empty.
  for (const EventoClassificado& e : eventos)
    sql += "INSERT INTO EVENTO (CODIGOEVENTO, DSEVENTO, INQUILINO, PROPRIETARIO, TIPOCLASSIFICACAO, CLASSIFICACAO) "
           "VALUES (" +
           std::to_string(e.codigo) + ", " + Texto(e.descricao) + ", " + std::to_string(e.inquilino) + ", " +
           std::to_string(e.proprietario) + ", " + std::to_string(e.tipo) + ", " + TextoOuNulo(e.classificacao) +
           ");\n";
  return sql;
}

std::string CatalogoReceitasDespesas() {
  // Groups 1 and 2 have tipo 1 and zero signs; event 11 has no tenant sign and an owner sign of
  // -1.
  return EventosClassificados({{1, "Receitas de locação", 0, 0, 1, "1"},
                               {10, "Aluguel", 1, 1, 0, "1.01"},
                               {11, "Taxa de administração", 0, -1, 0, "1.02"},
                               {2, "Despesas", 0, 0, 1, "2"}});
}

std::string Bancos(std::initializer_list<std::pair<int, std::string>> bancos) {
  std::string sql;
  for (const auto& [codigo, nome] : bancos)
    sql += "INSERT INTO BANCO (CODIGOBANCO, NOMEBANCO) VALUES (" + std::to_string(codigo) + ", " + Texto(nome) + ");\n";
  return sql;
}

std::string EnderecoCompleto(const Endereco& e) {
  // One code c serves the address and each of its five parts, so every reference in ENDERECO is c;
  // each call writes its own ESTADO row, so two calls with the same uf insert it twice.
  const std::string c = std::to_string(e.codigo);
  return "INSERT INTO ESTADO (SIGLAESTADO, NOMEESTADO) VALUES (" + Texto(e.uf) + ", " + Texto(e.estado) + ");\n" +
         "INSERT INTO MUNICIPIO (CODIGOMUNICIPIO, NOMEMUNIC, SIGLAESTADO) VALUES (" + c + ", " + Texto(e.municipio) +
         ", " + Texto(e.uf) + ");\n" +
         "INSERT INTO BAIRRO (CODIGOBAIRRO, NOMEBAIRRO) VALUES (" + c + ", " + Texto(e.bairro) + ");\n" +
         "INSERT INTO TIPOLOGRADORO (CODIGOTIPOLOGRADORO, DSTIPOLOGRADORO) VALUES (" + c + ", " +
         Texto(e.tipoLogradouro) + ");\n" +
         "INSERT INTO LOGRADORO (CODIGOLOGRADORO, NOMELOGRADORO) VALUES (" + c + ", " + Texto(e.logradouro) + ");\n" +
         "INSERT INTO ENDERECO (CODIGOENDERECO, CODIGOTIPOLOGRADORO, CODIGOLOGRADORO, CODIGOBAIRRO, CODIGOMUNICIPIO, "
         "COMPLEMENTO) VALUES (" + c + ", " + c + ", " + c + ", " + c + ", " + c + ", " + TextoOuNulo(e.complemento) +
         ");\n";
}

}  // namespace rrtest
