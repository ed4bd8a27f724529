#pragma once
// The rating pop-up: five stars, a text, a confirm button and a "not now" control.
// A high rating (at least ratingsSettings.ratingReviewThreshold stars) locks at once
// and its button opens the store page; the pop-up then waits behind an input lock
// until the game is paused or resumed (the player went to the store and came back).
// A low rating can still change for SHOW_BUTTON_DELAY seconds before its button
// appears; that button opens a feedback e-mail and closes the pop-up.
//
// Content: {"type": "RatePopUp", "m_stars": [{"ref": 11, "component": "Animator"}, ...], ...};
// star n's Button calls "OnStar<n>Pressed", the confirm button "OnConfirmPressed", the
// close control "OnNotNowPressed".

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/PopUpBase.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace Engine

namespace ZBRating {

class RatePopUp : public ZBUserInterface::PopUpBase {
public:
    static constexpr std::string_view TEXT_TITLE = "RatingWidget.Title";
    static constexpr std::string_view TEXT_GAMENAME = "Generic.GameName";
    static constexpr std::string_view TEXT_PLEASERATE = "RatingWidget.PleaseRate";
    static constexpr std::string_view RATING_HIGH = "RatingWidget.HighPrize";
    static constexpr std::string_view RATING_LOW = "RatingWidget.Low";
    static constexpr std::string_view TEXT_RATE = "RatingWidget.Rate";
    static constexpr std::string_view TEXT_FEEDBACK = "RatingWidget.Feedback";
    static constexpr std::string_view ANIM_EMPTY = "Empty";
    static constexpr std::string_view ANIM_FILLEDIN = "FilledIn";
    static constexpr float STAR_DELAY = 0.1f;
    static constexpr float SHOW_BUTTON_DELAY = 1.5f;
    static constexpr std::string_view ANIM_FILLEDLOOP = "FilledLoop";
    static constexpr std::string_view PRIZE_CATEGORY = "beat";
    static constexpr std::string_view RATING_THANKS = "RatingWidget.Thanks";
    static constexpr std::string_view RATING_DISMISS = "RatingWidget.Dismiss";
    static constexpr std::string_view EMAIL_RECIPIENT = "Feedback.EmailRecipient";
    static constexpr std::string_view EMAIL_SUBJECT = "Feedback.EmailSubject";
    static constexpr std::string_view EMAIL_BODY = "Feedback.EmailBody";

    // Editor references.
    std::vector<Engine::Ref<Engine::Animator>> m_stars;
    Engine::Ref<Engine::Text> m_title;
    Engine::Ref<Engine::Text> m_content;
    Engine::Ref<Engine::Text> m_buttonText;
    Engine::Ref<Engine::Button> m_button;
    Engine::Ref<Engine::Button> m_closeButton;
    Engine::Ref<Engine::GameObject> m_lockInputLayer;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void OnStarPressed(int number);
    void OnConfirmPressed();
    void OnNotNowPressed();
    void OpenReviewPage();
    void LeaveFeedback();
    std::string AppStoreURL() const;
    static std::string EscapeURL(std::string_view url);
    void CreateLockInputLayer();
    void RemoveLockInputLayer();

    // Bound to the five stars.
    void OnStar1Pressed() { OnStarPressed(1); }
    void OnStar2Pressed() { OnStarPressed(2); }
    void OnStar3Pressed() { OnStarPressed(3); }
    void OnStar4Pressed() { OnStarPressed(4); }
    void OnStar5Pressed() { OnStarPressed(5); }

    int Rating() const { return m_rating; }
    bool Rated() const { return m_rated; }
    bool LeftFeedback() const { return m_leftFeedback; }
    const std::string& CloseType() const { return m_closeType; }

private:
    Engine::Routine ShowButtonAfterDelay();
    int ReviewThreshold() const;
    void Rate();

    int m_rating = 0;
    bool m_rated = false;
    Engine::RoutineHandle m_showButtonsCoroutine;
    std::vector<Engine::RoutineHandle> m_starFills;
    bool m_leftFeedback = false;
    std::string m_closeType;
};

}  // namespace ZBRating
