#include "fbfile.h"

#include <firebird/Interface.h>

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

// Attaches (or creates) with the DPB items of this module and detaches again.
void Open(const std::string& path, bool create, bool forcedWrites) {
  Status st;
  Builder dpb;
  dpb.p = Master()->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
  dpb.p->insertString(&st, isc_dpb_user_name, "SYSDBA");
  dpb.p->insertString(&st, isc_dpb_lc_ctype, "UTF8");
  if (create) {
    dpb.p->insertString(&st, isc_dpb_set_db_charset, "UTF8");
    dpb.p->insertInt(&st, isc_dpb_sql_dialect, 3);
    dpb.p->insertInt(&st, isc_dpb_page_size, 8192);
  }
  dpb.p->insertInt(&st, isc_dpb_force_write, forcedWrites ? 1 : 0);
  // A local file, always through the embedded engine.
  dpb.p->insertString(&st, isc_dpb_config, "Providers=Engine12");
  Released<Firebird::IProvider> provider{Master()->getDispatcher()};
  const unsigned length = dpb.p->getBufferLength(&st);
  const unsigned char* buffer = dpb.p->getBuffer(&st);
  Released<Firebird::IAttachment> att;
  att.p = create ? provider.p->createDatabase(&st, path.c_str(), length, buffer)
                 : provider.p->attachDatabase(&st, path.c_str(), length, buffer);
  att.p->detach(&st);
  att.p = nullptr;  // detach released it
}

}  // namespace

void CreateDatabaseFile(const std::string& path, bool forcedWrites) {
  if (std::filesystem::exists(path)) throw data::EDatabaseError("O arquivo " + path + " já existe.");
  try {
    Open(path, true, forcedWrites);
  } catch (const Firebird::FbException& e) {
    // A file made before the failure (a refused detach) is ours to remove.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    throw data::EDatabaseError("Não foi possível criar o banco de dados " + path + ".\n" + StatusText(e.getStatus()));
  }
}

void SetForcedWrites(const std::string& path, bool on) {
  try {
    Open(path, false, on);
  } catch (const Firebird::FbException& e) {
    throw data::EDatabaseError("Não foi possível ajustar a gravação do banco de dados " + path + ".\n" +
                               StatusText(e.getStatus()));
  }
}

}  // namespace demo::detail
