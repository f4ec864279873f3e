// Sockets of the tests' local servers on 127.0.0.1.
#pragma once

#include <functional>
#include <thread>

namespace rrtest {

// A close-on-exec socket of `type` (SOCK_STREAM or SOCK_DGRAM) bound to a
// free port of 127.0.0.1, which `port` gets (host order); the caller owns
// it. -1 when it cannot be had.
int BindLoopback(int type, int& port);

// Waits (asleep) until `fd` has something to read: true then; false once
// `stopFd` became readable first (its owner is going away) or the wait
// failed.
bool WaitToRead(int fd, int stopFd);

// A local server's serving thread and the pipe that ends it. Start runs
// `serve` on a thread of its own, which waits with WaitToRead(fd,
// StopFd()); Stop wakes it through the pipe and joins it, so its owner
// stops it before closing what `serve` uses. The destructor stops it too.
// Owns the pipe.
class ServingThread {
 public:
  ServingThread();
  ~ServingThread();
  ServingThread(const ServingThread&) = delete;
  ServingThread& operator=(const ServingThread&) = delete;

  // False when the pipe could not be made: Start must not be called then.
  bool Ok() const { return pipe_[0] >= 0; }
  void Start(std::function<void()> serve);
  // Does nothing when no thread runs.
  void Stop();
  int StopFd() const { return pipe_[0]; }

 private:
  int pipe_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace rrtest
