/*
 * Takes a star rating and sends the player to the store page or to an e-mail draft, depending on
 * the settings' threshold. A high rating shows the confirm button at once, a low one after a
 * delay; both then call Rate, which sets m_rated. From that point stars are ignored and confirming
 * works. The e-mail route closes the pop-up directly, while the store route locks input and closes
 * on the next pause callback.
 */
#include "services/rating/RatePopUp.h"

#include <fmt/format.h>

#include "core/registry/Zemble.h"
#include "core/registry/Zezarude.h"
#include "core/ui/UISounds.h"
#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/net/UrlEscape.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/World.h"
#include "services/texts/ServiceTexts.h"
#include "settings/document/GameSettings.h"

namespace ZBRating {
namespace {
constexpr std::string_view kTag = "RatePopUp";

using ZBServices::ServiceTexts;

// Returns a raw pointer that is valid only while the caller's holder lives, so the holder must be
// declared in the caller's scope.
const ZBGameSettings::GameSettings::GameSettings* Settings(
    std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings>& holder) {
    const ZBCore::GameSettingsAccess* access = ZBCore::Zezarude::GameSettings();
    holder = access ? access->GetGameSettings() : nullptr;
    return holder.get();
}

Engine::Routine FillStar(Engine::Ref<Engine::Animator> star, float delay) {
    // Waits in real time, so a paused or slowed game clock does not hold the animation back. The
    // star is checked after the wait because it may have gone meanwhile.
    if (delay > 0.0f) co_await Engine::WaitForSecondsRealtime{delay};
    if (star) star->Play(RatePopUp::ANIM_FILLEDIN);
}

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void ShowButton(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}

}  // namespace

void RatePopUp::Awake() {
    CreateSchema();
}

void RatePopUp::Start() {
    SetText(m_title, ServiceTexts::Format(TEXT_TITLE, {ServiceTexts::Get(TEXT_GAMENAME)}));
    SetText(m_content, ServiceTexts::Get(TEXT_PLEASERATE));
    ShowButton(m_button, false);
    RemoveLockInputLayer();
    for (const Engine::Ref<Engine::Animator>& star : m_stars) {
        if (star) star->Play(ANIM_EMPTY);
    }
}

int RatePopUp::ReviewThreshold() const {
    std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> holder;
    const auto* settings = Settings(holder);
    // Without settings every rating counts as high: nobody is sent to write an e-mail
    // by a missing record.
    return settings && settings->ratingsSettings ? settings->ratingsSettings->ratingReviewThreshold : 1;
}

void RatePopUp::Rate() {
    // Locks the choice, so one rating event is sent per pop-up. A low rating gets here only after
    // the delay, and until then the player can still pick another star.
    m_rated = true;
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics()) {
        analytics->SendEvent("rate_us_pressed", "rating", Engine::Json::Value(std::to_string(m_rating)));
    }
}

void RatePopUp::OnStarPressed(int number) {
    if (m_rated || IsClosing()) return;
    ZBUserInterface::UISounds::PlayButtonNegative();
    m_rating = number;
    // Pending fills must stop first: after a change from three stars to one, the second and third
    // would still light up.
    for (const Engine::RoutineHandle fill : m_starFills) StopCoroutine(fill);
    m_starFills.clear();
    for (std::size_t i = 0; i < m_stars.size(); ++i) {
        const Engine::Ref<Engine::Animator>& star = m_stars[i];
        if (star) star->Play(ANIM_EMPTY);
        // Star numbers start at 1 and indexes at 0: a rating of 3 fills indexes 0, 1 and 2 after
        // 0, 1 and 2 times STAR_DELAY.
        if (static_cast<int>(i) < m_rating) {
            m_starFills.push_back(StartCoroutine(FillStar(star, static_cast<float>(i) * STAR_DELAY)));
        }
    }
    // A timer left from an earlier low choice would put the feedback text back and call Rate a
    // second time, for instance when 2 stars are followed by 5.
    if (m_showButtonsCoroutine.Valid()) StopCoroutine(m_showButtonsCoroutine);
    m_showButtonsCoroutine = {};
    // The threshold itself counts as high: at 4, four stars lead to the store and three to
    // feedback.
    if (m_rating >= ReviewThreshold()) {
        SetText(m_buttonText, ServiceTexts::Get(TEXT_RATE));
        SetText(m_content, ServiceTexts::Get(RATING_HIGH));
        ShowButton(m_button, true);
        Rate();
        return;
    }
    SetText(m_content, ServiceTexts::Get(RATING_LOW));
    m_showButtonsCoroutine = StartCoroutine(ShowButtonAfterDelay());
}

