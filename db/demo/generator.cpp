// The demo database: a small, coherent rental business for the year 2026.
//
// Two offices run the same kind of portfolio and number their properties,
// contracts, receipts, titles and slips from 1 each, so a statement that
// forgets the office shows it at once. Everything is derived from one seeded
// random source and fixed patterns, so every run builds the same database.
//
// The amounts hold together the way the reports read them: a receipt's
// VLRALUGUEL is the signed sum of its tenant entries, VLREPASSE that of its
// owner entries; the tenant's title carries VLRALUGUEL and each owner's title
// the owner's net; settlements, cheques and remittances follow the titles.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bitmap.h"
#include "brazil.h"
#include "catalog.h"
#include "civil.h"
#include "demo/demo.h"
#include "fbfile.h"
#include "invoices.h"
#include "rng.h"
#include "tables.h"

namespace demo {

namespace {

using namespace civil;
namespace cat = catalog;

// Every date revolves around this year: receipts run January to December, contracts are planned
// around it, and the demo's "today" falls in its September.
constexpr int kYear = 2026;
// CreateDemoDatabase rejects scales above this. Scale multiplies buildings (3 per office),
// properties (24 or 16 per office) and finance heads (3 per office), so the row count grows about
// linearly with it.
constexpr int kMaxScale = 1000;

// Amount in cents times a rate in hundredths of a percent, rounded half up.
int64_t Rate(int64_t cents, int64_t hundredthsPercent) { return (cents * hundredthsPercent + 5000) / 10000; }

// Each digit is a separate draw, so leading zeros are kept and count draws are taken from the
// shared random source.
std::string Digits(Rng& rng, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += char('0' + rng.Int(0, 9));
  return s;
}

// Gives a day number as text through the runtime's date conversion; used in the proportional-rent
// remark.
std::string DateText(int day) { return rtl::DateToStr(rtl::TDateTime(day)); }

// Any day of March 2026 gives "03/2026"; used as the month in remarks and observations.
std::string MonthText(int day) { return rtl::FormatDateTime("mm/yyyy", rtl::TDateTime(day)); }

// Payment behaviour of a tenant over the year.
enum class Payer { Punctual, OnTime, Late, Defaulter, Partial };

// What happens to a property in 2026.
enum class Story {
  Rented,          // one active contract since before 2026
  RentedWithPast,  // as Rented, with an older terminated contract
  NewIn2026,       // vacant until a contract starts in 2026
  Ends,            // the contract ends in 2026 and the property stays vacant
  EndsAndRelet,    // the contract ends in 2026 and a new one starts the next month
  Vacant,          // no contract in 2026 (an old one ended in 2025)
  ForSale,         // offered for sale only, sold in the sales module
  WrittenOff,      // written off (BAIXADO), sold together with another plot
};

// Properties cycle through this 16-step pattern by their index within the office, so office 1's 24
// and office 2's 16 properties per scale both meet every story. Index 6 is ForSale and index 13 is
// WrittenOff. Changing the pattern changes which contracts, receipts and sales exist.
Story StoryOf(int index) {
  static const Story kPattern[16] = {
      Story::Rented,  Story::Rented,     Story::NewIn2026,    Story::Rented,    Story::Ends,   Story::Rented,
      Story::ForSale, Story::Vacant,     Story::EndsAndRelet, Story::Rented,    Story::Rented, Story::RentedWithPast,
      Story::Rented,  Story::WrittenOff, Story::Vacant,       Story::NewIn2026,
  };
  return kPattern[index % 16];
}

// Property kinds follow the same 16-step cycle, so a story always meets the same kind. The ForSale
// index 6 is a Terreno (8), and the WrittenOff index 13 a Chácara (9).
int KindOf(int index) {
  static const int kPattern[16] = {3, 1, 3, 5, 2, 6, 8, 4, 3, 10, 7, 1, 3, 9, 5, 2};
  return kPattern[index % 16];
}

// One owner of a property as written to IMOVELPESSOA. Receipts split rent and charges by share4,
// and payouts follow repasse and split.
struct OwnerLink {
  int person = 0;
  int64_t share4 = 0;  // percentage in ten-thousandths (100% = 1,000,000)
  bool responsible = false;
  // PayoutInstrument reads it: 0 is cash at the office, 1 a cheque, and any other value a bank
  // remittance. Owners gives type 3 a split over two accounts.
  int repasse = 2;                             // TIPOREPASSE
  std::vector<std::pair<int, int64_t>> split;  // (account, percentage in ten-thousandths)
  int payoutAccount = 0;                       // account of the payout, 0 = default
};

// Lives on the heap, owned by ownedProperties_. This keeps the raw pointers in Office::properties,
// Contract::property, contractsOf_ and fixed_ valid while those containers grow.
struct Property {
  int office = 0, code = 0, index = 0;
  int kind = 0, tipoImovel = 0;
  int building = 0;  // EMPREENDIMENTO code, 0 none
  int address = 0, city = 0;
  std::string number, complement;
  // Drawn in Portfolio and written to IMOVELVALORES. WriteContract later replaces it with the
  // latest rent of an active contract, after that row is written. Sales prices a for-sale property
  // at 200 times this value.
  int64_t askingRent = 0;  // cents
  Story story = Story::Rented;
  std::vector<OwnerLink> owners;
  bool iptu = false;
  // Charged as ten instalments, February to November, to tenants and, while vacant, to the owners.
  int64_t iptuInstalment = 0;
  int64_t condoFee = 0;  // 0 = not in a building with a fee
  // The owners pay 180.00 a month for it, split by share.
  bool garden = false;
  // Metered water is stored for each month of the year through AddFixed.
  bool water = false;
  // The extra condominium call is stored for March to August.
  bool extraCall = false;
};

// One CONTRATOLOCACAO row: a period between adjustments with the rent in force. Days are day
// numbers, and adjustPct is in hundredths of a percent. adjusted and adjustValue stay 0 for
// version 1, and next is the day the following version starts.
struct Version {
  int number = 0, start = 0, end = 0;
  int64_t rent = 0, bonus = 0, fee = 0;
  int64_t adjustPct = 0, adjustValue = 0;
  int adjusted = 0, next = 0;
  int index = 0;
};

// Planned before it is numbered. Portfolio sets code and ordinal after sorting by start, and
// WriteContract derives most settings from ordinal, so those fields keep their defaults until
// then.
struct Contract {
  int office = 0, code = 0, ordinal = 0;
  Property* property = nullptr;
  int tenant = 0;
  bool tenantCompany = false;
  // Two to twelve days before start.
  int signed_ = 0, start = 0, plannedEnd = 0;
  int terminated = 0;  // DTBAIXA, 0 = active
  std::vector<Version> versions;
  int period = 12;  // months between adjustments
  // Written as PERIODOREAJUST: 4 for six-monthly, 5 for yearly. period holds the matching number
  // of months.
  int periodCode = 5;
  int64_t feePct = 1000, finePct = 1000;  // hundredths of a percent
  // A bonusDay of 0 means no punctuality discount. A repasseDay of 0 writes NULL, and receipts
  // then pay out five days after due.
  int dueDay = 10, bonusDay = 0, repasseDay = 0;
  bool boleto = true;
  // Code of one of the office's EMPRESACFGBOLETO rows, or 0 when the tenant does not pay by slip.
  int slipConfig = 0;
  bool irrf = false;
  int guaranteed = 0;  // ALUGARANTIDO, -1 = null
  Payer payer = Payer::Punctual;
  int lateMonths = 0;  // late payments so far, to vary how the fine is charged
};

// The office's slip configuration as Slip needs it; account is the office's account code at that
// bank.
struct SlipConfig {
  int code = 0, bank = 0, account = 0;
  std::string wallet;
};

// Per-office state. The next* counters number each table from 1 within the office, so both offices
// reuse the same codes. The remittance maps gather all payouts of one day into one remittance.
struct Office {
  int code = 0;
  std::string name;
  int city = 0;
  std::vector<SlipConfig> configs;
  // Account of the first slip configuration, code 1; every remittance line is drawn on it.
  int mainAccount = 0;
  int nextProperty = 1, nextContract = 1, nextReceipt = 1, nextTitle = 1, nextSlip = 1, nextCheque = 1;
  int nextChequeNumber = 0, nextRemittance = 1, nextFixed = 1, nextReceivable = 1, nextReceivableHead = 1;
  int slipContracts = 0;               // contracts of 2026 paid by slip so far
  bool cancelledIssued = false;        // the one title issued twice
  std::map<int, int> remittanceOfDay;  // payout day -> remittance code
  std::map<int, int> remittanceLines;  // remittance code -> last line
  std::vector<Property*> properties;
  // Every owner link pushes its person, repeats included, so an owner of several properties is
  // likelier to be drawn again.
  std::vector<int> ownerPool;
};

// Builds every row in memory in a TableSet. The methods must run in Build's order, because later
// steps read the codes, names, pools and pointers that earlier steps leave in the members.
class World {
 public:
  // The fixed seed gives the same draws on every run. Adding, removing or moving any draw changes
  // all data built after it.
  explicit World(int scale) : scale_(scale), rng_(0x5EED2026ull) { DefineTables(); }

  // Order matters. Catalogues come before people, since addresses need districts and streets.
  // Office 1 comes before office 2, which may reuse office 1's owners. Every portfolio comes
  // before receipts, and the uncaptioned-bank slip comes last.
  void Build() {
    Catalogues();
    Outlets();
    Insurers();
    for (int o = 1; o <= 2; ++o) MakeOffice(o);
    for (auto& office : offices_) Portfolio(office);
    for (auto& office : offices_) Receipts(office);
    for (auto& office : offices_) Receivables(office);
    for (auto& office : offices_) Sales(office);
    // offices_.back() is office 2.
    SlipOfAnUncaptionedBank(offices_.back());
  }

  // Filled only after Build; CreateDemoDatabase writes it out.
  TableSet& Tables() { return t_; }

 private:
  // ------------------------------------------------------------ tables

