/*
 * Implements the longer parts of the writer and the reader, with the lowest byte first whatever
 * the machine's own order. Writing takes room from Grow and fills it; reading goes through Need,
 * which sets m_ok to false for good when too few bytes are left.
 */
#include "backend/io/BinaryStream.h"

#include <algorithm>
#include <cstring>

namespace ZBServer::IO {

// Doubling keeps reallocations rare over many small fields. With 64 bytes all used and 4 more
// wanted, needed is 68 and the doubled 128 wins; a first small write gets 64.
void BinaryWriter::MakeRoom(std::size_t count) {
    const std::size_t needed = m_size + count;
    m_bytes.resize(std::max(needed, std::max<std::size_t>(m_bytes.size() * 2, 64)));
}

void BinaryWriter::WriteFloat(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    WriteU32(bits);
}

void BinaryWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    std::memcpy(Grow(bytes.size()), bytes.data(), bytes.size());
}

void BinaryWriter::WriteString(std::string_view text) {
    // Length and text share one Grow, because a second call could move the buffer and leave this
    // pointer dangling.
    std::uint8_t* const at = Grow(4 + text.size());
    Store(at, static_cast<std::uint32_t>(text.size()));
    if (!text.empty()) std::memcpy(at + 4, text.data(), text.size());
}

bool BinaryReader::ReadBool() {
    const std::uint8_t value = ReadU8();
    if (value > 1) m_ok = false;
    return m_ok && value == 1;
}

std::uint64_t BinaryReader::ReadU64() {
    if (!Need(8)) return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(m_bytes[m_position++]) << (8 * i);
    return value;
}

float BinaryReader::ReadFloat() {
    const std::uint32_t bits = ReadU32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

std::string BinaryReader::ReadString() {
    const std::uint32_t size = ReadU32();
    if (!Need(size)) return {};
    std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_position), size);
    m_position += size;
    return text;
}

std::uint32_t BinaryReader::ReadCount(std::size_t minimumElementSize) {
    const std::uint32_t count = ReadU32();
    if (!m_ok) return 0;
    const std::size_t perElement = minimumElementSize == 0 ? 1 : minimumElementSize;
    // Dividing the bytes left avoids a multiplication that could overflow. With 100 bytes left and
    // 5 per element, a count of 20 passes and 21 fails.
    if (count > Remaining() / perElement) {
        m_ok = false;
        return 0;
    }
    return count;
}

bool BinaryReader::ReadMagic(std::string_view magic) {
    if (!Need(magic.size())) return false;
    if (std::memcmp(m_bytes.data() + m_position, magic.data(), magic.size()) != 0) {
        m_ok = false;
        return false;
    }
    m_position += magic.size();
    return true;
}

}  // namespace ZBServer::IO
