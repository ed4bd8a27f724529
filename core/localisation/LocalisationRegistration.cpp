/*
 * Hands the engine's component registry two types, UITextLookup with its m_stringKey field and
 * DeviceSettingsManager without a field, each under a fixed name.
 */
#include "core/localisation/LocalisationRegistration.h"

#include "core/device/DeviceSettingsManager.h"
#include "core/localisation/UITextLookup.h"
#include "engine/content/ComponentRegistry.h"

namespace ZBLocalisation {

void RegisterLocalisationTypes() {
    Engine::RegisterComponent<UITextLookup>("UITextLookup").Field("m_stringKey", &UITextLookup::m_stringKey);
    Engine::RegisterComponent<ZBCore::DeviceSettingsManager>("DeviceSettingsManager");
}

}  // namespace ZBLocalisation