  void DefineTables() {
    // Declares the columns of every table the World fills, before any row is added; the rows below
    // name these columns.
    t_.Define("ESTADO", {"SIGLAESTADO", "NOMEESTADO"});
    t_.Define("MUNICIPIO", {"CODIGOMUNICIPIO", "NOMEMUNIC", "SIGLAESTADO"});
    t_.Define("BAIRRO", {"CODIGOBAIRRO", "NOMEBAIRRO"});
    t_.Define("TIPOLOGRADORO", {"CODIGOTIPOLOGRADORO", "DSTIPOLOGRADORO"});
    t_.Define("LOGRADORO", {"CODIGOLOGRADORO", "NOMELOGRADORO"});
    t_.Define("ENDERECO", {"CODIGOENDERECO", "CODIGOTIPOLOGRADORO", "CODIGOLOGRADORO", "CODIGOBAIRRO",
                           "CODIGOMUNICIPIO", "CEP", "COMPLEMENTO"});
    t_.Define("NACIONALIDADE", {"CODIGONACIONALIDADE", "DSNACIONALIDADE"});
    t_.Define("PROFISSAO", {"CODIGOPROFISSAO", "DSPROFISSAO"});
    t_.Define("INDICEREAJUST", {"CODIGOINDICEREAJUST", "DSINDICEREAJUST"});
    t_.Define("TPIMOVEL", {"CODIGOTPIMOVEL", "DSTPIMOVEL", "TIPOIMOVEL"});
    t_.Define("COMODOS", {"CODIGOCOMODOS", "DSCOMODOS", "TIPOSCOMODOS"});
    t_.Define("TPINFRAESTRU", {"CODIGOTPINFRAEST", "DSINFRAESTRU"});
    t_.Define("EVENTO",
              {"CODIGOEVENTO", "DSEVENTO", "INQUILINO", "PROPRIETARIO", "TIPOCLASSIFICACAO", "CLASSIFICACAO"});
    t_.Define("BANCO", {"CODIGOBANCO", "NOMEBANCO", "LOGO"});
    t_.Define("AGENCIABANC",
              {"CODIGOAGENCIABANC", "CODIGOBANCO", "NRAGENCIA", "DGAGENCIA", "NOMEAGENCIA", "CODIGOENDERECO"});
    t_.Define("PESSOAFINANCEIRO", {"CODIGOPESSOAFIN", "NOME", "TIPOINSCFEDERAL", "INSCFEDERAL"});
    t_.Define("PESSOAFISICA", {"CODIGOPESSOAFIN", "ESTADOCIVIL", "CODIGONACIONALIDADE", "CODIGOPROFISSAO"});
    t_.Define("PESSOALOTERICA", {"CODIGOPESSOAFIN"});
    t_.Define("PESSOARELACAO", {"CODIGOPESSOAFIN", "CODIGOPESSOARELACIONADA", "TIPORELACIONAMENTO"});
    t_.Define("PESSOAENDERECO",
              {"CODIGOPESSOAFIN", "CODIGOENDERECO", "NRENDERECO", "COMPLEMENTO", "PADRAO", "CORRESPODENCIA"});
    t_.Define("PESSOACONTATO", {"CODIGOPESSOACONTATO", "CODIGOPESSOAFIN", "TIPOCONTATO", "VALOR"});
    t_.Define("PESSOATELEFONE", {"CODIGOPESSOAFIN", "SEQTELEFONE", "DDD", "TELEFONE"});
    t_.Define("PESSOACONTABANC", {"CODIGOPESSOAFIN", "CODIGOCONTABANC", "CODIGOAGENCIABANC", "NRCONTABANC",
                                  "DGCONTABANC", "DSCONTABANC", "PADRAO", "CODIGOPESSOATITULAR"});
    t_.Define("ESCRITORIO", {"CODIGOESCRIT", "LOGO", "CRECI", "CODIGORESPPESSOAJURRFB"});
    t_.Define("EMPRESACONFIGURACAO", {"CODIGOESCRIT", "TAXAMULTAPADRAO", "TAXAJUROPADRAO", "CODIGOEVENTOADMIN",
                                      "CODIGOEVENTOPROP", "CODIGOEVENTOBONIF", "CODIGOEVENTOIRRF",
                                      "CODIGOEVENTOINQ", "CODIGOEVENTOALUGPROP"});
    t_.Define("EMPRESACFGBOLETO",
              {"CODIGOESCRIT", "CODIGOEMPRESACFGBOLETO", "CODIGOCONTABANC", "CODIGOCEDENTE", "DIGITOCODIGOCEDENTE",
               "CARTEIRA", "VARIACAOCARTEIRA", "LOCALDEPAGAMENTO", "INSTRUCOES", "INSTRUCOESBONIFLOC", "TIPOMULTA",
               "TIPOJURO", "TAXAMULTA", "TAXAJURO", "DIASPROTESTAR", "ACEITE", "DETALHAREVENTOSBOLETOREMESSA"});
    t_.Define("EMPRESACFGBOLETOEVENTO", {"CODIGOESCRIT", "CODIGOEMPRESACFGBOLETO", "CODIGOEVENTO"});
    t_.Define("EMPREENDIMENTO", {"CODIGOESCRIT", "CODIGOEMPREEND", "NOMEEMPRE", "TIPOEMPREENDIMENTO", "SINDICO",
                                 "VLRCONDOMINIO", "CODIGOENDERECO", "NENDERECO"});
    t_.Define("IMOVEL",
              {"CODIGOESCRIT", "CODIGOIMOVEL", "CODIGOEMPREEND", "CODIGOTPIMOVEL", "CODIGOENDERECO", "NRENDERECO",
               "COMPLEMENTO", "REF", "TIPOCONSTRUCAO", "ESTADODOIMOVEL", "NEGOCIACAO", "DTANGARIACAO", "OPCAO",
               "DTCADASTRO", "DTOPCAOINICIO", "DTOPCAODIAS", "DTOPCAOFIM", "BAIXADO"});
    t_.Define("EMPREENDIMENTOESTRUTURA", {"CODIGOESCRIT", "CODIGOEMPREEND", "CODIGOIMOVEL", "DESCRESTRUTURA"});
    t_.Define("IMOVELAREA", {"CODIGOESCRIT", "CODIGOIMOVEL", "TOTALMCONSTRUIDO", "TOTALMQUADRADO", "TOTALMUTIL"});
    t_.Define("IMOVELCOMODOS", {"CODIGOESCRIT", "CODIGOIMOVEL", "SEQCOMODO", "CODIGOCOMODOS"});
    t_.Define("IMOVELDOC", {"CODIGOESCRIT", "CODIGOIMOVEL", "IPTUQUADRA", "IPTULOTE", "IPTUCODIGO", "REGMATRICULA"});
    t_.Define("IMOVELFOTO", {"CODIGOESCRIT", "CODIGOIMOVEL", "SEQFOTO", "FOTOPEQUENA"});
    t_.Define("IMOVELINFRAESTRU", {"CODIGOESCRIT", "CODIGOIMOVEL", "CODIGOTPINFRAEST", "QUANTIDADE"});
    t_.Define("IMOVELPESSOA", {"CODIGOESCRIT", "CODIGOIMOVEL", "CODIGOPESSOAFIN", "TIPOVINCULO", "RESPONSAVEL", "BAIXA",
                               "DTBAIXA", "PORCENTAGEM", "TIPOREPASSE", "ENVIACORRESPODENCIA", "CORRESPPROPRIETARIO"});
    t_.Define("IMOVELPESSOAREPASSE",
              {"CODIGOESCRIT", "CODIGOIMOVEL", "CODIGOPESSOAFIN", "CODIGOCONTABANC", "PORCENTAGEM"});
    t_.Define("IMOVELVALORES",
              {"CODIGOESCRIT", "CODIGOIMOVEL", "VLRLOCACAO", "VLRVENDA", "PERCOMVENDA", "VLRCOMVENDA"});
    t_.Define("CONTRATO", {"CODIGOESCRIT", "CODIGOCONTRATO", "CODIGOIMOVEL", "CODIGOPESSOAFIN", "BAIXADO", "DTBAIXA"});
    t_.Define("CONTRATOLOCACAO", {"CODIGOESCRIT",
                                  "CODIGOCONTRATO",
                                  "CODIGOCONTRATOLOCACAO",
                                  "DTASSINATURA",
                                  "DTCONTRATOINI",
                                  "DTCONTRATOFIM",
                                  "DTVIGINI",
                                  "DTVIGFIM",
                                  "DTREAJUST",
                                  "DTPROXREAJUST",
                                  "PERIODOREAJUST",
                                  "REAJUST",
                                  "VALORREAJUST",
                                  "CODIGOINDICEREAJUST",
                                  "VLRALUGUEL",
                                  "VLRBONIFICACAO",
                                  "VLRCAUCAO",
                                  "VLRMULTACONTRATUAL",
                                  "VLRTAXADMIN",
                                  "PERCMULTA",
                                  "PERTAXADMIN",
                                  "ALUGARANTIDO",
                                  "TIPOLOCACAO",
                                  "TIPOGARANTIA",
                                  "OUTRASGARANTIA"});
    t_.Define("CONTRATOCONFIGURACAO", {"CODIGOESCRIT", "CODIGOCONTRATO", "DTVENCIMENTO", "DTVENCBONIF", "DTVENCMULTA",
                                       "DTREPASSE", "ENDERECO", "CORRESPINQUILINO", "ENVIACORRESPINQUILINO", "LOTERICA",
                                       "TIPOCOBRANCA", "IRRF", "CODIGOEMPRESACFGBOLETO"});
    t_.Define("CONTRATOFIADOR",
              {"CODIGOESCRIT", "CODIGOCONTRATO", "CODIGOPESSOAFIN", "ATIVO", "DSGARANTIA", "DTBAIXA"});
    t_.Define("CONTRATOGARANTIA", {"CODIGOESCRIT", "CODIGOCONTRATO", "SEQGARANTIA", "SEGURADORA", "NRAPOLICE",
                                   "VRLCAPITAL", "MESES", "PRAZO", "VLRPREMIO"});
    t_.Define("CONTRATOPESSOAINQUILINO", {"CODIGOESCRIT", "CODIGOCONTRATO", "CODIGOPESSOAFIN"});
    t_.Define("LCTOPROGRAMADO", {"CODIGOESCRIT", "CODIGOIMOVEL", "SEQ", "LCTOINQUILINO", "EVINQUILINO",
                                 "EVPROPRIETARIO", "EVREPASSE", "EVIMOVELVAGO", "EVDIFERENCA", "CALCPORP", "LCTOVAGO",
                                 "DTINICIO", "DTFIM", "DTLANCAMENTO", "VLREVENTO", "PERIODICIDADE", "OBS"});
    t_.Define("LCTOFIXO",
              {"CODIGOESCRIT", "CODIGOLCTOFIXO", "CODIGOIMOVEL", "CODIGOEVENTO", "DTREFERENCIA", "VLREVENTO", "OBS"});
    t_.Define("BOLETO", {"CODIGOESCRIT", "CODIGOBOLETO", "CODIGOEMPRESACFGBOLETO", "CODIGOPESSOAFIN",
                         "CODIGOBANCOCOMDIGITO", "NOSSONUMERO", "NUMERODOCUMENTO", "NUMEROBANCARIO", "ESPECIEDOCUMENTO",
                         "AGENCIACODIGOCEDENTE", "CODIGODEBARRA", "LINHADIGITAVEL", "DATADOCUMENTO", "DATAVENCIMENTO",
                         "DATAMORAJUROS", "DATADESCONTO", "DATAPROCESSAMENTO", "VALORDOCUMENTO"});
    t_.Define("RECIBO", {"CODIGOESCRIT", "CODIGORECIBO", "CODIGOIMOVEL", "CODIGOCONTRATO", "CODIGOCONTRATOLOCACAO",
                         "CODIGOBOLETO", "DTREFERENCIA", "DTVENCIMENTO", "DTVENCBONIF", "DTVENCMULT", "DTREPASSE",
                         "RESCISAO", "VLRALUGUEL", "VLRBONIFICADO", "VLRMULTA", "VLREPASSE"});
    t_.Define("RECIBOEVENTO", {"CODIGOESCRIT", "CODIGORECIBO", "SEQ", "CODIGOEVENTO", "CODIGOPESSOAFIN", "TIPOPESSOA",
                               "OPERACAO", "VLRLANC", "OBSERVACAO"});
    t_.Define("TITULOS",
              {"CODIGOESCRIT", "CODIGOTITULO", "CODIGOPESSOAFIN", "OPERACAO", "VLR", "DTVENCTO", "SITUACAO"});
    t_.Define("RECIBOTITULOS",
              {"CODIGOESCRIT", "CODIGORECIBO", "CODIGOTITULO", "CODIGOIMOVEL", "CODIGOPESSOAFIN", "TIPOPESSOA"});
    t_.Define("TITULOSBAIXA",
              {"CODIGOESCRIT", "CODIGOTITULO", "CODIGOTITULOBAIXA", "DTPAGAMENTO", "VLRNOMINAL", "VLRPAGO", "VLRMULTA",
               "VLRJUROS", "VLRDESCONTO", "VLRBONIFICADO", "VLRTARIFAS", "OBSERVACAO"});
    t_.Define("TITULOSCARTEIRA", {"CODIGOESCRIT", "CODIGOTITULO", "OBSERVACAO"});
    t_.Define("DORALCHEQUE", {"CODIGOESCRIT", "CODIGOCHEQUE", "NUMEROCHEQUE", "CODIGOBANCO", "VALOR", "NOMINAL",
                              "DATAEMISSAO", "SITUACAO"});
    t_.Define("TITULOSCHEQUE", {"CODIGOESCRIT", "CODIGOTITULO", "CODIGOCHEQUE"});
    t_.Define("REMESSADET", {"CODIGOESCRIT", "CODIGOCONTABANC", "CODIGOREMESSA", "SEQREMESSADETALHE", "TIPOREPASSE"});
    t_.Define("REMDETTITULOS", {"CODIGOESCRIT", "CODIGOCONTABANC", "CODIGOREMESSA", "SEQREMESSADETALHE", "CODIGOTITULO",
                                "PERCENTUAL", "OBSERVACAO"});
    t_.Define("DORALCONTARECEBERCAB", {"CODIGOESCRIT", "CODIGORECEBERCAB", "NUMERONF", "HISTORICOCAIXACAB"});
    t_.Define("DORALCONTARECEBER", {"CODIGOESCRIT", "CODIGORECEBER", "CODIGORECEBERCAB", "CODIGOBOLETO", "DOCUMENTOREC",
                                    "PARCELAREC", "DATALANCAMENTOREC", "DATAVENCIMENTOREC", "VALORREC"});
    t_.Define("VENDAIMOVEL", {"CODIGOESCRIT", "CODIGOVENDA", "CODIGOIMOVEL"});
    t_.Define("VENDAPARCELARECEBER",
              {"CODIGOESCRIT", "CODIGOVENDA", "SEQPARCELA", "CODIGOBOLETO", "SITUACAO", "VALOR"});
    t_.Define("VENDACOMISSAORECEBER",
              {"CODIGOESCRIT", "CODIGOVENDA", "SEQCOMISSAO", "CODIGOBOLETO", "SITUACAODOC", "VALOR"});
  }

  // ------------------------------------------------------------ catalogues

  void Catalogues() {
    // Writes the fixed lists. For NewAddress it also records the district codes of each city and
    // the street positions of each region.
    for (const auto& s : cat::States()) t_["ESTADO"].Add({{"SIGLAESTADO", s.uf}, {"NOMEESTADO", s.name}});
    // District codes are global and numbered in catalogue order: São Paulo's ten are 1 to 10, and
    // Campinas starts at 11.
    int district = 1;
    for (const auto& c : cat::Cities()) {
      t_["MUNICIPIO"].Add({{"CODIGOMUNICIPIO", c.code}, {"NOMEMUNIC", c.name}, {"SIGLAESTADO", c.uf}});
      for (const char* d : c.districts) {
        t_["BAIRRO"].Add({{"CODIGOBAIRRO", district}, {"NOMEBAIRRO", d}});
        districtsOf_[c.code].push_back(district++);
      }
    }
    const auto& kinds = cat::StreetKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
      t_["TIPOLOGRADORO"].Add({{"CODIGOTIPOLOGRADORO", int(i + 1)}, {"DSTIPOLOGRADORO", kinds[i]}});
    const auto& streets = cat::Streets();
    for (size_t i = 0; i < streets.size(); ++i) {
      t_["LOGRADORO"].Add({{"CODIGOLOGRADORO", int(i + 1)}, {"NOMELOGRADORO", streets[i].name}});
      // Keeps the 0-based position; the street's code is position plus one.
      streetsOf_[streets[i].region].push_back(int(i));
    }
    const auto& nat = cat::Nationalities();
    for (size_t i = 0; i < nat.size(); ++i)
      t_["NACIONALIDADE"].Add({{"CODIGONACIONALIDADE", int(i + 1)}, {"DSNACIONALIDADE", nat[i]}});
    const auto& prof = cat::Professions();
    for (size_t i = 0; i < prof.size(); ++i)
      t_["PROFISSAO"].Add({{"CODIGOPROFISSAO", int(i + 1)}, {"DSPROFISSAO", prof[i]}});
    for (const auto& x : cat::AdjustmentIndexes())
      t_["INDICEREAJUST"].Add({{"CODIGOINDICEREAJUST", x.code}, {"DSINDICEREAJUST", x.name}});
    for (const auto& k : cat::PropertyKinds())
      t_["TPIMOVEL"].Add({{"CODIGOTPIMOVEL", k.code}, {"DSTPIMOVEL", k.name}, {"TIPOIMOVEL", k.tipoImovel}});
    for (const auto& r : cat::Rooms())
      t_["COMODOS"].Add({{"CODIGOCOMODOS", r.code}, {"DSCOMODOS", r.name}, {"TIPOSCOMODOS", r.kind}});
    for (const auto& r : cat::Infrastructure())
      t_["TPINFRAESTRU"].Add({{"CODIGOTPINFRAEST", r.code}, {"DSINFRAESTRU", r.name}});
    for (const auto& e : cat::Events())
      t_["EVENTO"].Add({{"CODIGOEVENTO", e.code},
                        {"DSEVENTO", e.name},
                        {"INQUILINO", e.tenantSign},
                        {"PROPRIETARIO", e.ownerSign},
                        {"TIPOCLASSIFICACAO", e.group},
                        {"CLASSIFICACAO", e.classification}});
    // Runs last, since branch addresses need the district and street maps filled above.
    Banks();
  }

  // Writes each bank with a generated logo and two branches, one per office town. Branch codes run
  // from 1 over all banks in catalogue order.
  void Banks() {
    int branch = 1;
    int shade = 0;
    for (const auto& b : cat::Banks()) {
      // The colour comes from the bank's position only, with no random draw: the first bank gets
      // (40, 90, 160), the second (57, 119, 149).
      Rgb bg{uint8_t(40 + shade * 17 % 200), uint8_t(90 + shade * 29 % 150), uint8_t(160 - shade * 11 % 120)};
      ++shade;
      t_["BANCO"].Add({{"CODIGOBANCO", b.code},
                       {"NOMEBANCO", b.name},
                       {"LOGO", Blob(MakeBitmap(48, 24, bg, {255, 255, 255}, false))}});
      // Two branches per bank, one in each office's town.
      for (int city : {1, 4}) {
        // Cities 1 and 4 are São Paulo and Curitiba, the offices' towns.
        const auto& c = cat::Cities()[size_t(city - 1)];
        int address = NewAddress(city, "");
        t_["AGENCIABANC"].Add(
            {{"CODIGOAGENCIABANC", branch},
             {"CODIGOBANCO", b.code},
             {"NRAGENCIA", fmt::format("{:04d}", rng_.Int(100, 9899))},
             {"DGAGENCIA", std::to_string(rng_.Int(0, 9))},
             {"NOMEAGENCIA", std::string("Agência ") + c.name + (city == 1 ? " Paulista" : " Centro")},
             {"CODIGOENDERECO", address}});
        // NewAccount picks index 0 or 1 from this list, so every bank needs both branches.
        branchesOf_[b.code].push_back(branch);
        allBranches_.push_back(branch);
        ++branch;
      }
    }
  }

  // ------------------------------------------------------------ places and people

  int NewAddress(int city, const char* complement) {
    // Creates an ENDERECO row in the city, with a street of the city's region, a district of the
    // city and a postal code near its prefix. Returns the new code.
    const auto& c = cat::Cities()[size_t(city - 1)];
    int street = rng_.Pick(streetsOf_[c.region]);
    const auto& s = cat::Streets()[size_t(street)];
    int kind = 1;
    const auto& kinds = cat::StreetKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
      if (std::string(kinds[i]) == s.kind) kind = int(i + 1);
    int district = rng_.Pick(districtsOf_[city]);
    // The prefix plus up to 80, then three digits: Curitiba's 80240 gives codes from 80240-000 to
    // 80320-999.
    std::string cep = fmt::format("{:05d}-{:03d}", c.cepPrefix + rng_.Int(0, 80), rng_.Int(0, 999));
    int code = nextAddress_++;
    // An empty or null complement is written as NULL.
    t_["ENDERECO"].Add({{"CODIGOENDERECO", code},
                        {"CODIGOTIPOLOGRADORO", kind},
                        {"CODIGOLOGRADORO", street + 1},
                        {"CODIGOBAIRRO", district},
                        {"CODIGOMUNICIPIO", city},
                        {"CEP", cep},
                        {"COMPLEMENTO", complement && *complement ? Variant(complement) : kNull}});
    return code;
  }

  // A repeated name is drawn again. The draw made at attempt 21 is kept even if it repeats, so the
  // loop always ends.
  std::string IndividualName() {
    for (int attempt = 0;; ++attempt) {
      std::string name = std::string(rng_.Pick(cat::FirstNames())) + " ";
      // A roll from 1 to 100 picks the shape: up to 6 gives six surnames, up to 20 gives "X da Y",
      // up to 60 two surnames, and anything higher one surname.
      int shape = rng_.Int(1, 100);
      if (shape <= 6) {
        // Long names occur: the reports cut them at 50 or 60 characters.
        name += std::string(rng_.Pick(cat::Surnames())) + " " + rng_.Pick(cat::Surnames()) + " de " +
                rng_.Pick(cat::Surnames()) + " " + rng_.Pick(cat::Surnames()) + " " + rng_.Pick(cat::Surnames()) + " " +
                rng_.Pick(cat::Surnames());
      } else if (shape <= 20) {
        name += std::string(rng_.Pick(cat::Surnames())) + " da " + rng_.Pick(cat::Surnames());
      } else if (shape <= 60) {
        name += std::string(rng_.Pick(cat::Surnames())) + " " + rng_.Pick(cat::Surnames());
      } else {
        name += rng_.Pick(cat::Surnames());
      }
      if (usedNames_.insert(name).second || attempt > 20) return name;
    }
  }

