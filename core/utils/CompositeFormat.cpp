/*
 * Copies the format text in one pass from left to right and puts values in place of placeholders.
 * Inserted values are not scanned again, so braces inside them stay as they are.
 */
#include "core/utils/CompositeFormat.h"

#include <charconv>

namespace ZBCore {

std::string CompositeFormat(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                const std::string_view inside = format.substr(i + 1, close - i - 1);
                const std::string_view number = inside.substr(0, inside.find_first_of(",:"));
                std::size_t index = 0;
                const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
                // All the text before a comma or colon must be the number: "{0:N2}" gives 0, while
                // "{}", "{x}" and "{ 0}" fail. Then just the brace is copied and scanning goes on
                // behind it.
                if (error == std::errc() && end == number.data() + number.size() && !number.empty() &&
                    index < values.size()) {
                    out += values[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace ZBCore
