// Content file bytes -> the quick content reader, against nlohmann's parser: whatever
// the quick reader takes, nlohmann's takes too and builds the same tree (value kinds,
// member order, the bits of every float). What it refuses is nlohmann's to judge.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/ContentText.h"
#include "engine/content/StrictContentParser.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Engine::ContentValue;

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The trees are at most kMaxContentDepth deep: the quick reader refuses deeper ones.
bool Same(const ContentValue& a, const ContentValue& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key() || !Same(x.value(), y.value())) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!Same(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_number_float()) return SameBits(a.get<double>(), b.get<double>());
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::SilenceLog();
    const std::string_view text = FuzzSupport::AsText(data, size);
    ContentValue quick;
    if (!Engine::ParseStrictContent(text, Engine::kMaxContentDepth, quick)) return 0;
    const ContentValue reference = ContentValue::parse(text.begin(), text.end(), nullptr, false);
    if (reference.is_discarded()) FuzzSupport::Broken("the quick reader took what nlohmann's refuses", text);
    if (!Same(quick, reference)) FuzzSupport::Broken("the quick reader built another tree", text);
    return 0;
}
