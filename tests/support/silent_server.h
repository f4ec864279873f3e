// A TCP listener on 127.0.0.1 that says nothing, or nothing more once it
// took the attach: a database server that hangs, for the tests of the attach
// deadline and of a stop in any phase of a run on a server.
#pragma once

#include "loopback.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rrtest {

class SilentServer {
 public:
  // What it says before it falls silent.
  enum class Answers {
    // Nothing: it accepts every connection and never says a word.
    kNothing,
    // The attach: it takes it as a server would (any user and password,
    // through the client library's legacy login), then reads whatever comes
    // and answers no more. A server behind a link that stops carrying
    // anything once the attach is through.
    kAttach,
  };

  // Listens on a free port at once; accepts on a thread of its own until
  // destroyed. Fails the test (ADD_FAILURE) and has port 0 when it cannot
  // listen.
  explicit SilentServer(Answers answers = Answers::kNothing);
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
  // kAttach: waits (without spinning) until, in all, `count` attaches were
  // taken and something came after one of them (a request it will never
  // answer); false when `limit` passed first.
  bool WaitForRequestsAfterAttach(int count, std::chrono::milliseconds limit);

 private:
  void Accept();
  void Converse(int connection);

  Answers answers_;
  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int> connections_;
  int requestsAfterAttach_ = 0;
  ServingThread serving_;  // stopped first thing in the destructor
  std::vector<std::thread> conversations_;
};

}  // namespace rrtest
