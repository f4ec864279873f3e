#include "fb_connection.h"

#include <dirent.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "fb_cursor.h"

namespace data {

using fb::Ref;
using fb::ThrowStatus;

namespace {

// Readers never wait and never block writers; the write transaction waits
// for rows another user holds.
const unsigned char kReadTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                  isc_tpb_nowait};
const unsigned char kWriteTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_wait};

// Owns a parameter-block builder (disposable, not reference counted).
struct Dpb {
  explicit Dpb(ThrowStatus& st) : builder(fb::Util()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0)) {}
  ~Dpb() { builder->dispose(); }
  Dpb(const Dpb&) = delete;
  Dpb& operator=(const Dpb&) = delete;
  Firebird::IXpbBuilder* builder;
};

// The unix error number carried by a status, 0 when none.
intptr_t UnixErrno(const Firebird::IStatus* st) {
  const intptr_t* v = st->getErrors();
  while (v && *v != isc_arg_end) {
    if (v[0] == isc_arg_unix) return v[1];
    v += v[0] == isc_arg_cstring ? 3 : 2;
  }
  return 0;
}

bool IsSecretName(const std::string& name) {
  std::string up = rtl::UpperCase(name);
  for (const char* w : {"SENHA", "PASSWORD", "PASSWD", "PWD"})
    if (up.find(w) != std::string::npos) return true;
  return false;
}

void AppendValue(std::string& text, const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Null:
      text += "Null";
      break;
    case Variant::Kind::String:
      text += '\'';
      text += rtl::StringReplace(v.RawString(), "'", "''");
      text += '\'';
      break;
    case Variant::Kind::Bytes:
      text += '(';
      text += std::to_string(v.RawBytes().data.size());
      text += " bytes)";
      break;
    default:
      text += v.AsString();
  }
}

// Engines in other processes are met through lock files in FIREBIRD_LOCK
// (or /tmp/firebird); a user who cannot write there cannot open anything.
bool LockFolderRefused(const Firebird::IStatus* st) {
  return fb::StatusHas(st, isc_lock_dir_access) || (fb::StatusHas(st, isc_sys_request) && UnixErrno(st) == 13);
}

std::string LockFolderText(const std::string& what, const Firebird::IStatus* st) {
  return what + ": sem permissão na pasta de travas do Firebird; defina FIREBIRD_LOCK com uma pasta gravável.\n" +
         fb::StatusText(st);
}

// The TCP sockets of the process (listening ones aside): descriptor and
// inode. A descriptor may close and be reused while they are read: callers
// only ever shut sockets down, never close them.
std::vector<std::pair<int, ino_t>> SoquetesTcp() {
  std::vector<std::pair<int, ino_t>> soquetes;
  DIR* pasta = ::opendir("/proc/self/fd");
  if (!pasta) return soquetes;
  const int propria = ::dirfd(pasta);
  while (const dirent* e = ::readdir(pasta)) {
    int fd = -1;
    const char* fim = e->d_name + std::strlen(e->d_name);
    if (std::from_chars(e->d_name, fim, fd).ptr != fim || fd == propria) continue;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
    int dominio = 0, tipo = 0, escuta = 0;
    socklen_t n = sizeof(int);
    if (::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &dominio, &n) != 0 || (dominio != AF_INET && dominio != AF_INET6))
      continue;
    n = sizeof(int);
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &tipo, &n) != 0 || tipo != SOCK_STREAM) continue;
    n = sizeof(int);
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &escuta, &n) != 0 || escuta) continue;
    soquetes.emplace_back(fd, st.st_ino);
  }
  ::closedir(pasta);
  return soquetes;
}

}  // namespace

