#pragma once
// The consent pop-up: the terms' title, body and link lines (a link line opens its
// page), a tick box the player must tick before the agree button works, and, when
// the settings allow playing without consent, a decline button and a footer. An
// answer is stored in the "GDPR" bucket with its time and sent to the backend. After
// agreeing the pop-up shows how to revoke consent and stays until closed; declining
// closes it. The back button never dismisses it: the answer is the point.
//
// Content: {"type": "PopUpGDPR", "m_title": {"ref": 3, "component": "Text"}, ...}; the
// tick box's Button calls "OnTickPressed", the agree button "OnAgreePressed", the decline
// button "OnNoThanksPressed", the revoke group's button "OnClosedPopUpPressed".

#include <memory>
#include <string>
#include <vector>

#include "core/ui/PopUpBase.h"
#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

namespace ZBServer::Requests {
class GDPRServer;
}

namespace ZBGDPR {

class GDPRData;

class PopUpGDPR : public ZBUserInterface::PopUpBase {
public:
    static constexpr const char* CLOSE_AGREE = "Agree";
    static constexpr const char* CLOSE_NO_THANKS = "No Thanks";

    PopUpGDPR();
    PopUpGDPR(const PopUpGDPR&) = delete;
    PopUpGDPR& operator=(const PopUpGDPR&) = delete;
    ~PopUpGDPR() override;

    // Editor references.
    Engine::Ref<Engine::Text> m_title;
    Engine::Ref<Engine::Text> m_body;
    Engine::Ref<Engine::Text> m_link;
    Engine::Ref<Engine::Text> m_footer;
    Engine::Ref<Engine::Text> m_selectAcceptCheck;
    Engine::Ref<Engine::RectTransform> m_textGroup;
    Engine::Ref<Engine::GameObject> m_tick;
    Engine::Ref<Engine::Button> m_ok;
    Engine::Ref<Engine::Text> m_textOk;
    Engine::Ref<Engine::GameObject> m_acceptGroup;
    Engine::Ref<Engine::GameObject> m_revokeGroup;
    Engine::Ref<Engine::GameObject> m_noThanks;

    void Awake() override;
    bool AllowHardBackButtonPress() const override { return false; }

    void Configure(std::shared_ptr<const GDPRData> data);
    void OnLinkPressed(const std::string& link);
    void OnTickPressed();
    void OnAgreePressed(bool agreed);
    // Bound to the agree and decline buttons.
    void OnAgreePressed() { OnAgreePressed(true); }
    void OnNoThanksPressed() { OnAgreePressed(false); }

    // Read-outs for tests and the autoplay bot.
    bool TickShown() const;
    const std::string& CloseType() const { return m_closeType; }
    // The link lines' texts, in order.
    std::vector<Engine::Text*> LinkTexts() const;

private:
    // A line under m_textGroup at the cursor, the original's look; a copy when
    // `reuse` is null.
    Engine::Text* PlaceLine(Engine::Text* reuse, const Engine::Text& model, const std::string& text, float& cursor);
    void SetAgreeEnabled(bool enabled);
    bool AllowNoConsent() const;

    std::shared_ptr<const GDPRData> m_data;
    std::unique_ptr<ZBServer::Requests::GDPRServer> m_server;
    Engine::Color m_textOkStartColor{1.0f};
    std::vector<Engine::Ref<Engine::Text>> m_text;
    std::vector<Engine::Ref<Engine::Text>> m_linkTexts;
    std::string m_closeType;
};

}  // namespace ZBGDPR