  // usedNames_ holds people's and companies' names alike, so a company never takes a name already
  // given to anyone.
  std::string CompanyName() {
    for (int attempt = 0;; ++attempt) {
      std::string name = std::string(rng_.Pick(cat::CompanyKinds())) + " " + rng_.Pick(cat::CompanyNames()) + " " +
                         rng_.Pick(cat::CompanySuffixes());
      if (usedNames_.insert(name).second) return name;
      // When the draw at attempt 21 still repeats, the name gets nextPerson_, the code the next
      // person row will take. It is returned without a further check.
      if (attempt > 20) {
        name = fmt::format("{} {} {} {}", rng_.Pick(cat::CompanyKinds()), rng_.Pick(cat::CompanyNames()), nextPerson_,
                           rng_.Pick(cat::CompanySuffixes()));
        usedNames_.insert(name);
        return name;
      }
    }
  }

  // A mobile is the area code, 9 and eight digits. A landline is the area code, 2 or 3 and seven
  // digits.
  std::string Phone(int city, bool mobile) {
    const auto& c = cat::Cities()[size_t(city - 1)];
    return std::string(c.ddd) + (mobile ? "9" + Digits(rng_, 8) : std::to_string(rng_.Int(2, 3)) + Digits(rng_, 7));
  }

  void Contacts(int person, int city, int count) {
    for (int i = 0; i < count; ++i) {
      // The first contact's kind comes from {0, 2, 2, 1}, with 2 listed twice; later contacts may
      // be any kind from 0 to 5. Only kind 2 gets a mobile number.
      int kind = i == 0 ? rng_.Pick(std::vector<int>{0, 2, 2, 1}) : rng_.Int(0, 5);
      t_["PESSOACONTATO"].Add({{"CODIGOPESSOACONTATO", nextContact_++},
                               {"CODIGOPESSOAFIN", person},
                               {"TIPOCONTATO", kind},
                               {"VALOR", Phone(city, kind == 2)}});
    }
  }

  void PersonAddress(int person, int city) {
    std::string number = std::to_string(rng_.Int(12, 2900));
    // Floor 1 to 24 times ten plus unit 1 to 4, e.g. Apto 123.
    std::string complement = rng_.Chance(40) ? fmt::format("Apto {}", rng_.Int(1, 24) * 10 + rng_.Int(1, 4)) : "";
    int address = NewAddress(city, "");
    // With a separate mail address, the home address has CORRESPODENCIA 0 and the second address
    // 1, so each person has exactly one correspondence address.
    bool separateMail = rng_.Chance(15);
    t_["PESSOAENDERECO"].Add({{"CODIGOPESSOAFIN", person},
                              {"CODIGOENDERECO", address},
                              {"NRENDERECO", number},
                              {"COMPLEMENTO", complement.empty() ? kNull : Variant(complement)},
                              {"PADRAO", 1},
                              {"CORRESPODENCIA", separateMail ? 0 : 1}});
    if (separateMail) {
      int mail = NewAddress(city, "");
      t_["PESSOAENDERECO"].Add({{"CODIGOPESSOAFIN", person},
                                {"CODIGOENDERECO", mail},
                                {"NRENDERECO", std::to_string(rng_.Int(10, 999))},
                                {"COMPLEMENTO", "Caixa Postal " + std::to_string(rng_.Int(100, 9999))},
                                {"PADRAO", 0},
                                {"CORRESPODENCIA", 1}});
    }
  }

  // Codes start at 101, as 1 and 2 are the offices. A company gets a CNPJ and type 2, an
  // individual a CPF and type 1. names_ keeps the name for cheques, remarks and histories.
  int NewPersonRow(const std::string& name, bool company) {
    int code = nextPerson_++;
    std::string doc = company ? br::Cnpj(rng_.Int(10000000, 99999999)) : br::Cpf(rng_.Int(100000000, 999999999));
    t_["PESSOAFINANCEIRO"].Add(
        {{"CODIGOPESSOAFIN", code}, {"NOME", name}, {"TIPOINSCFEDERAL", company ? 2 : 1}, {"INSCFEDERAL", doc}});
    names_[code] = name;
    return code;
  }

  // An individual with address, contacts and, sometimes, a spouse.
  int NewIndividual(int city, bool mayMarry = true) {
    int code = NewPersonRow(IndividualName(), false);
    // Weights 35, 40, 8, 7, 5 and 5 over statuses 0 to 5; only status 1 may bring a spouse.
    int civil = rng_.Weighted({35, 40, 8, 7, 5, 5});
    bool married = mayMarry && civil == 1;
    t_["PESSOAFISICA"].Add({{"CODIGOPESSOAFIN", code},
                            {"ESTADOCIVIL", civil},
                            {"CODIGONACIONALIDADE", rng_.Chance(92) ? 1 : rng_.Int(2, 5)},
                            {"CODIGOPROFISSAO", rng_.Int(1, int(cat::Professions().size()))}});
    PersonAddress(code, city);
    if (!rng_.Chance(8)) Contacts(code, city, rng_.Int(1, 3));
    // The spouse is a new individual created with mayMarry false, which ends the recursion. The
    // relation is written both ways, and spouseOf_ later makes the spouse holder of accounts.
    if (married && rng_.Chance(60)) {
      int spouse = NewIndividual(city, false);
      t_["PESSOARELACAO"].Add(
          {{"CODIGOPESSOAFIN", code}, {"CODIGOPESSOARELACIONADA", spouse}, {"TIPORELACIONAMENTO", 0}});
      t_["PESSOARELACAO"].Add(
          {{"CODIGOPESSOAFIN", spouse}, {"CODIGOPESSOARELACIONADA", code}, {"TIPORELACIONAMENTO", 0}});
      spouseOf_[code] = spouse;
    }
    return code;
  }

  // A company with address, contacts and its legal representative.
  int NewCompany(int city, const std::string& fixedName = "") {
    // Each company gets a new individual as representative (relation 3) and enters companies_,
    // which keeps its owner shares out of IRRF withholding.
    int code = NewPersonRow(fixedName.empty() ? CompanyName() : fixedName, true);
    PersonAddress(code, city);
    Contacts(code, city, rng_.Int(1, 2));
    int rep = NewIndividual(city, false);
    t_["PESSOARELACAO"].Add({{"CODIGOPESSOAFIN", code}, {"CODIGOPESSOARELACIONADA", rep}, {"TIPORELACIONAMENTO", 3}});
    companies_.insert(code);
    return code;
  }

  int CityNear(int officeCity) {
    // Most people live in the office's region, a few elsewhere.
    if (rng_.Chance(12)) return rng_.Int(8, 15);
    // Near office 1, São Paulo is listed three times against Campinas and Santos once each. Near
    // office 2, Curitiba is listed three times against towns 5 to 7. A few people are sent first
    // to towns 8 to 15, outside both regions.
    if (officeCity == 1) return rng_.Pick(std::vector<int>{1, 1, 1, 2, 3});
    return rng_.Pick(std::vector<int>{4, 4, 4, 5, 6, 7});
  }

  // Account codes count per person from 1, so anyone's first account is 1; Owners' split and the
  // unsplit remittance rely on this. With a bank given, the branch is one of its two; otherwise
  // any branch is used.
  int NewAccount(int person, bool isDefault, int bank = 0) {
    int code = ++accountsOf_[person];
    int branch = bank ? branchesOf_[bank][size_t(rng_.Int(0, 1))] : rng_.Pick(allBranches_);
    Variant holder = kNull;
    // A spouse becomes holder of every non-default account and of some default ones; without a
    // spouse the holder stays NULL.
    if (!isDefault || rng_.Chance(15)) {
      auto it = spouseOf_.find(person);
      if (it != spouseOf_.end()) holder = it->second;
    }
    t_["PESSOACONTABANC"].Add(
        {{"CODIGOPESSOAFIN", person},
         {"CODIGOCONTABANC", code},
         {"CODIGOAGENCIABANC", branch},
         {"NRCONTABANC", std::to_string(rng_.Int(10000, 99999999))},
         {"DGCONTABANC", rng_.Chance(10) ? std::string("X") : std::to_string(rng_.Int(0, 9))},
         {"DSCONTABANC", rng_.Pick(std::vector<std::string>{"Conta corrente", "Conta corrente", "Conta poupança",
                                                            "Conta corrente conjunta"})},
         {"PADRAO", isDefault ? 1 : 0},
         {"CODIGOPESSOATITULAR", holder}});
    return code;
  }

  // Three named outlets: the first two in São Paulo, the third in Curitiba. WriteContract assigns
  // them in turn by ordinal.
  void Outlets() {
    for (const char* name : {"Lotérica Trevo de Quatro Folhas Ltda.", "Casa Lotérica Boa Sorte Ltda. - ME",
                             "Lotérica Estrela Guia Eireli"}) {
      int code = NewCompany(outlets_.size() < 2 ? 1 : 4, name);
      t_["PESSOALOTERICA"].Add({{"CODIGOPESSOAFIN", code}});
      outlets_.push_back(code);
    }
  }

  // Both insurers are São Paulo companies; CONTRATOGARANTIA rows take them by sequence.
  void Insurers() {
    for (const char* name : {"Seguradora Horizonte Azul S.A.", "Garantia Locatícia Seguros S.A."})
      insurers_.push_back(NewCompany(1, name));
  }

  // ------------------------------------------------------------ offices

  void MakeOffice(int o) {
    // Office o is written with person code o, which is why NewPersonRow starts at 101. Its CNPJ
    // root is fixed.
    Office office;
    office.code = o;
    office.city = o == 1 ? 1 : 4;
    office.name = o == 1 ? "Imobiliária Ipê Amarelo Ltda." : "Jacarandá Administração de Imóveis Ltda.";
    // Cheque numbers start at 850001 for office 1 and 120001 for office 2.
    office.nextChequeNumber = o == 1 ? 850001 : 120001;
    // The office is a person with its own code (1 and 2).
    t_["PESSOAFINANCEIRO"].Add({{"CODIGOPESSOAFIN", o},
                                {"NOME", office.name},
                                {"TIPOINSCFEDERAL", 2},
                                {"INSCFEDERAL", br::Cnpj(o == 1 ? 12345678 : 87654321)}});
    names_[o] = office.name;
    companies_.insert(o);
    // Its address: the default one is also where mail goes.
    int address = NewAddress(office.city, o == 1 ? "Conjunto 42" : "");
    t_["PESSOAENDERECO"].Add({{"CODIGOPESSOAFIN", o},
                              {"CODIGOENDERECO", address},
                              {"NRENDERECO", o == 1 ? "1578" : "340"},
                              {"COMPLEMENTO", o == 1 ? Variant("4º andar") : kNull},
                              {"PADRAO", 1},
                              {"CORRESPODENCIA", 1}});
    // Contact kinds 1, 3 and 5; only kind 5 gets a mobile.
    for (int kind : {1, 3, 5}) {
      t_["PESSOACONTATO"].Add({{"CODIGOPESSOACONTATO", nextContact_++},
                               {"CODIGOPESSOAFIN", o},
                               {"TIPOCONTATO", kind},
                               {"VALOR", Phone(office.city, kind == 5)}});
    }
    const auto& c = cat::Cities()[size_t(office.city - 1)];
    t_["PESSOATELEFONE"].Add(
        {{"CODIGOPESSOAFIN", o}, {"SEQTELEFONE", 1}, {"DDD", c.ddd}, {"TELEFONE", "3" + Digits(rng_, 7)}});
    t_["PESSOATELEFONE"].Add(
        {{"CODIGOPESSOAFIN", o}, {"SEQTELEFONE", 2}, {"DDD", c.ddd}, {"TELEFONE", "9" + Digits(rng_, 8)}});
    // The person responsible to the tax authority is an ordinary new individual of the office's
    // town.
    int responsible = NewIndividual(office.city);
    // Fixed colours per office, drawn with the diagonal stripe.
    Rgb logoBg = o == 1 ? Rgb{250, 204, 21} : Rgb{126, 87, 194};
    t_["ESCRITORIO"].Add({{"CODIGOESCRIT", o},
                          {"LOGO", Blob(MakeBitmap(120, 40, logoBg, {255, 255, 255}, true))},
                          {"CRECI", o == 1 ? "J-24518" : "J-07391"},
                          {"CODIGORESPPESSOAJURRFB", responsible}});
    t_["EMPRESACONFIGURACAO"].Add({{"CODIGOESCRIT", o},
                                   {"TAXAMULTAPADRAO", Money(o == 1 ? 200 : 250)},
                                   {"TAXAJUROPADRAO", Money(100)},
                                   {"CODIGOEVENTOADMIN", int(cat::kTaxaAdmin)},
                                   {"CODIGOEVENTOPROP", int(cat::kAluguel)},
                                   {"CODIGOEVENTOBONIF", int(cat::kBonificacao)},
                                   {"CODIGOEVENTOIRRF", int(cat::kIrrf)},
                                   // Office 2 leaves the tenant's rent event to the owner's.
                                   {"CODIGOEVENTOINQ", o == 1 ? Variant(int(cat::kAluguel)) : kNull},
                                   {"CODIGOEVENTOALUGPROP", int(cat::kAluguelProporcional)}});
    // Slip configurations: between them the two offices cover every bank the
    // slip captions know; bank 756 twice, once with wallet 57.
    struct Cfg {
      int bank;
      const char* wallet;
      const char* variation;
    };
    std::vector<Cfg> cfgs = o == 1 ? std::vector<Cfg>{{1, "17", "019"},     {341, "109", nullptr}, {237, "09", nullptr},
                                                      {104, "14", nullptr}, {33, "101", nullptr},  {41, "1", nullptr}}
                                   : std::vector<Cfg>{{748, "1", nullptr},
                                                      {756, "1", "01"},
                                                      {756, "57", nullptr},
                                                      {85, "1", nullptr},
                                                      {353, "102", nullptr}};
    // Configurations are coded 1 upward in list order. Slip's fallback and the finance slips use
    // code 1.
    for (size_t i = 0; i < cfgs.size(); ++i) {
      SlipConfig sc;
      sc.code = int(i + 1);
      sc.bank = cfgs[i].bank;
      sc.wallet = cfgs[i].wallet;
      // The first configuration's account is the office's default; it becomes mainAccount and is
      // always code 1.
      sc.account = NewAccount(o, i == 0, sc.bank);
      if (i == 0) office.mainAccount = sc.account;
      // Settings alternate with position i so both values of each occur. The fine rate is 200 or
      // 1000, protest days are 0 at i 0 and 3 and 5 otherwise, ACEITE is NULL at i 2 and 5, and
      // event detail is on for even i.
      t_["EMPRESACFGBOLETO"].Add(
          {{"CODIGOESCRIT", o},
           {"CODIGOEMPRESACFGBOLETO", sc.code},
           {"CODIGOCONTABANC", sc.account},
           {"CODIGOCEDENTE", Digits(rng_, 7)},
           {"DIGITOCODIGOCEDENTE", std::to_string(rng_.Int(0, 9))},
           {"CARTEIRA", cfgs[i].wallet},
           {"VARIACAOCARTEIRA", cfgs[i].variation ? Variant(cfgs[i].variation) : kNull},
           {"LOCALDEPAGAMENTO", "Pagável em qualquer banco até o vencimento. Após, somente no banco emissor."},
           {"INSTRUCOES", "Após o vencimento cobrar multa e juros de mora.\nNão receber após 30 dias do vencimento."},
           {"INSTRUCOESBONIFLOC",
            "Até a data do desconto, conceder o desconto de pontualidade.\n"
            "Após o vencimento cobrar multa e juros de mora."},
           {"TIPOMULTA", 1},
           {"TIPOJURO", 1},
           {"TAXAMULTA", Money(i % 2 ? 1000 : 200)},
           {"TAXAJURO", Money(100)},
           {"DIASPROTESTAR", i % 3 == 0 ? 0 : 5},
           {"ACEITE", i % 3 == 2 ? kNull : Variant(int(i % 2))},
           {"DETALHAREVENTOSBOLETOREMESSA", i % 2 == 0 ? 1 : 0}});
      office.configs.push_back(sc);
    }
    // Events left out of the detail lines of the first configuration.
    for (int ev : {int(cat::kLeituraAgua), int(cat::kSeguroIncendio)})
      t_["EMPRESACFGBOLETOEVENTO"].Add({{"CODIGOESCRIT", o}, {"CODIGOEMPRESACFGBOLETO", 1}, {"CODIGOEVENTO", ev}});
    // The office is copied into offices_. Later steps reach it through offices_, and its
    // properties through pointers, not through this local.
    offices_.push_back(office);
  }

