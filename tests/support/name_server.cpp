#include "name_server.h"

#include "loopback.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <resolv.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace rrtest {

namespace {

// The port of the name server Lookup asks (127.0.0.1), network order.
std::atomic<uint16_t> g_porta{0};

}  // namespace

NameServer::NameServer(Answers answers) : answers_(answers) {
  int port = 0;
  socket_ = BindLoopback(SOCK_DGRAM, port);
  if (socket_ < 0 || !serving_.Ok()) {
    ADD_FAILURE() << "the name server could not listen";
    return;
  }
  g_porta.store(htons(uint16_t(port)));
  serving_.Start([this] { Serve(); });
}

NameServer::~NameServer() {
  serving_.Stop();
  if (socket_ >= 0) ::close(socket_);
}

bool NameServer::WaitForQuestions(int count, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  return asked_.wait_for(lock, limit, [&] { return questions_ >= count; });
}

int NameServer::Lookup(const char* name, const addrinfo* hints, addrinfo** result) {
  // The resolver's settings belong to the calling thread.
  res_init();
  sockaddr_in servidor{};
  servidor.sin_family = AF_INET;
  servidor.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  servidor.sin_port = g_porta.load();
  _res.nscount = 1;
  _res.nsaddr_list[0] = servidor;
  return ::getaddrinfo(name, nullptr, hints, result);
}

void NameServer::Serve() {
  while (WaitToRead(socket_, serving_.StopFd())) {
    unsigned char question[512];
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = ::recvfrom(socket_, question, sizeof question, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (n < 12) continue;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++questions_;
      asked_.notify_all();
    }
    if (answers_ == Answers::kNothing) continue;
    // The header and the one question it holds, back with the answer's
    // flags (a response, recursion available, "no such name") and no
    // records: whatever followed the question (an EDNS record) is left out.
    size_t fim = 12;
    while (fim < size_t(n) && question[fim] != 0) fim += question[fim] + 1u;
    fim += 1 + 4;  // the root label, type and class
    if (fim > size_t(n)) continue;
    std::vector<unsigned char> answer(question, question + fim);
    answer[2] = static_cast<unsigned char>(0x80 | (question[2] & 0x79));  // QR, opcode and RD kept
    answer[3] = 0x80 | 3;                                                // RA, NXDOMAIN
    answer[4] = 0;
    answer[5] = 1;
    std::memset(answer.data() + 6, 0, 6);
    ::sendto(socket_, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
  }
}

}  // namespace rrtest
