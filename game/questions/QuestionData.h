#pragma once
// One row of the question catalogue: a question, its good and bad answer (text, icon
// name, morality weight) and the life stages that may ask it. The first eleven fields
// are the spreadsheet's columns of the same names; the key columns, when set, name the
// texts in the language files and the text columns are the author's wording.

#include <cstdint>
#include <string>

namespace ZBGameplay {

struct QuestionData {
    std::string question;
    std::string goodAnswer;
    std::string goodIconName;
    float goodWeight = 0.0f;
    std::string badAnswer;
    std::string badIconName;
    float badWeight = 0.0f;
    bool baby = false;
    bool child = false;
    bool teen = false;
    bool adult = false;  // also asked in the pensioner stage
    // Localisation keys of the three texts ("Questions.Q01.Question"); empty: the text
    // column is shown as written.
    std::string questionKey;
    std::string goodAnswerKey;
    std::string badAnswerKey;

    // Resource paths of the icons ("QuestionSprites/<name>"); empty: none.
    std::string goodIconSprite;
    std::string badIconSprite;
    // StageType bits derived from the stage columns.
    std::int32_t availableStages = 0;

    // Adds the stage columns' bits to availableStages: baby BABY, child CHILD, teen
    // TEEN, adult ADULT and PENSIONER.
    void Setup();

    // The texts as shown: the localised key, else the text column.
    std::string QuestionText() const;
    std::string GoodAnswerText() const;
    std::string BadAnswerText() const;

    friend bool operator==(const QuestionData& a, const QuestionData& b) = default;
};

}  // namespace ZBGameplay
