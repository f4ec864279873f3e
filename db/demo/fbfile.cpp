#include "fbfile.h"

#include <firebird/Interface.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/sql.h"

namespace demo::detail {

namespace {

Firebird::IMaster* Master() { return Firebird::fb_get_master_interface(); }

std::string StatusText(const Firebird::IStatus* status) {
  char buf[2048];
  Master()->getUtilInterface()->formatStatus(buf, sizeof buf, const_cast<Firebird::IStatus*>(status));
  return buf;
}

// Owns a status wrapper that throws Firebird::FbException on an error.
class Status {
 public:
  Status() : st_(Master()->getStatus()) {}
  ~Status() { st_.dispose(); }
  Status(const Status&) = delete;
  Status& operator=(const Status&) = delete;
  Firebird::ThrowStatusWrapper* operator&() { return &st_; }

 private:
  Firebird::ThrowStatusWrapper st_;
};

// Releases (or disposes) an interface when the scope ends.
template <typename T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p) p->release();
  }
};

struct Builder {
  Firebird::IXpbBuilder* p = nullptr;
  ~Builder() {
    if (p) p->dispose();
  }
};

bool IsServer(const std::string& database) {
  std::string host, path;
  return data::SplitServerDatabase(database, host, path);
}

std::string HostOf(const std::string& database) {
  std::string host, path;
  data::SplitServerDatabase(database, host, path);
  return host;
}

bool StatusHas(const Firebird::IStatus* status, intptr_t code) {
  for (const intptr_t* v = status->getErrors(); v && *v != isc_arg_end; v += 2)
    if (v[0] == isc_arg_gds && v[1] == code) return true;
  return false;
}

enum class Action { Create, Attach, Drop };

// Attaches (or creates) with the DPB items of this module and detaches
// again, or drops the database. A file path goes through the embedded
// engine as SYSDBA; "host[/port]:path" through the server with the user and
// password of ISC_USER and ISC_PASSWORD.
void Open(const std::string& database, Action action, bool forcedWrites) {
  const bool server = IsServer(database);
  Status st;
  Builder dpb;
  dpb.p = Master()->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
  if (server) {
    // The password is only ever handed to the client library.
    if (const char* user = std::getenv("ISC_USER")) dpb.p->insertString(&st, isc_dpb_user_name, user);
    if (const char* pw = std::getenv("ISC_PASSWORD")) dpb.p->insertString(&st, isc_dpb_password, pw);
  } else {
    dpb.p->insertString(&st, isc_dpb_user_name, "SYSDBA");
  }
  dpb.p->insertString(&st, isc_dpb_lc_ctype, "UTF8");
  if (action == Action::Create) {
    dpb.p->insertString(&st, isc_dpb_set_db_charset, "UTF8");
    dpb.p->insertInt(&st, isc_dpb_sql_dialect, 3);
    dpb.p->insertInt(&st, isc_dpb_page_size, 8192);
  }
  if (action != Action::Drop) dpb.p->insertInt(&st, isc_dpb_force_write, forcedWrites ? 1 : 0);
  // Never a server for a file path, never the embedded engine for a server.
  dpb.p->insertString(&st, isc_dpb_config, server ? "Providers=Remote" : "Providers=Engine12");
  Released<Firebird::IProvider> provider{Master()->getDispatcher()};
  const unsigned length = dpb.p->getBufferLength(&st);
  const unsigned char* buffer = dpb.p->getBuffer(&st);
  Released<Firebird::IAttachment> att;
  att.p = action == Action::Create ? provider.p->createDatabase(&st, database.c_str(), length, buffer)
                                   : provider.p->attachDatabase(&st, database.c_str(), length, buffer);
  if (action == Action::Drop)
    att.p->dropDatabase(&st);
  else
    att.p->detach(&st);
  att.p = nullptr;  // detach and drop released it
}

// The message for a failed call on database: what + the server's refusal in
// the words the reports' connections use, or the engine's text.
std::string FailureText(const std::string& what, const std::string& database, const Firebird::IStatus* status) {
  if (IsServer(database)) {
    if (StatusHas(status, isc_network_error))
      return what + "\nO servidor de banco de dados " + HostOf(database) + " não respondeu.";
    if (StatusHas(status, isc_login))
      return what + "\nO servidor de banco de dados " + HostOf(database) +
             " recusou o usuário ou a senha (ISC_USER / ISC_PASSWORD).";
  }
  return what + "\n" + StatusText(status);
}

}  // namespace

void CreateDatabaseFile(const std::string& path, bool forcedWrites) {
  const bool server = IsServer(path);
  // A server refuses an existing file itself; its files are not ours to see.
  if (!server && std::filesystem::exists(path)) throw data::EDatabaseError("O arquivo " + path + " já existe.");
  try {
    Open(path, Action::Create, forcedWrites);
  } catch (const Firebird::FbException& e) {
    // A file made before the failure (a refused detach) is ours to remove.
    if (!server) {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
    throw data::EDatabaseError(FailureText("Não foi possível criar o banco de dados " + path + ".", path, e.getStatus()));
  }
}

void SetForcedWrites(const std::string& path, bool on) {
  try {
    Open(path, Action::Attach, on);
  } catch (const Firebird::FbException& e) {
    throw data::EDatabaseError(
        FailureText("Não foi possível ajustar a gravação do banco de dados " + path + ".", path, e.getStatus()));
  }
}

void RemoveDatabase(const std::string& path) noexcept {
  if (!IsServer(path)) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return;
  }
  try {
    Open(path, Action::Drop, false);
  } catch (...) {
    // Best effort: the caller is already reporting the failure that matters.
  }
}

}  // namespace demo::detail
