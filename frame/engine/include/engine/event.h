// Events with one handler each, bound to the object that installed it.
//
// A handler is usually a method of a report-class instance. When that
// instance is destroyed, every event that still holds a handler it installed
// gets back the handler it held before, so the engine never calls into a
// freed instance. The instance is the handler's owner (a TnrwHandlerOwner;
// TnrwBaseDll is one).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class TnrwEventBase;

// Base of every object that installs handlers. Its destructor takes back
// each handler it installed on events that still exist. Not copyable.
class TnrwHandlerOwner {
 public:
  TnrwHandlerOwner() : alive_(std::make_shared<char>(0)) {}
  virtual ~TnrwHandlerOwner() { ReleaseHandlers(); }
  TnrwHandlerOwner(const TnrwHandlerOwner&) = delete;
  TnrwHandlerOwner& operator=(const TnrwHandlerOwner&) = delete;

 protected:
  // Takes back every handler this object installed. Runs again (as a no-op)
  // from the destructor.
  void ReleaseHandlers();

 private:
  friend class TnrwEventBase;
  struct EventRef {
    std::weak_ptr<char> alive;
    TnrwEventBase* event;
  };
  std::shared_ptr<char> alive_;
  std::vector<EventRef> events_;
};

class TnrwEventBase {
 public:
  TnrwEventBase() : alive_(std::make_shared<char>(0)) {}
  virtual ~TnrwEventBase() = default;
  TnrwEventBase(const TnrwEventBase&) = delete;
  TnrwEventBase& operator=(const TnrwEventBase&) = delete;

 protected:
  // Records on the owner that this event holds one of its handlers.
  void TrackOwner(TnrwHandlerOwner* owner) { owner->events_.push_back({alive_, this}); }
  static std::weak_ptr<char> OwnerAlive(TnrwHandlerOwner* owner) { return owner->alive_; }

 private:
  friend class TnrwHandlerOwner;
  // Drops every handler the owner installed; the handler below it comes back.
  virtual void ReleaseOwner(const TnrwHandlerOwner* owner) = 0;
  std::shared_ptr<char> alive_;
};

inline void TnrwHandlerOwner::ReleaseHandlers() {
  std::vector<EventRef> events;
  events.swap(events_);
  for (const EventRef& ref : events)
    if (!ref.alive.expired()) ref.event->ReleaseOwner(this);
}

template <class Signature>
class TnrwEvent;

// TnrwEvent<void(Args...)>: one current handler, with the handlers it
// replaced kept underneath so an owner's departure restores the previous one.
template <class... Args>
class TnrwEvent<void(Args...)> final : public TnrwEventBase {
 public:
  using Handler = std::function<void(Args...)>;

  // Installs handler as the current one. owner nullptr: a handler bound to
  // no instance (stays until Clear). An empty handler makes the event empty
  // while it is current.
  void Set(TnrwHandlerOwner* owner, Handler handler) {
    Entry e{std::move(handler), owner, {}};
    if (owner) {
      e.ownerAlive = OwnerAlive(owner);
      TrackOwner(owner);
    }
    entries_.push_back(std::move(e));
  }

  // Installs a method of obj: event.Set(this, &TMyReport::DoAfterPrint).
  template <class C>
  void Set(C* obj, void (C::*method)(Args...)) {
    Set(static_cast<TnrwHandlerOwner*>(obj),
        Handler([obj, method](Args... args) { (obj->*method)(std::forward<Args>(args)...); }));
  }

  // Makes the event empty: the current handler and those beneath are gone.
  void Clear() { entries_.clear(); }

  bool Assigned() const {
    const Entry* e = Current();
    return e && bool(e->handler);
  }

  // The current handler as a callable that may be kept and called later: it
  // does nothing once its owner is gone. Empty when no handler is set.
  Handler Get() const {
    const Entry* e = Current();
    if (!e || !e->handler) return {};
    if (!e->owner) return e->handler;
    return [alive = e->ownerAlive, h = e->handler](Args... args) {
      if (!alive.expired()) h(std::forward<Args>(args)...);
    };
  }

  // Calls the current handler, if any. Exceptions pass to the caller.
  void Invoke(Args... args) const {
    const Entry* e = Current();
    if (!e || !e->handler) return;
    Handler h = e->handler;  // the handler may replace itself while running
    h(std::forward<Args>(args)...);
  }

 private:
  struct Entry {
    Handler handler;
    const TnrwHandlerOwner* owner;
    std::weak_ptr<char> ownerAlive;
  };

  const Entry* Current() const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (!it->owner || !it->ownerAlive.expired()) return &*it;
    return nullptr;
  }

  void ReleaseOwner(const TnrwHandlerOwner* owner) override {
    std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
  }

  std::vector<Entry> entries_;
};

}  // namespace engine
