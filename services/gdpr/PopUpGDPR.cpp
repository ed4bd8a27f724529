/*
 * Lays out the terms and records the player's answer. Awake sets the starting look, and Configure
 * must follow before an answer counts, since OnAgreePressed ignores presses while m_data is null.
 * The tick object's active flag is the only record of the box: it drives the agree button and is
 * tested again when the player agrees. Both answers go through OnAgreePressed, which stores and
 * sends them, then closes the pop-up or turns it into the revoke page.
 */
#include "services/gdpr/PopUpGDPR.h"

#include "backend/services/GDPRServer.h"
#include "core/registry/Zezarude.h"
#include "core/save/buckets/BucketGDPR.h"
#include "core/utils/EpochTime.h"
#include "engine/log/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/World.h"
#include "services/gdpr/GDPRData.h"
#include "services/gdpr/GDPRLinkText.h"
#include "services/texts/ServiceTexts.h"
#include "settings/document/GameSettings.h"

namespace ZBGDPR {
namespace {
constexpr std::string_view kTag = "PopUpGDPR";

using ZBServices::ServiceTexts;

void SendEvent(const std::string& name, std::vector<ZBCore::Param> params) {
    if (ZBCore::AnalyticsAccess* analytics = ZBCore::Zezarude::Analytics()) analytics->SendEvent(name, params);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

PopUpGDPR::PopUpGDPR() = default;
// Defined here because GDPRServer is only forward-declared in the header and unique_ptr must see
// the full type to delete it.
PopUpGDPR::~PopUpGDPR() = default;

void PopUpGDPR::Awake() {
    CreateSchema();
    m_server = std::make_unique<ZBServer::Requests::GDPRServer>();
    // Has to be taken before SetAgreeEnabled runs, which may paint the text white; this colour is
    // the disabled look it goes back to.
    if (m_textOk) m_textOkStartColor = m_textOk->GetColor();
    SetActive(m_revokeGroup, false);
    SetAgreeEnabled(TickShown());
}

// Missing settings read as false, so the decline button and footer stay hidden.
bool PopUpGDPR::AllowNoConsent() const {
    const ZBCore::GameSettingsAccess* access = ZBCore::Zezarude::GameSettings();
    const auto settings = access ? access->GetGameSettings() : nullptr;
    return settings && settings->gdpr && settings->gdpr->allowNoConsent;
}

Engine::Text* PopUpGDPR::PlaceLine(Engine::Text* reuse, const Engine::Text& model, const std::string& text,
                                   float& cursor) {
    Engine::Text* line = reuse;
    const Engine::RectTransform* modelRect = model.GetComponent<Engine::RectTransform>();
    // The step down is the model's height, or 80 without a rectangle, whatever the length of the
    // text; the template's height must fit the longest text.
    const float height = modelRect ? modelRect->SizeDelta().y : 80.0f;
    if (!line) {
        // With no group to hold a copy the line is dropped: the cursor stays put and the caller
        // gets null.
        if (!m_textGroup) return nullptr;
        Engine::GameObject& object =
            GetWorld().CreateGameObject(model.GetGameObject().Name() + "Copy", &m_textGroup->GetTransform());
        auto& rect = object.AddComponent<Engine::RectTransform>();
        if (modelRect) rect.SetLayout(modelRect->Layout());
        line = &object.AddComponent<Engine::Text>();
        line->SetColor(model.GetColor());
        line->SetFontSize(model.FontSize());
        line->SetAlignment(model.Alignment());
        line->SetWrap(model.Wrap());
        line->SetFont(model.Font());
        line->SetLineSpacing(model.LineSpacing());
        line->SetRaycastTarget(model.RaycastTarget());
    }
    line->SetText(text);
    line->GetGameObject().SetActive(true);
    if (auto* rect = line->GetComponent<Engine::RectTransform>()) {
        // Lines hang from the group's top, one under the other.
        rect->SetAnchorMin({rect->AnchorMin().x, 1.0f});
        rect->SetAnchorMax({rect->AnchorMax().x, 1.0f});
        rect->SetPivot({rect->Pivot().x, 1.0f});
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, -cursor});
    }
    cursor += height;
    // Reused templates are listed along with the copies, so OnAgreePressed can hide them all in
    // one pass.
    m_text.emplace_back(line);
    return line;
}

void PopUpGDPR::Configure(std::shared_ptr<const GDPRData> data) {
    m_data = std::move(data);
    if (!m_data) {
        Engine::Log::Error(kTag, "configured without terms");
        return;
    }
    if (m_title) m_title->SetText(ServiceTexts::Get(m_data->titleKey));
    // Distance already filled from the group's top. With a body height of 100 and a link height of
    // 40, body, link, body land at 0, -100 and -140.
    float cursor = 0.0f;
    bool bodyUsed = false;
    bool linkUsed = false;
    for (const BodyLink& entry : m_data->bodyLinks) {
        if (!entry.bodyKey.empty() && m_body) {
            // The first body line takes over the template itself and later ones are copies of it,
            // so two body entries create one new object. Links work the same way with their own
            // flag.
            PlaceLine(bodyUsed ? nullptr : m_body.Get(), *m_body, ServiceTexts::Get(entry.bodyKey), cursor);
            bodyUsed = true;
        }
        if (!entry.linkKey.empty() && m_link) {
            Engine::Text* line =
                PlaceLine(linkUsed ? nullptr : m_link.Get(), *m_link, ServiceTexts::Get(entry.linkKey), cursor);
            linkUsed = true;
            if (line) {
                Engine::GameObject& object = line->GetGameObject();
                line->SetRaycastTarget(true);
                // Bind looks the Button up once, so it must be there first. Copies made by
                // PlaceLine carry only a rectangle and text.
                if (!object.GetComponent<Engine::Button>()) object.AddComponent<Engine::Button>();
                GDPRLinkText* link = object.GetComponent<GDPRLinkText>();
                if (!link) link = &object.AddComponent<GDPRLinkText>();
                link->Bind(*this, entry.link);
                m_linkTexts.emplace_back(line);
            }
        }
    }
    // An unused template would otherwise stay visible with the text it was authored with.
    if (!bodyUsed && m_body) m_body->GetGameObject().SetActive(false);
    if (!linkUsed && m_link) m_link->GetGameObject().SetActive(false);
    if (m_footer) m_footer->SetText(ServiceTexts::Get(m_data->footerKey));
    const bool allowNoConsent = AllowNoConsent();
    SetActive(m_noThanks, allowNoConsent);
    if (m_footer) m_footer->GetGameObject().SetActive(allowNoConsent);
    SendEvent("gdpr_popup_shown", {{"no_consent_allowed", Engine::Json::Value(allowNoConsent)}});
}

bool PopUpGDPR::TickShown() const {
    return m_tick && m_tick->ActiveSelf();
}

void PopUpGDPR::SetAgreeEnabled(bool enabled) {
    if (m_ok) m_ok->SetInteractable(enabled);
    // White marks the enabled state; disabling restores the colour saved in Awake.
    if (m_textOk) m_textOk->SetColor(enabled ? Engine::Colors::White : m_textOkStartColor);
}

void PopUpGDPR::OnTickPressed() {
    if (!m_tick) return;
    m_tick->SetActive(!m_tick->ActiveSelf());
    SetAgreeEnabled(TickShown());
}

void PopUpGDPR::OnLinkPressed(const std::string& link) {
    SendEvent("gdpr_link_pressed", {{"version", Engine::Json::Value(m_data ? m_data->version : std::string())},
                                    {"no_consent_allowed", Engine::Json::Value(AllowNoConsent())}});
    Engine::UrlOpener::Of(GetWorld()).Open(link);
}

void PopUpGDPR::OnAgreePressed(bool agreed) {
    // The closing check stops a second press from storing and sending another answer while the
    // pop-up goes away.
    if (!m_data || IsClosing()) return;
    if (agreed && !TickShown()) return;  // the button only works once the tick is set
    // One time stamp serves the bucket and the backend, so both describe the same answer.
    const std::int64_t now = ZBCore::EpochMilliseconds();
    const std::string& version = m_data->version;
    if (ZBCore::CoreAccess* core = ZBCore::Zezarude::Core()) {
        core->SetBool(std::string(ZBCore::BucketGDPR::AGREED), agreed, version);
        core->SetLong(std::string(ZBCore::BucketGDPR::TIME_AGREED), now, version);
        core->SaveBucketData();
    }
    if (m_server) m_server->UpdateGDPRAgreed(version, agreed, now);
    const bool allowNoConsent = AllowNoConsent();
    if (!agreed) {
        SendEvent("gdpr_no_thanks_pressed", {});
        m_closeType = CLOSE_NO_THANKS;
        Close();
        return;
    }
    // The extra lines and the links go; the body tells how to take the consent back.
    for (const Engine::Ref<Engine::Text>& line : m_text) {
        // The body template is kept because it shows the revoke text next.
        if (line && line.Get() != m_body.Get()) line->GetGameObject().SetActive(false);
    }
    if (m_body) {
        m_body->SetText(ServiceTexts::Get(m_data->revokeConsentAndroidKey));
        // Configure may have hidden the body when the terms had no body line.
        m_body->GetGameObject().SetActive(true);
        if (auto* rect = m_body->GetComponent<Engine::RectTransform>()) {
            // Back to the top: a link line placed before the body would have pushed it down.
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, 0.0f});
        }
    }
    if (m_footer) m_footer->GetGameObject().SetActive(false);
    SetActive(m_acceptGroup, false);
    SetActive(m_noThanks, false);
    SetActive(m_revokeGroup, true);
    SendEvent("gdpr_I_agree_ok_pressed", {{"no_consent_allowed", Engine::Json::Value(allowNoConsent)}});
    // Set now but not closed: the revoke page stays up, and the manager re-reads the answer only
    // when its close callback runs.
    m_closeType = CLOSE_AGREE;
}

std::vector<Engine::Text*> PopUpGDPR::LinkTexts() const {
    std::vector<Engine::Text*> texts;
    for (const Engine::Ref<Engine::Text>& line : m_linkTexts) {
        // A line destroyed since Configure leaves an empty reference, which is skipped.
        if (line) texts.push_back(line.Get());
    }
    return texts;
}

}  // namespace ZBGDPR
