// credentials.json bytes -> the stored credentials (a JSON object of texts) -> written
// back as the store writes its file -> read again: the same credentials, so a store
// that loads a file and saves it never loses or changes a key.

#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/auth/CredentialStore.h"
#include "engine/json/JsonText.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Values = ZBServer::Server::CredentialStore::Values;

// As the writer writes them: bytes that are not UTF-8 become U+FFFD.
Values AsWritten(const Values& values) {
    Values written;
    for (const auto& [key, value] : values) {
        std::string writtenKey;
        std::string writtenValue;
        Engine::Json::WriteString(writtenKey, key);
        Engine::Json::WriteString(writtenValue, value);
        written.insert_or_assign(std::move(writtenKey), std::move(writtenValue));
    }
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const std::optional<Values> values = ZBServer::Server::CredentialStore::ReadText(FuzzSupport::AsText(data, size));
    if (!values) return 0;
    const std::string text = ZBServer::Server::CredentialStore::WriteText(*values);
    const std::optional<Values> back = ZBServer::Server::CredentialStore::ReadText(text);
    FuzzSupport::Expect(back.has_value(), "the credential store cannot read the file it wrote", text.substr(0, 200));
    FuzzSupport::Expect(AsWritten(*back) == AsWritten(*values), "credentials changed on a write and read",
                        text.substr(0, 200));
    return 0;
}
