#pragma once
// The services the registry's access groups hold, declared here so the registry does
// not depend on their headers. A group whose service is not created holds none and
// answers with defaults.

namespace ZBCore {
class SaveDataManager;
class UseStatsManager;
class DeviceSettingsManager;
class LocalPushNotification;
class CoreUI;
class ZBInputController;
class NetworkSettingsManager;
class ZBIDFAManager;
class WebResourcesManager;
class ZBLoadManager;
class CoreUIInterface;
class CoreInputInterface;
class GameCoreInterface;
class ProgressManager;
}  // namespace ZBCore

namespace ZBServer::Server {
class Server;
class ResponseObjectHandler;
}  // namespace ZBServer::Server

namespace ZBServer::Player {
class PlayerHandler;
}  // namespace ZBServer::Player

namespace ZBServer::Requests {
class Request;
class GDPRConsentRecord;
}  // namespace ZBServer::Requests

namespace ZBGameSettings::GameSettings {
class GameSettingsManager;
class GameSettings;
}  // namespace ZBGameSettings::GameSettings

namespace ZBAnalytics {
class AnalyticsHandler;
class AnalyticsManager;
class ClosedSchema;
class OpenSchema;
}  // namespace ZBAnalytics

namespace ZBAudio {
class AudioManager;
class AudioSoundList;
}  // namespace ZBAudio

namespace ZBHaptics {
class HapticsManager;
}  // namespace ZBHaptics

namespace ZBLocalisation {
class TextManager;
}  // namespace ZBLocalisation

namespace ZBGDPR {
class GDPRManager;
}  // namespace ZBGDPR

namespace ZBRating {
class RatingsManager;
}  // namespace ZBRating

namespace Engine {
class GameObject;
}  // namespace Engine