  // ------------------------------------------------------------ portfolio

  void Portfolio(Office& office) {
    const int o = office.code;
    // Buildings.
    const int buildings = 3 * scale_;
    // Indexed by building code from 1; slot 0 stays empty.
    std::vector<int64_t> buildingFee(size_t(buildings) + 1);
    std::vector<int> buildingAddress(size_t(buildings) + 1);
    std::vector<std::string> buildingNumber(size_t(buildings) + 1);
    for (int b = 1; b <= buildings; ++b) {
      const auto& names = cat::BuildingNames();
      // Office 2 starts four names further on. At scale 1 its three buildings are Araucária,
      // Bem-Te-Vi and São Luís, none of them commercial.
      size_t ni = size_t((b - 1 + (o - 1) * 4) % int(names.size()));
      std::string name = names[ni];
      int round = (b - 1) / int(names.size());
      if (round > 0) name += fmt::format(" {}", round + 1);
      bool commercial = name.find("Empresarial") != std::string::npos;
      int city = office.city;
      buildingAddress[size_t(b)] = NewAddress(city, b % 2 ? "Bloco A" : "");
      buildingNumber[size_t(b)] = std::to_string(rng_.Int(100, 2500));
      // A fee in cents from 38000 to 120099, i.e. 380.00 to 1,200.99.
      buildingFee[size_t(b)] = int64_t(rng_.Int(38, 120)) * 1000 + rng_.Int(0, 99);
      // The ternary creates a manager only when one is written, so buildings with b % 4 == 3 take
      // no draws for it.
      t_["EMPREENDIMENTO"].Add({{"CODIGOESCRIT", o},
                                {"CODIGOEMPREEND", b},
                                {"NOMEEMPRE", name},
                                {"TIPOEMPREENDIMENTO", commercial ? 1 : (b % 3 == 0 ? 2 : 0)},
                                {"SINDICO", b % 4 == 3 ? kNull : Variant(NewIndividual(city))},
                                {"VLRCONDOMINIO", Money(buildingFee[size_t(b)])},
                                {"CODIGOENDERECO", buildingAddress[size_t(b)]},
                                {"NENDERECO", b % 5 == 4 ? kNull : Variant(buildingNumber[size_t(b)])}});
      (commercial ? commercialBuildings_ : residentialBuildings_)[o].push_back(b);
    }

    // Office 1 has 24 properties per scale and office 2 has 16, each numbered from 1.
    const int count = (o == 1 ? 24 : 16) * scale_;
    for (int i = 0; i < count; ++i) {
      // Owned by ownedProperties_; everything else holds raw pointers to it.
      auto* p = new Property;
      ownedProperties_.emplace_back(p);
      p->office = o;
      p->code = office.nextProperty++;
      p->index = i;
      p->story = StoryOf(i);
      p->kind = KindOf(i);
      const auto& kind = cat::Kind(p->kind);
      p->tipoImovel = kind.tipoImovel;
      // Mostly the office's town. Otherwise office 1 draws Campinas or Santos and office 2 towns 5
      // to 7. A property in a building uses the building's address instead.
      p->city = rng_.Chance(75) ? office.city : (o == 1 ? rng_.Int(2, 3) : rng_.Int(5, 7));
      bool apartment = p->tipoImovel == 1;
      bool room = p->kind == 5;
      auto& resid = residentialBuildings_[o];
      auto& comm = commercialBuildings_[o];
      // Apartment kinds go into residential buildings and Sala Comercial (5) into commercial ones,
      // taking them in turn by index; each takes the building's address, number and fee. Where the
      // office has no such building, as for office 2's rooms at scale 1, the property gets its own
      // address and no fee.
      if ((apartment && !resid.empty()) || (room && !comm.empty())) {
        auto& list = apartment ? resid : comm;
        p->building = list[size_t(i) % list.size()];
        p->address = buildingAddress[size_t(p->building)];
        p->number = buildingNumber[size_t(p->building)];
        p->complement = fmt::format("{} {}", apartment ? "Apto" : "Sala", rng_.Int(1, 18) * 10 + rng_.Int(1, 4));
        p->condoFee = buildingFee[size_t(p->building)];
      } else {
        p->address = NewAddress(p->city, "");
        // Land has no street number.
        p->number = p->tipoImovel == 3 ? "" : std::to_string(rng_.Int(10, 3200));
        p->complement = p->tipoImovel == 0 && rng_.Chance(25) ? (rng_.Chance(50) ? "Casa 2" : "Fundos") : "";
      }
      p->askingRent = int64_t(rng_.Int(kind.rentMin / 10, kind.rentMax / 10)) * 1000;
      // Rural properties never pay IPTU.
      p->iptu = p->tipoImovel != 4 && rng_.Chance(70);
      p->iptuInstalment = p->iptu ? int64_t(rng_.Int(60, 480)) * 100 + rng_.Int(0, 99) : 0;
      p->garden = p->tipoImovel == 0 && rng_.Chance(40);
      // Only houses and apartments outside a building have metered water.
      p->water = p->tipoImovel <= 1 && p->building == 0 && rng_.Chance(60);
      // Every third index (0, 3, 6...) in a building with a fee gets the extra call.
      p->extraCall = p->condoFee > 0 && i % 3 == 0;
      // Both calls draw from the random source, so this order fixes every later value.
      WriteProperty(office, *p);
      Owners(office, *p);
      office.properties.push_back(p);
    }
    // Contracts are numbered in the order they were signed.
    std::vector<Contract*> contracts;
    // All of the office's contracts, and so their tenants, are planned first, so numbering can
    // follow start days.
    for (Property* p : office.properties) PlanContracts(office, *p, contracts);
    // The sort is stable, so contracts starting on the same day keep property order. Code and
    // ordinal then follow the start day, and ordinal drives most of WriteContract's choices.
    std::stable_sort(contracts.begin(), contracts.end(),
                     [](const Contract* a, const Contract* b) { return a->start < b->start; });
    int ordinal = 0;
    for (Contract* c : contracts) {
      c->code = office.nextContract++;
      c->ordinal = ordinal++;
      WriteContract(office, *c);
    }
    // Postings must run before Receipts, which reads the monthly charges they leave in fixed_.
    for (Property* p : office.properties) Postings(office, *p);
  }

  void WriteProperty(Office& office, Property& p) {
    const int o = office.code;
    const auto& kind = cat::Kind(p.kind);
    // 0 for properties that are only sold (ForSale, WrittenOff), 2 at index 3, 10, 17...,
    // otherwise 1. A 0 leaves VLRLOCACAO NULL, and anything but 1 gets a sale price.
    int negotiation = p.story == Story::ForSale || p.story == Story::WrittenOff ? 0 : (p.index % 7 == 3 ? 2 : 1);
    // Days 1 to 28 exist in every month, so this date never raises.
    int registered = Day(rng_.Int(2014, 2025), rng_.Int(1, 12), rng_.Int(1, 28));
    // Index 1, 6, 11... gets a 180-day option starting a month after registration.
    bool option = p.index % 5 == 1;
    int optionStart = AddMonths(registered, 1);
    int optionDays = option ? 180 : 0;
    t_["IMOVEL"].Add({{"CODIGOESCRIT", o},
                      {"CODIGOIMOVEL", p.code},
                      {"CODIGOEMPREEND", p.building ? Variant(p.building) : kNull},
                      {"CODIGOTPIMOVEL", p.kind},
                      {"CODIGOENDERECO", p.address},
                      {"NRENDERECO", p.number.empty() ? kNull : Variant(p.number)},
                      {"COMPLEMENTO", p.complement.empty() ? kNull : Variant(p.complement)},
                      {"REF", fmt::format("{}-{:04d}", kind.refPrefix, p.code)},
                      {"TIPOCONSTRUCAO", p.tipoImovel == 3 ? kNull : Variant(rng_.Int(0, 2))},
                      {"ESTADODOIMOVEL", p.tipoImovel == 3 ? kNull : Variant(rng_.Int(0, 3))},
                      {"NEGOCIACAO", negotiation},
                      {"DTANGARIACAO", DateOf(registered - rng_.Int(0, 20))},
                      {"OPCAO", option ? 1 : 0},
                      {"DTCADASTRO", DateOf(registered)},
                      {"DTOPCAOINICIO", option ? DateOf(optionStart) : kNull},
                      {"DTOPCAODIAS", option ? Variant(optionDays) : kNull},
                      {"DTOPCAOFIM", option ? DateOf(optionStart + optionDays) : kNull},
                      {"BAIXADO", p.story == Story::WrittenOff ? 1 : 0}});
    if (p.building)
      t_["EMPREENDIMENTOESTRUTURA"].Add(
          {{"CODIGOESCRIT", o},
           {"CODIGOEMPREEND", p.building},
           {"CODIGOIMOVEL", p.code},
           {"DESCRESTRUTURA", fmt::format("Bloco {} - {}º andar", char('A' + p.index % 2), rng_.Int(1, 18))}});
    // Areas in hundredths of a square metre.
    int64_t built = int64_t(rng_.Int(28, 420)) * 100 + rng_.Int(0, 99);
    // Apartments have no plot area, so their TOTALMQUADRADO is NULL.
    int64_t plot = p.tipoImovel == 1 ? 0 : built + int64_t(rng_.Int(50, 900)) * 100;
    // Index 8, 17, 26... has no area row.
    if (p.index % 9 != 8)
      t_["IMOVELAREA"].Add({{"CODIGOESCRIT", o},
                            {"CODIGOIMOVEL", p.code},
                            {"TOTALMCONSTRUIDO", p.tipoImovel == 3 ? kNull : Money(built)},
                            {"TOTALMQUADRADO", plot ? Money(plot) : kNull},
                            {"TOTALMUTIL", p.tipoImovel == 3 ? kNull : Money(built * 85 / 100)}});
    // No rooms for land, rural properties or Galpão Industrial (7).
    if (p.tipoImovel <= 2 && p.kind != 7) {
      std::vector<int> rooms = {1, 4, 5};
      if (p.tipoImovel <= 1) {
        int bedrooms = p.kind == 4 ? 0 : rng_.Int(1, 4);
        // With two or more bedrooms the first is a suite, so three bedrooms give 3, 2, 2; a Kitnet
        // gets none.
        for (int b = 0; b < bedrooms; ++b) rooms.push_back(b == 0 && bedrooms > 1 ? 3 : 2);
        rooms.push_back(6);
        if (rng_.Chance(70)) rooms.push_back(7);
        if (rng_.Chance(40)) rooms.push_back(8);
      } else {
        // Commercial properties get a living room, a bathroom and sometimes a lavabo.
        rooms = {1, 5};
        if (rng_.Chance(50)) rooms.push_back(10);
      }
      int seq = 1;
      for (int r : rooms)
        t_["IMOVELCOMODOS"].Add(
            {{"CODIGOESCRIT", o}, {"CODIGOIMOVEL", p.code}, {"SEQCOMODO", seq++}, {"CODIGOCOMODOS", r}});
    }
    // Index 10, 21, 32... has no document row. Apartments only sometimes know their block and lot.
    if (p.index % 11 != 10) {
      bool plotKnown = p.tipoImovel != 1 || rng_.Chance(40);
      t_["IMOVELDOC"].Add({{"CODIGOESCRIT", o},
                           {"CODIGOIMOVEL", p.code},
                           {"IPTUQUADRA", plotKnown ? Variant(fmt::format("{:03d}", rng_.Int(1, 450))) : kNull},
                           {"IPTULOTE", plotKnown ? Variant(fmt::format("{:04d}", rng_.Int(1, 9999))) : kNull},
                           {"IPTUCODIGO", fmt::format("{:03d}.{:03d}.{:04d}-{}", rng_.Int(1, 999), rng_.Int(1, 999),
                                                      rng_.Int(1, 9999), rng_.Int(0, 9))},
                           {"REGMATRICULA", fmt::format("{}.{:03d}", rng_.Int(1, 199), rng_.Int(0, 999))}});
    }
    // Every third index gets photos: one on an even index, two on an odd one. The second photo has
    // the diagonal stripe.
    if (p.index % 3 == 0) {
      int photos = 1 + p.index % 2;
      for (int f = 1; f <= photos; ++f) {
        Rgb sky{uint8_t(120 + f * 30), uint8_t(170 + f * 10), 230};
        Rgb wall{uint8_t(200 - p.kind * 9), uint8_t(150 + p.kind * 7), uint8_t(90 + f * 20)};
        t_["IMOVELFOTO"].Add({{"CODIGOESCRIT", o},
                              {"CODIGOIMOVEL", p.code},
                              {"SEQFOTO", f},
                              {"FOTOPEQUENA", Blob(MakeBitmap(64, 48, sky, wall, f == 2))}});
      }
    }
    // A std::set, so a random extra code already present adds nothing. An apartment in a building
    // always has 1, 2, 3, 5, 6 and 8.
    if (p.tipoImovel != 3) {
      std::set<int> infra = {1, 3};
      if (p.tipoImovel <= 2) infra.insert(2);
      if (p.building) infra.insert({5, 6, 8});
      if (rng_.Chance(30)) infra.insert(rng_.Int(4, 9));
      for (int k : infra)
        t_["IMOVELINFRAESTRU"].Add({{"CODIGOESCRIT", o},
                                    {"CODIGOIMOVEL", p.code},
                                    {"CODIGOTPINFRAEST", k},
                                    {"QUANTIDADE", k == 6 ? rng_.Int(1, 3) : 1}});
    }
    // Negotiation 0 or 2 both offer the property for sale.
    bool forSale = negotiation != 1;
    // Drawn even when the property is not for sale, which keeps later draws the same. A rent of
    // 200000 cents times 200 gives 40,000,000 cents, and Rate(price, 600) gives a 6% commission of
    // 2,400,000.
    int64_t price = p.askingRent * rng_.Int(160, 230);
    t_["IMOVELVALORES"].Add({{"CODIGOESCRIT", o},
                             {"CODIGOIMOVEL", p.code},
                             {"VLRLOCACAO", negotiation == 0 ? kNull : Money(p.askingRent)},
                             {"VLRVENDA", forSale ? Money(price) : kNull},
                             {"PERCOMVENDA", forSale ? Money(600) : kNull},
                             {"VLRCOMVENDA", forSale ? Money(Rate(price, 600)) : kNull}});
  }

