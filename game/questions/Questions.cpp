/*
 * Builds the usable question catalogue on first access and answers queries by life stage. Instance
 * triggers the set-up once; it imports the spreadsheet if one is named, or falls back to the rows
 * listed in the asset. Both ways end in SetupData, which derives questionData from
 * hiddenQuestionData. Queries read questionData only, so changes to the hidden rows show after
 * another SetupData.
 */
#include "game/questions/Questions.h"

#include <filesystem>
#include <set>
#include <string_view>

#include "engine/content/ContentLibrary.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "game/questions/QuestionsCsvImporter.h"

namespace ZBGameplay {
namespace {

constexpr std::string_view kTag = "Questions";

// A spreadsheet path below the content root: relative, without "..".
bool IsPlainRelative(const std::filesystem::path& path) {
    if (path.empty() || path.is_absolute() || path.has_root_name()) return false;
    // Compares whole path parts, so "a..b.csv" is accepted while "x/../b.csv" is refused.
    for (const std::filesystem::path& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

Questions* Questions::Instance() {
    Questions* questions = GenericConfig<Questions>::Instance();
    if (questions && !questions->m_isSetUp) questions->SetUpOnFirstUse();
    return questions;
}

void Questions::SetUpOnFirstUse() {
    // Set before the work, so a failed import is not tried and logged again on every Instance
    // call.
    m_isSetUp = true;
    if (m_spreadsheet.empty()) {
        SetupData();
        return;
    }
    Engine::World* world = Engine::World::Active();
    const std::filesystem::path relative(m_spreadsheet);
    if (!world || !IsPlainRelative(relative)) {
        Engine::Log::Error(kTag, "m_spreadsheet \"" + m_spreadsheet +
                                     "\" is not a path below the content root - the catalogue keeps its listed rows");
        SetupData();
        return;
    }
    QuestionsCsvResult imported = QuestionsCsvImporter::ImportFile(world->Content().Root() / relative);
    // Only an unusable header or file keeps the listed rows. A valid header with no good rows
    // below it replaces them with an empty catalogue.
    if (!imported.headerValid) {
        SetupData();
        return;
    }
    SetCollection(std::move(imported.rows));
}

void Questions::SetCollection(std::vector<QuestionData> data) {
    hiddenQuestionData = std::move(data);
    SetupData();
}

void Questions::SetupData() {
    // One listing of the icon folder for the whole catalogue instead of a folder scan
    // per icon; names with a folder of their own take the full lookup.
    Engine::World* world = Engine::World::Active();
    // The length less one drops the trailing slash: "QuestionSprites/" becomes "QuestionSprites",
    // the folder to list.
    const std::string folder(SPRITE_FOLDER, std::string_view(SPRITE_FOLDER).size() - 1);
    const auto icons = world ? world->Content().ResourceNames(folder) : std::set<std::string, std::less<>>{};
    auto sprite = [&icons](const std::string& name) {
        if (name.find('/') == std::string::npos && name != "." && name != ".." && icons.contains(name)) {
            return std::string(SPRITE_FOLDER) + name;
        }
        // Also reached by plain names that the listing lacks, so GetSprite logs the missing icon.
        return GetSprite(name);
    };
    questionData.clear();
    questionData.reserve(hiddenQuestionData.size());
    for (const QuestionData& row : hiddenQuestionData) {
        // Answer texts are not checked. A row whose icon is named but not found stays in, with an
        // empty sprite path.
        if (row.question.empty() || row.goodIconName.empty() || row.badIconName.empty()) continue;
        // Works on a copy, which leaves the hidden row as imported and lets SetupData run again
        // from the same input.
        QuestionData usable = row;
        usable.goodIconSprite = sprite(usable.goodIconName);
        usable.badIconSprite = sprite(usable.badIconName);
        usable.Setup();
        questionData.push_back(std::move(usable));
    }
}

std::string Questions::GetSprite(std::string_view spriteName) {
    std::string path = std::string(SPRITE_FOLDER) + std::string(spriteName);
    Engine::World* world = Engine::World::Active();
    if (world && Engine::ContentLibrary::IsValidResourcePath(path) && world->Content().ResourceExists(path)) {
        return path;
    }
    Engine::Log::Error(kTag,
                       "Couldn't find the sprite called " + std::string(spriteName) + " inside the Resources folder.");
    return {};
}

std::vector<QuestionData> Questions::GetQuestions(StageType stageType) const {
    return GetQuestions(static_cast<std::int32_t>(stageType));
}

std::vector<QuestionData> Questions::GetQuestions(std::int32_t stageTypes) const {
    std::vector<QuestionData> matching;
    for (const QuestionData& row : questionData) {
        // A row must have all requested bits: one with only BABY fails a request for BABY and
        // CHILD together. A request of 0 matches every row.
        if ((row.availableStages & stageTypes) == stageTypes) matching.push_back(row);
    }
    return matching;
}

}  // namespace ZBGameplay
