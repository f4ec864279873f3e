#include "testdb.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <firebird/Interface.h>

#include "data/sql.h"
#include "demo/demo.h"
#include "rtl/rtl.h"

namespace fs = std::filesystem;

namespace {

const char* const kTemplate = RR_BINARY_DIR "/testdb-template.fdb";
const char* const kStamp = RR_BINARY_DIR "/testdb-template.fdb.schema";
const char* const kLock = RR_BINARY_DIR "/testdb-template.lock";

// Identifies the schema text the template was made from (and how it was
// made: bump the prefix when the way of building it changes).
std::string SchemaStamp() {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : "template 1\n" + demo::SchemaSql()) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp." + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw rtl::Exception("Não foi possível gravar " + tmp + ".");
  }
  fs::rename(tmp, path);
}

// Exclusive lock on one template (the file `lock` stands for it) for the
// life of the object. Each template has a lock of its own, so processes that
// build or copy different templates do not wait for each other.
class TemplateLock {
 public:
  explicit TemplateLock(const std::string& lock) : fd_(::open(lock.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
    if (fd_ < 0) throw rtl::Exception("Não foi possível abrir a trava " + lock + ".");
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_);
        throw rtl::Exception("Não foi possível obter a trava " + lock + ".");
      }
    }
  }
  ~TemplateLock() { ::close(fd_); }  // closing releases the lock
  TemplateLock(const TemplateLock&) = delete;
  TemplateLock& operator=(const TemplateLock&) = delete;

 private:
  int fd_;
};

// Builds the template when it is missing or made from another schema text.
// Requires the template lock.
void EnsureTemplate() {
  const std::string stamp = SchemaStamp();
  if (fs::exists(kTemplate) && fs::exists(kStamp) && ReadFile(kStamp) == stamp) return;
  const std::string tmp = std::string(kTemplate) + ".tmp." + std::to_string(::getpid());
  std::error_code ec;
  fs::remove(tmp, ec);
  // Made without forced writes; the copies inherit that, which keeps the
  // tests' commits from waiting for the disk.
  demo::CreateSchemaDatabase(tmp);
  fs::rename(tmp, kTemplate, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw rtl::Exception(std::string("Não foi possível gravar o modelo ") + kTemplate + ".");
  }
  WriteFileAtomically(kStamp, stamp);
}

// A file name of this process and instance; the test's name helps find it.
std::string FreshPath() {
  static std::atomic<int> counter{0};
  std::string test = "test";
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
    test = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : test)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') c = '_';
    if (test.size() > 80) test.resize(80);
  }
  fs::path dir = fs::temp_directory_path() / "rr-testdb";
  fs::create_directories(dir);
  return (dir / (std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + test + ".fdb")).string();
}

}  // namespace

TestDatabase::TestDatabase(std::string_view fixtureSql) : path_(FreshPath()) {
  {
    TemplateLock lock(kLock);
    EnsureTemplate();
    fs::copy_file(kTemplate, path_, fs::copy_options::overwrite_existing);
  }
  if (fixtureSql.empty()) return;
  try {
    Exec(fixtureSql);
  } catch (...) {
    std::error_code ec;
    fs::remove(path_, ec);
    throw;
  }
}

TestDatabase::~TestDatabase() {
  std::error_code ec;
  fs::remove(path_, ec);
}

void TestDatabase::Exec(std::string_view sqlScript) {
  data::TSession session(path_);
  demo::RunScript(session, sqlScript);
  // The rows just loaded went into indexes made empty; without fresh
  // statistics the plans under test would be those of an unmaintained
  // database, not of the office databases the reports run on.
  demo::RecomputeIndexStatistics(session);
}

