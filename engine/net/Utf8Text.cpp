/*
 * Drops a leading byte-order mark from the view first, then has the remaining bytes repaired into
 * an owned string.
 */
#include "engine/net/Utf8Text.h"

#include "engine/text/Utf8.h"

namespace Engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string DecodeUtf8Text(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return *Utf8::ToWellFormed(bytes, Utf8::Invalid::ReplaceMaximalPart);
}

}  // namespace Engine
