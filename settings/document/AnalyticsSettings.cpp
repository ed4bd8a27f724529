/*
 * Maps the keys of the analytics records to their members, one AddMappings for each record. Every
 * key is spelled like its member, but the two are independent: the string is what the data uses,
 * so renaming a member must leave its string alone.
 */
#include "settings/document/AnalyticsSettings.h"

namespace ZBGameSettings::GameSettings {

// List is nested in AnalyticsSamplingSettings and has its own mapping, separate from the one of
// the enclosing record.
void AnalyticsSamplingSettings::List::AddMappings() {
    AddMapping("isWhiteList", &List::isWhiteList);
    AddMapping("providers", &List::providers);
    AddMapping("events", &List::events);
}

void AnalyticsSamplingSettings::AddMappings() {
    AddMapping("orvaneMandatoryEvents", &AnalyticsSamplingSettings::orvaneMandatoryEvents);
    AddMapping("samplingLists", &AnalyticsSamplingSettings::samplingLists);
}

void FirehoseSettings::AddMappings() {
    AddMapping("enabled", &FirehoseSettings::enabled);
    AddMapping("countToSend", &FirehoseSettings::countToSend);
    AddMapping("apiEndPoint", &FirehoseSettings::apiEndPoint);
}

void TenjinAttributionSettings::AddMappings() {
    AddMapping("attributionWindow", &TenjinAttributionSettings::attributionWindow);
    AddMapping("conversionMethod", &TenjinAttributionSettings::conversionMethod);
    AddMapping("conversionTable", &TenjinAttributionSettings::conversionTable);
    AddMapping("averageRVAdRevenue", &TenjinAttributionSettings::averageRVAdRevenue);
    AddMapping("averageIntAdRevenue", &TenjinAttributionSettings::averageIntAdRevenue);
}

}  // namespace ZBGameSettings::GameSettings
