// Pieces the printed receipts share (the tenant's termination receipt and the
// owner's payout voucher): the date-or-blank text, the settlement joins and
// sub-selects, the
// office's phone, the tenant caption, the co-tenant lines of a contract, the
// office logo, the overflow line of the entry block and the accrual-month
// editors of the parameter form.
#pragma once

#include "data/client_dataset.h"
#include "data/dataset.h"
#include "engine/base_dll.h"
#include "rtl/rtl.h"

namespace reports {

using rtl::String;
using rtl::TDateTime;

// What a receipt prints for a date that is not set, so it can be filled in
// by hand.
inline constexpr const char* kDataEmBranco = "___/___/______";

// The entry line that replaces the entries and adjustments that no longer
// fit, and its amount column.
inline constexpr const char* kTextoEstouroEventos = "Mais de 10 eventos nesse imóvel.";
inline constexpr const char* kValorEstouroEventos = "**********";

// "dd/mm/yyyy" of a date above zero; kDataEmBranco for a null (zero) or
// earlier date.
String DataOuBranco(TDateTime data);

// The receipt-title and settlement joins (aliases RTT and TTB) are left
// joins, so that the engine reads them after the receipt. With
// somenteBaixados this condition, for the WHERE clause, keeps only the rows
// that found a settlement, as inner joins would: " AND TTB.CODIGOTITULO IS
// NOT NULL "; else "".
String CondicaoBaixa(bool somenteBaixados);

// A scalar sub-select over the settlements (alias TBR) of a person's titles
// of one side on a receipt (RECIBOTITULOS alias RTB of the office, receipt,
// side and person, or of every person of the side when pessoa is ""; a
// cancelled title's settlements left out), for a select
// list or a condition: "(SELECT <expressao>
// FROM ... WHERE ... <resto>)". expressao is an aggregate over TBR
// ("MAX(TBR.DTPAGAMENTO)", "SUM(TBR.VLRMULTA)", "COUNT(*)") or a "FIRST 1"
// column with an ORDER BY in resto; resto adds conditions (" AND ...") and
// an order. A title settled in parts so gives one value per receipt and
// person. escritorio, recibo, tipoPessoa and pessoa are column expressions or
// literals of the caller, never user input; resto carries only parsed codes.
String SqlBaixasRecibo(const String& expressao, const String& escritorio, const String& recibo,
                       const String& tipoPessoa, const String& pessoa, const String& resto = String());

// The person code of a receipt's tenant, for a join or a select list: the
// tenant of its contract (alias `contrato`, a CONTRATO joined on the
// receipt's own contract), else, for a receipt without a contract, the
// person its tenant entries charge (the lowest code when they charge
// several), so that such a receipt still has one tenant and prints once.
// Null when it has neither. The aliases are written by the caller, never
// user input.
String SqlInquilinoRecibo(const String& contrato, const String& recibo);

// The derived table "PC" with the office's first phone-like contact (contact
// kinds 0 to 4) as TELEFONE, for "LEFT JOIN <it> ON PC.CODIGOPESSOAFIN = ...".
// It reads the placeholder :CODIGOESCRIT, which the caller binds.
String SqlTelefoneEscritorio();

// The join condition that keeps one address of a person: its default one
// (PADRAO 1), else the one of the lowest code. alias is the PESSOAENDERECO
// alias joined; pessoa the person code column the caller joins it on.
// "<alias>.CODIGOENDERECO = (SELECT FIRST 1 ... )", for an ON clause.
String SqlEnderecoPadrao(const String& alias, const String& pessoa);

// Caption of the tenant line: "Inquilino:" when the host's show-co-tenants
// text is exactly "0", else "Inquilino(s):".
String RotuloInquilino(const String& exibirInquilino);

// Restricts a work table of co-tenants (columns CODIGOESCRIT and
// CODIGOCONTRATO) to one contract: filtering off, the filter text (both
// values as SQL literals) set, filtering on. A Null contract selects
// nothing; codigoEscrit must be an integer.
void FiltrarInquilinosContrato(data::TnClientDataSet& inquilinos, const rtl::Variant& codigoEscrit,
                               const rtl::Variant& codigoContrato);

// The co-tenant columns of a work table of co-tenants: code, name and tax
// number, fields of that table.
struct TCamposInquilino {
  const data::TField* codigo;
  const data::TField* nome;
  const data::TField* inscricao;
};

// The co-tenant lines of a receipt through the calling report: restricts
// `inquilinos` to the contract (FiltrarInquilinosContrato) and, for each of
// its rows, sets layout parameter `parametroNome` to "000000 - name" and
// `parametroInscricao` to the tax number, then prints section `secao` on
// the report object's plain route (never striped).
// Returns the number of lines printed (0 for none). The table stays filtered.
int ImprimirCoinquilinos(engine::TnrwBaseDll& report, data::TnClientDataSet& inquilinos,
                         const rtl::Variant& codigoEscrit, const rtl::Variant& codigoContrato,
                         const TCamposInquilino& campos, const char* parametroNome, const char* parametroInscricao,
                         int secao);

// Parameter form: the accrual-month editors named are required unless the
// host parameter pDataCompRequirida holds the no code ("0"); then they are
// not required and their texts are emptied. Editors the form lacks are
// ignored.
void AjustarCompetenciaRequerida(engine::TnrwBaseDll& report, std::initializer_list<const char*> editores);

}  // namespace reports
