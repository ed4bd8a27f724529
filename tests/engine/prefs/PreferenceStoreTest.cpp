/*
 * Checks a store of int, float and string values under text keys, held in memory or in an SQLite
 * file. The persistence tests write through one store, close it by leaving a scope, then open the
 * same path again, so the second store knows only what reached the disk. The damage tests plant an
 * unusable file or folder at the path first and expect a logged error, the old content kept under
 * a numbered name and a working empty store in its place.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::PreferenceStore;
using namespace std::string_literals;

// Binary mode keeps the bytes exact, because the damage tests compare whole files. A file that
// cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(PreferenceStore, TypedAccessAndTypeReplacement) {
    // Both kinds of store go through the same checks, so they must behave alike; the trace names
    // the kind that failed.
    for (const bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "file" : "in memory");
        TestSupport::TempDir dir;
        auto store = onDisk ? PreferenceStore::Open(dir / "prefs.db") : PreferenceStore::InMemory();
        ASSERT_TRUE(store);

        store->SetInt("a", 5);
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("a", -1), 5);
        // Another type's getter answers its default.
        EXPECT_EQ(store->GetFloat("a", 1.5f), 1.5f);
        EXPECT_EQ(store->GetString("a", "none"), "none");
        EXPECT_FALSE(store->FindString("a"));

        // A key holds one value of one type. Setting a string replaces the int, so FindInt comes
        // back empty instead of converting the text.
        store->SetString("a", "text");
        EXPECT_FALSE(store->FindInt("a"));
        EXPECT_EQ(store->GetString("a"), "text");
        store->SetFloat("a", 0.25f);
        EXPECT_FALSE(store->FindString("a"));
        EXPECT_EQ(store->FindFloat("a"), 0.25f);

        EXPECT_FALSE(store->HasKey("missing"));
        EXPECT_EQ(store->GetInt("missing", 7), 7);
        EXPECT_TRUE(store->Flush());
    }
}

TEST(PreferenceStore, KeepsExactlyWhatWasFlushedAcrossReopen) {
    TestSupport::TempDir dir;
    const auto file = dir / "nested" / "prefs.db";  // missing folders are created
    // The s suffix keeps the full length; as a plain C string the text would end after "nul". The
    // bytes ff and fe are not valid UTF-8, so the store has to keep raw bytes.
    const std::string oddText = "nul\0inside \xff\xfe bytes"s;
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetFloat("third", 1.0f / 3.0f);
        store->SetString("odd", oddText);
        store->SetString("empty", "");
        store->SetInt("retyped", 1);
        ASSERT_TRUE(store->Flush());
        // The key is already in the file as an int, so this flush has to replace the stored type
        // as well as the value.
        store->SetString("retyped", "now text");
        ASSERT_TRUE(store->Flush());
        // Changes after the last flush are lost when the store closes. After reopening, "min" is
        // INT_MIN again, not 0, and "unflushed" does not exist.
        store->SetInt("unflushed", 9);
        store->SetInt("min", 0);
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->FindInt("min"), INT_MIN);
    EXPECT_EQ(store->FindInt("max"), INT_MAX);
    EXPECT_EQ(store->FindFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store->FindString("odd"), oddText);
    EXPECT_EQ(store->FindString("empty"), "");
    EXPECT_FALSE(store->FindInt("retyped"));
    EXPECT_EQ(store->FindString("retyped"), "now text");
    EXPECT_FALSE(store->HasKey("unflushed"));
}

TEST(PreferenceStore, DeletesArePersistedByFlush) {
    TestSupport::TempDir dir;
    const auto file = dir / "prefs.db";
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("keep", 1);
        store->SetInt("drop", 2);
        store->SetString("gone", "x");
        ASSERT_TRUE(store->Flush());
        store->DeleteKey("drop");
        // Deleting an unknown key does nothing, and the flush after it still succeeds.
        store->DeleteKey("never there");
        EXPECT_FALSE(store->HasKey("drop"));
        ASSERT_TRUE(store->Flush());
    }
    {
        auto store = PreferenceStore::Open(file);
        EXPECT_EQ(store->FindInt("keep"), 1);
        EXPECT_FALSE(store->HasKey("drop"));
        // DeleteAll then new values, all in one flush: only the new values remain.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("keep"));
        store->SetInt("after", 3);
        ASSERT_TRUE(store->Flush());
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_FALSE(store->HasKey("keep"));
    // "gone" was flushed by the first store and not touched by name since, so only DeleteAll can
    // have removed it from the file.
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->FindInt("after"), 3);
}

// Makes a valid SQLite file whose only table is not the store's, so opening it as a database
// succeeds and the store must look at the tables to refuse it.
void MakeForeignDatabase(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

void MakeTruncatedStore(const std::filesystem::path& file) {
    {
        // The inner scope closes the store before its file is read back. The 400 values of 300
        // bytes come to 120,000 bytes, far more than the size check below needs.
        auto store = PreferenceStore::Open(file);
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(300, 'v'));
        ASSERT_TRUE(store->Flush());
    }
    const std::string bytes = ReadFile(file);
    // Above 12,288 bytes, the third that is kept is at least 4,096 bytes long. The SQLite header
    // survives and only later content is lost.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    WriteFile(file, std::string_view(bytes).substr(0, bytes.size() / 3));
}

TEST(PreferenceStore, UnusableFileIsMovedAsideAndAnEmptyStoreUsed) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
    };
    // The header-only case passes the length 16 because its text ends in a null byte, which a
    // plain C string would drop.
    const Case cases[] = {
        {"not a database",
         [](const std::filesystem::path& f) { WriteFile(f, "this is not a database, just some text"); }},
        {"header only", [](const std::filesystem::path& f) { WriteFile(f, std::string("SQLite format 3\0", 16)); }},
        {"another program's database", MakeForeignDatabase},
        {"truncated store", MakeTruncatedStore},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        const auto file = dir / "prefs.db";
        c.make(file);
        // Recorded before opening, since the path holds a new database afterwards. A folder has no
        // bytes to compare, so only its move is checked.
        const bool isFolder = std::filesystem::is_directory(file);
        const std::string original = isFolder ? "" : ReadFile(file);

        Engine::LogCapture log;
        {
            auto store = PreferenceStore::Open(file);
            ASSERT_TRUE(store);
            EXPECT_FALSE(store->HasKey("key0"));
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, file.string()));
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "prefs.db.damaged-1"));
            store->SetInt("fresh", 1);
            EXPECT_TRUE(store->Flush());
        }
        const auto aside = dir / "prefs.db.damaged-1";
        ASSERT_TRUE(std::filesystem::exists(aside));
        if (!isFolder) {
            EXPECT_EQ(ReadFile(aside), original);
        }
        // The new store is a real one.
        EXPECT_EQ(PreferenceStore::Open(file)->FindInt("fresh"), 1);
    }
}

TEST(PreferenceStore, SecondDamageDoesNotOverwriteTheFirstCopy) {
    TestSupport::TempDir dir;
    const auto file = dir / "prefs.db";
    Engine::LogCapture log;
    WriteFile(file, "first damage");
    // The reset closes the new store at once, so the file can be overwritten with the second
    // damage. By then "damaged-1" is taken, and the next opening must choose "damaged-2".
    PreferenceStore::Open(file).reset();
    WriteFile(file, "second damage");
    PreferenceStore::Open(file).reset();
    EXPECT_EQ(ReadFile(dir / "prefs.db.damaged-1"), "first damage");
    EXPECT_EQ(ReadFile(dir / "prefs.db.damaged-2"), "second damage");
}

}  // namespace
