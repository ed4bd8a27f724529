#pragma once
// Little-endian byte writing and bounds-checked reading for the cache's own binary
// forms. The reader never trusts a length: every count and size is checked against
// the bytes that are left, and the first failure makes the reader fail for good
// (every later read answers a default value), so decoders check Ok() once at the end
// of a section instead of after every field.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZBServer::IO {

class BinaryWriter {
public:
    void WriteU8(std::uint8_t value) { *Grow(1) = value; }
    void WriteBool(bool value) { WriteU8(value ? 1 : 0); }
    void WriteU32(std::uint32_t value) { Store(Grow(4), value); }
    void WriteI32(std::int32_t value) { WriteU32(static_cast<std::uint32_t>(value)); }
    void WriteU64(std::uint64_t value) {
        std::uint8_t* const at = Grow(8);
        Store(at, static_cast<std::uint32_t>(value));
        Store(at + 4, static_cast<std::uint32_t>(value >> 32));
    }
    void WriteI64(std::int64_t value) { WriteU64(static_cast<std::uint64_t>(value)); }
    void WriteFloat(float value);
    // A length (32-bit) and the bytes.
    void WriteString(std::string_view text);
    void WriteBytes(std::span<const std::uint8_t> bytes);

    // Room for `size` bytes in all, so a writer that knows roughly how much comes grows once.
    void Reserve(std::size_t size) {
        if (size > m_bytes.size()) m_bytes.resize(size);
    }
    std::span<const std::uint8_t> Bytes() const { return {m_bytes.data(), m_size}; }
    std::vector<std::uint8_t> Take() {
        m_bytes.resize(m_size);
        m_size = 0;
        return std::move(m_bytes);
    }

private:
    // The next `count` bytes to fill. The vector's size is the room made so far and
    // m_size the bytes written, so a field costs a bounds check and a store instead of
    // a resize (a call, and a zero fill) per field.
    std::uint8_t* Grow(std::size_t count) {
        if (m_bytes.size() - m_size < count) MakeRoom(count);
        std::uint8_t* const at = m_bytes.data() + m_size;
        m_size += count;
        return at;
    }
    void MakeRoom(std::size_t count);
    static void Store(std::uint8_t* at, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }

    std::vector<std::uint8_t> m_bytes;
    std::size_t m_size = 0;
};

class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t ReadU8() {
        if (!Need(1)) return 0;
        return m_bytes[m_position++];
    }
    bool ReadBool();  // anything but 0 or 1 fails
    std::uint32_t ReadU32() {
        if (!Need(4)) return 0;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(m_bytes[m_position + i]) << (8 * i);
        m_position += 4;
        return value;
    }
    std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }
    std::uint64_t ReadU64();
    std::int64_t ReadI64() { return static_cast<std::int64_t>(ReadU64()); }
    float ReadFloat();
    std::string ReadString();
    // The bytes of a text without copying them; they live as long as the reader's bytes.
    std::string_view ReadStringView() {
        const std::uint32_t size = ReadU32();
        if (!Need(size)) return {};
        const std::string_view text(reinterpret_cast<const char*>(m_bytes.data() + m_position), size);
        m_position += size;
        return text;
    }
    // Moves past `size` bytes.
    void Skip(std::size_t size) {
        if (Need(size)) m_position += size;
    }
    // A count of elements that each take at least `minimumElementSize` bytes; fails
    // when that many elements cannot fit in what is left.
    std::uint32_t ReadCount(std::size_t minimumElementSize);
    // How much room to reserve for `count` elements read from outside bytes: the
    // count is only checked against the bytes left, which a decoded element may
    // outgrow many times, so containers grow as elements actually arrive.
    static std::size_t ReserveFor(std::uint32_t count) { return count < 1024 ? count : 1024; }
    bool ReadMagic(std::string_view magic);

    // Marks the data as malformed.
    void Fail() { m_ok = false; }
    bool Ok() const { return m_ok; }
    std::size_t Position() const { return m_position; }
    // The bytes not read yet; empty once the reader failed.
    std::span<const std::uint8_t> RemainingBytes() const {
        return m_ok ? m_bytes.subspan(m_position) : std::span<const std::uint8_t>();
    }
    std::size_t Remaining() const { return m_ok ? m_bytes.size() - m_position : 0; }
    bool AtEnd() const { return m_ok && m_position == m_bytes.size(); }

private:
    // Inline: the decoders call it for every field.
    bool Need(std::size_t size) {
        if (m_ok && m_bytes.size() - m_position >= size) return true;
        m_ok = false;
        return false;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    bool m_ok = true;
};

}  // namespace ZBServer::IO
