// Signing one backend call: the signed payload with its request data text and the
// HMAC over it, next to OpenSSL's HMAC-SHA256 of the same bytes alone.
// Goal: signing costs at most 2x the bare HMAC.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>

#include "backend/auth/AuthPayload.h"
#include "core/utils/HashUtils.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using ZBServer::Requests::Request;

// Shared set-up of both benchmarks, so the full signing and the bare HMAC start from the same key
// and request. The order of the members matters: auth is built from preferences and credentials,
// and members are initialised in the order they are declared, so both must stay above it.
struct Signing {
    std::unique_ptr<Engine::PreferenceStore> preferences = Engine::PreferenceStore::InMemory();
    ZBServer::Server::CredentialStore credentials{std::filesystem::temp_directory_path() / "lifepath-bench-unused"};
    ZBServer::Server::AuthDetails auth{*preferences, credentials};
    Request request;

    Signing() {
        auth.SetAuthInstallId(ZBCore::HashUtils::GetHMAC("1700000000000", "12345678"));
        auth.SetAuthGameEditionId("android");
        auth.SetAuthPlayerId("5f2b9c7e1a4d3b0012ab34cd");
        // BM_OpenSslHmacOfTheSameBytes reads this value back through authCreationKey() and uses it
        // as its HMAC key.
        auth.SetAuthCreationKey("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        request.method = "GET";
        request.endpoint = "palvern/levels";
        request.requestData.time = 1700000000123;
        request.requestData.args.Set("limit", -1);
        request.requestData.args.Set("sort_by", "new");
        request.requestData.args.Set("hits_size", 50);
        request.requestData.args.Set("order_size", 50);
        request.requestData.args.Set("query_text", "stage");
        request.utcOffset = 1250;
    }
};

constexpr std::string_view kUri = "https://live.backend.example:743/palvern/levels";

void BM_SignRequest(benchmark::State& state) {
    Signing signing;
    // A reference, not a copy: every iteration works on the one request, which is why its hash has
    // to be emptied before each call.
    Request& request = signing.request;
    for (auto _ : state) {
        request.requestHash.clear();  // unsigned, as every new call is
        Engine::Json::Object payload = ZBServer::Server::CreateAuthPayload(signing.auth, request, kUri, "1.0.0.1493");
        benchmark::DoNotOptimize(payload);
    }
}
BENCHMARK(BM_SignRequest);

void BM_OpenSslHmacOfTheSameBytes(benchmark::State& state) {
    Signing signing;
    Request request = signing.request;
    // CreateAuthPayload is handed the address as an argument; here it has to be put into the
    // request data by hand before the text is made. Text and key are prepared outside the loop, so
    // that only the HMAC is timed.
    request.requestData.uri = std::string(kUri);
    const std::string message = request.requestData.GetJson();
    const std::string& key = signing.auth.authCreationKey();
    // Room for the largest digest OpenSSL can produce; SHA-256 fills the first 32 bytes and HMAC
    // writes that length to size.
    unsigned char digest[EVP_MAX_MD_SIZE];
    for (auto _ : state) {
        unsigned int size = 0;
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &size);
        benchmark::DoNotOptimize(digest);
    }
}
BENCHMARK(BM_OpenSslHmacOfTheSameBytes);

}  // namespace

BENCHMARK_MAIN();