  void Owners(Office& office, Property& p) {
    const int o = office.code;
    // An index ending in 0 to 6 gets one owner, 7 and 8 get two, and 9 gets three.
    int owners = p.index % 10 < 7 ? 1 : (p.index % 10 < 9 ? 2 : 3);
    // Shares always sum to 1,000,000; three owners split 333334, 333333 and 333333.
    std::vector<int64_t> shares;
    if (owners == 1)
      shares = {1000000};
    else if (owners == 2)
      shares = p.index % 2 ? std::vector<int64_t>{600000, 400000} : std::vector<int64_t>{500000, 500000};
    else
      shares = {333334, 333333, 333333};
    for (int k = 0; k < owners; ++k) {
      OwnerLink link;
      // Owners often hold more than one property, sometimes in both offices.
      if (!office.ownerPool.empty() && rng_.Chance(25)) {
        // An owner is reused from this office's pool first, then, for office 2, from office 1's
        // pool. Otherwise a new company or individual is made near the office.
        link.person = rng_.Pick(office.ownerPool);
      } else if (o == 2 && !offices_[0].ownerPool.empty() && rng_.Chance(10)) {
        link.person = rng_.Pick(offices_[0].ownerPool);
      } else {
        int city = CityNear(office.city);
        link.person = rng_.Chance(15) ? NewCompany(city) : NewIndividual(city);
      }
      // A person already on this property is replaced by a new individual, so a property never
      // lists one owner twice.
      bool duplicate = false;
      for (const auto& other : p.owners) duplicate |= other.person == link.person;
      if (duplicate) {
        int city = CityNear(office.city);
        link.person = NewIndividual(city);
      }
      office.ownerPool.push_back(link.person);
      link.share4 = shares[size_t(k)];
      // The first owner is responsible and also receives SplitByShare's rounding remainder.
      link.responsible = k == 0;
      // The pattern runs by index + k: index 4 with its first owner gives 3, a split deposit.
      link.repasse = std::vector<int>{2, 1, 2, 0, 3, 2, 1, 2}[size_t((p.index + k) % 8)];
      // Everyone gets default account 1 the first time they appear as an owner.
      if (accountsOf_[link.person] == 0) NewAccount(link.person, true);
      // Type 3 splits between account 1 and a new second account: 60/40 on an odd index,
      // 33.3333/66.6667 on an even one. Type 2 on index 2, 6, 10... pays everything into a new
      // non-default account.
      if (link.repasse == 3) {
        int second = NewAccount(link.person, false);
        int64_t first = (p.index % 2) ? 600000 : 333333;
        link.split = {{1, first}, {second, 1000000 - first}};
      } else if (link.repasse == 2 && p.index % 4 == 2) {
        link.payoutAccount = NewAccount(link.person, false);
        link.split = {{link.payoutAccount, 1000000}};
      }
      t_["IMOVELPESSOA"].Add({{"CODIGOESCRIT", o},
                              {"CODIGOIMOVEL", p.code},
                              {"CODIGOPESSOAFIN", link.person},
                              {"TIPOVINCULO", 1},
                              {"RESPONSAVEL", link.responsible ? 1 : 0},
                              {"BAIXA", 0},
                              {"DTBAIXA", kNull},
                              {"PORCENTAGEM", Percent4(link.share4)},
                              {"TIPOREPASSE", link.repasse},
                              {"ENVIACORRESPODENCIA", (p.index + k) % 2},
                              {"CORRESPPROPRIETARIO", 1 + (p.index + k) % 3}});
      for (const auto& [account, pct] : link.split)
        t_["IMOVELPESSOAREPASSE"].Add({{"CODIGOESCRIT", o},
                                       {"CODIGOIMOVEL", p.code},
                                       {"CODIGOPESSOAFIN", link.person},
                                       {"CODIGOCONTABANC", account},
                                       {"PORCENTAGEM", Percent4(pct)}});
      p.owners.push_back(link);
    }
    // A former owner who sold his share: the link stays, written off.
    if (p.index % 12 == 5) {
      // Index 5, 17, 29... keeps a written-off former owner with share 0. That owner has no
      // OwnerLink, so nothing is ever split to them.
      int former = NewIndividual(CityNear(office.city));
      t_["IMOVELPESSOA"].Add({{"CODIGOESCRIT", o},
                              {"CODIGOIMOVEL", p.code},
                              {"CODIGOPESSOAFIN", former},
                              {"TIPOVINCULO", 1},
                              {"RESPONSAVEL", 0},
                              {"BAIXA", 1},
                              {"DTBAIXA", DateOf(Day(2024, 6, 28))},
                              {"PORCENTAGEM", Percent4(0)},
                              {"TIPOREPASSE", 0},
                              {"ENVIACORRESPODENCIA", 0},
                              {"CORRESPPROPRIETARIO", 1}});
    }
  }

  // ------------------------------------------------------------ contracts

  Contract* NewContract(Office& office, Property& p, int start, int terminated) {
    // Owned by ownedContracts_; contractsOf_, pendingCharges_ and the sorted list hold raw
    // pointers to it.
    auto* c = new Contract;
    ownedContracts_.emplace_back(c);
    c->office = office.code;
    c->property = &p;
    c->start = start;
    c->signed_ = start - rng_.Int(2, 12);
    c->terminated = terminated;
    int city = CityNear(office.city);
    // A commercial property always gets a company tenant; other properties only sometimes do.
    c->tenantCompany = p.tipoImovel == 2 || rng_.Chance(10);
    c->tenant = c->tenantCompany ? NewCompany(city) : NewIndividual(city);
    // 60 months for commercial property, otherwise mostly 30, else 12.
    int term = p.tipoImovel == 2 ? 60 : (rng_.Chance(80) ? 30 : 12);
    // The day before the term ends: a contract from 1/3/2024 with 30 months gives 31/8/2026.
    c->plannedEnd = AddMonths(start, term) - 1;
    // Each property's contracts are listed in planning order, which is chronological.
    contractsOf_[&p].push_back(c);
    return c;
  }

  void PlanContracts(Office& office, Property& p, std::vector<Contract*>& out) {
    // The start day is 1, 5, 10 or 15, with 1 listed twice.
    auto startBefore2026 = [&]() {
      return Day(rng_.Int(2021, 2025), rng_.Int(1, 12), rng_.Pick(std::vector<int>{1, 1, 5, 10, 15}));
    };
    switch (p.story) {
      case Story::Rented:
        out.push_back(NewContract(office, p, startBefore2026(), 0));
        break;
      case Story::RentedWithPast: {
        int oldStart = Day(2019, rng_.Int(1, 12), 1);
        int oldEnd = Day(2021, rng_.Int(1, 6), rng_.Int(1, 28));
        out.push_back(NewContract(office, p, oldStart, oldEnd));
        // The new contract starts on the first of the second month after the old end: an end on
        // 14/4/2021 gives 1/6/2021.
        out.push_back(NewContract(office, p, AddMonths(FirstOfMonth(oldEnd), 2), 0));
        break;
      }
      case Story::NewIn2026: {
        // Odd indexes also had a contract ending in 2025, so the property is vacant until the new
        // start.
        if (p.index % 2) out.push_back(NewContract(office, p, Day(2023, 3, 1), Day(2025, rng_.Int(6, 11), 20)));
        // Starts February to July. Index 2, 6, 10... starts on the 12th, so its first receipt is
        // proportional.
        out.push_back(NewContract(office, p, Day(kYear, rng_.Int(2, 7), p.index % 4 == 2 ? 12 : 1), 0));
        break;
      }
      case Story::Ends:
        out.push_back(NewContract(office, p, startBefore2026(), Day(kYear, rng_.Int(3, 8), rng_.Int(5, 25))));
        break;
      case Story::EndsAndRelet: {
        int end = Day(kYear, rng_.Int(3, 9), rng_.Int(5, 25));
        out.push_back(NewContract(office, p, startBefore2026(), end));
        // Relet on the first of the next month: an end on 20/5/2026 gives 1/6/2026. May then has
        // the old contract's final receipt and June the new one's first.
        out.push_back(NewContract(office, p, AddMonths(FirstOfMonth(end), 1), 0));
        break;
      }
      case Story::Vacant:
        // Only even indexes had a contract. Odd ones never had a tenant and stay vacant all year.
        if (p.index % 2 == 0) out.push_back(NewContract(office, p, Day(2022, 4, 1), Day(2025, rng_.Int(8, 12), 10)));
        break;
      case Story::WrittenOff:
        // Ended in 2024, so no receipt falls in 2026.
        out.push_back(NewContract(office, p, Day(2020, 2, 1), Day(2024, 1, 31)));
        break;
      case Story::ForSale:
        break;
    }
  }

  void WriteContract(Office& office, Contract& c) {
    const int o = office.code;
    Property& p = *c.property;
    const int i = c.ordinal;
    // Adjustment: yearly mostly, every six months for some, never for one.
    c.periodCode = i % 7 == 5 ? 4 : 5;
    // i % 7 == 5 adjusts every six months; all others adjust yearly.
    c.period = c.periodCode == 4 ? 6 : 12;
    // In hundredths of a percent: 8% for commercial property, otherwise 10% in office 1 and 6.5%
    // in office 2.
    c.feePct = p.tipoImovel == 2 ? 800 : (o == 1 ? 1000 : 650);
    // A 2% fine for commercial property, 10% otherwise.
    c.finePct = p.tipoImovel == 2 ? 200 : 1000;
    // Payment behaviour cycles through this 12-step pattern by ordinal.
    c.payer = std::vector<Payer>{Payer::Punctual,  Payer::OnTime,   Payer::Late,     Payer::Punctual,
                                 Payer::Defaulter, Payer::Punctual, Payer::OnTime,   Payer::Partial,
                                 Payer::Punctual,  Payer::Late,     Payer::Punctual, Payer::OnTime}[size_t(i % 12)];
    // The due day cycles 5, 10, 15, 20, 10 by ordinal.
    c.dueDay = std::vector<int>{5, 10, 15, 20, 10}[size_t(i % 5)];
    // Ordinals 4, 9, 14... pay at the counter and get no slips.
    c.boleto = i % 5 != 4;
    // Slip contracts of 2026 take the configurations in turn, so every bank
    // gets slips.
    if (c.boleto && (!c.terminated || c.terminated >= yearStart_))
      c.slipConfig = office.configs[size_t(office.slipContracts++) % office.configs.size()].code;
    else if (c.boleto)
      c.slipConfig = office.configs.front().code;
    // Only company tenants on even ordinals withhold income tax.
    c.irrf = c.tenantCompany && i % 2 == 0;
    // 1 at ordinals 1, 6, 11... A value of −1 writes NULL, at i % 7 == 2 where the first case does
    // not hold; otherwise 0. With 1, the owners are paid on the payout day whether or not the
    // tenant has paid.
    c.guaranteed = i % 5 == 1 ? 1 : (i % 7 == 2 ? -1 : 0);
    bool bonus = i % 2 == 0;
    // Even ordinals get a punctuality discount three days before due, at least day 1, so due day 5
    // gives 2.
    c.bonusDay = bonus ? std::max(1, c.dueDay - 3) : 0;
    // Five days after due, so 20 gives 25. Ordinals 4, 13, 22... leave it NULL, and receipts then
    // use due + 5 anyway.
    c.repasseDay = i % 9 == 4 ? 0 : c.dueDay + 5;

    // Lease versions: one per adjustment period, up to the end of the year or
    // the termination.
    const auto& kind = cat::Kind(p.kind);
    // Drawn afresh, independent of the property's asking rent.
    int64_t rent = int64_t(rng_.Int(kind.rentMin / 10, kind.rentMax / 10)) * 1000;
    // Indexes 1 to 5 in turn by ordinal.
    int index = 1 + i % int(cat::AdjustmentIndexes().size());
    int last = c.terminated ? c.terminated : yearEnd_;
    int number = 1;
    // Each version starts period × (number − 1) months after c.start, always counted from the
    // contract start, so month-end clamping does not drift. A yearly contract from 15/3/2023 gets
    // versions from 15/3 of 2023, 2024, 2025 and 2026, and stops because 15/3/2027 is past the
    // year's end.
    for (int start = c.start; start <= last; start = AddMonths(c.start, c.period * number), ++number) {
      Version v;
      v.number = number;
      v.start = start;
      v.end = AddMonths(c.start, c.period * number) - 1;
      v.index = index;
      if (number > 1) {
        Ymd y = ToYmd(start);
        static const int kYearDelta[] = {210, 135, -80, 25, -40, 15, 0};
        // The index rate plus a delta by the calendar year of the adjustment, with earlier years
        // clamped to 2021 and 2027 on to the last entry. IGP-M in 2024 gives 453 + 25 = 478.
        int64_t pct = cat::AdjustmentIndexes()[size_t(index - 1)].kind + kYearDelta[std::clamp(y.y - 2021, 0, 6)];
        // Halved for six-monthly periods: 478 becomes 239.
        if (c.period == 6) pct /= 2;
        // 200000 cents adjusted by 478 gives 200000 + 9560 = 209560, and the next version
        // compounds on it.
        int64_t next = rent + Rate(rent, pct);
        v.adjustPct = pct;
        v.adjustValue = next - rent;
        v.adjusted = start;
        rent = next;
      }
      v.rent = rent;
      // 5% rounded to whole ten reais: 209560 gives 10478, then (10478 + 500) / 1000 × 1000 =
      // 10000.
      v.bonus = bonus ? (Rate(rent, 500) + 500) / 1000 * 1000 : 0;
      v.fee = Rate(rent, c.feePct);
      v.next = AddMonths(c.start, c.period * number);
      c.versions.push_back(v);
      if (number > 200) break;  // a guard, never reached with dates from 2019 on
    }
    // Only an active contract updates the asking rent; IMOVELVALORES was already written before
    // this.
    if (!c.terminated) p.askingRent = rent;

    t_["CONTRATO"].Add({{"CODIGOESCRIT", o},
                        {"CODIGOCONTRATO", c.code},
                        {"CODIGOIMOVEL", p.code},
                        {"CODIGOPESSOAFIN", c.tenant},
                        {"BAIXADO", c.terminated ? 1 : 0},
                        {"DTBAIXA", c.terminated ? DateOf(c.terminated) : kNull}});
    // 0 when i % 4 is 0 or 3, otherwise i % 4.
    const int guarantee = i % 4 == 3 ? 0 : i % 4;  // 0 fiador, 1 seguro fiança, 2 caução
    for (const Version& v : c.versions) {
      // Only the last version of ordinals 6, 19, 32... has no index.
      bool noIndex = i % 13 == 6 && &v == &c.versions.back();
      // Every version of ordinals 9, 26, 43... has no next-adjustment date.
      bool noNextDate = i % 17 == 9;
      // Later versions are signed five days before they start.
      t_["CONTRATOLOCACAO"].Add(
          {{"CODIGOESCRIT", o},
           {"CODIGOCONTRATO", c.code},
           {"CODIGOCONTRATOLOCACAO", v.number},
           {"DTASSINATURA", DateOf(v.number == 1 ? c.signed_ : v.start - 5)},
           {"DTCONTRATOINI", DateOf(c.start)},
           {"DTCONTRATOFIM", DateOf(c.plannedEnd)},
           {"DTVIGINI", DateOf(v.start)},
           {"DTVIGFIM", DateOf(v.end)},
           {"DTREAJUST", v.adjusted ? DateOf(v.adjusted) : kNull},
           {"DTPROXREAJUST", noNextDate ? kNull : DateOf(v.next)},
           {"PERIODOREAJUST", i % 19 == 11 ? kNull : Variant(c.periodCode)},
           {"REAJUST", Money(v.adjustPct)},
           {"VALORREAJUST", Money(v.adjustValue)},
           {"CODIGOINDICEREAJUST", noIndex ? kNull : Variant(v.index)},
           {"VLRALUGUEL", Money(v.rent)},
           {"VLRBONIFICACAO", Money(v.bonus)},
           {"VLRCAUCAO", guarantee == 2 ? Money(v.rent * 3) : Money(0)},
           {"VLRMULTACONTRATUAL", Money(v.rent * 3)},
           {"VLRTAXADMIN", Money(v.fee)},
           {"PERCMULTA", Money(c.finePct)},
           {"PERTAXADMIN", Money(c.feePct)},
           {"ALUGARANTIDO", c.guaranteed < 0 ? kNull : Variant(c.guaranteed)},
           {"TIPOLOCACAO", p.tipoImovel == 2 ? 1 : (p.tipoImovel == 4 ? 2 : 0)},
           {"TIPOGARANTIA", guarantee},
           {"OUTRASGARANTIA", i % 6 == 1 ? Variant("Título de capitalização nº " + Digits(rng_, 6)) : kNull}});
    }
    int outlet = outlets_[size_t(i) % outlets_.size()];
    // The correspondence choice cycles by ordinal; only choice 4 names a lottery outlet.
    int mail = std::vector<int>{1, 2, 1, 3, 4, 1}[size_t(i % 6)];
    t_["CONTRATOCONFIGURACAO"].Add({{"CODIGOESCRIT", o},
                                    {"CODIGOCONTRATO", c.code},
                                    {"DTVENCIMENTO", c.dueDay},
                                    {"DTVENCBONIF", c.bonusDay ? Variant(c.bonusDay) : kNull},
                                    {"DTVENCMULTA", c.dueDay},
                                    {"DTREPASSE", c.repasseDay ? Variant(c.repasseDay) : kNull},
                                    {"ENDERECO", i % 3 == 0 ? 2 : 1},
                                    {"CORRESPINQUILINO", mail},
                                    {"ENVIACORRESPINQUILINO", i % 2},
                                    {"LOTERICA", mail == 4 ? Variant(outlet) : kNull},
                                    {"TIPOCOBRANCA", c.boleto ? 1 : 0},
                                    {"IRRF", c.irrf ? 1 : 0},
                                    {"CODIGOEMPRESACFGBOLETO", c.slipConfig ? Variant(c.slipConfig) : kNull}});
    // One or two guarantors by ordinal parity. The second guarantor of ordinals divisible by 3 is
    // inactive, written off 14 months after the start.
    if (guarantee == 0) {
      int guarantors = 1 + i % 2;
      for (int g = 0; g < guarantors; ++g) {
        int person = NewIndividual(CityNear(office.city));
        bool inactive = g == 1 && i % 3 == 0;
        t_["CONTRATOFIADOR"].Add(
            {{"CODIGOESCRIT", o},
             {"CODIGOCONTRATO", c.code},
             {"CODIGOPESSOAFIN", person},
             {"ATIVO", inactive ? 0 : 1},
             {"DSGARANTIA", fmt::format("Imóvel próprio, matrícula {}.{:03d} do {}º Registro de Imóveis",
                                        rng_.Int(1, 199), rng_.Int(0, 999), rng_.Int(1, 9))},
             {"DTBAIXA", inactive ? DateOf(AddMonths(c.start, 14)) : kNull}});
      }
    } else if (guarantee == 1) {
      // Ordinals 1, 9, 17... have two policies, one with each insurer. Capital is 30 times the
      // latest rent, and the premium is Rate(rent, 9500), i.e. 95% of it.
      int rows = i % 8 == 1 ? 2 : 1;
      for (int g = 1; g <= rows; ++g) {
        int64_t rentNow = c.versions.back().rent;
        t_["CONTRATOGARANTIA"].Add(
            {{"CODIGOESCRIT", o},
             {"CODIGOCONTRATO", c.code},
             {"SEQGARANTIA", g},
             {"SEGURADORA", insurers_[size_t(g - 1) % insurers_.size()]},
             {"NRAPOLICE", fmt::format("{}.{:06d}/{}", rng_.Int(10, 99), rng_.Int(1, 999999), 2024 + g)},
             {"VRLCAPITAL", Money(rentNow * 30)},
             {"MESES", 12},
             {"PRAZO", 30},
             {"VLRPREMIO", Money(Rate(rentNow, 9500))}});
      }
    }
    // i % 5 == 2 adds one co-tenant; otherwise i % 7 == 3 adds two.
    int cotenants = i % 5 == 2 ? 1 : (i % 7 == 3 ? 2 : 0);
    for (int k = 0; k < cotenants; ++k)
      t_["CONTRATOPESSOAINQUILINO"].Add(
          {{"CODIGOESCRIT", o}, {"CODIGOCONTRATO", c.code}, {"CODIGOPESSOAFIN", NewIndividual(CityNear(office.city))}});
  }

