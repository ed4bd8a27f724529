/*
 * Keeps the logged calls in memory under one mutex. Calls and Find return copies, so callers can
 * read them after the lock is released.
 */
#include "app/backend/CallLog.h"

namespace RefBackend {

void CallLog::Add(LoggedCall call) {
    const std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

std::vector<LoggedCall> CallLog::Calls() const {
    const std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<LoggedCall> CallLog::Find(std::string_view method, std::string_view pathPrefix) const {
    const std::lock_guard lock(m_mutex);
    std::vector<LoggedCall> found;
    for (const LoggedCall& call : m_calls) {
        // A plain text prefix: "users" matches "users/1" and also "users2"; an empty prefix
        // matches every path.
        if (call.method == method && call.path.compare(0, pathPrefix.size(), pathPrefix) == 0) found.push_back(call);
    }
    return found;
}

void CallLog::Clear() {
    const std::lock_guard lock(m_mutex);
    m_calls.clear();
}

}  // namespace RefBackend
