// Access to the Firebird client (object interface) shared by the data layer:
// the master and utility interfaces, status texts, and owners for the
// reference-counted interfaces so nothing leaks when an exception unwinds.
#pragma once

#include <firebird/Interface.h>

#include <string>
#include <utility>

namespace data::fb {

Firebird::IMaster* Master();
Firebird::IUtil* Util();

// The database's own text for a status (all its lines, joined with "\n").
std::string StatusText(const Firebird::IStatus* status);

// True when the status vector holds `code` anywhere in its error chain.
bool StatusHas(const Firebird::IStatus* status, intptr_t code);

// Releases the interface it holds. Finishing calls (close, commit, detach,
// free) release the object themselves when they succeed: call Finish with
// the call so the owner forgets the pointer then and only then.
template <typename T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* p) : p_(p) {}
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      reset();
      p_ = std::exchange(o.p_, nullptr);
    }
    return *this;
  }
  ~Ref() { reset(); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // After a finishing call succeeded with a throwing status: the object is
  // already gone.
  void Forget() { p_ = nullptr; }
  void reset(T* p = nullptr) {
    if (p_) p_->release();
    p_ = p;
  }

  // Runs a finishing call (e.g. [](auto* s, T* t) { t->close(s); }) with a
  // status that never throws. On success the object is gone; on failure it is
  // released. Returns false when the call failed (the object is gone anyway).
  template <typename F>
  bool Finish(F&& call) noexcept {
    if (!p_) return true;
    Firebird::CheckStatusWrapper st(Master()->getStatus());
    call(&st, p_);
    bool ok = !(st.getState() & Firebird::IStatus::STATE_ERRORS);
    if (ok)
      p_ = nullptr;
    else
      reset();
    st.dispose();
    return ok;
  }

 private:
  T* p_ = nullptr;
};

// A status that throws Firebird::FbException on error; disposes itself.
class ThrowStatus : public Firebird::ThrowStatusWrapper {
 public:
  ThrowStatus() : Firebird::ThrowStatusWrapper(Master()->getStatus()) {}
  ~ThrowStatus() { dispose(); }
  ThrowStatus(const ThrowStatus&) = delete;
  ThrowStatus& operator=(const ThrowStatus&) = delete;
};

}  // namespace data::fb
