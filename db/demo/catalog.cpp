/*
 * Holds the demo's reference lists. Each is a function-local static vector built on first call and
 * returned by reference, so every caller shares one copy. The generator writes these codes
 * straight into its tables and finds several lists by position: a city as Cities()[code - 1], and
 * a street, street kind, nationality or profession as position plus one. Entries must therefore
 * keep their order and codes. Kind is the only lookup, a linear scan of PropertyKinds.
 */
#include "catalog.h"

#include <stdexcept>

namespace demo::catalog {

// City codes run 1 to 15 in list order, which the position lookup needs. The region groups cities
// for CityNear and for street choice; the region-2 towns, codes 8 to 15, are those drawn for
// people living outside both offices' regions. Districts are numbered from 1 across all cities in
// this order, so São Paulo's ten take 1 to 10.
const std::vector<City>& Cities() {
  static const std::vector<City> v = {
      {1,
       "São Paulo",
       "SP",
       "11",
       1310,
       0,
       {"Jardim Paulista", "Vila Mariana", "Pinheiros", "Moema", "Perdizes", "Santana", "Tatuapé", "Bela Vista",
        "Consolação", "Aclimação"}},
      {2, "Campinas", "SP", "19", 13025, 0, {"Cambuí", "Taquaral", "Barão Geraldo", "Guanabara"}},
      {3, "Santos", "SP", "13", 11060, 0, {"Gonzaga", "Ponta da Praia", "Boqueirão", "Embaré"}},
      {4,
       "Curitiba",
       "PR",
       "41",
       80240,
       1,
       {"Batel", "Água Verde", "Bigorrilho", "Centro Cívico", "Juvevê", "Portão", "Santa Felicidade"}},
      {5, "São José dos Pinhais", "PR", "41", 83005, 1, {"Centro", "Afonso Pena", "Cidade Jardim"}},
      {6, "Londrina", "PR", "43", 86050, 1, {"Gleba Palhano", "Centro", "Higienópolis"}},
      {7, "Maringá", "PR", "44", 87013, 1, {"Zona 7", "Novo Centro"}},
      {8, "Rio de Janeiro", "RJ", "21", 22041, 2, {"Copacabana", "Botafogo", "Tijuca", "Laranjeiras"}},
      {9, "Belo Horizonte", "MG", "31", 30130, 2, {"Savassi", "Funcionários", "Lourdes"}},
      {10, "Porto Alegre", "RS", "51", 90570, 2, {"Moinhos de Vento", "Menino Deus", "Petrópolis"}},
      {11, "Florianópolis", "SC", "48", 88036, 2, {"Trindade", "Agronômica", "Itacorubi"}},
      {12, "Brasília", "DF", "61", 70390, 2, {"Asa Sul", "Asa Norte", "Lago Sul"}},
      {13, "Salvador", "BA", "71", 41830, 2, {"Pituba", "Barra", "Rio Vermelho"}},
      {14, "Recife", "PE", "81", 51020, 2, {"Boa Viagem", "Casa Forte", "Graças"}},
      {15, "Goiânia", "GO", "62", 74230, 2, {"Setor Bueno", "Setor Oeste", "Setor Marista"}},
  };
  return v;
}

// LOGRADORO codes are position plus one, and the region decides which cities' addresses may use a
// street. Each kind text must equal an entry of StreetKinds to get its own code; otherwise the
// address is written with kind 1.
const std::vector<Street>& Streets() {
  static const std::vector<Street> v = {
      {"Rua", "Augusta", 0},
      {"Avenida", "Paulista", 0},
      {"Rua", "Oscar Freire", 0},
      {"Alameda", "Santos", 0},
      {"Rua", "Haddock Lobo", 0},
      {"Avenida", "Brigadeiro Faria Lima", 0},
      {"Rua", "Domingos de Morais", 0},
      {"Rua", "Vergueiro", 0},
      {"Rua", "Cardeal Arcoverde", 0},
      {"Avenida", "Ibirapuera", 0},
      {"Rua", "Tabapuã", 0},
      {"Rua", "Bela Cintra", 0},
      {"Travessa", "São Bento", 0},
      {"Rua", "Barão de Jaguara", 0},
      {"Rua", "Coronel Quirino", 0},
      {"Avenida", "Ana Costa", 0},
      {"Rua", "Conselheiro Nébias", 0},
      {"Avenida", "Sete de Setembro", 1},
      {"Rua", "XV de Novembro", 1},
      {"Avenida", "Batel", 1},
      {"Rua", "Comendador Araújo", 1},
      {"Alameda", "Dom Pedro II", 1},
      {"Rua", "Padre Anchieta", 1},
      {"Rua", "Mateus Leme", 1},
      {"Avenida", "República Argentina", 1},
      {"Rua", "Marechal Deodoro", 1},
      {"Rua", "Visconde de Guarapuava", 1},
      {"Avenida", "Higienópolis", 1},
      {"Rua", "João Negrão", 1},
      {"Estrada", "da Graciosa", 1},
      {"Rua", "Desembargador Motta", 1},
      {"Rua", "Professor Pedro Viriato Parigot de Souza", 1},
      {"Avenida", "Getúlio Vargas", 1},
      {"Avenida", "Atlântica", 2},
      {"Rua", "Voluntários da Pátria", 2},
      {"Avenida", "Afonso Pena", 2},
      {"Rua", "Padre Chagas", 2},
      {"Rua", "Lauro Linhares", 2},
      {"Avenida", "Boa Viagem", 2},
      {"Rua", "Tiradentes", 2},
      {"Praça", "da Liberdade", 2},
  };
  return v;
}

// CODIGOTIPOLOGRADORO is position plus one: Rua is 1 and Rodovia is 7, a kind no listed street
// uses.
const std::vector<const char*>& StreetKinds() {
  static const std::vector<const char*> v = {"Rua", "Avenida", "Alameda", "Travessa", "Praça", "Estrada", "Rodovia"};
  return v;
}

// All 27 rows go to ESTADO, and every city's uf is among these codes.
const std::vector<State>& States() {
  static const std::vector<State> v = {
      {"AC", "Acre"},
      {"AL", "Alagoas"},
      {"AP", "Amapá"},
      {"AM", "Amazonas"},
      {"BA", "Bahia"},
      {"CE", "Ceará"},
      {"DF", "Distrito Federal"},
      {"ES", "Espírito Santo"},
      {"GO", "Goiás"},
      {"MA", "Maranhão"},
      {"MT", "Mato Grosso"},
      {"MS", "Mato Grosso do Sul"},
      {"MG", "Minas Gerais"},
      {"PA", "Pará"},
      {"PB", "Paraíba"},
      {"PR", "Paraná"},
      {"PE", "Pernambuco"},
      {"PI", "Piauí"},
      {"RJ", "Rio de Janeiro"},
      {"RN", "Rio Grande do Norte"},
      {"RS", "Rio Grande do Sul"},
      {"RO", "Rondônia"},
      {"RR", "Roraima"},
      {"SC", "Santa Catarina"},
      {"SP", "São Paulo"},
      {"SE", "Sergipe"},
      {"TO", "Tocantins"},
  };
  return v;
}

// IndividualName draws one of these and one to six surnames per person, drawing again on a
// repeated full name.
const std::vector<const char*>& FirstNames() {
  static const std::vector<const char*> v = {
      "João",    "José",    "Antônio", "Luís",      "Márcio",  "Sérgio",  "Fábio",   "Vinícius", "Caio",
      "Otávio",  "Cláudio", "André",   "Rogério",   "Gustavo", "Rafael",  "Thiago",  "Leandro",  "Ícaro",
      "Mônica",  "Lúcia",   "Fátima",  "Patrícia",  "Luíza",   "Márcia",  "Cecília", "Letícia",  "Beatriz",
      "Débora",  "Érica",   "Ângela",  "Inês",      "Tânia",   "Vitória", "Helena",  "Raquel",   "Renata",
      "Juliana", "Camila",  "Aline",   "Conceição", "Flávia",  "Jéssica", "Sônia",   "Álvaro",   "Éder",
  };
  return v;
}

// Each surname in a name is drawn separately, so one name may repeat a surname.
const std::vector<const char*>& Surnames() {
  static const std::vector<const char*> v = {
      "Silva",    "Santos",    "Oliveira",  "Souza",       "Pereira",  "Lima",        "Gonçalves",  "Araújo",
      "Simões",   "Magalhães", "Assunção",  "Brandão",     "Falcão",   "Guimarães",   "Fontes",     "Barbosa",
      "Monteiro", "Ribeiro",   "Carvalho",  "Cardoso",     "Teixeira", "Moreira",     "Nogueira",   "Peçanha",
      "Loureiro", "Antunes",   "Gusmão",    "Sampaio",     "Mendonça", "Vasconcelos", "Figueiredo", "Quintão",
      "Damião",   "Estêvão",   "Conceição", "Albuquerque", "Bragança", "Sá",          "Câmara",     "Xavier",
  };
  return v;
}

// CompanyName joins one kind, one name and one suffix, which allows only 15 × 18 × 5 = 1350
// combinations. As companies multiply, repeats grow, and it falls back to adding a number.
const std::vector<const char*>& CompanyKinds() {
  static const std::vector<const char*> v = {
      "Comércio de Alimentos", "Distribuidora", "Padaria",  "Farmácia",  "Clínica Odontológica",
      "Escritório Contábil",   "Restaurante",   "Ótica",    "Papelaria", "Auto Peças",
      "Construtora",           "Tecnologia",    "Academia", "Livraria",  "Confeitaria",
  };
  return v;
}

const std::vector<const char*>& CompanyNames() {
  static const std::vector<const char*> v = {
      "Sabiá",       "Ipê Roxo",       "Beira-Mar",     "São Judas Tadeu", "Pão de Açúcar", "Boa Esperança",
      "Horizonte",   "Estrela do Sul", "Araucária",     "Guaíra",          "Três Irmãos",   "Nossa Senhora Aparecida",
      "Canção Nova", "Pinhão",         "Cais do Porto", "Serra Azul",      "Maré Alta",     "Colibri",
  };
  return v;
}

const std::vector<const char*>& CompanySuffixes() {
  static const std::vector<const char*> v = {"Ltda.", "Ltda. - ME", "Eireli", "S.A.", "Ltda. - EPP"};
  return v;
}

// CODIGONACIONALIDADE is position plus one. Brasileira must stay first, as NewIndividual gives
// code 1 to most people and codes 2 to 5 to the rest.
const std::vector<const char*>& Nationalities() {
  static const std::vector<const char*> v = {"Brasileira", "Portuguesa", "Italiana", "Argentina", "Japonesa"};
  return v;
}

// CODIGOPROFISSAO is position plus one, drawn from 1 to the list size.
const std::vector<const char*>& Professions() {
  static const std::vector<const char*> v = {
      "Engenheiro Civil", "Médica",      "Advogado",
      "Professora",       "Comerciante", "Analista de Sistemas",
      "Contadora",        "Arquiteto",   "Enfermeira",
      "Empresário",       "Aposentado",  "Servidora Pública",
      "Farmacêutico",     "Economista",  "Técnica em Edificações",
  };
  return v;
}

// withDigit is the bank code with its check digit as printed on slips, X for 748. Slip finds a
// bank here by code, so every bank a slip configuration uses must be listed: 1, 341, 237, 104, 33,
// 41, 748, 756, 85, 353 and 422. Each listed bank also gets a logo and two branches.
const std::vector<Bank>& Banks() {
  static const std::vector<Bank> v = {
      {1, "001-9", "Banco do Brasil S.A."},
      {33, "033-7", "Banco Santander (Brasil) S.A."},
      {41, "041-8", "Banco do Estado do Rio Grande do Sul S.A."},
      {85, "085-1", "Cooperativa Central de Crédito Ailos"},
      {104, "104-0", "Caixa Econômica Federal"},
      {237, "237-2", "Banco Bradesco S.A."},
      {341, "341-7", "Itaú Unibanco S.A."},
      {353, "353-0", "Banco Santander Brasil S.A."},
      {422, "422-7", "Banco Safra S.A."},
      {748, "748-X", "Banco Cooperativo Sicredi S.A."},
      {756, "756-0", "Banco Cooperativo do Brasil S.A. - Sicoob"},
  };
  return v;
}

// tipoImovel drives the rooms, areas, tenants and lease type the generator chooses. rentMin and
// rentMax bound a rent drawn in steps of ten reais, so Casa draws 180 to 520 tens. refPrefix
// begins the REF, as in AP-0003.
const std::vector<PropertyKind>& PropertyKinds() {
  static const std::vector<PropertyKind> v = {
      {1, "Casa", 0, "CA", 1800, 5200},
      {2, "Sobrado", 0, "SO", 2400, 6800},
      {3, "Apartamento", 1, "AP", 1500, 4600},
      {4, "Kitnet", 1, "KT", 900, 1500},
      {5, "Sala Comercial", 2, "SL", 1600, 5200},
      {6, "Loja", 2, "LJ", 3500, 12000},
      {7, "Galpão Industrial", 2, "GP", 7000, 18000},
      {8, "Terreno", 3, "TR", 800, 2400},
      {9, "Chácara", 4, "CH", 1500, 3500},
      {10, "Cobertura", 1, "CB", 5500, 11000},
  };
  return v;
}

// An unknown code throws std::logic_error; KindOf only yields the listed codes 1 to 10.
const PropertyKind& Kind(int code) {
  for (const auto& k : PropertyKinds())
    if (k.code == code) return k;
  throw std::logic_error("demo: no property kind " + std::to_string(code));
}

// kind goes to TIPOSCOMODOS. WriteProperty refers to these codes by number (1 living room, 2 and 3
// bedrooms, 4 kitchen, 5 bathroom, 6 to 8 service area, garage and balcony, 10 lavabo), so codes
// must keep their meaning.
const std::vector<Named>& Rooms() {
  static const std::vector<Named> v = {
      {1, "Sala de Estar", 0},   {2, "Quarto", 1},  {3, "Suíte", 1},   {4, "Cozinha", 2},    {5, "Banheiro", 3},
      {6, "Área de Serviço", 4}, {7, "Garagem", 5}, {8, "Varanda", 6}, {9, "Escritório", 0}, {10, "Lavabo", 3},
  };
  return v;
}

// kind is 0 for every row and is not written. WriteProperty uses codes 1 to 9 directly and gives
// code 6 a quantity of 1 to 3, the others 1.
const std::vector<Named>& Infrastructure() {
  static const std::vector<Named> v = {
      {1, "Água Encanada", 0}, {2, "Rede de Esgoto", 0},    {3, "Energia Elétrica", 0},
      {4, "Gás Encanado", 0},  {5, "Interfone", 0},         {6, "Elevador", 0},
      {7, "Piscina", 0},       {8, "Portaria 24 Horas", 0}, {9, "Salão de Festas", 0},
  };
  return v;
}

// WriteContract adds a delta by adjustment year to this rate. IGP-M's 453, adjusted in 2021,
// becomes 453 + 210 = 663, i.e. 6.63%, halved to 331 for six-monthly contracts. Contracts take
// indexes 1 to 5 in turn by ordinal.
const std::vector<Named>& AdjustmentIndexes() {
  // kind: the yearly rate in hundredths of a percent used for adjustments.
  static const std::vector<Named> v = {
      {1, "IGP-M (FGV)", 453},  {2, "IPCA (IBGE)", 462}, {3, "INPC (IBGE)", 417},
      {4, "IGP-DI (FGV)", 395}, {5, "IPC (Fipe)", 421},
  };
  return v;
}

// Portfolio takes names in turn, with office 2 starting four names later. Past eight buildings a
// name repeats with a round number, so office 1's ninth building is "Edifício Jacarandá 2". A name
// containing "Empresarial" makes the building commercial.
const std::vector<const char*>& BuildingNames() {
  static const std::vector<const char*> v = {
      "Edifício Jacarandá", "Residencial Ipê Roxo",  "Centro Empresarial Tarumã", "Condomínio Solar das Palmeiras",
      "Edifício Araucária", "Residencial Bem-Te-Vi", "Edifício São Luís",         "Condomínio Parque das Águas",
  };
  return v;
}

// Group rows (group 1, codes 100 to 320) only build the classification tree; postings use the Ev
// codes. tenantSign and ownerSign go to INQUILINO and PROPRIETARIO. The meter reading has 0 on
// both sides, like its receipt entry, whose sign 0 adds nothing to totals. Every row, group rows
// included, is written to EVENTO.
const std::vector<Event>& Events() {
  static const std::vector<Event> v = {
      {100, "Receitas", 0, 0, 1, "1"},
      {110, "Aluguéis", 0, 0, 1, "1.01"},
      {kAluguel, "Aluguel", 1, 1, 0, "1.01.001"},
      {kAluguelProporcional, "Aluguel Proporcional", 1, 1, 0, "1.01.002"},
      {120, "Encargos", 0, 0, 1, "1.02"},
      {kIptu, "IPTU", 1, -1, 0, "1.02.001"},
      {kCondominio, "Condomínio", 1, -1, 0, "1.02.002"},
      {kSeguroIncendio, "Seguro Incêndio", 1, 0, 0, "1.02.003"},
      {kAgua, "Água e Esgoto", 1, 0, 0, "1.02.004"},
      {kChamadaExtra, "Chamada Extra de Condomínio", 1, -1, 0, "1.02.005"},
      {130, "Acréscimos", 0, 0, 1, "1.03"},
      {kMulta, "Multa por Atraso", 1, 1, 0, "1.03.001"},
      {kJuros, "Juros de Mora", 1, 1, 0, "1.03.002"},
      {200, "Deduções", 0, 0, 1, "2"},
      {210, "Administração", 0, 0, 1, "2.01"},
      {kTaxaAdmin, "Taxa de Administração", 0, -1, 0, "2.01.001"},
      {kTaxaIntermediacao, "Taxa de Intermediação", 0, -1, 0, "2.01.002"},
      {220, "Descontos", 0, 0, 1, "2.02"},
      {kBonificacao, "Desconto de Pontualidade", -1, -1, 0, "2.02.001"},
      {kDesconto, "Desconto Concedido", -1, -1, 0, "2.02.002"},
      {230, "Manutenção", 0, 0, 1, "2.03"},
      {kReparos, "Reparos Hidráulicos", 0, -1, 0, "2.03.001"},
      {kPintura, "Pintura e Reformas", 0, -1, 0, "2.03.002"},
      {kJardim, "Manutenção de Jardim", 0, -1, 0, "2.03.003"},
      {240, "Tributos e Retenções", 0, 0, 1, "2.04"},
      {kIrrf, "IRRF Retido", -1, -1, 0, "2.04.001"},
      {300, "Outros Lançamentos", 0, 0, 1, "3"},
      {310, "Informativos", 0, 0, 1, "3.01"},
      {kLeituraAgua, "Leitura do Hidrômetro", 0, 0, 0, "3.01.001"},
      {320, "Garantias", 0, 0, 1, "3.02"},
      {kAjuste, "Ajuste de Saldo", 1, 1, 0, "AJUSTE"},
  };
  return v;
}

}  // namespace demo::catalog
