#pragma once
// One bound field of a document type: how to fill it from a JSON value and how to
// write it back, for the field's C++ kind (see FieldCodec.h).

#include <memory>
#include <string>

#include "backend/documents/FieldCodec.h"
#include "backend/documents/FieldKind.h"
#include "engine/json/JsonValue.h"

namespace ZBServer::Requests {
class ServerObjectBase;
}

namespace ZBServer::Server {

class FieldBinding {
public:
    virtual ~FieldBinding() = default;
    // `json` is never null here: missing keys and nulls are skipped by the caller.
    virtual void Parse(Requests::ServerObjectBase& owner, const Engine::Json::Value& json,
                       bool initEmptyArrays) const = 0;
    virtual Engine::Json::Value Write(Requests::ServerObjectBase& owner, bool onlyUploadable) const = 0;
    // Write(owner, false) in the binary JSON form, without building the value.
    virtual void WriteBinary(Requests::ServerObjectBase& owner, IO::BinaryWriter& writer) const = 0;
    virtual Binding::FieldKind Kind() const = 0;
    // Whether Parse would take `json` (never null) as it is or by a conversion; when not,
    // `path` receives where below the key the value was refused ("", ".enabled", "[2]").
    virtual bool Check(const Engine::Json::Value& json, std::string& path) const = 0;
};

namespace Binding {

template <typename Owner, typename T>
class MemberBinding final : public FieldBinding {
public:
    explicit MemberBinding(T Owner::*member) : m_member(member) {}

    void Parse(Requests::ServerObjectBase& owner, const Engine::Json::Value& json,
               bool initEmptyArrays) const override {
        Codec<T>::ParseField(static_cast<Owner&>(owner).*m_member, json, initEmptyArrays);
    }
    Engine::Json::Value Write(Requests::ServerObjectBase& owner, bool onlyUploadable) const override {
        return Codec<T>::WriteField(static_cast<Owner&>(owner).*m_member, onlyUploadable);
    }
    void WriteBinary(Requests::ServerObjectBase& owner, IO::BinaryWriter& writer) const override {
        Codec<T>::WriteFieldBinary(static_cast<Owner&>(owner).*m_member, writer);
    }
    FieldKind Kind() const override { return Codec<T>::kKind; }
    bool Check(const Engine::Json::Value& json, std::string& path) const override {
        return Codec<T>::Check(json, path);
    }

private:
    T Owner::*m_member;
};

template <typename Owner, typename T>
std::shared_ptr<const FieldBinding> MakeMemberBinding(T Owner::*member) {
    Codec<T>::RegisterNestedTypes();
    return std::make_shared<MemberBinding<Owner, T>>(member);
}

}  // namespace Binding
}  // namespace ZBServer::Server
