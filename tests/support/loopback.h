// Sockets of the tests' local servers on 127.0.0.1.
#pragma once

namespace rrtest {

// A close-on-exec socket of `type` (SOCK_STREAM or SOCK_DGRAM) bound to a
// free port of 127.0.0.1, which `port` gets (host order); the caller owns
// it. -1 when it cannot be had.
int BindLoopback(int type, int& port);

// Waits (asleep) until `fd` has something to read: true then; false once
// `stopFd` became readable first (its owner is going away) or the wait
// failed.
bool WaitToRead(int fd, int stopFd);

}  // namespace rrtest
