// Fault switches as the reference backend takes them: one fault as JSON text (the
// command line's --fault) and a fault list (POST /admin/faults) -> the faults -> their
// JSON form, which parses back to the same fault -> the switches the server uses.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/backend/BackendJson.h"
#include "app/backend/Faults.h"
#include "fuzz/FuzzSupport.h"

namespace {

void ExpectRoundTrip(const RefBackend::Fault& fault) {
    const nlohmann::json json = RefBackend::ToJson(fault);
    std::string error;
    const auto again = RefBackend::ParseFault(json, error);
    FuzzSupport::Expect(again.has_value(), "a fault's own JSON form is refused",
                        RefBackend::ToJsonText(json) + ": " + error);
    FuzzSupport::Expect(RefBackend::ToJson(*again) == json, "a fault changed through its JSON form",
                        RefBackend::ToJsonText(json));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const std::string_view text = FuzzSupport::AsText(data, size);
    std::string error;
    if (const auto fault = RefBackend::ParseFaultText(text, error)) ExpectRoundTrip(*fault);

    const auto list = RefBackend::ParseFaultList(text, error);
    if (!list) return 0;
    RefBackend::FaultSwitches switches;
    for (const RefBackend::Fault& fault : *list) {
        ExpectRoundTrip(fault);
        switches.Add(fault);
    }
    for (const RefBackend::Fault& fault : *list) {
        for (int i = 0; i < 3; ++i) switches.Take(fault.endpoint);
    }
    switches.List();
    return 0;
}