// A connection as the stop and the attach deadline see it. While it
// attaches to a server (its name looked up, then each address tried), a stop
// or the deadline shuts down the sockets the attach opened (the client
// library then fails at once, as when a server goes away). Once open, a stop
// cancels its statement; a server connection still open or closing a moment
// later (its server cannot hear the cancel, or its answer cannot come back)
// has its own sockets shut down the same way. Once closed, nothing reaches
// it. A cancel never meets an attach or a detach.
struct RegistroConexao {
  enum class Estado { Anexando, Aberta, Fechando, Fechada };
  Estado estado = Estado::Anexando;
  bool servidor = false;
  Firebird::IAttachment* att = nullptr;  // while Aberta
  // The process's TCP sockets before a server attach began: every other one
  // is the attach's (server attaches run one at a time).
  std::set<ino_t> soquetesAntes;
  // A server connection's own sockets, once it attached.
  std::set<ino_t> soquetes;
  bool parada = false;         // a stop came while it attached
  bool prazoEsgotado = false;  // its deadline passed while it attached
  // When its own sockets are shut down unless it closed by then: set by a
  // stop that reached it open or closing, or by an attach that completed
  // only as it was interrupted.
  std::optional<std::chrono::steady_clock::time_point> cortarEm;
};

namespace {

using Relogio = std::chrono::steady_clock;

// How long a stop waits for a server to hear the cancel before the
// connection is cut: a server that hears it answers in milliseconds.
constexpr std::chrono::milliseconds kEsperaDoCancelamento(500);

// Every connection of the process, for CancelRunningStatements and the
// attach deadlines. Never destroyed: the stop-signal thread may look at it
// while the process exits.
struct Registros {
  std::mutex mutex;
  std::condition_variable mudou;  // a connection was stopped, changed state or its name was looked up
  std::vector<RegistroConexao*> lista;
};

Registros& Conexoes() {
  static Registros* registros = new Registros;
  return *registros;
}

// One server attach at a time, so the sockets opened while it runs are its.
std::mutex& AnexacaoAoServidor() {
  static std::mutex* m = new std::mutex;
  return *m;
}

// Keeps a connection in the registry from its construction; it leaves when
// this ends, unless kept (the connection's destructor takes it out then).
class Inscricao {
 public:
  explicit Inscricao(RegistroConexao* r) : r_(r) {
    Registros& registros = Conexoes();
    std::lock_guard<std::mutex> trava(registros.mutex);
    registros.lista.push_back(r_);
  }
  ~Inscricao() {
    if (r_) Retirar(r_);
  }
  Inscricao(const Inscricao&) = delete;
  Inscricao& operator=(const Inscricao&) = delete;
  void Manter() { r_ = nullptr; }

  static void Retirar(RegistroConexao* r) noexcept {
    Registros& registros = Conexoes();
    std::lock_guard<std::mutex> trava(registros.mutex);
    registros.lista.erase(std::remove(registros.lista.begin(), registros.lista.end(), r), registros.lista.end());
  }

 private:
  RegistroConexao* r_;
};

// How a server's name becomes its addresses; see SetNameLookup.
std::atomic<NameLookup> g_consultaDeNomes{nullptr};

}  // namespace

void SetNameLookup(NameLookup lookup) noexcept { g_consultaDeNomes.store(lookup); }

// Watches a server connection on a thread of its own, from the start of its
// attach until it closed (Encerrar); an embedded one has no thread. While it
// attaches, once the attach is stopped or its deadline passes, the watch
// shuts down the attach's sockets, again every little while (the client may
// try the host's next address on a new socket). Once it is open or closing,
// when a stop's wait for the cancel is over, it shuts down the connection's
// own sockets. The watch never calls the client library.
class VigiaDaConexao {
 public:
  struct Desfecho {
    bool parada = false;
    bool prazoEsgotado = false;
    bool Interrompida() const { return parada || prazoEsgotado; }
  };

  VigiaDaConexao(RegistroConexao& r, Relogio::time_point prazo) : r_(r) {
    if (r_.servidor) thread_ = std::thread([this, prazo] { Vigiar(prazo); });
  }
  ~VigiaDaConexao() { Encerrar(); }
  VigiaDaConexao(const VigiaDaConexao&) = delete;
  VigiaDaConexao& operator=(const VigiaDaConexao&) = delete;

  // What stopped the attach so far.
  Desfecho Interrupcao() noexcept {
    std::lock_guard<std::mutex> trava(Conexoes().mutex);
    return Desfecho{r_.parada, r_.prazoEsgotado};
  }

