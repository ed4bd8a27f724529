// A level seed file as the reference backend reads it at start -> the levels and
// their order -> synced into a fresh database. Syncing the same file again (the next
// start) must change no document; the shipped seed then syncs over it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/backend/endpoints/LevelsEndpoint.h"
#include "fuzz/RefBackendFuzzSupport.h"

namespace {

// Every shared document of the backend's level types as (id, updated, deleted).
std::vector<std::string> Stamps(RefBackend::DocumentStore& documents) {
    std::vector<std::string> stamps;
    for (const char* type : {RefBackend::kLevelType, RefBackend::kLevelOrderType}) {
        for (const RefBackend::Document& document : documents.FindByOwnerAndType("", type)) {
            stamps.push_back(document.objectId + " " + std::to_string(document.updatedOn) + " " +
                             std::to_string(document.deletedOn));
        }
    }
    return stamps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const std::string_view text = FuzzSupport::AsText(data, size);
    const std::unique_ptr<RefBackend::BackendCore> core = FuzzSupport::MakeBackend(false);
    if (!core) return 0;
    const auto sync = [&](std::string_view seed, std::int64_t now) {
        return RefBackend::SyncLevelSeedText(seed, "fuzz.json", core->Storage(), core->Documents(), now);
    };
    if (!sync(text, FuzzSupport::kFuzzNow)) return 0;
    const std::vector<std::string> first = Stamps(core->Documents());
    FuzzSupport::Expect(sync(text, FuzzSupport::kFuzzNow + 1000), "a seed that synced once fails the next start");
    const std::vector<std::string> second = Stamps(core->Documents());
    FuzzSupport::Expect(first == second, "syncing an unchanged seed changed documents",
                        std::string(text.substr(0, 200)));
    // The shipped seed may refuse a database whose ids it would take over; it must not break it.
    sync(FuzzSupport::ShippedSeedText(), FuzzSupport::kFuzzNow + 2000);
    return 0;
}
