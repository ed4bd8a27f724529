/*
 * Sets up the consent records: the GDPR constructor fills the country list in code, and the two
 * AddMappings tie the keys to the fields. GameSettings builds a GDPR record at once but leaves
 * idfaSettings null, so the country list is there before an answer has come, while the tracking
 * defaults exist only once that record does.
 */
#include "settings/document/ConsentSettings.h"

namespace ZBGameSettings::GameSettings {

// The entries are two-letter upper-case ISO 3166 codes, so a country compared with them must have
// the same form: Greece is GR, not EL. The list is not plain EU membership, as it also holds GB
// and CH.
GDPR::GDPR()
    : euCountries(std::vector<std::string>{"GB", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                           "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                           "PL", "PT", "RO", "SK", "SI", "ES", "SE", "CH", "AT"}) {}

void GDPR::AddMappings() {
    AddMapping("enabled", &GDPR::enabled);
    AddMapping("bootsRequired", &GDPR::bootsRequired);
    AddMapping("sessionsRequired", &GDPR::sessionsRequired);
    AddMapping("allowNoConsent", &GDPR::allowNoConsent);
    AddMapping("euCountries", &GDPR::euCountries);
    AddMapping("useAltText", &GDPR::useAltText);
    AddMapping("nativeRating", &GDPR::nativeRating);
    AddMapping("useOneTapGDPRPopUp", &GDPR::useOneTapGDPRPopUp);
    AddMapping("showGDPRReminderEveryX", &GDPR::showGDPRReminderEveryX);
    AddMapping("isReminderLocationTopOfScreen", &GDPR::isReminderLocationTopOfScreen);
    AddMapping("isReminderLocationMiddleOfScreen", &GDPR::isReminderLocationMiddleOfScreen);
    AddMapping("isGDPRReminderAutoClose", &GDPR::isGDPRReminderAutoClose);
    AddMapping("gdprAutoCloseTimer", &GDPR::gdprAutoCloseTimer);
    AddMapping("interstitialGlobalCoolDownNoConsentMultiplier", &GDPR::interstitialGlobalCoolDownNoConsentMultiplier);
    AddMapping("privacyPolicyLink", &GDPR::privacyPolicyLink);
}

void ZBIDFASettings::AddMappings() {
    AddMapping("delayGDPRshow", &ZBIDFASettings::delayGDPRshow);
    AddMapping("enabled", &ZBIDFASettings::enabled);
    AddMapping("showOnBoot", &ZBIDFASettings::showOnBoot);
    AddMapping("softForceAccept", &ZBIDFASettings::softForceAccept);
    AddMapping("showSoftMessage", &ZBIDFASettings::showSoftMessage);
    AddMapping("useZembleStyleOnSoft", &ZBIDFASettings::useZembleStyleOnSoft);
    AddMapping("showOnOldOS", &ZBIDFASettings::showOnOldOS);
}

}  // namespace ZBGameSettings::GameSettings