  // ------------------------------------------------------------ postings

  void Postings(Office& office, Property& p) {
    const int o = office.code;
    int seq = 1;
    // Writes one LCTOPROGRAMADO row. SEQ counts from 1 per property, and an end of 0 writes NULL.
    auto add = [&](int tenantSide, Variant evInq, Variant evProp, Variant evRep, Variant evVago, Variant evDif,
                   int prop, int vago, int start, int end, int posting, int64_t value, int periodicity,
                   const std::string& obs) {
      t_["LCTOPROGRAMADO"].Add({{"CODIGOESCRIT", o},
                                {"CODIGOIMOVEL", p.code},
                                {"SEQ", seq++},
                                {"LCTOINQUILINO", tenantSide},
                                {"EVINQUILINO", evInq},
                                {"EVPROPRIETARIO", evProp},
                                {"EVREPASSE", evRep},
                                {"EVIMOVELVAGO", evVago},
                                {"EVDIFERENCA", evDif},
                                {"CALCPORP", prop},
                                {"LCTOVAGO", vago},
                                {"DTINICIO", DateOf(start)},
                                {"DTFIM", end ? DateOf(end) : kNull},
                                {"DTLANCAMENTO", DateOf(posting)},
                                {"VLREVENTO", Money(value)},
                                {"PERIODICIDADE", periodicity},
                                {"OBS", obs.empty() ? kNull : Variant(obs)}});
    };
    // Charged to the tenant and, with LCTOVAGO 1, to the owners while the property is vacant.
    if (p.condoFee)
      add(1, int(cat::kCondominio), kNull, kNull, int(cat::kCondominio), kNull, 1, 1, yearStart_, yearEnd_,
          Day(kYear, 1, 5), p.condoFee, 0, "Condomínio mensal");
    // Runs February to November, the same ten months the receipts charge.
    if (p.iptu)
      add(1, int(cat::kIptu), kNull, int(cat::kIptu), int(cat::kIptu), int(cat::kAjuste), 0, 1, Day(kYear, 2, 1),
          Day(kYear, 11, 30), Day(kYear, 2, 10), p.iptuInstalment, 0,
          p.index % 4 == 1 ? "Parcelamento do iptu 2026" : "IPTU 2026 - 10 parcelas");
    // Every other garden contract has no end date: it runs until cancelled.
    if (p.garden)
      add(0, kNull, int(cat::kJardim), kNull, kNull, kNull, 0, 0, yearStart_, gardens_++ % 2 ? yearEnd_ : 0,
          Day(kYear, 1, 20), 18000, 0, "Manutenção mensal do jardim");
    // Uses the same index rule as the March fire-insurance charge in TenantReceipt.
    if (p.index % 8 == 1 && p.story != Story::ForSale)
      add(1, int(cat::kSeguroIncendio), kNull, kNull, kNull, kNull, 0, 0, yearStart_, yearEnd_, Day(kYear, 3, 1), 31080,
          5, "Seguro incêndio anual");
    // A posting whose event left the catalogue long ago.
    if (p.index == 3)
      add(1, 999, kNull, kNull, kNull, kNull, 0, 0, Day(2019, 1, 1), Day(2020, 12, 31), Day(2019, 1, 10), 4500, 0,
          "Taxa de bombeiros (extinta)");
    // Stored charges of each month: water by consumption, an extra call for
    // building works that repeats with the same value and remark.
    for (int m = 1; m <= 12; ++m) {
      // Water is drawn each month, from 48.00 to 160.99, only for properties with metered water.
      int month = Day(kYear, m, 1);
      if (p.water)
        AddFixed(office, p, cat::kAgua, month, int64_t(rng_.Int(48, 160)) * 100 + rng_.Int(0, 99),
                 "Consumo " + MonthText(month));
      // 150.00 a month from March to August.
      if (p.extraCall && m >= 3 && m <= 8)
        AddFixed(office, p, cat::kChamadaExtra, month, 15000, "Chamada extra - reforma da fachada");
    }
  }

  // Writes the LCTOFIXO row and keeps the charge in fixed_ under (property, first of month), where
  // TenantReceipt picks it up. VacantReceipt does not read it.
  void AddFixed(Office& office, Property& p, int event, int month, int64_t value, const std::string& obs) {
    t_["LCTOFIXO"].Add({{"CODIGOESCRIT", office.code},
                        {"CODIGOLCTOFIXO", office.nextFixed++},
                        {"CODIGOIMOVEL", p.code},
                        {"CODIGOEVENTO", event},
                        {"DTREFERENCIA", DateOf(month)},
                        {"VLREVENTO", Money(value)},
                        {"OBS", obs}});
    fixed_[{&p, month}].push_back({event, value, obs});
  }

  // ------------------------------------------------------------ receipts

  struct Entry {
    // side is TIPOPESSOA (2 tenant, 1 owner), and sign is OPERACAO; a sign of 0 keeps an entry out
    // of the totals. Pending charges are stored with person 0 and take the tenant when they are
    // charged.
    int event, person, side, sign;
    int64_t value;
    std::string obs;
  };

  struct FixedCharge {
    int event;
    int64_t value;
    std::string obs;
  };

  // Returns the last version starting on or before day, or the first version if none does.
  const Version* VersionAt(const Contract& c, int day) {
    const Version* found = nullptr;
    for (const auto& v : c.versions)
      if (v.start <= day) found = &v;
    return found ? found : &c.versions.front();
  }

  // Runs month by month, then property by property, so an office's receipt codes rise with the
  // month. A late payer's pending charges are billed by the next month's receipt.
  void Receipts(Office& office) {
    for (int m = 1; m <= 12; ++m) {
      const int month = Day(kYear, m, 1);
      const int monthEnd = LastOfMonth(month);
      for (Property* p : office.properties) {
        bool rented = false;
        for (Contract* c : contractsOf_[p]) {
          // A contract counts from its start month through its termination month, both included.
          if (c->start > monthEnd) continue;
          if (c->terminated && c->terminated < month) continue;
          rented = true;
          TenantReceipt(office, *c, month);
        }
        // Vacant receipts are made only for properties with condominium or IPTU, and never for
        // properties that are only sold.
        if (!rented && p->story != Story::ForSale && p->story != Story::WrittenOff && (p->condoFee || p->iptu))
          VacantReceipt(office, *p, month);
      }
    }
  }

  // Splits an amount over the owners by share; the responsible owner takes
  // the remainder so the parts add up to the whole.
  std::vector<int64_t> SplitByShare(const Property& p, int64_t amount) {
    // Integer parts by share, with the remainder to the first owner: 10001 cents over
    // 333334/333333/333333 gives 3333 each, then the first owner takes 2 more, 3335. Owners gives
    // every property at least one owner, which parts[0] needs.
    std::vector<int64_t> parts;
    int64_t given = 0;
    for (const auto& ow : p.owners) {
      int64_t part = amount * ow.share4 / 1000000;
      parts.push_back(part);
      given += part;
    }
    parts[0] += amount - given;
    return parts;
  }

  // Builds the tenant's and the owners' entries for one contract in one month and totals them into
  // the RECIBO amounts. It then opens the tenant's and the owners' titles.
  void TenantReceipt(Office& office, Contract& c, int month) {
    Property& p = *c.property;
    const int monthEnd = LastOfMonth(month);
    // The version in force on the later of the start day and the month's first day.
    const Version& v = *VersionAt(c, std::max(c.start, month));
    // True only in the start month, since no receipt comes before it.
    const bool first = c.start >= month;
    const bool last = c.terminated && c.terminated <= monthEnd;
    std::vector<Entry> tenant, owner;

    // Rent, in proportion to the days of the month in the first and the
    // termination month.
    int from = std::max(c.start, month), to = last ? c.terminated : monthEnd;
    // A contract from 12/4/2026 gets 19 of 30 days; one ended on 20/5 gets 20 of 31.
    int days = to - from + 1, monthDays = monthEnd - month + 1;
    int64_t rent = v.rent;
    int rentEvent = cat::kAluguel;
    std::string rentObs = "Aluguel " + MonthText(month);
    if (days < monthDays) {
      // Truncates: 300000 cents for 19 of 30 days gives 190000.
      rent = v.rent * days / monthDays;
      rentEvent = cat::kAluguelProporcional;
      rentObs = fmt::format("Proporcional {} dias ({} a {})", days, DateText(from), DateText(to));
    }
    tenant.push_back({rentEvent, c.tenant, 2, 1, rent, rentObs});
    auto shares = SplitByShare(p, rent);
    for (size_t k = 0; k < p.owners.size(); ++k) {
      owner.push_back({rentEvent, p.owners[k].person, 1, 1, shares[k], rentObs});
      int64_t fee = Rate(shares[k], c.feePct);
      owner.push_back({cat::kTaxaAdmin, p.owners[k].person, 1, -1, fee,
                       fmt::format("Taxa de administração {},{:02d}%", c.feePct / 100, c.feePct % 100)});
      // Individual owners whose rent share reaches 2,500.00 have 7.5% withheld, and the tenant
      // deducts the same amount; a share of 300000 gives 22500.
      if (c.irrf && !companies_.count(p.owners[k].person) && shares[k] >= 250000) {
        int64_t tax = Rate(shares[k], 750);
        owner.push_back({cat::kIrrf, p.owners[k].person, 1, -1, tax, "IRRF retido pelo locatário"});
        tenant.push_back({cat::kIrrf, c.tenant, 2, -1, tax, "IRRF retido - " + names_[p.owners[k].person]});
      }
      // Contracts starting in 2026 charge half of the first month's rent share as intermediation.
      if (first && ToYmd(c.start).y == kYear)
        owner.push_back(
            {cat::kTaxaIntermediacao, p.owners[k].person, 1, -1, shares[k] / 2, "Intermediação de novo contrato"});
    }
    const Ymd ym = ToYmd(month);
    if (p.condoFee) tenant.push_back({cat::kCondominio, c.tenant, 2, 1, p.condoFee, "Condomínio " + MonthText(month)});
    // The instalment number is the month minus one, so March is 2/10.
    if (p.iptu && ym.m >= 2 && ym.m <= 11)
      tenant.push_back({cat::kIptu, c.tenant, 2, 1, p.iptuInstalment, fmt::format("Parcela {}/10", ym.m - 1)});
    if (p.index % 8 == 1 && ym.m == 3)
      tenant.push_back({cat::kSeguroIncendio, c.tenant, 2, 1, 31080, "Seguro incêndio " + std::to_string(kYear)});
    for (const auto& f : fixed_[{&p, month}]) {
      tenant.push_back({f.event, c.tenant, 2, 1, f.value, f.obs});
      // An informative reading with sign 0: 12345 cents gives 24 × 100 = 2400.
      if (f.event == cat::kAgua)
        tenant.push_back({cat::kLeituraAgua, c.tenant, 2, 0, f.value / 500 * 100, "Leitura em m³"});
    }
    // SplitByShare is recomputed for each owner and gives the same parts every time.
    if (p.garden)
      for (size_t k = 0; k < p.owners.size(); ++k)
        owner.push_back(
            {cat::kJardim, p.owners[k].person, 1, -1, SplitByShare(p, 18000)[k], "Jardinagem " + MonthText(month)});
    // A late payment of the month before is charged here for half of the
    // late payers (the others pay fine and interest with the slip).
    auto pending = pendingCharges_.find(&c);
    // Charged in full to the tenant and split to the owners, then erased so each pending charge is
    // billed once.
    if (pending != pendingCharges_.end()) {
      for (const Entry& e : pending->second) {
        tenant.push_back({e.event, c.tenant, 2, 1, e.value, e.obs});
        auto parts = SplitByShare(p, e.value);
        for (size_t k = 0; k < p.owners.size(); ++k)
          owner.push_back({e.event, p.owners[k].person, 1, 1, parts[k], e.obs});
      }
      pendingCharges_.erase(pending);
    }
    // Now and then a negotiated discount, a repair paid by the owners.
    if ((c.ordinal + ym.m) % 23 == 7) {
      // 10% of the rent, borne by the owners by share.
      int64_t discount = Rate(rent, 1000);
      tenant.push_back({cat::kDesconto, c.tenant, 2, -1, discount, "Desconto negociado com o proprietário"});
      auto parts = SplitByShare(p, discount);
      for (size_t k = 0; k < p.owners.size(); ++k)
        owner.push_back({cat::kDesconto, p.owners[k].person, 1, -1, parts[k], "Desconto negociado"});
    }
    if ((c.ordinal * 5 + ym.m) % 29 == 3) {
      // Large enough, now and then, to leave the owners with a deficit.
      int64_t repair = (c.ordinal % 2 ? rent + 35000 : 48000);
      auto parts = SplitByShare(p, repair);
      for (size_t k = 0; k < p.owners.size(); ++k)
        owner.push_back({c.ordinal % 2 ? cat::kPintura : cat::kReparos, p.owners[k].person, 1, -1, parts[k],
                         c.ordinal % 2 ? "Pintura externa" : "Troca de registro e reparo na tubulação"});
    }

    // Due, discount and payout days never exceed 25 here, so DayOfMonth's clamp leaves them
    // unchanged.
    const int due = DayOfMonth(month, c.dueDay);
    // Without a discount day, the discount date is the due date.
    const int bonusDate = c.bonusDay ? DayOfMonth(month, c.bonusDay) : due;
    const int payout = c.repasseDay ? DayOfMonth(month, c.repasseDay) : due + 5;
    int64_t tenantTotal = 0, ownerTotal = 0;
    // Signed sums; entries with sign 0 add nothing.
    for (const auto& e : tenant) tenantTotal += e.value * e.sign;
    for (const auto& e : owner) ownerTotal += e.value * e.sign;
    // No punctuality discount in the termination month.
    const int64_t bonus = last ? 0 : v.bonus;
    // The fine is on the rent only: 10% of 300000 is 30000.
    const int64_t fine = Rate(rent, c.finePct);

    // Taken before the slip, whose document number is "receipt/month", e.g. "17/03".
    const int receipt = office.nextReceipt++;
    int slip = 0;
    // Only slip contracts with a positive total get a slip.
    if (c.boleto && tenantTotal > 0)
      slip = Slip(office, c.slipConfig, c.tenant, tenantTotal, due, bonus ? bonusDate : 0, month,
                  fmt::format("{}/{:02d}", receipt, ym.m));
    // VLRBONIFICADO is the total less the discount, and VLRMULTA the total plus the fine.
    t_["RECIBO"].Add({{"CODIGOESCRIT", office.code},
                      {"CODIGORECIBO", receipt},
                      {"CODIGOIMOVEL", p.code},
                      {"CODIGOCONTRATO", c.code},
                      {"CODIGOCONTRATOLOCACAO", v.number},
                      {"CODIGOBOLETO", slip ? Variant(slip) : kNull},
                      {"DTREFERENCIA", DateOf(month)},
                      {"DTVENCIMENTO", DateOf(due)},
                      {"DTVENCBONIF", DateOf(bonusDate)},
                      {"DTVENCMULT", DateOf(due)},
                      {"DTREPASSE", DateOf(payout)},
                      {"RESCISAO", last ? 1 : 0},
                      {"VLRALUGUEL", Money(tenantTotal)},
                      {"VLRBONIFICADO", Money(tenantTotal - bonus)},
                      {"VLRMULTA", Money(tenantTotal + fine)},
                      {"VLREPASSE", Money(ownerTotal)}});
    WriteEntries(office, receipt, tenant, owner);

    // Titles: the tenant's, then one per owner with the owner's net.
    Settlement paid = TenantTitle(office, c, receipt, tenantTotal, due, bonusDate, bonus, fine, month, slip != 0);
    // The owners' payout waits on the tenant's settlement unless the rent is guaranteed.
    OwnerTitles(office, p, receipt, owner, payout, paid, c.guaranteed == 1);
  }