namespace {

uint64_t Fnv1a(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// What a demo template of this program was made from: the program file
// itself (the generator is linked into it), the scale and the script.
std::string DemoStamp(int scale, std::string_view script) {
  const fs::path program = fs::read_symlink("/proc/self/exe");
  const auto written = fs::last_write_time(program).time_since_epoch().count();
  return "demo 1\n" + program.string() + "\n" + std::to_string(fs::file_size(program)) + "\n" +
         std::to_string(written) + "\n" + std::to_string(scale) + "\n" + std::string(script);
}

// Copies the program's demo template for that scale and script to `copy`,
// building the template first when it is missing or made by another build
// of the program. Takes the template's own lock (and, to build it, the plain
// demo's lock after it: always in that order).
void CopyDemoTemplate(int scale, std::string_view script, const std::string& copy) {
  const std::string program = fs::read_symlink("/proc/self/exe").filename().string();
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(script)));
  const std::string path = std::string(RR_BINARY_DIR) + "/demo-template-" + program + "-" + std::to_string(scale) +
                           (script.empty() ? std::string() : std::string("-") + hash);
  const std::string file = path + ".fdb", stampFile = path + ".stamp";
  const std::string stamp = DemoStamp(scale, script);
  TemplateLock lock(path + ".lock");
  if (!fs::exists(file) || !fs::exists(stampFile) || ReadFile(stampFile) != stamp) {
    const std::string tmp = file + ".tmp." + std::to_string(::getpid());
    std::error_code ec;
    fs::remove(tmp, ec);
    try {
      if (script.empty()) {
        demo::CreateDemoDatabase(tmp, scale);  // a failing build removes what it made
      } else {
        CopyDemoTemplate(scale, {}, tmp);
        // The demo's statistics stay: a small script hardly changes them.
        data::TSession session(tmp);
        demo::RunScript(session, script);
      }
    } catch (...) {
      fs::remove(tmp, ec);
      throw;
    }
    fs::rename(tmp, file, ec);
    if (ec) {
      fs::remove(tmp, ec);
      throw rtl::Exception("Não foi possível gravar o modelo " + file + ".");
    }
    WriteFileAtomically(stampFile, stamp);
  }
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
}

}  // namespace

DemoTestDatabase::DemoTestDatabase(int scale, std::string_view script) : path_(FreshPath()) {
  CopyDemoTemplate(scale, script, path_);
}

void TestDatabase::SetReadOnly() {
  // The mode is switched by an attachment that asks for it, as gfix does.
  Firebird::IMaster* master = Firebird::fb_get_master_interface();
  Firebird::ThrowStatusWrapper st(master->getStatus());
  Firebird::IXpbBuilder* dpb = nullptr;
  Firebird::IProvider* provider = master->getDispatcher();
  try {
    dpb = master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
    dpb->insertInt(&st, isc_dpb_set_db_readonly, 1);
    Firebird::IAttachment* att =
        provider->attachDatabase(&st, path_.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    att->detach(&st);
    dpb->dispose();
    provider->release();
    st.dispose();
  } catch (const Firebird::FbException& e) {
    char text[1024];
    master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
    if (dpb) dpb->dispose();
    provider->release();
    st.dispose();
    throw rtl::Exception("Não foi possível tornar " + path_ + " somente leitura: " + text);
  }
}

DemoTestDatabase::~DemoTestDatabase() {
  std::error_code ec;
  fs::remove(path_, ec);
}

rtl::Currency DemoTestDatabase::Valor(const std::string& sql) const {
  data::TSession session(path_);
  data::TDataSetPtr ds = data::ExecutarSQL(sql, nullptr, true, false, -1, "", &session);
  const rtl::Currency valor = ds->IsEmpty() ? rtl::Currency() : ds->Fields(0)->AsCurrency();
  data::DestruirSQL(ds);
  return valor;
}

std::string PlanoDaConsulta(const std::string& path, const std::string& sql) {
  Firebird::IMaster* master = Firebird::fb_get_master_interface();
  Firebird::ThrowStatusWrapper st(master->getStatus());
  Firebird::IProvider* provider = master->getDispatcher();
  Firebird::IXpbBuilder* dpb = nullptr;
  Firebird::IAttachment* att = nullptr;
  Firebird::ITransaction* tra = nullptr;
  Firebird::IStatement* stmt = nullptr;
  std::string plano;
  std::string erro;
  try {
    dpb = master->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
    dpb->insertString(&st, isc_dpb_config, "Providers=Engine12");
    att = provider->attachDatabase(&st, path.c_str(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
    tra = att->startTransaction(&st, 0, nullptr);
    stmt = att->prepare(&st, tra, 0, sql.c_str(), SQL_DIALECT_V6, Firebird::IStatement::PREPARE_PREFETCH_NONE);
    const char* texto = stmt->getPlan(&st, false);
    plano = texto ? texto : "";
  } catch (const Firebird::FbException& e) {
    char text[1024];
    master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
    erro = text;
  }
  // Released whatever happened; a failure to close changes nothing here.
  Firebird::CheckStatusWrapper fim(master->getStatus());
  if (stmt) stmt->release();
  if (tra) {
    tra->rollback(&fim);
    if (fim.getState() & Firebird::IStatus::STATE_ERRORS) tra->release();
    fim.init();
  }
  if (att) {
    att->detach(&fim);
    if (fim.getState() & Firebird::IStatus::STATE_ERRORS) att->release();
  }
  fim.dispose();
  if (dpb) dpb->dispose();
  provider->release();
  st.dispose();
  if (!erro.empty()) throw rtl::Exception("Não foi possível preparar a consulta em " + path + ": " + erro);
  return plano;
}
