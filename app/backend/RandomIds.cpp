/*
 * Draws bytes from OpenSSL's generator and spells them in hexadecimal, so 16 bytes give 32
 * characters; when the generator fails, the process ends and no caller sees a weak value.
 */
#include "app/backend/RandomIds.h"

#include <openssl/rand.h>

#include <cstdlib>
#include <vector>

#include "engine/codec/Digest.h"
#include "engine/log/Log.h"

namespace RefBackend {

std::string RandomHex(std::size_t bytes) {
    std::vector<std::uint8_t> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        // Handing out guessable keys would be worse than stopping.
        Engine::Log::Error("Backend", "RandomIds: the system random source failed");
        std::abort();
    }
    return Engine::Digest::HexLower(buffer.data(), buffer.size());
}

}  // namespace RefBackend
