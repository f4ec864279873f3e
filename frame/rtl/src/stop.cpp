/*
 * Holds one process-wide stop request, kept in a lock-free atomic so that a signal handler can set
 * it. PedirParada records a signal only while none is pending, so the first one wins until
 * LimparParada resets it. VerificarParada turns a pending request into an Exception naming SIGINT,
 * or SIGTERM for any other signal.
 */
#include <atomic>
#include <csignal>

#include "rtl/rtl.h"

namespace rtl {
namespace {

std::atomic<int> sinalPedido{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler sets it");

}  // namespace

void PedirParada(int sinal) noexcept {
  int nenhum = 0;
  sinalPedido.compare_exchange_strong(nenhum, sinal);
}

int ParadaPedida() noexcept { return sinalPedido.load(); }

void LimparParada() noexcept { sinalPedido.store(0); }

void VerificarParada() {
  const int sinal = sinalPedido.load();
  if (sinal == 0) return;
  throw Exception(std::string("Execução interrompida pelo sinal ") + (sinal == SIGINT ? "SIGINT" : "SIGTERM") + ".");
}

}  // namespace rtl
