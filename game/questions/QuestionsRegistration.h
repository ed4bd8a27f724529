#pragma once

namespace ZBGameplay {

// Registers the question catalogue's records (QuestionData, Questions) and the
// components QuestionsManager and QuestionTrigger for content. Safe to call more than
// once.
void RegisterQuestionsTypes();

}  // namespace ZBGameplay
