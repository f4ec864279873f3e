// A TCP listener on 127.0.0.1 that accepts every connection and never says a
// word: a database server that hangs, for the tests of the attach deadline
// and of a stop during an attach.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rrtest {

class SilentServer {
 public:
  // Listens on a free port at once; accepts on a thread of its own until
  // destroyed. Fails the test (ADD_FAILURE) and has port 0 when it cannot
  // listen.
  SilentServer();
  // Closes every connection it accepted and the listener.
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  int Port() const { return port_; }
  // "127.0.0.1/<port>:<path>", a server database at this listener.
  std::string Database(const std::string& path = "/x.fdb") const;
  // Waits (without spinning) until it has accepted `count` connections in
  // all; false when `limit` passed first.
  bool WaitForConnections(int count, std::chrono::milliseconds limit);

 private:
  void Accept();

  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};  // written when it is destroyed
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable accepted_;
  std::vector<int> connections_;
  std::thread thread_;
};

}  // namespace rrtest
