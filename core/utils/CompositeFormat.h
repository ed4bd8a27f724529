#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ZBCore {

// Fills a composite format text: "{0}", "{1}" ... become the given values, "{{" and
// "}}" stand for single braces. A placeholder without a value stays as written, and a
// format part ("{0:N2}") is ignored.
std::string CompositeFormat(std::string_view format, const std::vector<std::string>& values);

}  // namespace ZBCore
