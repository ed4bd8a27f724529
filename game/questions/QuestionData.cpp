/*
 * Turns the yes/no stage columns of a question row into a bit set and picks the text to show,
 * localised by key or as written.
 */
#include "game/questions/QuestionData.h"

#include "core/localisation/LocalisedOr.h"
#include "game/config/StageType.h"

namespace ZBGameplay {
namespace {
std::string Shown(const std::string& key, const std::string& text) {
    return ZBLocalisation::LocalisedOr(key, text);
}
}  // namespace

// Bits are only added, so a second call changes nothing, but clearing a column later does not
// remove its bit.
void QuestionData::Setup() {
    if (baby) availableStages |= static_cast<std::int32_t>(StageType::BABY);
    if (child) availableStages |= static_cast<std::int32_t>(StageType::CHILD);
    if (teen) availableStages |= static_cast<std::int32_t>(StageType::TEEN);
    if (adult) availableStages |= StageType::ADULT | StageType::PENSIONER;
}

std::string QuestionData::QuestionText() const {
    return Shown(questionKey, question);
}
std::string QuestionData::GoodAnswerText() const {
    return Shown(goodAnswerKey, goodAnswer);
}
std::string QuestionData::BadAnswerText() const {
    return Shown(badAnswerKey, badAnswer);
}

}  // namespace ZBGameplay
