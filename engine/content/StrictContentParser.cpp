#include "engine/content/StrictContentParser.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/Utf8.h"

namespace Engine {
namespace {

using Members = std::vector<std::pair<std::string, ContentValue>>;

constexpr std::uint64_t kEightSpaces = 0x2020202020202020ULL;
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The high bit of the first zero byte of `word` is set (and maybe of later bytes:
// a borrow only runs upwards from a zero byte, so the lowest flag is exact).
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    return (word - kOnes) & ~word & kHighBits;
}

// Flags the first byte that ends a plain run of text: a quote, a backslash, a control
// character or a byte of a multi-byte sequence.
constexpr std::uint64_t PlainTextStops(std::uint64_t word) {
    return ZeroBytes(word ^ (kOnes * '"')) | ZeroBytes(word ^ (kOnes * '\\')) |
           ((word - kOnes * 0x20) & ~word & kHighBits) | (word & kHighBits);
}

// How many bytes from `at` pass, read eight at a time while eight remain: `stops`
// gives a word that is zero where all eight pass, else one whose lowest set bit lies in
// the first byte that does not. The rest is left to the caller's byte loop.
template <typename Stops>
std::size_t LeadingMatches(const char* at, const char* end, Stops stops) {
    static_assert(std::endian::native == std::endian::little, "bytes are counted from the low end");
    std::size_t passed = 0;
    while (end - at >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, 8);
        if (const std::uint64_t stop = stops(word); stop != 0) {
            return passed + static_cast<std::size_t>(std::countr_zero(stop)) / 8;
        }
        at += 8;
        passed += 8;
    }
    return passed;
}

// Objects with more members than this find repeated keys through an index.
constexpr std::size_t kIndexedMembers = 32;
using KeyIndex = std::unordered_map<std::string, std::size_t>;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence at `at` (RFC 3629: no overlong forms,
// no surrogates, nothing past U+10FFFF), or 0.
std::size_t Utf8Length(const char* at, const char* end) {
    const auto room = static_cast<std::size_t>(end - at);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(at[i]); };
    const auto in = [&](std::size_t i, unsigned low, unsigned high) {
        return i < room && byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    if (lead == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    if (lead == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3) return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (lead == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
}

// The value of a well-formed decimal token when its digits and power of ten are both
// exact doubles (at most 2^53, and 10^0..10^22): one multiplication or division is then
// correctly rounded, the same double the full conversion gives. Most content numbers
// ("0.96", "9.2", "1e-5") are such; nullopt for the rest.
std::optional<double> ExactDecimal(const char* at, const char* end) {
    static constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t kLargestExact = std::uint64_t{1} << 53;
    const bool negative = *at == '-';
    if (negative) ++at;
    std::uint64_t digits = 0;
    int count = 0;
    int scale = 0;  // the power of ten of the last digit
    bool fraction = false;
    for (; at != end && *at != 'e' && *at != 'E'; ++at) {
        if (*at == '.') {
            fraction = true;
            continue;
        }
        if (digits == 0 && *at == '0') {
            if (fraction) --scale;
            continue;  // leading zeros carry no digit
        }
        if (++count > 16) return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
        if (fraction) --scale;
    }
    if (at != end) {
        ++at;
        const bool negativeExponent = *at == '-';
        if (*at == '-' || *at == '+') ++at;
        int exponent = 0;
        for (; at != end; ++at) {
            exponent = exponent * 10 + (*at - '0');
            if (exponent > 400) return std::nullopt;
        }
        scale += negativeExponent ? -exponent : exponent;
    }
    if (digits > kLargestExact) return std::nullopt;
    double value = static_cast<double>(digits);
    if (digits != 0) {
        if (scale < -22 || scale > 22) return std::nullopt;
        value = scale < 0 ? value / kPowers[static_cast<std::size_t>(-scale)]
                          : value * kPowers[static_cast<std::size_t>(scale)];
    }
    return negative ? -value : value;
}

class Parser {
public:
    Parser(std::string_view text, int maxDepth)
        : m_at(text.data()),
          m_end(text.data() + text.size()),
          m_maxDepth(maxDepth),
          m_members(static_cast<std::size_t>(maxDepth) + 1),
          m_elements(static_cast<std::size_t>(maxDepth) + 1) {}

    bool Document(ContentValue& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return m_at == m_end;
    }

private:
    void SkipSpace() {
        while (m_at != m_end) {
            const char c = *m_at;
            if (c == ' ') {
                // More than half of a pretty-printed file is indentation: eight bytes at a time.
                m_at += LeadingMatches(m_at, m_end, [](std::uint64_t word) { return word ^ kEightSpaces; });
                while (m_at != m_end && *m_at == ' ') ++m_at;
            } else if (c == '\n' || c == '\r' || c == '\t') {
                ++m_at;
            } else {
                return;
            }
        }
    }

    bool Take(char c) {
        if (m_at == m_end || *m_at != c) return false;
        ++m_at;
        return true;
    }

    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word) {
            return false;
        }
        m_at += word.size();
        return true;
    }

    bool Value(ContentValue& out, int depth) {
        if (m_at == m_end) return false;
        switch (*m_at) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = ContentValue(std::move(text));
                return true;
            }
            case 't':
                if (!Word("true")) return false;
                out = true;
                return true;
            case 'f':
                if (!Word("false")) return false;
                out = false;
                return true;
            case 'n':
                if (!Word("null")) return false;
                out = nullptr;
                return true;
            default:
                return Number(out);
        }
    }

