// A session on a server that falls silent after the attach, or whose name
// the name server never resolves: the stop and the attach deadline reach
// every phase (the name's lookup, a statement, the close) within about a
// second.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "../src/fb_connection.h"
#include "name_server.h"
#include "silent_server.h"
#include "sql_fixture.h"

namespace data {
namespace {

using Clock = std::chrono::steady_clock;
using testing::MessageOf;

std::string StopMessage(int signal) {
  return std::string("Execução interrompida pelo sinal ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + ".";
}

// A stop as the host's stop-signal thread makes it, once `ready` returns
// (false: it never came, and no stop is made); `at` is when it was made.
class StopWhen {
 public:
  StopWhen(int signal, std::function<bool()> ready) {
    thread_ = std::thread([this, signal, ready = std::move(ready)] {
      if (!ready()) return;
      at_ = Clock::now();
      rtl::PedirParada(signal);
      CancelRunningStatements();
    });
  }
  ~StopWhen() {
    Join();
    rtl::LimparParada();
  }
  StopWhen(const StopWhen&) = delete;
  StopWhen& operator=(const StopWhen&) = delete;

  // When the stop was made (the epoch when it never was), once it was.
  Clock::time_point At() {
    Join();
    return at_;
  }

 private:
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  std::thread thread_;
  Clock::time_point at_{};
};

// About a second; the bound holds on a loaded machine, while the fault
// waits for as long as the server stays silent.
constexpr auto kAboutASecond = std::chrono::seconds(5);

// The server takes the attach, then answers nothing: a stop during a
// statement, or during the close, ends the wait about half a second later
// (the cancel cannot reach the server; the connection is cut). The
// statement fails with the stop, the close returns.
TEST(ServerThatFallsSilent, AStopEndsAStatementOrTheCloseItWaitsOn) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    rrtest::SilentServer server(rrtest::SilentServer::Answers::kAttach);
    auto session = std::make_unique<TSession>(server.Database(), 60);
    StopWhen stop(signal, [&] { return server.WaitForRequestsAfterAttach(1, std::chrono::minutes(1)); });
    const std::string message = MessageOf([&] { ExecutarSQL("SELECT 1 FROM RDB$DATABASE", nullptr, false, false, -1, "", session.get()); });
    const auto ended = Clock::now();
    EXPECT_EQ(message, StopMessage(signal));
    ASSERT_NE(stop.At(), Clock::time_point{});
    EXPECT_LT(ended - stop.At(), kAboutASecond);
    // Cut: closing it waits for nothing.
    const auto closing = Clock::now();
    session.reset();
    EXPECT_LT(Clock::now() - closing, kAboutASecond);
  }

  // No statement: the run's work is done and the close waits for the
  // server's goodbye.
  rrtest::SilentServer server(rrtest::SilentServer::Answers::kAttach);
  auto session = std::make_unique<TSession>(server.Database(), 60);
  StopWhen stop(SIGTERM, [&] { return server.WaitForRequestsAfterAttach(1, std::chrono::minutes(1)); });
  session.reset();
  const auto closed = Clock::now();
  ASSERT_NE(stop.At(), Clock::time_point{});
  EXPECT_LT(closed - stop.At(), kAboutASecond);
}

// A name the name server never answers for: the attach waits for its
// lookup no longer than its deadline, and a stop ends the wait at once. A
// name it says does not exist is unknown, not a server that did not answer.
class ServerName : public ::testing::Test {
 protected:
  ServerName() { SetNameLookup(&rrtest::NameServer::Lookup); }
  ~ServerName() override { SetNameLookup(nullptr); }
};

TEST_F(ServerName, ALookupWithoutAnAnswerEndsAtTheDeadline) {
  rrtest::NameServer names(rrtest::NameServer::Answers::kNothing);
  const auto start = Clock::now();
  const std::string message = MessageOf([] { TSession s("servidor.invalid/3050:/x.fdb", 1); });
  const auto waited = Clock::now() - start;
  ASSERT_TRUE(names.WaitForQuestions(1, std::chrono::seconds(0))) << "the lookup never asked the name server";
  EXPECT_EQ(message, "O nome do servidor de banco de dados servidor.invalid não foi resolvido em 1 segundo: "
                     "o servidor de nomes não respondeu.");
  EXPECT_GE(waited, std::chrono::seconds(1));
  // The resolver alone waits ten seconds.
  EXPECT_LT(waited, std::chrono::seconds(1) + kAboutASecond);
}

TEST_F(ServerName, AStopEndsALookupWithoutAnAnswer) {
  rrtest::NameServer names(rrtest::NameServer::Answers::kNothing);
  StopWhen stop(SIGTERM, [&] {
    if (!names.WaitForQuestions(1, std::chrono::minutes(1))) return false;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return true;
  });
  const std::string message = MessageOf([] { TSession s("servidor.invalid:/x.fdb", 30); });
  const auto ended = Clock::now();
  EXPECT_EQ(message, StopMessage(SIGTERM));
  ASSERT_NE(stop.At(), Clock::time_point{});
  EXPECT_LT(ended - stop.At(), kAboutASecond);
}

TEST_F(ServerName, AnUnknownNameIsNamed) {
  rrtest::NameServer names(rrtest::NameServer::Answers::kNoSuchName);
  for (const char* database : {"servidor.invalid:/x.fdb", "servidor.invalid/3051:/x.fdb"}) {
    SCOPED_TRACE(database);
    const auto start = Clock::now();
    EXPECT_EQ(MessageOf([&] { TSession s(database, 30); }),
              "O nome do servidor de banco de dados servidor.invalid é desconhecido.");
    EXPECT_LT(Clock::now() - start, kAboutASecond);
  }
  EXPECT_TRUE(names.WaitForQuestions(1, std::chrono::seconds(0)));
}

// A name with several addresses: the attach goes on to the next one when
// one takes no connection (as the client does), and the messages name the
// server as it was written. localhost comes from the hosts file; the
// listener is on its IPv4 address only, so an IPv6 one first is refused.
TEST(ServerAddresses, TheNextAddressIsTriedWhenOneRefusesTheConnection) {
  rrtest::SilentServer server;
  const std::string host = "localhost/" + std::to_string(server.Port());
  EXPECT_EQ(MessageOf([&] { TSession s(host + ":/x.fdb", 1); }),
            "O servidor de banco de dados " + host + " não respondeu em 1 segundo.");
  EXPECT_TRUE(server.WaitForConnections(1, std::chrono::seconds(0)));
}

}  // namespace
}  // namespace data
