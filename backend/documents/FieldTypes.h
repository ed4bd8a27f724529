#pragma once
// The C++ forms of the field kinds a document can bind to a JSON key:
//   scalars     bool, std::int32_t, std::int64_t, float, std::string
//   nested      ServerRef<T>            (T derives from ServerObjectBase; may be null)
//   array       ServerArray<E>          (E a scalar, a ServerRef or another ServerArray; may be null)
//   dictionary  ServerDictionary<V>     (V a scalar, a ServerRef, a ServerArray or another dictionary)
//   raw object  Engine::Json::Object    (kept as it arrives)
// Null arrays and empty arrays are different states, which is why arrays are optional.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZBServer::Requests {

template <typename T>
using ServerRef = std::unique_ptr<T>;

template <typename E>
using ServerArray = std::optional<std::vector<E>>;

template <typename V>
using ServerDictionary = std::map<std::string, V, std::less<>>;

}  // namespace ZBServer::Requests
