// Sets whole-number save values in a data folder, as a damaged or hand-edited save
// would hold them, for the end-to-end tests:
//   e2e_save_edit DATA_DIR KEY=VALUE...    sets each value (the key's bucket is the game's)
//   e2e_save_edit DATA_DIR --get KEY       prints the saved value ("none" when unset)

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/save/SaveDataManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/progress/ProjectSaveDataInterface.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: e2e_save_edit DATA_DIR KEY=VALUE... | e2e_save_edit DATA_DIR --get KEY\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    auto prefs = Engine::PreferenceStore::Open(std::string(argv[1]) + "/preferences.db");
    ZBCore::SaveDataManager save(*prefs);
    ZBGameplay::ProjectSaveDataInterface buckets;
    if (!save.Initialise(&buckets)) return 1;

    if (std::string_view(argv[2]) == "--get") {
        if (argc != 4 || !save.GetBucketForKey(argv[3])) return Usage();
        const Engine::Json::Value* value = save.GetBucketForKey(argv[3])->GetValue(argv[3]);
        const std::int32_t* number = value ? value->Get<std::int32_t>() : nullptr;
        std::printf("%s\n", number ? std::to_string(*number).c_str() : value ? "not a whole number" : "none");
        return 0;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string_view pair = argv[i];
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) return Usage();
        const std::string key(pair.substr(0, equals));
        const std::string_view text = pair.substr(equals + 1);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !save.GetBucketForKey(key)) return Usage();
        save.SetInt(key, {}, value);
    }
    return save.Save() ? 0 : 1;
}
