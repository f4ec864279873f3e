// A name server on a UDP port of 127.0.0.1 that never answers, or answers
// every question that no such name exists, and the lookup that asks it: a
// test hands Lookup to the data layer (data::SetNameLookup) to see an attach
// meet a silent or an unknowing name server, through the system's own
// resolver.
#pragma once

#include <netdb.h>

#include "loopback.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace rrtest {

class NameServer {
 public:
  enum class Answers {
    kNothing,     // takes every question and never answers
    kNoSuchName,  // answers at once that the name does not exist
  };

  // Listens on a free port at once, answering on a thread of its own until
  // destroyed, and becomes the server Lookup asks. Fails the test
  // (ADD_FAILURE) when it cannot listen.
  explicit NameServer(Answers answers);
  ~NameServer();
  NameServer(const NameServer&) = delete;
  NameServer& operator=(const NameServer&) = delete;

  // Waits (without spinning) until `count` questions came in all; false when
  // `limit` passed first.
  bool WaitForQuestions(int count, std::chrono::milliseconds limit);

  // getaddrinfo (no service) asking the name server made last, and no
  // other, with the resolver's usual waits (a silent one holds a lookup
  // for about ten seconds). Callable for the process's life; once that
  // server is gone, its questions meet a closed port.
  static int Lookup(const char* name, const addrinfo* hints, addrinfo** result);

 private:
  void Serve();

  Answers answers_;
  int socket_ = -1;
  std::mutex mutex_;
  std::condition_variable asked_;
  int questions_ = 0;
  ServingThread serving_;  // stopped first thing in the destructor
};

}  // namespace rrtest
