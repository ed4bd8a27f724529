#pragma once
// A project bucket and delegate for save data tests, and a manager over an
// in-memory preference store.

#include <memory>
#include <string_view>
#include <vector>

#include "core/save/SaveDataManager.h"
#include "engine/prefs/PreferenceStore.h"

namespace SaveTest {

class BucketTest : public ZBCore::BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_TEST";
    static constexpr std::string_view KEYS[] = {"k", "fa", "l", "s", "list", "dict"};

    void AddKeys(ZBCore::KeyBucketDict& keyBucketDict) override {
        for (std::string_view key : KEYS) AddKey(keyBucketDict, key);
    }
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// A project bucket with any storage key and keys.
class BucketCustom : public ZBCore::BucketBase {
public:
    BucketCustom(std::string storageKey, std::vector<std::string> keys)
        : m_storageKey(std::move(storageKey)), m_keys(std::move(keys)) {}
    void AddKeys(ZBCore::KeyBucketDict& keyBucketDict) override {
        for (const std::string& key : m_keys) AddKey(keyBucketDict, key);
    }
    std::string_view GetBucketKey() const override { return m_storageKey; }

private:
    std::string m_storageKey;
    std::vector<std::string> m_keys;
};

class Delegate : public ZBCore::SaveDataManager::IDelegate {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<ZBCore::BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketTest>());
        for (auto& bucket : extra) bucketsToAdd.push_back(std::move(bucket));
        extra.clear();
    }
    std::vector<std::unique_ptr<ZBCore::BucketBase>> extra;
};

// Prefs outlive the managers made on them, so tests can reload from the same store.
struct Fixture {
    std::unique_ptr<Engine::PreferenceStore> prefs = Engine::PreferenceStore::InMemory();
    Delegate delegate;

    std::unique_ptr<ZBCore::SaveDataManager> Make() {
        auto manager = std::make_unique<ZBCore::SaveDataManager>(*prefs);
        if (!manager->Initialise(&delegate)) return nullptr;
        return manager;
    }
};

}  // namespace SaveTest
