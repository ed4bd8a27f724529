/*
 * Stores encoded snapshots as compressed files and keeps two generations of them. Pack and Unpack
 * convert between snapshot bytes and the file layout, and the read methods put a size cap on what
 * they load. WriteGeneration fills a temporary file, moves the newest file to the previous name
 * and then renames the temporary one into place. Writing and deleting share one lock and one
 * sequence number, so a late write can neither replace a newer snapshot nor bring back a deleted
 * one.
 */
#include "backend/cache/CacheFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "backend/io/SyncedFile.h"
#include "engine/codec/Gzip.h"

namespace ZBServer::Server {
namespace {

constexpr std::size_t kLengthSize = 4;
// Room for gzip's own header, trailer and the rare stream that grows.
constexpr std::size_t kMaxFileSize = CacheFiles::kMaxSnapshotSize + (std::size_t{1} << 20);

}  // namespace

CacheFiles::CacheFiles(std::filesystem::path dataFolder) : m_folder(std::move(dataFolder)) {}

bool CacheFiles::Exists(std::string_view name) const {
    std::error_code error;
    return std::filesystem::is_regular_file(PathOf(name), error);
}

std::string_view CacheFiles::GenerationName(int generation) {
    if (generation == 1) return NEWEST;
    if (generation == 2) return PREVIOUS;
    return {};
}

std::optional<std::vector<std::uint8_t>> CacheFiles::Unpack(std::span<const std::uint8_t> file, std::string& error) {
    if (file.size() < kLengthSize) {
        error = "truncated before the length";
        return std::nullopt;
    }
    std::uint32_t raw = 0;
    // Assembled byte by byte, lowest first, so the result does not depend on the machine's byte
    // order: 00 01 00 00 gives 256.
    for (std::size_t i = 0; i < kLengthSize; ++i) raw |= static_cast<std::uint32_t>(file[i]) << (8 * i);
    // Read as signed so that a length with the top bit set turns negative and is refused: FF FF FF
    // FF becomes -1.
    const auto length = static_cast<std::int32_t>(raw);
    if (length < 0 || static_cast<std::size_t>(length) > kMaxSnapshotSize) {
        error = "impossible length " + std::to_string(length);
        return std::nullopt;
    }
    // Inflated in place into a buffer of the announced length.
    std::optional<std::vector<std::uint8_t>> inflated =
        Engine::Gzip::DecompressExactly(file.subspan(kLengthSize), static_cast<std::size_t>(length));
    if (!inflated) {
        error = "damaged or truncated gzip stream, or not of the announced " + std::to_string(length) + " bytes";
        return std::nullopt;
    }
    return inflated;
}

std::optional<std::vector<std::uint8_t>> CacheFiles::Pack(std::span<const std::uint8_t> encoded) {
    // Checked before the cast below, so the size fits 32 bits and Unpack will accept the length.
    if (encoded.size() > kMaxSnapshotSize) return std::nullopt;
    std::vector<std::uint8_t> file;
    const auto length = static_cast<std::uint32_t>(encoded.size());
    for (std::size_t i = 0; i < kLengthSize; ++i) file.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    // The stream is appended behind the four length bytes already in the buffer.
    if (!Engine::Gzip::CompressAppend(encoded, file)) return std::nullopt;
    return file;
}

std::optional<std::vector<std::uint8_t>> CacheFiles::ReadCompressed(std::string_view name, std::string& error) const {
    std::optional<std::vector<std::uint8_t>> file = IO::ReadWholeFile(PathOf(name), kMaxFileSize, error);
    if (!file) return std::nullopt;
    return Unpack(*file, error);
}

std::optional<std::vector<std::uint8_t>> CacheFiles::ReadPlain(std::string_view name, std::string& error) const {
    return IO::ReadWholeFile(PathOf(name), kMaxSnapshotSize, error);
}

void CacheFiles::Step(CacheWriteStep step) const {
    // WriteGeneration calls this with the write lock held, and the mutex is not recursive: an
    // observer must not call WriteGeneration, DeleteSnapshots or SetStepObserver on the same
    // object.
    if (m_observer) m_observer(step);
}

bool CacheFiles::WriteGeneration(std::span<const std::uint8_t> encoded, std::uint64_t sequence, std::string& error) {
    // Compressing needs no lock; only the files do.
    const std::optional<std::vector<std::uint8_t>> file = Pack(encoded);
    if (!file) {
        error = "cannot compress a snapshot of " + std::to_string(encoded.size()) + " bytes";
        return false;
    }
    const std::lock_guard lock(m_cacheWriteLock);
    // Compared under the lock, so no other write can come between this test and the renames. After
    // sequence 7 is installed, a late write numbered 5 leaves the files alone. The counter starts
    // at 0, so the first usable sequence is 1.
    if (sequence <= m_newestSequence) return true;

    std::error_code folderError;
    std::filesystem::path temporary = PathOf(NEWEST);
    // Beside its target, so the rename stays within one folder and can replace the file in one
    // step.
    temporary += ".tmp";
    {
        IO::SyncedFileWriter writer;
        // The folder is made only when the file cannot be: it exists on every write but the first.
        if (!writer.Open(temporary, kFileMode, error)) {
            std::filesystem::create_directories(m_folder, folderError);
            // Drops the first attempt's message, so a success now leaves no old text behind and a
            // failure reports its own reason.
            error.clear();
            if (!writer.Open(temporary, kFileMode, error)) return false;
        }
        const std::span<const std::uint8_t> bytes(*file);
        // Written in two halves only for an observer, which may stop the write between them.
        const std::size_t half = m_observer ? bytes.size() / 2 : bytes.size();
        if (!writer.Write(bytes.first(half), error)) return false;
        Step(CacheWriteStep::TemporaryPartlyWritten);
        // With an observer, 1001 bytes are split into 500 and 501; without one, the first write
        // took everything and this one gets an empty span. The writer's block ends before the file
        // is renamed.
        if (!writer.Write(bytes.subspan(half), error) || !writer.Commit(error)) return false;
    }
    Step(CacheWriteStep::TemporaryFlushed);
    // The newest generation becomes the previous one (rename replaces the old
    // previous one in one step), then the new file takes its place. No newest
    // generation yet (the first write) is no failure.
    if (std::rename(PathOf(NEWEST).c_str(), PathOf(PREVIOUS).c_str()) != 0 && errno != ENOENT) {
        error = std::string("cannot keep the previous generation: ") + std::generic_category().message(errno);
        std::filesystem::remove(temporary, folderError);
        return false;
    }
    Step(CacheWriteStep::PreviousGenerationKept);
    // Until this rename succeeds no file has the newest name; a snapshot installed earlier is then
    // found under the previous one.
    if (std::rename(temporary.c_str(), PathOf(NEWEST).c_str()) != 0) {
        error = std::string("cannot install the new generation: ") + std::generic_category().message(errno);
        std::filesystem::remove(temporary, folderError);
        return false;
    }
    // Renames are changes to the folder, so it is synced too before the sequence counts as
    // installed.
    if (!IO::SyncDirectory(m_folder, error)) return false;
    m_newestSequence = sequence;
    Step(CacheWriteStep::Installed);
    return true;
}

void CacheFiles::DeleteSnapshots(std::uint64_t sequence) {
    const std::lock_guard lock(m_cacheWriteLock);
    // Only ever raised. A write still waiting for the lock with this sequence or a lower one then
    // finds itself superseded.
    if (sequence > m_newestSequence) m_newestSequence = sequence;
    // Each file gets its own error code, so one that is missing or cannot be deleted does not stop
    // the rest.
    for (const std::string_view name : {OLD_COMPRESSED, NEWEST, PREVIOUS, OLD_PLAIN}) {
        std::error_code error;
        std::filesystem::remove(PathOf(name), error);
    }
    std::string error;
    IO::SyncDirectory(m_folder, error);
}

void CacheFiles::SetStepObserver(StepObserver observer) {
    const std::lock_guard lock(m_cacheWriteLock);
    m_observer = std::move(observer);
}

}  // namespace ZBServer::Server