  // The attach returned (att: its attachment, nullptr when it failed): the
  // connection is open when it has one and nothing interrupted it, else it
  // is closing. A server connection's sockets are its own from here on.
  Desfecho FimDaAnexacao(Firebird::IAttachment* att) noexcept {
    Registros& registros = Conexoes();
    std::lock_guard<std::mutex> trava(registros.mutex);
    const Desfecho d{r_.parada, r_.prazoEsgotado};
    const bool aberta = att && !d.Interrompida();
    if (att && r_.servidor) {
      for (const auto& soquete : SoquetesTcp())
        if (!r_.soquetesAntes.count(soquete.second)) r_.soquetes.insert(soquete.second);
      // Of no use: its detach waits for the server no longer than a stop's
      // cancel would.
      if (!aberta) r_.cortarEm = Relogio::now() + kEsperaDoCancelamento;
    }
    r_.att = aberta ? att : nullptr;
    r_.estado = aberta ? RegistroConexao::Estado::Aberta : RegistroConexao::Estado::Fechando;
    registros.mudou.notify_all();
    return d;
  }

  // The connection closed (or never opened): nothing reaches it any more.
  // Waits for the watch to end; later calls do nothing.
  void Encerrar() noexcept {
    {
      Registros& registros = Conexoes();
      std::lock_guard<std::mutex> trava(registros.mutex);
      r_.att = nullptr;
      r_.estado = RegistroConexao::Estado::Fechada;
      registros.mudou.notify_all();
    }
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Vigiar(Relogio::time_point prazo) {
    Registros& registros = Conexoes();
    std::unique_lock<std::mutex> trava(registros.mutex);
    bool cortada = false;
    for (;;) {
      switch (r_.estado) {
        case RegistroConexao::Estado::Anexando:
          if (!r_.parada && Relogio::now() >= prazo) r_.prazoEsgotado = true;
          if (r_.parada || r_.prazoEsgotado) {
            for (const auto& [fd, inode] : SoquetesTcp())
              if (!r_.soquetesAntes.count(inode)) ::shutdown(fd, SHUT_RDWR);
            registros.mudou.wait_for(trava, std::chrono::milliseconds(50));
          } else {
            registros.mudou.wait_until(trava, prazo);
          }
          break;
        case RegistroConexao::Estado::Aberta:
        case RegistroConexao::Estado::Fechando:
          if (!r_.cortarEm || cortada) {
            registros.mudou.wait(trava);
          } else if (Relogio::now() < *r_.cortarEm) {
            registros.mudou.wait_until(trava, *r_.cortarEm);
          } else {
            // The client library waits on them, and fails at once now.
            for (const auto& [fd, inode] : SoquetesTcp())
              if (r_.soquetes.count(inode)) ::shutdown(fd, SHUT_RDWR);
            cortada = true;
          }
          break;
        case RegistroConexao::Estado::Fechada:
          return;
      }
    }
  }

  RegistroConexao& r_;
  std::thread thread_;
};

void CancelRunningStatements() noexcept {
  Registros& registros = Conexoes();
  std::lock_guard<std::mutex> trava(registros.mutex);
  for (RegistroConexao* r : registros.lista) {
    switch (r->estado) {
      case RegistroConexao::Estado::Anexando:
        // A server attach is shut down by its watch; an embedded one ends by
        // itself and is closed as it returns.
        r->parada = true;
        break;
      case RegistroConexao::Estado::Aberta: {
        Firebird::CheckStatusWrapper st(fb::Master()->getStatus());
        r->att->cancelOperation(&st, fb_cancel_raise);
        st.dispose();
        [[fallthrough]];
      }
      case RegistroConexao::Estado::Fechando:
        // Closing, it rolls back and detaches: nothing to cancel, but a
        // server that stopped answering would hold it there.
        if (r->servidor && !r->cortarEm) r->cortarEm = Relogio::now() + kEsperaDoCancelamento;
        break;
      case RegistroConexao::Estado::Fechada:
        break;
    }
  }
  registros.mudou.notify_all();
}

bool SplitServerDatabase(const std::string& db, std::string& host, std::string& path) {
  size_t colon = db.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  // A '/' or '\' before the first ':' makes it a file path ("./a:b.fdb"),
  // except the one of "host/port".
  size_t slash = db.find_first_of("/\\");
  if (slash < colon) {
    bool hostPort = slash > 0 && db[slash] == '/' && slash + 1 < colon &&
                    db.find_first_not_of("0123456789", slash + 1) == colon;
    if (!hostPort) return false;
  }
  // "X:\..." or "X:/..." is a drive letter, not a host called X.
  if (colon == 1 && colon + 1 < db.size() && (db[2] == '\\' || db[2] == '/')) return false;
  host = db.substr(0, colon);
  path = db.substr(colon + 1);
  return true;
}

namespace {

// A lookup of a server's name on a thread of its own, which an attach
// stopped or past its deadline leaves behind (a lookup cannot be cut short).
struct ConsultaDeNome {
  bool pronta = false;  // the rest is written once, under Conexoes().mutex
  int erro = 0;
  std::vector<std::string> enderecos;
};

void Consultar(const std::shared_ptr<ConsultaDeNome>& consulta, const std::string& nome, NameLookup consultar) {
  addrinfo dicas{};
  dicas.ai_family = AF_UNSPEC;
  dicas.ai_socktype = SOCK_STREAM;
  addrinfo* lista = nullptr;
  const int erro = consultar ? consultar(nome.c_str(), &dicas, &lista) : ::getaddrinfo(nome.c_str(), nullptr, &dicas, &lista);
  std::vector<std::string> enderecos;
  for (const addrinfo* a = erro == 0 ? lista : nullptr; a; a = a->ai_next) {
    char texto[NI_MAXHOST];
    if (::getnameinfo(a->ai_addr, a->ai_addrlen, texto, sizeof texto, nullptr, 0, NI_NUMERICHOST) != 0) continue;
    // The client library reads an IPv6 address in brackets.
    std::string endereco = a->ai_family == AF_INET6 ? "[" + std::string(texto) + "]" : std::string(texto);
    if (std::find(enderecos.begin(), enderecos.end(), endereco) == enderecos.end())
      enderecos.push_back(std::move(endereco));
  }
  if (lista) ::freeaddrinfo(lista);
  Registros& registros = Conexoes();
  std::lock_guard<std::mutex> trava(registros.mutex);
  consulta->erro = erro;
  consulta->enderecos = std::move(enderecos);
  consulta->pronta = true;
  registros.mudou.notify_all();
}

// The addresses of the server `host` ("name" or "name/port"), in the order
// the lookup gives them, each as the client library takes a host
// ("10.0.0.7/3051", "[fe80::1]"). Waits for the lookup until the deadline
// or a stop (r.parada); raises the stop, or EDatabaseError naming the name
// when it is unknown, cannot be looked up, or its lookup outlasts the
// deadline (`segundos` after the attach began).
std::vector<std::string> EnderecosDoServidor(const std::string& host, const RegistroConexao& r,
                                             Relogio::time_point prazo, int segundos) {
  const size_t barra = host.find('/');
  const std::string nome = host.substr(0, barra);
  const std::string porta = barra == std::string::npos ? std::string() : host.substr(barra);
  const std::string oNome = "O nome do servidor de banco de dados " + nome;

  auto consulta = std::make_shared<ConsultaDeNome>();
  std::thread(Consultar, consulta, nome, g_consultaDeNomes.load()).detach();
  {
    Registros& registros = Conexoes();
    std::unique_lock<std::mutex> trava(registros.mutex);
    registros.mudou.wait_until(trava, prazo, [&] { return consulta->pronta || r.parada; });
    if (!consulta->pronta || r.parada) {
      trava.unlock();
      rtl::VerificarParada();
      throw EDatabaseError(oNome + " não foi resolvido em " + std::to_string(segundos) +
                           (segundos == 1 ? " segundo" : " segundos") + ": o servidor de nomes não respondeu.");
    }
  }
  switch (consulta->erro) {
    case 0:
      break;
    case EAI_NONAME:
    case EAI_NODATA:
    case EAI_ADDRFAMILY:
      throw EDatabaseError(oNome + " é desconhecido.");
    case EAI_AGAIN:
      throw EDatabaseError(oNome + " não foi resolvido: o servidor de nomes não respondeu.");
    default:
      throw EDatabaseError(oNome + " não foi resolvido (" + ::gai_strerror(consulta->erro) + ").");
  }
  if (consulta->enderecos.empty()) throw EDatabaseError(oNome + " é desconhecido.");
  std::vector<std::string> enderecos;
  for (const std::string& endereco : consulta->enderecos) enderecos.push_back(endereco + porta);
  return enderecos;
}

}  // namespace

TConnection::TConnection(const std::string& database, int attachTimeoutSeconds)
    : registro_(std::make_unique<RegistroConexao>()) {
  std::string host, path;
  const bool server = SplitServerDatabase(database, host, path);
  if (!server && !std::filesystem::exists(database))
    throw EDatabaseError("Banco de dados não encontrado: " + database + ".");
  const int prazo = std::max(attachTimeoutSeconds, 1);
  const std::string semResposta = "O servidor de banco de dados " + host + " não respondeu em " +
                                  std::to_string(prazo) + (prazo == 1 ? " segundo." : " segundos.");

  std::unique_lock<std::mutex> umaPorVez(AnexacaoAoServidor(), std::defer_lock);
  if (server) {
    umaPorVez.lock();
    for (const auto& soquete : SoquetesTcp()) registro_->soquetesAntes.insert(soquete.second);
  }
  registro_->servidor = server;
  Inscricao inscricao(registro_.get());
  // Seen by the stop from here on; one that came before never attaches.
  rtl::VerificarParada();
  const auto inicio = Relogio::now();
  vigia_ = std::make_unique<VigiaDaConexao>(*registro_, inicio + std::chrono::seconds(prazo));

  // A server's name is looked up here, under the deadline and the stop (the
  // client library's own lookup heeds neither); the client is handed each
  // address in turn.
  std::vector<std::string> alvos;
  if (server) {
    for (const std::string& endereco : EnderecosDoServidor(host, *registro_, inicio + std::chrono::seconds(prazo), prazo))
      alvos.push_back(endereco + ":" + path);
  } else {
    alvos.push_back(database);
  }

  ThrowStatus st;
  try {
    Dpb dpb(st);
    auto* b = dpb.builder;
    b->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    if (server) {
      // The password is only ever handed to the client library.
      if (const char* user = std::getenv("ISC_USER")) b->insertString(&st, isc_dpb_user_name, user);
      if (const char* pw = std::getenv("ISC_PASSWORD")) b->insertString(&st, isc_dpb_password, pw);
      b->insertString(&st, isc_dpb_config, "Providers=Remote");
      // The client's own bound on the wait for the server's first answer
      // (not on the TCP connect, nor on the answers after it), a second past
      // the watch's: a bound even where the watch could not act.
      b->insertInt(&st, isc_dpb_connect_timeout, prazo + 1);
    } else {
      b->insertString(&st, isc_dpb_user_name, "SYSDBA");
      // Never fall back to a server for a file path.
      b->insertString(&st, isc_dpb_config, "Providers=Engine12");
    }
    Ref<Firebird::IProvider> prov(fb::Master()->getDispatcher());
    for (size_t i = 0;; ++i) {
      try {
        att_.reset(prov->attachDatabase(&st, alvos[i].c_str(), b->getBufferLength(&st), b->getBuffer(&st)));
        break;
      } catch (const Firebird::FbException& e) {
        // As the client does with a name's addresses: the next one only
        // when this one took no connection at all.
        if (i + 1 < alvos.size() && fb::StatusHas(e.getStatus(), isc_net_connect_err) &&
            !vigia_->Interrupcao().Interrompida())
          continue;
        throw;
      }
    }
  } catch (const Firebird::FbException& e) {
    const VigiaDaConexao::Desfecho d = vigia_->FimDaAnexacao(nullptr);
    rtl::VerificarParada();
    if (d.prazoEsgotado || (server && Relogio::now() - inicio >= std::chrono::seconds(prazo)))
      throw EDatabaseError(semResposta);
    const Firebird::IStatus* s = e.getStatus();
    if (fb::StatusHas(s, isc_network_error))
      throw EDatabaseError("O servidor de banco de dados " + host + " não respondeu.");
    if (fb::StatusHas(s, isc_login))
      throw EDatabaseError("O servidor de banco de dados " + host +
                           " recusou o usuário ou a senha (ISC_USER / ISC_PASSWORD).");
    if (fb::StatusHas(s, isc_io_open_err) && UnixErrno(s) == 2)
      throw EDatabaseError("Banco de dados não encontrado: " + database + ".");
    if (fb::StatusHas(s, isc_already_opened) || fb::StatusHas(s, isc_lock_conflict))
      throw EDatabaseError("O banco de dados " + database + " está em uso por outro processo.");
    if (LockFolderRefused(s)) throw EDatabaseError(LockFolderText("Não foi possível abrir o banco de dados " + database, s));
    throw EDatabaseError("Não foi possível abrir o banco de dados " + database + ".\n" + fb::StatusText(s));
  }
  if (vigia_->FimDaAnexacao(att_.get()).Interrompida()) {
    // Attached as a stop or the deadline came: of no use, and perhaps cut.
    att_.Finish([](auto* s, Firebird::IAttachment* a) { a->detach(s); });
    rtl::VerificarParada();
    throw EDatabaseError(semResposta);
  }
  inscricao.Manter();
}

TConnection::~TConnection() {
  // Out of reach of a cancel first (one on its way finishes before), then a
  // cancel still pending is dropped: closing and rolling back always run.
  {
    Registros& registros = Conexoes();
    std::lock_guard<std::mutex> trava(registros.mutex);
    registro_->estado = RegistroConexao::Estado::Fechando;
  }
  if (att_) {
    Firebird::CheckStatusWrapper st(fb::Master()->getStatus());
    att_->cancelOperation(&st, fb_cancel_disable);
    st.dispose();
  }
  // Open results first, then the transactions, the statements and the
  // attachment: each belongs to the one after it.
  for (fb::Cursor* c : std::vector<fb::Cursor*>(cursors_)) c->Detach();
  cursors_.clear();
  write_.Finish([](auto* s, Firebird::ITransaction* t) { t->rollback(s); });
  read_.Finish([](auto* s, Firebird::ITransaction* t) { t->rollback(s); });
  idle_.clear();
  pool_.clear();
  att_.Finish([](auto* s, Firebird::IAttachment* a) { a->detach(s); });
  vigia_->Encerrar();
  Inscricao::Retirar(registro_.get());
}

void TConnection::CreateDatabase(const std::string& path) {
  std::string host, file;
  if (SplitServerDatabase(path, host, file))
    throw EDatabaseError("Só é possível criar um banco de dados em um arquivo local: " + path + ".");
  if (std::filesystem::exists(path)) throw EDatabaseError("O arquivo " + path + " já existe.");
  ThrowStatus st;
  try {
    Dpb dpb(st);
    auto* b = dpb.builder;
    b->insertString(&st, isc_dpb_user_name, "SYSDBA");
    b->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    b->insertString(&st, isc_dpb_set_db_charset, "UTF8");
    b->insertInt(&st, isc_dpb_sql_dialect, 3);
    b->insertString(&st, isc_dpb_config, "Providers=Engine12");
    Ref<Firebird::IProvider> prov(fb::Master()->getDispatcher());
    Ref<Firebird::IAttachment> att(prov->createDatabase(&st, path.c_str(), b->getBufferLength(&st), b->getBuffer(&st)));
    att->detach(&st);
    att.Forget();
  } catch (const Firebird::FbException& e) {
    if (LockFolderRefused(e.getStatus()))
      throw EDatabaseError(LockFolderText("Não foi possível criar o banco de dados " + path, e.getStatus()));
    throw EDatabaseError("Não foi possível criar o banco de dados " + path + ".\n" + fb::StatusText(e.getStatus()));
  }
}

Firebird::ITransaction* TConnection::ReadTransaction() {
  if (!read_) {
    ThrowStatus st;
    try {
      read_.reset(att_->startTransaction(&st, sizeof kReadTpb, kReadTpb));
    } catch (const Firebird::FbException& e) {
      rtl::VerificarParada();
      throw EDatabaseError("Não foi possível iniciar a transação de leitura.\n" + fb::StatusText(e.getStatus()));
    }
  }
  return read_.get();
}

Firebird::ITransaction* TConnection::WriteTransaction() {
  if (!write_) {
    ThrowStatus st;
    try {
      write_.reset(att_->startTransaction(&st, sizeof kWriteTpb, kWriteTpb));
    } catch (const Firebird::FbException& e) {
      rtl::VerificarParada();
      throw EDatabaseError("Não foi possível iniciar a transação de gravação.\n" + fb::StatusText(e.getStatus()));
    }
  }
  return write_.get();
}

void TConnection::Commit() {
  if (!write_) return;
  ThrowStatus st;
  try {
    write_->commit(&st);
    write_.Forget();
  } catch (const Firebird::FbException& e) {
    rtl::VerificarParada();
    throw EDatabaseError("Não foi possível confirmar a gravação.\n" + fb::StatusText(e.getStatus()));
  }
}

void TConnection::Rollback() {
  if (!write_) return;
  ThrowStatus st;
  try {
    write_->rollback(&st);
    write_.Forget();
  } catch (const Firebird::FbException& e) {
    throw EDatabaseError("Não foi possível desfazer a gravação.\n" + fb::StatusText(e.getStatus()));
  }
}

fb::Prepared::~Prepared() {
  lastInMeta.reset();
  inMeta.reset();
  outMeta.reset();
  stmt.Finish([](auto* s, Firebird::IStatement* t) { t->free(s); });
}

fb::Prepared* TConnection::Acquire(const std::string& sql, const std::vector<Variant>& values) {
  auto range = pool_.equal_range(sql);
  for (auto it = range.first; it != range.second; ++it) {
    fb::Prepared* p = it->second.get();
    if (!p->busy) {
      idle_.erase(p->idlePos);
      p->busy = true;
      return p;
    }
  }

  auto p = std::make_unique<fb::Prepared>();
  p->key = sql;
  p->named = range.first != range.second ? range.first->second->named : detail::TranslateNamedParams(sql);
  ThrowStatus st;
  try {
    p->stmt.reset(att_->prepare(&st, ReadTransaction(), 0, p->named.sql.c_str(), SQL_DIALECT_V6,
                                Firebird::IStatement::PREPARE_PREFETCH_METADATA));
    ++prepares_;
    p->inMeta.reset(p->stmt->getInputMetadata(&st));
    unsigned inCount = p->inMeta->getCount(&st);
    if (inCount != p->named.slots.size())
      throw EDatabaseError(DatabaseErrorText("Os parâmetros do comando devem ser escritos como :nome.", sql,
                                             &p->named, values));
    Ref<Firebird::IMessageMetadata> out(p->stmt->getOutputMetadata(&st));
    if (out->getCount(&st) > 0) {
      p->outLength = out->getMessageLength(&st);
      p->columns = fb::DescribeColumns(out.get(), sql);
      p->outMeta = std::move(out);
    }
  } catch (const Firebird::FbException& e) {
    rtl::VerificarParada();
    throw EDatabaseError(DatabaseErrorText(fb::StatusText(e.getStatus()), sql, &p->named, values));
  }
  p->busy = true;
  fb::Prepared* raw = p.get();
  pool_.emplace(sql, std::move(p));
  return raw;
}

void TConnection::Return(fb::Prepared* p) noexcept {
  if (!p || !p->busy) return;
  p->busy = false;
  idle_.push_front(p);
  p->idlePos = idle_.begin();
  Evict(kMaxIdleStatements);
}

void TConnection::Evict(size_t keep) noexcept {
  while (idle_.size() > keep) {
    fb::Prepared* victim = idle_.back();
    idle_.pop_back();
    auto range = pool_.equal_range(victim->key);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second.get() == victim) {
        pool_.erase(it);
        break;
      }
  }
}

