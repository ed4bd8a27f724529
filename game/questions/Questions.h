#pragma once
// The question catalogue: the imported rows and the usable ones (question and both
// icon names given, icons loaded, stages derived). Loaded once through GenericConfig
// (content/resources/Configs/Questions.json). The asset either lists its rows
// ("hiddenQuestionData") or names the spreadsheet they are imported from
// ("m_spreadsheet", a CSV file below the content root, content/questions/questions.csv
// for the game); Instance() sets the catalogue up on first use.
//
// Content: {"m_spreadsheet": "questions/questions.csv"}

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/config/GenericConfig.h"
#include "game/config/StageType.h"
#include "game/questions/QuestionData.h"

namespace ZBGameplay {

class Questions : public GenericConfig<Questions> {
public:
    static constexpr const char* TYPE_NAME = "Questions";
    // The folder of the icons below the resources.
    static constexpr const char* SPRITE_FOLDER = "QuestionSprites/";

    // Declared for the catalogue's authors; the catalogue itself does not use it.
    struct Answer {
        Answer() = default;
        Answer(std::string text, std::string icon, float weight)
            : displayText(std::move(text)), displayIcon(std::move(icon)), weighting(weight) {}
        std::string displayText;
        std::string displayIcon;
        float weighting = 0.0f;
    };

    std::vector<QuestionData> hiddenQuestionData;  // the rows as imported
    std::vector<QuestionData> questionData;        // the usable rows
    std::string m_spreadsheet;                     // CSV below the content root; empty: none

    // The loaded catalogue, set up on first use (imported from its spreadsheet when it
    // names one); null when there is no asset.
    static Questions* Instance();

    // Stores the rows as hiddenQuestionData and rebuilds questionData.
    void SetCollection(std::vector<QuestionData> data);
    // Rebuilds questionData from hiddenQuestionData: rows without a question or an icon
    // name are skipped; the others get their icons and stages.
    void SetupData();
    // The icon's resource path ("QuestionSprites/" + name), or empty (logged) when there
    // is no such resource.
    static std::string GetSprite(std::string_view spriteName);
    // The usable rows whose stages contain every bit of `stageType`, in catalogue order.
    std::vector<QuestionData> GetQuestions(StageType stageType) const;
    std::vector<QuestionData> GetQuestions(std::int32_t stageTypes) const;

    // Whether Instance() has set this catalogue up.
    bool IsSetUp() const { return m_isSetUp; }

private:
    // Reads m_spreadsheet (when set) into the rows, then sets the catalogue up.
    void SetUpOnFirstUse();

    bool m_isSetUp = false;
};

}  // namespace ZBGameplay
