#pragma once
// A multicast event. Subscribers are (target, member) pairs that compare equal when
// both match, so Add(this, &T::OnX) and Remove(this, &T::OnX) pair up. A raise calls
// a snapshot of the list in subscription order, so a handler may subscribe or
// unsubscribe (itself or others) while it runs; the change applies to the next raise.
//
// Scoped subscriptions: every Add hands back a Connection; kept in a Subscription
// (Subscription.h) the subscriber is removed when the subscription goes, and from
// that moment it is not called again, not even by a raise already under way (its
// owner may be going with it). Dropping the Connection keeps the plain Add/Remove
// pairing. A target that answers ReceivesEvents() (components: false once their
// OnDestroy has run) is skipped while it answers false.
//
// The list is an immutable snapshot swapped by compare-and-swap, so subscribing and
// unsubscribing are safe from any thread. Raising belongs to the main thread.
//
// Reclaiming old snapshots: every raise and every change counts itself as a reader
// while it looks at a snapshot. A replaced snapshot is retired, and retired ones are
// freed only once the reader count is back to zero, so nobody frees a list that is
// still being walked or copied, and a compare-and-swap never meets a recycled
// address. A raise costs one atomic increment and one decrement and takes no lock
// (loading a shared_ptr snapshot takes a lock and a reference count). An empty list
// is stored as no list at all, so raising an event nobody listens to is one load,
// and an event is constant-initialised (safe to use from other static objects).

#include <algorithm>
#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/events/Subscription.h"