Engine::Routine RatePopUp::ShowButtonAfterDelay() {
    co_await Engine::WaitForSecondsRealtime{SHOW_BUTTON_DELAY};
    SetText(m_buttonText, ServiceTexts::Get(TEXT_FEEDBACK));
    ShowButton(m_button, true);
    Rate();
}

void RatePopUp::OnConfirmPressed() {
    // Until Rate has run the choice can still change, so a confirm is ignored.
    if (IsClosing() || !m_rated) return;
    ZBUserInterface::UISounds::PlayButtonNegative();
    // Both routes leave the game for another app, so without a connection the player gets a notice
    // and the pop-up stays open for another try.
    if (const ZBCore::CoreAccess* core = ZBCore::Zezarude::Core(); core && core->IsAirplaneMode()) {
        ZBCore::Zemble::ShowPopUpInfo({});
        return;
    }
    if (m_rating < ReviewThreshold()) {
        LeaveFeedback();
        m_closeType = "Leave Feedback";
        Close();
        return;
    }
    OpenReviewPage();
}

void RatePopUp::OpenReviewPage() {
    const std::string url = AppStoreURL();
    // A page that could not be opened would leave the player behind the lock for good.
    if (url.empty() || !Engine::UrlOpener::Of(GetWorld()).Open(url)) {
        Engine::Log::Error(kTag, "the store page could not be opened (links.appstoreIOSURL of the game settings)");
        return;
    }
    CreateLockInputLayer();
    // Arms OnApplicationPause; without this flag a pause leaves the pop-up open.
    m_leftFeedback = true;
}

// The argument is ignored: leaving or returning, whichever is reported first after the store page
// opened, lifts the lock and closes.
void RatePopUp::OnApplicationPause(bool) {
    if (!m_leftFeedback) return;
    RemoveLockInputLayer();
    Close();
}

void RatePopUp::OnNotNowPressed() {
    if (IsClosing()) return;
    ZBUserInterface::UISounds::PlayButtonNegative();
    m_closeType = "Not Now";
    Close();
}

void RatePopUp::LeaveFeedback() {
    ZBUserInterface::UISounds::PlayButtonNegative();
    const std::string gameName = ServiceTexts::Get(TEXT_GAMENAME);
    const ZBCore::ServerAccess* server = ZBCore::Zezarude::Server();
    const std::string playerId = server ? server->GetPlayerID() : std::string();
    const std::string recipient = ServiceTexts::Format(EMAIL_RECIPIENT, {gameName});
    // Subject and body are escaped because a raw "&" or "?" in a text could be taken for part of
    // the link's own syntax.
    const std::string subject = EscapeURL(ServiceTexts::Format(EMAIL_SUBJECT, {gameName}));
    const std::string body = EscapeURL(ServiceTexts::Format(EMAIL_BODY, {playerId}));
    Engine::UrlOpener::Of(GetWorld()).Open(fmt::format("mailto:{}?subject={}&body={}", recipient, subject, body));
}

std::string RatePopUp::AppStoreURL() const {
    std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings> holder;
    const auto* settings = Settings(holder);
    // Android's page on Android; this build runs on every other platform.
    return settings && settings->links ? settings->links->appstoreIOSURL : std::string();
}

// A mailto link takes a plus sign literally, so a space escaped as "+" would show up as a plus in
// the draft: "a+b" from UrlEscape becomes "a%20b".
std::string RatePopUp::EscapeURL(std::string_view url) {
    std::string escaped = Engine::UrlEscape(url);
    std::string out;
    out.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

void RatePopUp::CreateLockInputLayer() {
    if (m_lockInputLayer) m_lockInputLayer->SetActive(true);
}

// Also called from Start, so a layer left active in the template does not block the stars.
void RatePopUp::RemoveLockInputLayer() {
    if (m_lockInputLayer) m_lockInputLayer->SetActive(false);
}

}  // namespace ZBRating
