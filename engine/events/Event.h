#pragma once
// A multicast event. Subscribers are (target, member) pairs that compare equal when
// both match, so Add(this, &T::OnX) and Remove(this, &T::OnX) pair up. A raise calls
// a snapshot of the list in subscription order, so a handler may subscribe or
// unsubscribe (itself or others) while it runs; the change applies to the next raise.
//
// The list is an immutable snapshot swapped by compare-and-swap, so subscribing and
// unsubscribing are safe from any thread. Raising belongs to the main thread.
//
// The event does not own its subscribers: each one removes itself before it dies.

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_list(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <typename T, typename Member>
        requires std::is_member_function_pointer_v<Member>
    void Add(T* target, Member member) {
        Subscriber subscriber{MakeKey(target, member), [target, member](Args... args) { (target->*member)(args...); }};
        Change([&](List& list) { list.push_back(subscriber); });
    }

    template <typename T, typename Member>
        requires std::is_member_function_pointer_v<Member>
    void Remove(T* target, Member member) {
        RemoveKey(MakeKey(target, member));
    }

    // A free function is its own key.
    void Add(void (*function)(Args...)) {
        Subscriber subscriber{MakeKey(static_cast<const void*>(nullptr), function), function};
        Change([&](List& list) { list.push_back(subscriber); });
    }
    void Remove(void (*function)(Args...)) { RemoveKey(MakeKey(static_cast<const void*>(nullptr), function)); }

    // A callable keyed by an owner: removed with RemoveAll(owner).
    void Add(const void* owner, Handler handler) {
        Subscriber subscriber{MakeKey(owner, nullptr), std::move(handler)};
        Change([&](List& list) { list.push_back(subscriber); });
    }
    void RemoveAll(const void* owner) {
        Change([&](List& list) {
            std::erase_if(list, [&](const Subscriber& s) { return s.key.target == owner; });
        });
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = m_list.load();
        for (const Subscriber& subscriber : *snapshot) subscriber.handler(args...);
    }

    bool Empty() const { return m_list.load()->empty(); }
    std::size_t Count() const { return m_list.load()->size(); }
    void Clear() {
        Change([](List& list) { list.clear(); });
    }

private:
    struct Key {
        const void* target = nullptr;
        const std::type_info* memberType = nullptr;
        std::array<unsigned char, 16> memberBytes{};
        bool operator==(const Key& other) const {
            return target == other.target && (memberType == other.memberType || (memberType && other.memberType && *memberType == *other.memberType)) &&
                   memberBytes == other.memberBytes;
        }
    };
    struct Subscriber {
        Key key;
        Handler handler;
    };
    using List = std::vector<Subscriber>;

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

    void RemoveKey(const Key& key) {
        Change([&](List& list) {
            // The last matching entry goes, as with combined delegate lists.
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (it->key == key) {
                    list.erase(std::next(it).base());
                    return;
                }
            }
        });
    }

    template <typename Edit>
    void Change(Edit edit) {
        std::shared_ptr<const List> current = m_list.load();
        while (true) {
            auto next = std::make_shared<List>(*current);
            edit(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (m_list.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> m_list;
};

}  // namespace Engine
