#include "backend/server/BaseServer.h"

#include <atomic>
#include <cstdint>

namespace ZBServer::Requests {
namespace {
// The running instance number, starting at 0, shared by every front end.
std::atomic<std::int32_t> s_instanceCount{0};  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
}  // namespace

BaseServer::BaseServer(std::string_view fullTypeName)
    : m_requestGroup(std::string(fullTypeName) + std::to_string(s_instanceCount.fetch_add(1))) {}

}  // namespace ZBServer::Requests
