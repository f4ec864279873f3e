// The host's fixed-posting generator data module, as the reports create it
// by name ("TArdelDPGerarLctoFixo"): the fixed and variable charges that the
// posting run of an office would post for one accrual month, built in memory
// and never written to the database.
//
// Parameters (its own parameter set): pEmpresa the office (text of a whole
// number), pReferencia any date of the month ("d/m/yyyy"), pImovel a
// property selection text ("" = every property of the office).
//
// Executar reads the current database session (data::TSession) and leaves a
// client dataset named "nClientDataSet" among the module's components, one
// row per charge and person, in property and posting order, with the columns
// CODIGOESCRIT, CODIGOIMOVEL, CODIGOEVENTO, TipoPessoa (1 owner, 2 tenant),
// CODIGOPESSOAFIN, DTLANCAMENTO, VLREVENTO (unsigned), OPERACAO (the event's
// sign on that side: -1, 0 or +1; 0 also for an event missing from the
// catalogue), OBSERVACAO and IRRF (the contract's withholding flag, 0 when
// none).
//
// The charges are the scheduled postings (LCTOPROGRAMADO) in force in the
// month (DTINICIO to DTFIM) and due in it (every PERIODICIDADE months from
// DTINICIO), turned into tenant and owner charges by PartesLctoProgramado
// (domain/lcto_programado.h), which the preview receipts share: the month
// follows the leases in force in it (a contract from its start to its end,
// DTBAIXA when terminated), each tenant charged for the own days.
//   - a tenant charge gives one row for its lease's tenant;
//   - an owner charge gives one row per owner link (TIPOVINCULO 1) current
//     in the month (domain/vinculos.h: a link that lasted into the month,
//     whatever its BAIXA flag says today), the month's one owner first
//     (domain::SqlOrdemVinculos: before a sale the seller, whose link runs
//     out first), the amount split by PORCENTAGEM (cut to cents, the last
//     owner taking the rest; without shares the first owner, the month's
//     one owner, takes it all).
// IRRF is the flag of the charge's lease; for a charge of the property
// (difference, vacancy, owner posting) that of the month's last lease.
// DTLANCAMENTO is the posting's DTLANCAMENTO day in the month (its last day
// when shorter), else the month's first day.
//
// Errors: a pEmpresa or pReferencia that does not convert raises
// rtl::EConvertError; a bad pImovel text raises rtl::Exception; database
// failures raise data::EDatabaseError. The previous result is dropped first.
#pragma once

#include "engine/host_services.h"

namespace domain {

class TArdelDPGerarLctoFixo : public engine::TnDMPowerParam {
 public:
  static constexpr const char* kNome = "TArdelDPGerarLctoFixo";
  // pEmpresa, pReferencia and pImovel exist (blank) from the start.
  TArdelDPGerarLctoFixo();
  void Executar() override;
};

// Registers, under its name, the host module modelled here: the
// fixed-posting generator. (The host registers its receipt report modules
// itself.)
void RegistrarModulosHost(engine::TnModuleRegistry& registro);

}  // namespace domain
