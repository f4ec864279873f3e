// Fixed lists behind the demo data: places, streets, names, banks, property
// kinds and the event catalogue.
#pragma once

#include <string>
#include <vector>

namespace demo::catalog {

struct City {
  int code;
  const char* name;
  const char* uf;
  const char* ddd;
  int cepPrefix;  // first five digits of its postal codes
  int region;     // 0 São Paulo state, 1 Paraná, 2 elsewhere
  std::vector<const char*> districts;
};
const std::vector<City>& Cities();

struct Street {
  const char* kind;  // TIPOLOGRADORO
  const char* name;  // LOGRADORO
  int region;
};
const std::vector<Street>& Streets();
const std::vector<const char*>& StreetKinds();

struct State {
  const char* uf;
  const char* name;
};
const std::vector<State>& States();

const std::vector<const char*>& FirstNames();
const std::vector<const char*>& Surnames();
const std::vector<const char*>& CompanyKinds();
const std::vector<const char*>& CompanyNames();
const std::vector<const char*>& CompanySuffixes();
const std::vector<const char*>& Nationalities();
const std::vector<const char*>& Professions();

struct Bank {
  int code;
  const char* withDigit;  // BOLETO.CODIGOBANCOCOMDIGITO
  const char* name;
};
const std::vector<Bank>& Banks();

struct PropertyKind {
  int code;          // CODIGOTPIMOVEL
  const char* name;  // DSTPIMOVEL
  int tipoImovel;    // 0 house, 1 apartment, 2 commercial, 3 land, 4 rural
  const char* refPrefix;
  int rentMin, rentMax;  // monthly rent in reais
};
const std::vector<PropertyKind>& PropertyKinds();
const PropertyKind& Kind(int code);

struct Named {
  int code;
  const char* name;
  int kind;
};
const std::vector<Named>& Rooms();           // COMODOS
const std::vector<Named>& Infrastructure();  // TPINFRAESTRU
const std::vector<Named>& AdjustmentIndexes();
const std::vector<const char*>& BuildingNames();

// Event codes used by the generator.
enum Ev {
  kAluguel = 1,
  kAluguelProporcional = 2,
  kIptu = 3,
  kCondominio = 4,
  kSeguroIncendio = 5,
  kAgua = 6,
  kChamadaExtra = 7,
  kMulta = 8,
  kJuros = 9,
  kTaxaAdmin = 10,
  kTaxaIntermediacao = 11,
  kBonificacao = 12,
  kDesconto = 13,
  kReparos = 14,
  kPintura = 15,
  kJardim = 16,
  kIrrf = 17,
  kLeituraAgua = 18,
  kAjuste = 19,
};

struct Event {
  int code;
  const char* name;
  int tenantSign;
  int ownerSign;
  int group;  // 1 group row, 0 posting row
  const char* classification;
};
const std::vector<Event>& Events();

}  // namespace demo::catalog
