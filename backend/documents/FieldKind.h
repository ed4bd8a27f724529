#pragma once
// The kinds of field a document can bind, and the per-kind codec template.

namespace ZBServer::Server::Binding {

enum class FieldKind { Bool, Int, Long, Float, String, Object, Array, Dictionary, RawObject };

// Reads and writes one C++ field type; specialised in FieldCodec.h for every
// supported kind. A field of any other type does not compile.
template <typename T>
struct Codec;

}  // namespace ZBServer::Server::Binding
