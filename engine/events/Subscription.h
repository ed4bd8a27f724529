#pragma once
// A subscriber to an Event, held by whoever subscribed: the subscription removes its
// subscriber from the event when it is destroyed, reset or assigned another one, so a
// subscriber that keeps one as a member cannot leave a dangling entry behind.
//
//   class Meter : public Component {
//       void Awake() override { m_onMorality = Events::MoralityChanged.Add(this, &Meter::OnMorality); }
//       Engine::Subscription m_onMorality;  // removed when the meter goes
//   };
//
// Event::Add hands back a Connection naming the subscriber it added. Kept in a
// Subscription it is scoped; dropped, the subscriber stays until Remove takes it out,
// so callers of the plain Add/Remove pair are unaffected.
//
// An event may die before a subscription to it (an event that is a member of a
// destroyed component): event and subscriptions share a small anchor that the event
// clears as it goes, and a later Reset finds it cleared and does nothing. The anchor's
// lock also orders a Reset on one thread against the event's destruction on another.
//
// Each subscriber added has its own id, so a subscription removes exactly the entry it
// was made for: the same (target, member) pair added twice gives two entries and two
// subscriptions, and one that was already removed (Remove, Clear) is not removed again.

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

namespace Engine {

template <typename... Args>
class Event;
class Subscription;

namespace Detail {

// Shared by an event and its subscriptions; see above.
struct EventAnchor {
    std::mutex mutex;
    void* event = nullptr;  // null once the event is destroyed
    void (*remove)(void* event, std::uint64_t id) = nullptr;
};

}  // namespace Detail

// The subscriber an Event::Add put in; see above.
class Connection {
public:
    Connection() = default;

private:
    template <typename... Args>
    friend class Event;
    friend class Subscription;

    Connection(std::shared_ptr<Detail::EventAnchor> anchor, std::uint64_t id) : m_anchor(std::move(anchor)), m_id(id) {}

    std::shared_ptr<Detail::EventAnchor> m_anchor;
    std::uint64_t m_id = 0;
};

class Subscription {
public:
    Subscription() = default;
    // Takes the subscriber over: `m_onX = event.Add(this, &T::OnX);`.
    Subscription(Connection connection) noexcept  // NOLINT(google-explicit-constructor): the point of it
        : m_anchor(std::move(connection.m_anchor)), m_id(connection.m_id) {}
    ~Subscription() { Reset(); }

    Subscription(Subscription&& other) noexcept
        : m_anchor(std::move(other.m_anchor)), m_id(std::exchange(other.m_id, 0)) {}
    // Removes the subscriber held so far, then holds the other's.
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_anchor = std::move(other.m_anchor);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the subscriber now (nothing when its event is gone or it was removed
    // already); the subscription is empty afterwards. Safe from any thread, also while
    // the event raises (a raise already under way still calls it once).
    void Reset() noexcept {
        const std::shared_ptr<Detail::EventAnchor> anchor = std::move(m_anchor);
        const std::uint64_t id = std::exchange(m_id, 0);
        if (!anchor) return;
        const std::lock_guard lock(anchor->mutex);
        if (anchor->event != nullptr) anchor->remove(anchor->event, id);
    }

    // Lets go without removing: the subscriber stays in until Remove takes it out.
    Connection Release() noexcept { return {std::move(m_anchor), std::exchange(m_id, 0)}; }

    // Holds a subscriber (one it will remove when it goes).
    explicit operator bool() const noexcept { return m_anchor != nullptr; }

private:
    std::shared_ptr<Detail::EventAnchor> m_anchor;
    std::uint64_t m_id = 0;
};

}  // namespace Engine
