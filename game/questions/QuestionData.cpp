#include "game/questions/QuestionData.h"

#include "game/config/StageType.h"

namespace ZBGameplay {

void QuestionData::Setup() {
    if (baby) availableStages |= static_cast<std::int32_t>(StageType::BABY);
    if (child) availableStages |= static_cast<std::int32_t>(StageType::CHILD);
    if (teen) availableStages |= static_cast<std::int32_t>(StageType::TEEN);
    if (adult) availableStages |= StageType::ADULT | StageType::PENSIONER;
}

}  // namespace ZBGameplay
