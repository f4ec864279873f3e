#include "silent_server.h"

#include "loopback.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include <gtest/gtest.h>

namespace rrtest {

namespace {

// The few words of the database's wire protocol the attach needs: 32-bit
// big-endian numbers, and byte strings as a length and the bytes padded to
// four.
constexpr uint32_t kOpConnect = 1;
constexpr uint32_t kOpAccept = 3;
constexpr uint32_t kOpResponse = 9;
constexpr uint32_t kOpAttach = 19;
// Protocol 12 (flagged as the client writes it): the newest one whose
// accept needs no login exchange; the client then logs in through the
// attach itself, and this server takes any user.
constexpr uint16_t kProtocol12 = 0x800C;
constexpr uint32_t kBatchSend = 3;

class Conversa {
 public:
  explicit Conversa(int fd) : fd_(fd) {}

  bool Numero(uint32_t& valor) {
    unsigned char b[4];
    if (!Ler(b, 4)) return false;
    valor = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
    return true;
  }
  bool Pular(uint32_t bytes) {
    unsigned char b[256];
    while (bytes > 0) {
      const uint32_t parte = bytes < sizeof b ? bytes : uint32_t(sizeof b);
      if (!Ler(b, parte)) return false;
      bytes -= parte;
    }
    return true;
  }
  bool Bytes() {
    uint32_t tamanho = 0;
    return Numero(tamanho) && Pular((tamanho + 3) / 4 * 4);
  }
  bool Escrever(std::initializer_list<uint32_t> numeros) {
    std::vector<unsigned char> b;
    for (uint32_t n : numeros)
      for (int deslocamento : {24, 16, 8, 0}) b.push_back(static_cast<unsigned char>(n >> deslocamento));
    return ::send(fd_, b.data(), b.size(), MSG_NOSIGNAL) == ssize_t(b.size());
  }
  // Blocks until something comes; false once the peer or the server closed.
  bool AlgoChegou() {
    unsigned char b[4096];
    return ::recv(fd_, b, sizeof b, 0) > 0;
  }

 private:
  bool Ler(unsigned char* p, size_t n) {
    while (n > 0) {
      const ssize_t lido = ::recv(fd_, p, n, 0);
      if (lido < 0 && errno == EINTR) continue;
      if (lido <= 0) return false;
      p += lido;
      n -= size_t(lido);
    }
    return true;
  }

  int fd_;
};

}  // namespace

SilentServer::SilentServer(Answers answers) : answers_(answers) {
  int port = 0;
  listener_ = BindLoopback(SOCK_STREAM, port);
  if (listener_ < 0 || ::listen(listener_, 64) != 0 || !serving_.Ok()) {
    ADD_FAILURE() << "the silent server could not listen";
    return;
  }
  port_ = port;
  serving_.Start([this] { Accept(); });
}

SilentServer::~SilentServer() {
  serving_.Stop();
  // Ends the conversations' waits before they are joined.
  for (int c : connections_) ::shutdown(c, SHUT_RDWR);
  for (std::thread& t : conversations_) t.join();
  for (int c : connections_) ::close(c);
  if (listener_ >= 0) ::close(listener_);
}

std::string SilentServer::Database(const std::string& path) const {
  return "127.0.0.1/" + std::to_string(port_) + ":" + path;
}

bool SilentServer::WaitForConnections(int count, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, limit, [&] { return int(connections_.size()) >= count; });
}

bool SilentServer::WaitForRequestsAfterAttach(int count, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, limit, [&] { return requestsAfterAttach_ >= count; });
}

void SilentServer::Accept() {
  while (WaitToRead(listener_, serving_.StopFd())) {
    const int c = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    connections_.push_back(c);
    if (answers_ == Answers::kAttach) conversations_.emplace_back([this, c] { Converse(c); });
    changed_.notify_all();
  }
}

// The connect names the protocols the client speaks, each as version,
// architecture, lowest and highest type and weight; the attach names the
// database and carries the parameters. Anything else ends the conversation.
void SilentServer::Converse(int connection) {
  Conversa conversa(connection);
  uint32_t operacao = 0, ignorado = 0, protocolos = 0;
  if (!conversa.Numero(operacao) || operacao != kOpConnect) return;
  for (int i = 0; i < 3; ++i)  // operation, connect version, client architecture
    if (!conversa.Numero(ignorado)) return;
  if (!conversa.Bytes() || !conversa.Numero(protocolos) || !conversa.Bytes()) return;  // file, count, user
  uint32_t versao = 0, arquitetura = 0;
  bool oferecido = false;
  for (uint32_t i = 0; i < protocolos; ++i) {
    uint32_t campos[5];
    for (uint32_t& campo : campos)
      if (!conversa.Numero(campo)) return;
    if ((campos[0] & 0xFFFF) == kProtocol12) {
      versao = campos[0];
      arquitetura = campos[1];
      oferecido = true;
    }
  }
  if (!oferecido || !conversa.Escrever({kOpAccept, versao, arquitetura, kBatchSend})) return;

  // The attach: operation, database object, file name and parameters. The
  // answer: operation, object, blob id (two words), no data, and a status
  // of success (a code of 0, then the end).
  if (!conversa.Numero(operacao) || operacao != kOpAttach || !conversa.Numero(ignorado) || !conversa.Bytes() ||
      !conversa.Bytes())
    return;
  if (!conversa.Escrever({kOpResponse, 0, 0, 0, 0, 1, 0, 0})) return;

  if (!conversa.AlgoChegou()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++requestsAfterAttach_;
    changed_.notify_all();
  }
  while (conversa.AlgoChegou()) {
  }
}

}  // namespace rrtest