  // Receipt of a vacant property: the owners bear condominium and tax.
  void VacantReceipt(Office& office, Property& p, int month) {
    // The owners bear the charges with sign −1, so the net is negative and OwnerTitles turns it
    // into receivables.
    std::vector<Entry> owner;
    const Ymd ym = ToYmd(month);
    if (p.condoFee) {
      auto parts = SplitByShare(p, p.condoFee);
      for (size_t k = 0; k < p.owners.size(); ++k)
        owner.push_back(
            {cat::kCondominio, p.owners[k].person, 1, -1, parts[k], "Condomínio do imóvel vago " + MonthText(month)});
    }
    if (p.iptu && ym.m >= 2 && ym.m <= 11) {
      auto parts = SplitByShare(p, p.iptuInstalment);
      for (size_t k = 0; k < p.owners.size(); ++k)
        owner.push_back({cat::kIptu, p.owners[k].person, 1, -1, parts[k],
                         fmt::format("IPTU parcela {}/10 (imóvel vago)", ym.m - 1)});
    }
    // With no condominium and no IPTU this month there is no receipt, and no receipt code is
    // taken.
    if (owner.empty()) return;
    int64_t ownerTotal = 0;
    for (const auto& e : owner) ownerTotal += e.value * e.sign;
    const int receipt = office.nextReceipt++;
    // Due on the 10th, with the payout five days later.
    const int due = DayOfMonth(month, 10);
    t_["RECIBO"].Add({{"CODIGOESCRIT", office.code},
                      {"CODIGORECIBO", receipt},
                      {"CODIGOIMOVEL", p.code},
                      {"CODIGOCONTRATO", kNull},
                      {"CODIGOCONTRATOLOCACAO", kNull},
                      {"CODIGOBOLETO", kNull},
                      {"DTREFERENCIA", DateOf(month)},
                      {"DTVENCIMENTO", DateOf(due)},
                      {"DTVENCBONIF", DateOf(due)},
                      {"DTVENCMULT", DateOf(due)},
                      {"DTREPASSE", DateOf(due + 5)},
                      {"RESCISAO", 0},
                      {"VLRALUGUEL", Money(0)},
                      {"VLRBONIFICADO", Money(0)},
                      {"VLRMULTA", Money(0)},
                      {"VLREPASSE", Money(ownerTotal)}});
    WriteEntries(office, receipt, {}, owner);
    // An empty Settlement and no guarantee, so nothing is paid out.
    OwnerTitles(office, p, receipt, owner, due + 5, Settlement{}, false);
  }

  // SEQ continues from the tenant entries into the owner entries.
  void WriteEntries(Office& office, int receipt, const std::vector<Entry>& tenant, const std::vector<Entry>& owner) {
    int seq = 1;
    for (const auto* list : {&tenant, &owner})
      for (const auto& e : *list)
        t_["RECIBOEVENTO"].Add({{"CODIGOESCRIT", office.code},
                                {"CODIGORECIBO", receipt},
                                {"SEQ", seq++},
                                {"CODIGOEVENTO", e.event},
                                {"CODIGOPESSOAFIN", e.person},
                                {"TIPOPESSOA", e.side},
                                {"OPERACAO", e.sign},
                                {"VLRLANC", Money(e.value)},
                                {"OBSERVACAO", e.obs.empty() ? kNull : Variant(e.obs)}});
  }

  // ------------------------------------------------------------ titles and settlements

  struct Settlement {
    // full is set only when the whole title was settled; date is then the last settlement day.
    bool full = false;
    int date = 0;  // the last payment
  };

  // Writes the title and its link to the receipt. Status is whatever the caller passes: 0 with no
  // settlement, 2 fully settled, 1 partly settled, 4 for the cancelled first issue. Sign 1 is used
  // for amounts owed to the office, −1 for payouts to owners.
  int NewTitle(Office& office, int receipt, int property, int person, int side, int sign, int64_t value, int due,
               int status) {
    int title = office.nextTitle++;
    t_["TITULOS"].Add({{"CODIGOESCRIT", office.code},
                       {"CODIGOTITULO", title},
                       {"CODIGOPESSOAFIN", person},
                       {"OPERACAO", sign},
                       {"VLR", Money(value)},
                       {"DTVENCTO", DateOf(due)},
                       {"SITUACAO", status}});
    t_["RECIBOTITULOS"].Add({{"CODIGOESCRIT", office.code},
                             {"CODIGORECIBO", receipt},
                             {"CODIGOTITULO", title},
                             {"CODIGOIMOVEL", property},
                             {"CODIGOPESSOAFIN", person},
                             {"TIPOPESSOA", side}});
    return title;
  }

  // VLRPAGO is the nominal value less the bonus plus fine and interest, so 250000 with a 10000
  // discount gives 240000. VLRDESCONTO is 0 on part 1 and NULL on part 2.
  void Settle(Office& office, int title, int part, int date, int64_t nominal, int64_t fine, int64_t interest,
              int64_t bonus, Variant fees, const std::string& obs) {
    t_["TITULOSBAIXA"].Add({{"CODIGOESCRIT", office.code},
                            {"CODIGOTITULO", title},
                            {"CODIGOTITULOBAIXA", part},
                            {"DTPAGAMENTO", DateOf(date)},
                            {"VLRNOMINAL", Money(nominal)},
                            {"VLRPAGO", Money(nominal - bonus + fine + interest)},
                            {"VLRMULTA", Money(fine)},
                            {"VLRJUROS", Money(interest)},
                            {"VLRDESCONTO", part == 1 ? Money(0) : kNull},
                            {"VLRBONIFICADO", Money(bonus)},
                            {"VLRTARIFAS", fees},
                            {"OBSERVACAO", obs.empty() ? kNull : Variant(obs)}});
  }

  // Settles the tenant's title according to the payer type and returns whether, and when, it was
  // fully paid. A payment after today_, or none at all, leaves the title open with status 0.
  Settlement TenantTitle(Office& office, Contract& c, int receipt, int64_t total, int due, int bonusDate, int64_t bonus,
                         int64_t fine, int month, bool slip) {
    Settlement s;
    // A non-positive total gets no title and counts as unpaid.
    if (total <= 0) return s;
    const Ymd ym = ToYmd(month);
    // One title per office was issued twice: the first issue is cancelled.
    if (!office.cancelledIssued && ym.m == 3) {
      // The first March title of each office also gets an earlier, cancelled issue under the same
      // receipt.
      NewTitle(office, receipt, c.property->code, c.tenant, 2, 1, total, due - 5, 4);
      office.cancelledIssued = true;
    }
    // Slip payments carry a bank fee of 2.50.
    Variant fees = slip ? Money(250) : kNull;
    std::string how = slip ? "Pago via boleto" : "Pago no balcão";
    int title = 0;
    auto open = [&](int st) { title = NewTitle(office, receipt, c.property->code, c.tenant, 2, 1, total, due, st); };
    switch (c.payer) {
      case Payer::Punctual:
      case Payer::OnTime: {
        // Punctual payers pay 0 to 2 days before the discount date and get the discount. On-time
        // payers pay on the due day without it.
        int date = c.payer == Payer::Punctual ? bonusDate - (c.ordinal + ym.m) % 3 : due;
        // Break falls through to the open title with no settlement below the switch.
        if (date > today_) break;
        int64_t granted = c.payer == Payer::Punctual ? bonus : 0;
        open(2);
        Settle(office, title, 1, date, total, 0, 0, granted, fees, granted ? "Pago com desconto de pontualidade" : how);
        s = {true, date};
        return s;
      }
      case Payer::Late: {
        // Between 3 and 22 days late.
        int date = due + 3 + (c.ordinal * 7 + ym.m * 5) % 20;
        if (date > today_) break;
        // 1% a month, pro rata: 250000 paid 10 days late gives 2500 × 10 / 30 = 833.
        int64_t interest = Rate(total, 100) * (date - due) / 30;
        open(2);
        // Late months alternate. The first late payment pays fine and interest at once; the next
        // leaves them for the following receipt.
        if (c.lateMonths++ % 2 == 0) {
          Settle(office, title, 1, date, total, fine, interest, 0, fees, "Recebido com atraso");
        } else {
          // Paid the nominal value; fine and interest go to the next receipt.
          Settle(office, title, 1, date, total, 0, 0, 0, fees, "Recebido com atraso; encargos no próximo recibo");
          pendingCharges_[&c] = {{cat::kMulta, 0, 2, 1, fine, "Multa ref. " + MonthText(month)},
                                 {cat::kJuros, 0, 2, 1, interest, "Juros ref. " + MonthText(month)}};
        }
        s = {true, date};
        return s;
      }
      case Payer::Defaulter: {
        // Pays nothing from June on, so those titles stay open.
        if (ym.m >= 6 || due > today_) break;
        open(2);
        Settle(office, title, 1, due, total, 0, 0, 0, fees, how);
        s = {true, due};
        return s;
      }
      case Payer::Partial: {
        if (due > today_) break;
        // 60% is paid on the due day and the rest 20 days later, if that is not after today_.
        // Until then the title has status 1 and the owners wait.
        int64_t firstPart = total * 6 / 10;
        int second = due + 20;
        bool complete = second <= today_;
        open(complete ? 2 : 1);
        Settle(office, title, 1, due, firstPart, 0, 0, 0, fees, "Pagamento parcial");
        if (complete) {
          Settle(office, title, 2, second, total - firstPart, 0, 0, 0, kNull, "Complemento do pagamento parcial");
          s = {true, second};
        }
        return s;
      }
    }
    open(0);
    return s;
  }

  void OwnerTitles(Office& office, Property& p, int receipt, const std::vector<Entry>& owner, int payout,
                   Settlement tenantPaid, bool guaranteed) {
    for (const auto& link : p.owners) {
      int64_t net = 0;
      for (const auto& e : owner)
        if (e.person == link.person) net += e.value * e.sign;
      // A zero net gets no title.
      if (net == 0) continue;
      if (net < 0) {
        // The owner owes the office: a receivable; some owners pay it.
        int title = NewTitle(office, receipt, p.code, link.person, 1, 1, -net, payout, 0);
        // Settled ten days after payout, only for person codes divisible by 3, and only once that
        // day is not after today_.
        if (payout + 10 <= today_ && link.person % 3 == 0)
          Settle(office, title, 1, payout + 10, -net, 0, 0, 0, kNull, "Ressarcimento do proprietário");
        continue;
      }
      // Payable once the tenant has paid in full, or on the payout day when the rent is
      // guaranteed.
      const bool canPay = tenantPaid.full || (guaranteed && payout <= today_);
      // The later of the payout day and the day after the tenant paid: payout 15/9 with payment on
      // 20/9 gives 21/9.
      const int date = tenantPaid.full ? std::max(payout, tenantPaid.date + 1) : payout;
      const bool paid = canPay && date <= today_;
      // A payout title (sign −1) is opened even when nothing can be paid yet.
      int title = NewTitle(office, receipt, p.code, link.person, 1, -1, net, payout, paid ? 2 : 0);
      if (paid) Settle(office, title, 1, date, net, 0, 0, 0, kNull, "Repasse " + MonthText(payout));
      // A guaranteed payout is paid whether or not the tenant paid, so its cheque
      // can already wait to be printed.
      PayoutInstrument(office, link, title, net, paid ? date : payout, paid, canPay || guaranteed);
    }
  }

  // How a payout reaches the owner: cash at the office, cheque, deposit or a
  // deposit split over accounts.
  void PayoutInstrument(Office& office, const OwnerLink& link, int title, int64_t net, int date, bool paid,
                        bool canPay) {
    // The instrument follows the owner's repasse type. An unpaid cash or deposit payout writes
    // nothing.
    const int o = office.code;
    switch (link.repasse) {
      case 0:
        // Cash is recorded only when paid; every third title code leaves the remark NULL.
        if (paid)
          t_["TITULOSCARTEIRA"].Add({{"CODIGOESCRIT", o},
                                     {"CODIGOTITULO", title},
                                     {"OBSERVACAO", title % 3 ? Variant("Retirado no balcão") : kNull}});
        break;
      case 1: {
        // Printed cheques for what was paid; cheques waiting to be printed for
        // the payouts of the coming weeks whose rent came in.
        bool pending = !paid && canPay && date > today_ && date <= today_ + 30;
        // Unpaid cheques are written only when the rent has come in and the payout falls within 30
        // days after today_.
        if (!paid && !pending) break;
        // A net above 3,000.00 goes in two cheques, with the odd cent in the second: 300001 gives
        // 150000 and 150001.
        int cheques = net > 300000 ? 2 : 1;  // large payouts go in two cheques
        int64_t first = cheques == 2 ? net / 2 : net;
        for (int k = 0; k < cheques; ++k) {
          int cheque = office.nextCheque++;
          t_["DORALCHEQUE"].Add({{"CODIGOESCRIT", o},
                                 {"CODIGOCHEQUE", cheque},
                                 {"NUMEROCHEQUE", office.nextChequeNumber++},
                                 {"CODIGOBANCO", office.configs.front().bank},
                                 {"VALOR", Money(k == 0 ? first : net - first)},
                                 {"NOMINAL", names_[link.person]},
                                 {"DATAEMISSAO", DateOf(date)},
                                 {"SITUACAO", paid ? 4 : 0}});
          t_["TITULOSCHEQUE"].Add({{"CODIGOESCRIT", o}, {"CODIGOTITULO", title}, {"CODIGOCHEQUE", cheque}});
        }
        break;
      }
      default: {
        if (!paid) break;
        // One remittance per payout day per office, coded in order of first use.
        int& remittance = office.remittanceOfDay[date];
        if (remittance == 0) remittance = office.nextRemittance++;
        std::vector<std::pair<int, int64_t>> parts = link.split;
        // Without a split, the whole payout goes to account 1.
        if (parts.empty()) parts = {{1, 1000000}};
        for (const auto& [account, pct] : parts) {
          // Line numbers count per remittance, across all owners paid that day.
          int line = ++office.remittanceLines[remittance];
          t_["REMESSADET"].Add({{"CODIGOESCRIT", o},
                                {"CODIGOCONTABANC", office.mainAccount},
                                {"CODIGOREMESSA", remittance},
                                {"SEQREMESSADETALHE", line},
                                {"TIPOREPASSE", link.repasse}});
          // PERCENTUAL is the share in millionths, rounded half up to hundredths: 333333 becomes
          // 3333, and 1,000,000 becomes 10000.
          t_["REMDETTITULOS"].Add(
              {{"CODIGOESCRIT", o},
               {"CODIGOCONTABANC", office.mainAccount},
               {"CODIGOREMESSA", remittance},
               {"SEQREMESSADETALHE", line},
               {"CODIGOTITULO", title},
               {"PERCENTUAL", Money((pct + 50) / 100)},
               {"OBSERVACAO", fmt::format("Crédito em conta {} de {}", account, names_[link.person])}});
        }
        break;
      }
    }
  }