    // A repeated key keeps its first place and takes the last value. Small objects look
    // for it member by member; past kIndexedMembers an index keeps a huge object linear.
    static ContentValue* Slot(Members& members, std::string&& key, std::unique_ptr<KeyIndex>& index) {
        if (members.size() < kIndexedMembers) {
            for (auto& member : members) {
                if (member.first == key) return &member.second;
            }
        } else {
            if (!index) {
                index = std::make_unique<KeyIndex>();
                for (std::size_t i = 0; i < members.size(); ++i) index->emplace(members[i].first, i);
            }
            const auto [found, added] = index->emplace(key, members.size());
            if (!added) return &members[found->second].second;
        }
        return &members.emplace_back(std::move(key), nullptr).second;
    }

    // Members gather in a list kept per depth (one object per depth is open at a time)
    // and move into the object once it closes, which then allocates once.
    bool Object(ContentValue& out, int depth) {
        if (depth > m_maxDepth) return false;
        ++m_at;
        Members& members = m_members[static_cast<std::size_t>(depth)];
        members.clear();
        std::unique_ptr<KeyIndex> index;  // only for huge objects
        SkipSpace();
        if (!Take('}')) {
            while (true) {
                if (m_at == m_end || *m_at != '"') return false;
                std::string key;
                if (!String(key)) return false;
                SkipSpace();
                if (!Take(':')) return false;
                SkipSpace();
                ContentValue* slot = Slot(members, std::move(key), index);
                if (!Value(*slot, depth)) return false;
                SkipSpace();
                if (Take(',')) {
                    SkipSpace();
                    continue;
                }
                if (!Take('}')) return false;
                break;
            }
        }
        ContentValue object(ContentValue::value_t::object);
        auto& target = *object.get_ptr<ContentValue::object_t*>();
        target.reserve(members.size());
        for (auto& [key, value] : members) target.emplace_back(std::move(key), std::move(value));
        members.clear();
        out = std::move(object);
        return true;
    }

