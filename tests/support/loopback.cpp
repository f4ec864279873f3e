/*
 * Supports local test servers with a socket bound to a free loopback port, a sleeping wait that
 * ends on data or on a stop signal, and a thread whose pipe carries that signal. Stop writes one
 * byte to the pipe, so a WaitToRead on StopFd returns false, and then joins.
 */
#include "loopback.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace rrtest {

int BindLoopback(int type, int& port) {
  const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The zeroed port makes bind take a free one, and getsockname reads it back.
  socklen_t length = sizeof local;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  port = ntohs(local.sin_port);
  return fd;
}

bool WaitToRead(int fd, int stopFd) {
  for (;;) {
    pollfd watched[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // The stop pipe is checked first, so the wait ends even when fd is also readable.
    if (watched[1].revents) return false;
    if (watched[0].revents & POLLIN) return true;
  }
}

ServingThread::ServingThread() {
  if (::pipe2(pipe_, O_CLOEXEC) != 0) pipe_[0] = pipe_[1] = -1;
}

ServingThread::~ServingThread() {
  Stop();
  for (int fd : pipe_)
    if (fd >= 0) ::close(fd);
}

void ServingThread::Start(std::function<void()> serve) { thread_ = std::thread(std::move(serve)); }

void ServingThread::Stop() {
  if (!thread_.joinable()) return;
  const char stop = 1;
  (void)!::write(pipe_[1], &stop, 1);
  thread_.join();
}

}  // namespace rrtest