  // ------------------------------------------------------------ bank slips

  int Slip(Office& office, int config, int payer, int64_t value, int due, int discountDate, int month,
           const std::string& document) {
    // Finds the configuration by code, falling back to the first one.
    const SlipConfig* sc = nullptr;
    for (const auto& x : office.configs)
      if (x.code == config) sc = &x;
    if (!sc) sc = &office.configs.front();
    // Looks up the catalogue bank by code for its printed code with check digit.
    const cat::Bank* bank = nullptr;
    for (const auto& b : cat::Banks())
      if (b.code == sc->bank) bank = &b;
    const int code = office.nextSlip++;
    // The office in two digits, the slip code in nine, then Mod10: office 1 with slip 7 gives
    // 01000000007-4.
    std::string ourNumber = fmt::format("{:02d}{:09d}", office.code, code);
    ourNumber += "-" + std::to_string(br::Mod10(ourNumber));
    // Derived from the account code, so account 1 gives 1037.
    std::string agency = fmt::format("{:04d}", 1000 + sc->account * 37 % 8000);
    // Office 1 with account 1 gives 0101001.
    std::string account = fmt::format("{:07d}", 100000 + office.code * 1000 + sc->account);
    // Agency 4 + wallet 3 + our number 11 + account 7 = 25 digits, e.g. 1037, 017, 01000000007 and
    // 0101001. The cut and the padding keep it at exactly 25.
    std::string free = fmt::format("{}{:0>3}{}{}", agency, sc->wallet.substr(0, 3), ourNumber.substr(0, 11), account);
    free = free.substr(0, 25);
    while (free.size() < 25) free += '0';
    // value is in cents and must fit the barcode's ten digits.
    br::Slip codes = br::MakeSlip(sc->bank, due, value, free);
    // Takes no random draw, so slips never shift other data. The document kind is RC for rent
    // receipts, which pass a month, and DM otherwise.
    t_["BOLETO"].Add(
        {{"CODIGOESCRIT", office.code},
         {"CODIGOBOLETO", code},
         {"CODIGOEMPRESACFGBOLETO", sc->code},
         {"CODIGOPESSOAFIN", payer},
         {"CODIGOBANCOCOMDIGITO", bank->withDigit},
         {"NOSSONUMERO", ourNumber},
         {"NUMERODOCUMENTO", document},
         {"NUMEROBANCARIO", ourNumber.substr(2)},
         {"ESPECIEDOCUMENTO", month ? "RC" : "DM"},
         {"AGENCIACODIGOCEDENTE", agency + " / " + account.substr(2) + "-" + std::to_string(br::Mod10(account))},
         {"CODIGODEBARRA", codes.barcode},
         {"LINHADIGITAVEL", codes.digitableLine},
         {"DATADOCUMENTO", code % 17 == 5 ? kNull : DateOf(month ? month : due - 20)},
         {"DATAVENCIMENTO", DateOf(due)},
         {"DATAMORAJUROS", DateOf(due + 1)},
         {"DATADESCONTO", discountDate ? DateOf(discountDate) : kNull},
         {"DATAPROCESSAMENTO", DateOf(due - 12)},
         {"VALORDOCUMENTO", Money(value)}});
    return code;
  }

  // ------------------------------------------------------------ finance and sales

  void Receivables(Office& office) {
    static const char* kServices[] = {"Taxa de elaboração de contrato", "Vistoria de entrada",
                                      "Avaliação mercadológica do imóvel", "Honorários de intermediação"};
    // Three heads per scale in each office. Each head's client is the first owner of a property
    // taken in turn.
    const int heads = 3 * scale_;
    for (int h = 0; h < heads; ++h) {
      int head = office.nextReceivableHead++;
      const Property* p = office.properties[size_t(h) % office.properties.size()];
      int client = p->owners.front().person;
      // Every third head has an empty invoice number rather than NULL.
      t_["DORALCONTARECEBERCAB"].Add({{"CODIGOESCRIT", office.code},
                                      {"CODIGORECEBERCAB", head},
                                      {"NUMERONF", h % 3 == 2 ? Variant("") : Variant(std::to_string(2300 + head))},
                                      {"HISTORICOCAIXACAB", fmt::format("{} - {}", kServices[h % 4], names_[client])}});
      // One to three instalments, totalling 300.00 to 2,500.00.
      int parts = 1 + h % 3;
      int64_t total = int64_t(rng_.Int(30, 250)) * 1000;
      for (int k = 1; k <= parts; ++k) {
        // Due on the 10th of a month from February to November.
        int due = Day(kYear, 2 + (h * 3 + k) % 10, 10);
        // The remainder goes to the last part: 100000 over 3 gives 33333, 33333 and 33334.
        int64_t value = total / parts + (k == parts ? total % parts : 0);
        int receivable = office.nextReceivable++;
        // Every fourth (h + k) has no slip; the others use configuration 1.
        int slip = (h + k) % 4 == 3 ? 0 : Slip(office, 1, client, value, due, 0, 0, fmt::format("CR{}-{}", head, k));
        t_["DORALCONTARECEBER"].Add({{"CODIGOESCRIT", office.code},
                                     {"CODIGORECEBER", receivable},
                                     {"CODIGORECEBERCAB", head},
                                     {"CODIGOBOLETO", slip ? Variant(slip) : kNull},
                                     {"DOCUMENTOREC", fmt::format("NF {}", 2300 + head)},
                                     {"PARCELAREC", fmt::format(" {}/{} ", k, parts)},
                                     {"DATALANCAMENTOREC", DateOf(due - 30)},
                                     {"DATAVENCIMENTOREC", DateOf(due)},
                                     {"VALORREC", Money(value)}});
      }
    }
  }

  // One finance slip of a bank that has no caption set of its own (422): it
  // prints with the common captions only. Made last and without the random
  // source, so the rest of the data stays as it was.
  void SlipOfAnUncaptionedBank(Office& office) {
    // Takes no draw from the random source, so running it last leaves all other data unchanged.
    SlipConfig sc;
    // The next code after the office's configurations; office 2 has five, so this is 6.
    sc.code = int(office.configs.size()) + 1;
    sc.bank = 422;
    sc.wallet = "1";
    sc.account = office.mainAccount;
    t_["EMPRESACFGBOLETO"].Add(
        {{"CODIGOESCRIT", office.code},
         {"CODIGOEMPRESACFGBOLETO", sc.code},
         {"CODIGOCONTABANC", sc.account},
         {"CODIGOCEDENTE", "4220001"},
         {"DIGITOCODIGOCEDENTE", "7"},
         {"CARTEIRA", sc.wallet},
         {"VARIACAOCARTEIRA", kNull},
         {"LOCALDEPAGAMENTO", "Pagável em qualquer banco até o vencimento."},
         {"INSTRUCOES", "Não receber após 30 dias do vencimento."},
         {"INSTRUCOESBONIFLOC", kNull},
         {"TIPOMULTA", 1},
         {"TIPOJURO", 1},
         {"TAXAMULTA", Money(200)},
         {"TAXAJURO", Money(100)},
         {"DIASPROTESTAR", 0},
         {"ACEITE", 0},
         {"DETALHAREVENTOSBOLETOREMESSA", 0}});
    office.configs.push_back(sc);
    // The first owner of the office's first property.
    const int client = office.properties.front()->owners.front().person;
    const int head = office.nextReceivableHead++;
    t_["DORALCONTARECEBERCAB"].Add({{"CODIGOESCRIT", office.code},
                                    {"CODIGORECEBERCAB", head},
                                    {"NUMERONF", std::to_string(2300 + head)},
                                    {"HISTORICOCAIXACAB", "Segunda via de contrato - " + names_[client]}});
    const int due = Day(kYear, 6, 10);
    const int64_t value = 18000;
    // Slip finds this new configuration because it was pushed into office.configs above.
    const int slip = Slip(office, sc.code, client, value, due, 0, 0, fmt::format("CR{}-1", head));
    t_["DORALCONTARECEBER"].Add({{"CODIGOESCRIT", office.code},
                                 {"CODIGORECEBER", office.nextReceivable++},
                                 {"CODIGORECEBERCAB", head},
                                 {"CODIGOBOLETO", slip},
                                 {"DOCUMENTOREC", fmt::format("NF {}", 2300 + head)},
                                 {"PARCELAREC", "1/1"},
                                 {"DATALANCAMENTOREC", DateOf(due - 30)},
                                 {"DATAVENCIMENTOREC", DateOf(due)},
                                 {"VALORREC", Money(value)}});
  }

  // Sale codes count from 1 per office, one sale per ForSale property.
  void Sales(Office& office) {
    std::vector<const Property*> forSale, writtenOff;
    for (const Property* p : office.properties) {
      if (p->story == Story::ForSale) forSale.push_back(p);
      if (p->story == Story::WrittenOff) writtenOff.push_back(p);
    }
    int sale = 1;
    // s / 2 picks the written-off plot, so the second sale takes the first plot and the fourth
    // sale the second.
    for (size_t s = 0; s < forSale.size(); ++s, ++sale) {
      const Property* p = forSale[s];
      t_["VENDAIMOVEL"].Add({{"CODIGOESCRIT", office.code}, {"CODIGOVENDA", sale}, {"CODIGOIMOVEL", p->code}});
      // Every second sale takes a written-off plot along.
      if (s % 2 == 1 && s / 2 < writtenOff.size())
        t_["VENDAIMOVEL"].Add(
            {{"CODIGOESCRIT", office.code}, {"CODIGOVENDA", sale}, {"CODIGOIMOVEL", writtenOff[s / 2]->code}});
      int buyer = NewIndividual(CityNear(office.city));
      // The price is 200 times the asking rent, in 24 parts of which six are listed, due on the
      // 15th from April to September.
      int64_t price = p->askingRent * 200;
      int64_t instalment = price / 24;
      for (int k = 1; k <= 6; ++k) {
        int due = Day(kYear, 3 + k, 15);
        // Parts 1 and 2 have status 5, part 3 has status 4 and no slip, and the rest have status
        // 0.
        int status = k <= 2 ? 5 : (k == 3 ? 4 : 0);
        int slip = status == 4 ? 0 : Slip(office, 1, buyer, instalment, due, 0, 0, fmt::format("V{}-{}", sale, k));
        t_["VENDAPARCELARECEBER"].Add({{"CODIGOESCRIT", office.code},
                                       {"CODIGOVENDA", sale},
                                       {"SEQPARCELA", k},
                                       {"CODIGOBOLETO", slip ? Variant(slip) : kNull},
                                       {"SITUACAO", status},
                                       {"VALOR", Money(instalment)}});
      }
      // A 6% commission, billed to the first owner and due on 30/4.
      int64_t commission = Rate(price, 600);
      int slip =
          Slip(office, 1, p->owners.front().person, commission, Day(kYear, 4, 30), 0, 0, fmt::format("COM{}", sale));
      t_["VENDACOMISSAORECEBER"].Add({{"CODIGOESCRIT", office.code},
                                      {"CODIGOVENDA", sale},
                                      {"SEQCOMISSAO", 1},
                                      {"CODIGOBOLETO", slip},
                                      {"SITUACAODOC", 0},
                                      {"VALOR", Money(commission)}});
    }
  }

  int scale_;
  Rng rng_;
  TableSet t_;
  // The demo's "today": titles due after it are still open, cheques of the
  // next payouts are waiting to be printed.
  const int today_ = Day(kYear, 9, 15);
  // Day numbers computed when a World is made, not at namespace scope, as the calendar header
  // requires.
  const int yearStart_ = Day(kYear, 1, 1);
  const int yearEnd_ = Day(kYear, 12, 31);
  // Alternates garden end dates: the first garden has none, the second ends at year end, and so
  // on.
  int gardens_ = 0;  // garden postings made so far
  std::vector<Office> offices_;
  // Owns every planned property and contract for the World's lifetime.
  std::vector<std::unique_ptr<Property>> ownedProperties_;
  std::vector<std::unique_ptr<Contract>> ownedContracts_;
  // Keyed by pointer; each property's contracts are in planning order.
  std::map<const Property*, std::vector<Contract*>> contractsOf_;
  // Keyed by property and the first day of the month.
  std::map<std::pair<const Property*, int>, std::vector<FixedCharge>> fixed_;
  // Fine and interest of a late month, waiting for the next receipt.
  std::map<const Contract*, std::vector<Entry>> pendingCharges_;
  std::map<int, std::vector<int>> districtsOf_, streetsOf_, branchesOf_;
  std::map<int, std::vector<int>> residentialBuildings_, commercialBuildings_;
  std::vector<int> allBranches_;
  // accountsOf_ holds the last account code per person; spouseOf_ holds the spouse of each
  // individual who got one.
  std::map<int, int> accountsOf_, spouseOf_;
  std::map<int, std::string> names_;
  std::set<int> companies_;
  std::set<std::string> usedNames_;
  std::vector<int> outlets_, insurers_;
  // Person codes start at 101, leaving 1 and 2 for the offices.
  int nextAddress_ = 1, nextPerson_ = 101, nextContact_ = 1;
};

// Removes the file it guards unless released: a half-built demo database is
// never left behind.
class FileGuard {
 public:
  explicit FileGuard(std::string path) : path_(std::move(path)) {}
  // RemoveDatabase never raises, so the destructor cannot throw during unwinding.
  ~FileGuard() {
    if (!path_.empty()) detail::RemoveDatabase(path_);
  }
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;
  // Called after the last step has succeeded; the file then stays.
  void Release() { path_.clear(); }

 private:
  std::string path_;
};

}  // namespace

// Creates the file without forced writes, then applies the schema. A throw from ApplySchema
// removes the new file through the guard.
void CreateSchemaDatabase(const std::string& path) {
  detail::CreateDatabaseFile(path, false);
  FileGuard guard(path);
  {
    // The scope closes the session before the guard is released.
    data::TSession session(path);
    ApplySchema(session);
  }
  guard.Release();
}

// Checks the scale before anything else; a value outside 1 to kMaxScale throws rtl::Exception
// naming the valid range.
void CreateDemoDatabase(const std::string& path, int scale, bool staleStatistics) {
  if (scale < 1 || scale > kMaxScale)
    throw rtl::Exception(
        fmt::format("Escala da base de demonstração inválida: {}. Informe um número de 1 a {}.", scale, kMaxScale));
  // Build the data first: a generator fault leaves no file behind.
  World world(scale);
  // The whole data set is built in memory before any file exists.
  world.Build();
  // Has its own guard, released on success; the guard below covers the data phase.
  CreateSchemaDatabase(path);
  FileGuard guard(path);
  {
    // The scope closes the session before forced writes are switched, which needs a database
    // nobody holds open.
    data::TSession session(path);
    world.Tables().WriteAll(session);
    GerarNotasFiscais(session, scale);
    // With staleStatistics, the index statistics are left as the load left them.
    if (!staleStatistics) RecomputeIndexStatistics(session);
  }
  // Built without waiting for the disk; from now on it is an ordinary database.
  detail::SetForcedWrites(path, true);
  // If switching forced writes throws, the guard is still armed and removes the file.
  guard.Release();
}

}  // namespace demo
