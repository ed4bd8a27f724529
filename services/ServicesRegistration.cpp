/*
 * Registers the data records, components and button actions of the service texts, the consent
 * pop-up and the rating pop-up in one call. Records and components list their fields as a string
 * key with a member pointer, and button actions pair a string with a handler method. The compiler
 * checks the pointers but not the strings, so a misspelt key or action name still builds and then
 * fails to match the content that uses the intended one.
 */
#include "services/ServicesRegistration.h"

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAction.h"
#include "services/gdpr/GDPRData.h"
#include "services/gdpr/GDPRInterface.h"
#include "services/gdpr/GDPRLinkText.h"
#include "services/gdpr/PopUpGDPR.h"
#include "services/rating/RatePopUp.h"
#include "services/rating/RatingInterface.h"
#include "services/texts/ServiceTexts.h"

namespace ZBServices {

void RegisterServiceTypes() {
    // One entry holds a key and its text in four languages; a further language needs a new member
    // and a new line here.
    Engine::RegisterRecord<ServiceTextEntry>("ServiceTextEntry")
        .Field("key", &ServiceTextEntry::key)
        .Field("en", &ServiceTextEntry::en)
        .Field("de", &ServiceTextEntry::de)
        .Field("es", &ServiceTextEntry::es)
        .Field("fr", &ServiceTextEntry::fr);
    Engine::RegisterRecord<ServiceTextTable>("ServiceTextTable").Field("entries", &ServiceTextTable::entries);

    using namespace ZBGDPR;
    // The consent types below are found through the using-directive above, which stays in force to
    // the end of the function.
    Engine::RegisterRecord<BodyLink>("BodyLink")
        .Field("bodyKey", &BodyLink::bodyKey)
        .Field("linkKey", &BodyLink::linkKey)
        .Field("link", &BodyLink::link);
    Engine::RegisterRecord<GDPRData>("GDPRData")
        .Field("revokeConsentIosKey", &GDPRData::revokeConsentIosKey)
        .Field("revokeConsentAndroidKey", &GDPRData::revokeConsentAndroidKey)
        .Field("titleKey", &GDPRData::titleKey)
        .Field("footerKey", &GDPRData::footerKey)
        .Field("bodyLinks", &GDPRData::bodyLinks)
        .Field("version", &GDPRData::version)
        .Field("acceptButton", &GDPRData::acceptButton)
        .Field("privacyPolicyVersion", &GDPRData::privacyPolicyVersion);
    Engine::RegisterComponent<GDPRInterface>("GDPRInterface")
        .Field("m_gdprData", &GDPRInterface::m_gdprData)
        .Field("m_prefabGDPR", &GDPRInterface::m_prefabGDPR);
    // Registered without fields, so this call exposes the component's name but none of its
    // members.
    Engine::RegisterComponent<GDPRLinkText>("GDPRLinkText");
    Engine::RegisterComponent<PopUpGDPR>("PopUpGDPR")
        .Field("m_title", &PopUpGDPR::m_title)
        .Field("m_body", &PopUpGDPR::m_body)
        .Field("m_link", &PopUpGDPR::m_link)
        .Field("m_footer", &PopUpGDPR::m_footer)
        .Field("m_selectAcceptCheck", &PopUpGDPR::m_selectAcceptCheck)
        .Field("m_textGroup", &PopUpGDPR::m_textGroup)
        .Field("m_tick", &PopUpGDPR::m_tick)
        .Field("m_ok", &PopUpGDPR::m_ok)
        .Field("m_textOk", &PopUpGDPR::m_textOk)
        .Field("m_acceptGroup", &PopUpGDPR::m_acceptGroup)
        .Field("m_revokeGroup", &PopUpGDPR::m_revokeGroup)
        .Field("m_noThanks", &PopUpGDPR::m_noThanks);
    // An action is registered for its class under a plain string, separately from the fields
    // above, so a new button handler needs its own line here.
    Engine::RegisterUIAction<PopUpGDPR>("OnTickPressed", &PopUpGDPR::OnTickPressed);
    Engine::RegisterUIAction<PopUpGDPR>("OnAgreePressed", &PopUpGDPR::OnAgreePressed);
    Engine::RegisterUIAction<PopUpGDPR>("OnNoThanksPressed", &PopUpGDPR::OnNoThanksPressed);

    using namespace ZBRating;
    // From here names from both ZBGDPR and ZBRating are visible, so a type name declared in both
    // would be ambiguous and need its namespace written out.
    Engine::RegisterComponent<RatingInterface>("RatingInterface")
        .Field("m_prefabRatingPopUp", &RatingInterface::m_prefabRatingPopUp);
    Engine::RegisterComponent<RatePopUp>("RatePopUp")
        .Field("m_stars", &RatePopUp::m_stars)
        .Field("m_title", &RatePopUp::m_title)
        .Field("m_content", &RatePopUp::m_content)
        .Field("m_buttonText", &RatePopUp::m_buttonText)
        .Field("m_button", &RatePopUp::m_button)
        .Field("m_closeButton", &RatePopUp::m_closeButton)
        .Field("m_lockInputLayer", &RatePopUp::m_lockInputLayer);
    // Each star has its own action name and handler, so another star takes another method and
    // another line, not just a longer m_stars.
    Engine::RegisterUIAction<RatePopUp>("OnStar1Pressed", &RatePopUp::OnStar1Pressed);
    Engine::RegisterUIAction<RatePopUp>("OnStar2Pressed", &RatePopUp::OnStar2Pressed);
    Engine::RegisterUIAction<RatePopUp>("OnStar3Pressed", &RatePopUp::OnStar3Pressed);
    Engine::RegisterUIAction<RatePopUp>("OnStar4Pressed", &RatePopUp::OnStar4Pressed);
    Engine::RegisterUIAction<RatePopUp>("OnStar5Pressed", &RatePopUp::OnStar5Pressed);
    // Confirming is an action apart from the star presses, so content must wire it to its own
    // button.
    Engine::RegisterUIAction<RatePopUp>("OnConfirmPressed", &RatePopUp::OnConfirmPressed);
    Engine::RegisterUIAction<RatePopUp>("OnNotNowPressed", &RatePopUp::OnNotNowPressed);
}

}  // namespace ZBServices
