/*
 * Loads a filtered list of an office's invoices, with each one's customer, address, items and
 * taxes. GerarDadosNotaFiscal builds one WHERE clause and one parameter list from the list's
 * fields and from whatever the subclass's AdicionarCriterios appends. It runs the header query and
 * indexes each invoice by (office, invoice code). It then runs the item and tax queries with the
 * same filter and attaches each row by that key. The result replaces notas_ only at the end. The
 * factory hands out the consult list for its one supported operation and raises for any other.
 */
#include "domain/nota_fiscal.h"

#include <map>
#include <utility>

#include "data/sql.h"

namespace domain {

namespace {

using Chave = std::pair<int, int>;  // office, invoice code

// Reads the named column as text.
String Texto(const data::TDataSet& ds, const char* campo) { return ds.FieldByName(campo)->AsString(); }

// The line is the street, then ", number" if there is one, then each non-empty complement after a
// space. Example: "Rua A", "12", "", "Bl 2" → "Rua A, 12 Bl 2".
String LogradouroCompleto(const data::TDataSet& ds) {
  String linha = rtl::Trim(Texto(ds, "ENDERECO1"));
  const String numero = rtl::Trim(Texto(ds, "NRENDERECO"));
  if (!numero.empty()) linha += ", " + numero;
  for (const char* campo : {"COMPLPESSOA", "COMPLENDERECO"}) {
    const String compl_ = rtl::Trim(Texto(ds, campo));
    if (!compl_.empty()) linha += " " + compl_;
  }
  return linha;
}

}  // namespace

// The base list adds no criteria of its own.
void TArdelListaNotaFiscal::AdicionarCriterios(String&, std::vector<rtl::Variant>&) const {}

// A final number of zero means no upper bound.
void TArdelListaConsultarNotaFiscal::AdicionarCriterios(String& sql, std::vector<rtl::Variant>& values) const {
  if (numeroFinal_ != 0) {
    sql += " and NF.NUMERO <= :NUMEROFINAL";
    values.emplace_back(numeroFinal_);
  }
}

void TArdelListaNotaFiscal::GerarDadosNotaFiscal() {
  notas_.clear();
  // No stored invoice has a longer series, and binding one would fail on
  // the column's size.
  if (rtl::Length(serie_) > kTamanhoSerieNota) return;
  // The office always restricts: a list never mixes offices' invoices.
  String filtro = " where NF.CODIGOESCRIT = :CODIGOESCRIT";
  // Values are bound in the order their conditions are appended, with the office first. An
  // override of AdicionarCriterios must push its values in the same order as its condition text.
  std::vector<rtl::Variant> values{codigoEscrit_};
  auto criterio = [&](const char* condicao, rtl::Variant valor) {
    filtro += condicao;
    values.push_back(std::move(valor));
  };
  if (!serie_.empty()) criterio(" and NF.SERIE = :SERIE", serie_);
  if (numeroInicial_ != 0) criterio(" and NF.NUMERO >= :NUMEROINICIAL", numeroInicial_);
  // A zero date means the bound is not set; the set bounds are compared without their time.
  if (dataInicial_.value != 0) criterio(" and NF.DATAEMISSAO >= :DATAINICIAL", rtl::DateOf(dataInicial_));
  if (dataFinal_.value != 0) criterio(" and NF.DATAEMISSAO <= :DATAFINAL", rtl::DateOf(dataFinal_));
  // Subclass criteria come after the built-in ones, so their values follow the built-in values in
  // the list.
  AdicionarCriterios(filtro, values);

  std::vector<std::unique_ptr<TArdelNotaFiscal>> notas;
  // The map holds raw pointers to the objects owned by notas. They stay valid when the vector
  // grows or is moved into notas_, because only the unique_ptrs move.
  std::map<Chave, TArdelNotaFiscal*> porChave;
  {
    data::TDataSetPtr ds = data::ExecutarSQL(
        "select NF.CODIGOESCRIT, NF.CODIGONOTAFISCAL, NF.SERIE, NF.NUMERO, NF.DATAEMISSAO, NF.PREFIXODCTO, "
        "NF.PERIODO, NF.OBSERVACAO, NF.VALORLIQUIDO, NF.CODIGOPESSOAFIN, NF.EMAILCLIENTE, NF.FONECLIENTE, "
        "P.NOME, P.INSCFEDERAL, VE.ENDERECO1, PE.NRENDERECO, PE.COMPLEMENTO as COMPLPESSOA, "
        "VE.COMPLEMENTO as COMPLENDERECO, VE.NOMEBAIRRO, VE.NOMEMUNICIPIO, VE.SIGLAESTADO, VE.CEP "
        "from NOTAFISCAL NF "
        "join PESSOAFINANCEIRO P on P.CODIGOPESSOAFIN = NF.CODIGOPESSOAFIN "
        "left join PESSOAENDERECO PE on PE.CODIGOPESSOAFIN = NF.CODIGOPESSOAFIN "
        "and PE.CODIGOENDERECO = NF.CODIGOENDERECO "
        "left join VENDERECO VE on VE.CODIGOENDERECO = PE.CODIGOENDERECO" +
            filtro + " order by NF.CODIGOESCRIT, NF.SERIE, NF.NUMERO",
        data::TSqlValues(values));
    for (; !ds->Eof(); ds->Next()) {
      auto nota = std::make_unique<TArdelNotaFiscal>();
      nota->CodigoEscrit = ds->FieldByName("CODIGOESCRIT")->AsInteger();
      nota->CodigoNotaFiscal = ds->FieldByName("CODIGONOTAFISCAL")->AsInteger();
      nota->Serie = Texto(*ds, "SERIE");
      nota->Numero = ds->FieldByName("NUMERO")->AsInteger();
      nota->DataEmissao = ds->FieldByName("DATAEMISSAO")->AsDateTime();
      nota->PrefixoDcto = Texto(*ds, "PREFIXODCTO");
      nota->Periodo = Texto(*ds, "PERIODO");
      nota->Observacao = Texto(*ds, "OBSERVACAO");
      nota->ValorLiquido = ds->FieldByName("VALORLIQUIDO")->AsFloat();
      TArdelClienteNota& c = nota->Cliente;
      c.Codigo = ds->FieldByName("CODIGOPESSOAFIN")->AsInteger();
      c.RazaoSocial = Texto(*ds, "NOME");
      c.InscrFederal = Texto(*ds, "INSCFEDERAL");
      c.Email = Texto(*ds, "EMAILCLIENTE");
      c.Telefone = Texto(*ds, "FONECLIENTE");
      c.Endereco.Bairro = Texto(*ds, "NOMEBAIRRO");
      c.Endereco.Municipio = Texto(*ds, "NOMEMUNICIPIO");
      c.Endereco.SiglaEstado = Texto(*ds, "SIGLAESTADO");
      c.Endereco.CEP = Texto(*ds, "CEP");
      // The address line is built only when there is a street; otherwise DescrLogradouroCompleto
      // keeps its default.
      if (!ds->FieldByName("ENDERECO1")->IsNull()) c.Endereco.DescrLogradouroCompleto = LogradouroCompleto(*ds);
      // If an (office, code) key repeats, the map points to the later row, and items and taxes
      // attach only to that row.
      porChave[{nota->CodigoEscrit, nota->CodigoNotaFiscal}] = nota.get();
      notas.push_back(std::move(nota));
    }
  }
  // With no invoices, the child queries are skipped and notas_ stays as it was cleared.
  if (notas.empty()) return;

  // Items and taxes of the same selection, attached by key.
  {
    // This uses the same filter and values as the header query; the join makes the NF.* conditions
    // apply. Ordering by SEQ keeps each invoice's items in sequence.
    data::TDataSetPtr ds = data::ExecutarSQL(
        "select NI.CODIGOESCRIT, NI.CODIGONOTAFISCAL, NI.DESCRICAO, NI.COMPLEMENTO, NI.VALOR "
        "from NOTAFISCALITEM NI join NOTAFISCAL NF on NF.CODIGOESCRIT = NI.CODIGOESCRIT "
        "and NF.CODIGONOTAFISCAL = NI.CODIGONOTAFISCAL" +
            filtro + " order by NI.CODIGOESCRIT, NI.CODIGONOTAFISCAL, NI.SEQ",
        data::TSqlValues(values));
    for (; !ds->Eof(); ds->Next()) {
      auto it = porChave.find(
          {ds->FieldByName("CODIGOESCRIT")->AsInteger(), ds->FieldByName("CODIGONOTAFISCAL")->AsInteger()});
      // Rows whose invoice was not loaded are skipped.
      if (it == porChave.end()) continue;
      it->second->Itens.push_back(
          {Texto(*ds, "DESCRICAO"), Texto(*ds, "COMPLEMENTO"), ds->FieldByName("VALOR")->AsFloat()});
    }
  }
  {
    data::TDataSetPtr ds = data::ExecutarSQL(
        "select NI.CODIGOESCRIT, NI.CODIGONOTAFISCAL, NI.TIPOIMPOSTO, NI.BASECALCULO, NI.ALIQUOTA, NI.VALOR "
        "from NOTAFISCALIMPOSTO NI join NOTAFISCAL NF on NF.CODIGOESCRIT = NI.CODIGOESCRIT "
        "and NF.CODIGONOTAFISCAL = NI.CODIGONOTAFISCAL" +
            filtro + " order by NI.CODIGOESCRIT, NI.CODIGONOTAFISCAL, NI.TIPOIMPOSTO",
        data::TSqlValues(values));
    for (; !ds->Eof(); ds->Next()) {
      auto it = porChave.find(
          {ds->FieldByName("CODIGOESCRIT")->AsInteger(), ds->FieldByName("CODIGONOTAFISCAL")->AsInteger()});
      if (it == porChave.end()) continue;
      // Taxes arrive ordered by type within each invoice.
      it->second->Impostos.push_back({ds->FieldByName("TIPOIMPOSTO")->AsInteger(),
                                      ds->FieldByName("BASECALCULO")->AsFloat(), ds->FieldByName("ALIQUOTA")->AsFloat(),
                                      ds->FieldByName("VALOR")->AsFloat()});
    }
  }
  // notas_ is filled only after all three queries succeed; an exception before this leaves notas_
  // empty.
  notas_ = std::move(notas);
}

// Only the consult operation gets a list; any other raises, with the operation's number in the
// message.
std::unique_ptr<TArdelListaNotaFiscal> TnFactoryNotaFiscal::NovaListaNotaFiscal(TnOperacaoNotaFiscal op) {
  if (op == TnOperacaoNotaFiscal::onfConsultar) return std::make_unique<TArdelListaConsultarNotaFiscal>();
  throw rtl::Exception("Operação de nota fiscal não suportada: " + rtl::IntToStr(int(op)) + ".");
}

}  // namespace domain