    bool Array(ContentValue& out, int depth) {
        if (depth > m_maxDepth) return false;
        ++m_at;
        // Gathered like members: a growing list would reallocate two or three times
        // for the three numbers of a position.
        std::vector<ContentValue>& gathered = m_elements[static_cast<std::size_t>(depth)];
        gathered.clear();
        SkipSpace();
        if (!Take(']')) {
            while (true) {
                if (!Value(gathered.emplace_back(), depth)) return false;
                SkipSpace();
                if (Take(',')) {
                    SkipSpace();
                    continue;
                }
                if (!Take(']')) return false;
                break;
            }
        }
        ContentValue array(ContentValue::value_t::array);
        auto& elements = *array.get_ptr<ContentValue::array_t*>();
        elements.reserve(gathered.size());
        for (ContentValue& element : gathered) elements.push_back(std::move(element));
        gathered.clear();
        out = std::move(array);
        return true;
    }

    bool String(std::string& out) {
        ++m_at;
        // Most content text is plain ASCII: one copy of the whole run.
        const char* start = m_at;
        m_at += LeadingMatches(m_at, m_end, PlainTextStops);
        while (m_at != m_end) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                out.assign(start, m_at);
                ++m_at;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) break;
            ++m_at;
        }
        out.assign(start, m_at);
        while (m_at != m_end) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                ++m_at;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                if (!Escape(out)) return false;
            } else if (c < 0x80) {
                out += static_cast<char>(c);
                ++m_at;
            } else {
                const std::size_t length = Utf8Length(m_at, m_end);
                if (length == 0) return false;
                out.append(m_at, length);
                m_at += length;
            }
        }
        return false;
    }

    // Four hex digits, or -1.
    int Hex4() {
        if (m_end - m_at < 4) return -1;
        int unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(*m_at++);
            if (digit < 0) return -1;
            unit = unit * 16 + digit;
        }
        return unit;
    }

    bool Escape(std::string& out) {
        ++m_at;
        if (m_at == m_end) return false;
        switch (*m_at++) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        const int unit = Hex4();
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) return false;
        auto code = static_cast<std::uint32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (!Take('\\') || !Take('u')) return false;
            const int low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + static_cast<std::uint32_t>(low - 0xDC00);
        }
        Utf8::Append(out, static_cast<char32_t>(code));
        return true;
    }

    void SkipDigits() {
        while (m_at != m_end && IsDigit(*m_at)) ++m_at;
    }

    // Integers without a fraction or exponent are 64-bit (unsigned unless negative) as in
    // nlohmann's reader; one beyond 64 bits, which it reads as a double, is left to it.
    bool Number(ContentValue& out) {
        const char* start = m_at;
        const bool negative = Take('-');
        if (m_at == m_end) return false;
        if (*m_at == '0') {
            ++m_at;
        } else if (*m_at >= '1' && *m_at <= '9') {
            SkipDigits();
        } else {
            return false;
        }
        bool isFloat = false;
        if (Take('.')) {
            isFloat = true;
            if (m_at == m_end || !IsDigit(*m_at)) return false;
            SkipDigits();
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            isFloat = true;
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-')) ++m_at;
            if (m_at == m_end || !IsDigit(*m_at)) return false;
            SkipDigits();
        }
        if (!isFloat && negative) {
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(start, m_at, value);
            if (error != std::errc() || end != m_at) return false;
            out = value;
            return true;
        }
        if (!isFloat) {
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(start, m_at, value);
            if (error != std::errc() || end != m_at) return false;
            out = value;
            return true;
        }
        if (const std::optional<double> exact = ExactDecimal(start, m_at)) {
            out = *exact;
            return true;
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, m_at, value);
        if (error != std::errc() || end != m_at || !std::isfinite(value)) return false;
        out = value;
        return true;
    }

    const char* m_at;
    const char* m_end;
    int m_maxDepth;
    std::vector<Members> m_members;                     // by depth
    std::vector<std::vector<ContentValue>> m_elements;  // by depth
};

}  // namespace

bool ParseStrictContent(std::string_view text, int maxDepth, ContentValue& out) {
    Parser parser(text, maxDepth);
    ContentValue value;
    if (!parser.Document(value)) return false;
    out = std::move(value);
    return true;
}

}  // namespace Engine