bool TConnection::ReadOnly() {
  if (readOnly_ < 0) {
    fb::Cursor cur(*this, "SELECT MON$READ_ONLY FROM MON$DATABASE", {});
    Variant flag;
    if (cur.Fetch()) cur.Decode(0, flag);
    readOnly_ = flag.AsInteger() == 1 ? 1 : 0;
  }
  return readOnly_ == 1;
}

int TConnection::SelectionNumber(const std::vector<int64_t>& codes) {
  if (hasSelectionTable_ < 0) {
    fb::Cursor cur(*this, "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SELECAOCODIGO'", {});
    Variant found;
    if (cur.Fetch()) cur.Decode(0, found);
    hasSelectionTable_ = found.AsInteger() > 0 ? 1 : 0;
  }
  if (!hasSelectionTable_) return 0;
  auto known = selections_.find(codes);
  if (known != selections_.end()) return known->second;
  const int number = int(selections_.size()) + 1;
  WriteSelection(number, codes);
  selections_.emplace(codes, number);
  return number;
}

// The codes travel as text of fixed width, right-aligned, as many as fit
// one parameter, and a block inserts them: one round trip per few thousand
// codes, also through a server. The transaction is read-only: a temporary
// table may be written there.
void TConnection::WriteSelection(int number, const std::vector<int64_t>& codes) {
  constexpr size_t kChunkBytes = 32000;
  size_t width = 1;
  char digits[24];
  for (int64_t c : codes) width = std::max(width, size_t(std::to_chars(digits, digits + sizeof digits, c).ptr - digits));
  const std::string w = std::to_string(width);
  const std::string sql =
      "EXECUTE BLOCK (S VARCHAR(" + std::to_string(kChunkBytes) +
      ") CHARACTER SET OCTETS = ?) AS DECLARE I INTEGER = 1; BEGIN WHILE (I < OCTET_LENGTH(:S)) DO BEGIN "
      "INSERT INTO SELECAOCODIGO (NUMEROSELECAO, CODIGOSELECIONADO) VALUES (" +
      std::to_string(number) + ", CAST(CAST(SUBSTRING(:S FROM :I FOR " + w +
      ") AS VARCHAR(20) CHARACTER SET NONE) AS BIGINT)); I = I + " + w + "; END END";
  const size_t perChunk = kChunkBytes / width;
  ThrowStatus st;
  Ref<Firebird::ITransaction> tra;
  try {
    tra.reset(att_->startTransaction(&st, sizeof kReadTpb, kReadTpb));
    Ref<Firebird::IStatement> stmt(att_->prepare(&st, tra.get(), 0, sql.c_str(), SQL_DIALECT_V6, 0));
    Ref<Firebird::IMessageMetadata> meta(stmt->getInputMetadata(&st));
    const unsigned offset = meta->getOffset(&st, 0);
    const unsigned nullOffset = meta->getNullOffset(&st, 0);
    std::vector<unsigned char> buffer(meta->getMessageLength(&st), 0);
    for (size_t first = 0; first < codes.size(); first += perChunk) {
      const size_t end = std::min(codes.size(), first + perChunk);
      char* text = reinterpret_cast<char*>(buffer.data() + offset + 2);
      std::memset(text, ' ', (end - first) * width);
      for (size_t k = first; k < end; ++k) {
        char* cell = text + (k - first) * width;
        auto r = std::to_chars(digits, digits + sizeof digits, codes[k]);
        std::memcpy(cell + width - (r.ptr - digits), digits, r.ptr - digits);
      }
      const uint16_t length = uint16_t((end - first) * width);
      const int16_t notNull = 0;
      std::memcpy(buffer.data() + offset, &length, sizeof length);
      std::memcpy(buffer.data() + nullOffset, &notNull, sizeof notNull);
      stmt->execute(&st, tra.get(), meta.get(), buffer.data(), nullptr, nullptr);
    }
    stmt.Finish([](auto* s, Firebird::IStatement* t) { t->free(s); });
    tra->commit(&st);
    tra.Forget();
  } catch (const Firebird::FbException& e) {
    std::string text = "Não foi possível gravar a seleção de códigos.\n" + fb::StatusText(e.getStatus());
    tra.Finish([](auto* s, Firebird::ITransaction* t) { t->rollback(s); });
    rtl::VerificarParada();
    throw EDatabaseError(text);
  }
}

void TConnection::RemoveCursor(fb::Cursor* c) noexcept {
  auto it = std::find(cursors_.begin(), cursors_.end(), c);
  if (it != cursors_.end()) cursors_.erase(it);
}

std::string DatabaseErrorText(const std::string& dbMessage, const std::string& sql, const detail::NamedSql* named,
                              const std::vector<Variant>& values) {
  std::string text = "Erro no banco de dados: " + dbMessage + "\nComando: " + sql;
  if (named && !named->names.empty()) {
    text += "\nValores: ";
    for (size_t i = 0; i < named->names.size(); ++i) {
      if (i) text += ", ";
      const std::string& name = named->names[i];
      text += ':';
      text += name;
      text += " = ";
      if (i >= values.size())
        text += "(sem valor)";
      else if (IsSecretName(name))
        text += "***";
      else
        AppendValue(text, values[i]);
    }
  }
  return text;
}

}  // namespace data