namespace Engine {

// A subscriber target that can say it takes no more events (see above).
template <typename T>
concept ReportsReceivingEvents = requires(const T& target) {
    { target.ReceivesEvents() } -> std::convertible_to<bool>;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    constexpr Event() = default;
    ~Event() {
        if (m_anchor) {
            // Subscriptions that outlive the event find it gone.
            const std::lock_guard lock(m_anchor->mutex);
            m_anchor->event = nullptr;
        }
        delete m_list.load();  // NOLINT(cppcoreguidelines-owning-memory): m_list owns it (atomic)
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <typename T, typename Member>
    requires std::is_member_function_pointer_v<Member> Connection Add(T* target, Member member) {
        if constexpr (ReportsReceivingEvents<T>) {
            return Insert(MakeKey(target, member), [target, member](Args... args) {
                if (target->ReceivesEvents()) (target->*member)(args...);
            });
        } else {
            return Insert(MakeKey(target, member), [target, member](Args... args) { (target->*member)(args...); });
        }
    }

    template <typename T, typename Member>
    requires std::is_member_function_pointer_v<Member>
    void Remove(T* target, Member member) { RemoveKey(MakeKey(target, member)); }

    // A free function is its own key.
    Connection Add(void (*function)(Args...)) {
        return Insert(MakeKey(static_cast<const void*>(nullptr), function), function);
    }
    void Remove(void (*function)(Args...)) { RemoveKey(MakeKey(static_cast<const void*>(nullptr), function)); }

    // A callable keyed by an owner: removed with RemoveAll(owner).
    Connection Add(const void* owner, Handler handler) { return Insert(MakeKey(owner, nullptr), std::move(handler)); }
    void RemoveAll(const void* owner) {
        Change([&](List& list) { std::erase_if(list, [&](const Entry& s) { return s->key.target == owner; }); });
    }

    void Raise(Args... args) const {
        if (m_list.load() == nullptr) return;  // nothing to walk, so nothing to guard
        const ReadGuard reading(*this);
        const List* snapshot = m_list.load();
        if (snapshot == nullptr) return;
        for (const Entry& subscriber : *snapshot) {
            if (subscriber->live.load(std::memory_order_acquire)) subscriber->handler(args...);
        }
    }

    bool Empty() const { return m_list.load() == nullptr; }
    std::size_t Count() const {
        const ReadGuard reading(*this);
        const List* snapshot = m_list.load();
        return snapshot == nullptr ? 0 : snapshot->size();
    }
    void Clear() {
        Change([](List& list) { list.clear(); });
    }

private:
    struct Key {
        const void* target = nullptr;
        const std::type_info* memberType = nullptr;
        std::array<unsigned char, 16> memberBytes{};
        bool operator==(const Key& other) const {
            return target == other.target &&
                   (memberType == other.memberType ||
                    (memberType && other.memberType && *memberType == *other.memberType)) &&
                   memberBytes == other.memberBytes;
        }
    };
    // Shared between snapshots, so changing the list copies pointers, not handlers.
    struct Subscriber {
        Key key;
        std::uint64_t id = 0;
        Handler handler;
        // Cleared when a subscription removes it, for raises already walking a snapshot.
        std::atomic<bool> live{true};
    };
    using Entry = std::shared_ptr<Subscriber>;
    using List = std::vector<Entry>;

    template <typename T, typename Member>
    static Key MakeKey(T* target, Member member) {
        Key key;
        key.target = static_cast<const void*>(target);
        if constexpr (!std::is_null_pointer_v<Member>) {
            static_assert(sizeof(Member) <= sizeof(key.memberBytes), "member pointer too large");
            key.memberType = &typeid(Member);
            std::memcpy(key.memberBytes.data(), &member, sizeof(Member));
        }
        return key;
    }

    Connection Insert(const Key& key, Handler handler) {
        auto subscriber = std::make_shared<Subscriber>();
        subscriber->key = key;
        subscriber->id = m_nextId.fetch_add(1, std::memory_order_relaxed);
        subscriber->handler = std::move(handler);
        const std::uint64_t id = subscriber->id;
        Change([&](List& list) { list.push_back(subscriber); });
        return {Anchor(), id};
    }

    void RemoveKey(const Key& key) {
        Change([&](List& list) {
            // The last matching entry goes, as with combined delegate lists.
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if ((*it)->key == key) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    // A subscription's removal: the entry goes and is never called again.
    void RemoveId(std::uint64_t id) {
        Change([&](List& list) {
            const auto found = std::find_if(list.begin(), list.end(), [&](const Entry& s) { return s->id == id; });
            if (found == list.end()) return;
            (*found)->live.store(false, std::memory_order_release);
            list.erase(found);
        });
    }

    // Made with the first subscriber, so an event nobody subscribes to stays a constant.
    std::shared_ptr<Detail::EventAnchor> Anchor() {
        const std::lock_guard lock(m_anchorMutex);
        if (!m_anchor) {
            m_anchor = std::make_shared<Detail::EventAnchor>();
            m_anchor->event = this;
            m_anchor->remove = [](void* event, std::uint64_t id) { static_cast<Event*>(event)->RemoveId(id); };
        }
        return m_anchor;
    }

    // Holds the reader count up while a snapshot is in use; the last reader out
    // frees what was retired meanwhile.
    class ReadGuard {
    public:
        explicit ReadGuard(const Event& event) : m_event(event) { m_event.m_readers.fetch_add(1); }
        ~ReadGuard() {
            if (m_event.m_readers.fetch_sub(1) == 1 && m_event.m_hasRetired.load()) m_event.FreeRetired();
        }
        ReadGuard(const ReadGuard&) = delete;
        ReadGuard& operator=(const ReadGuard&) = delete;

    private:
        const Event& m_event;
    };

    template <typename Edit>
    void Change(Edit edit) {
        const ReadGuard reading(*this);
        const List* current = m_list.load();
        while (true) {
            auto next = current != nullptr ? std::make_unique<List>(*current) : std::make_unique<List>();
            edit(*next);
            List* replacement = next->empty() ? nullptr : next.get();
            if (m_list.compare_exchange_weak(current, replacement)) {
                if (replacement != nullptr) static_cast<void>(next.release());  // m_list owns it now
                if (current != nullptr) Retire(current);
                return;
            }
        }
    }

    void Retire(const List* replaced) {
        const std::lock_guard lock(m_retiredMutex);
        m_retired.emplace_back(replaced);
        m_hasRetired.store(true);
    }

    void FreeRetired() const {
        const std::lock_guard lock(m_retiredMutex);
        // A reader that started since the count hit zero sees only the current list.
        if (m_readers.load() != 0) return;
        m_retired.clear();
        m_hasRetired.store(false);
    }

    // Owns the current list (none when empty); replaced lists move to m_retired.
    std::atomic<const List*> m_list{nullptr};
    mutable std::atomic<int> m_readers{0};
    mutable std::atomic<bool> m_hasRetired{false};
    mutable std::mutex m_retiredMutex;
    mutable std::vector<std::unique_ptr<const List>> m_retired;
    std::atomic<std::uint64_t> m_nextId{1};
    std::mutex m_anchorMutex;
    std::shared_ptr<Detail::EventAnchor> m_anchor;
};

}  // namespace Engine
