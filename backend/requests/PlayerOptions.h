#pragma once
// The options of the player calls. Each writes the base options' arguments first,
// then its own.

#include <memory>
#include <string>
#include <vector>

#include "backend/documents/types/Acquisition.h"
#include "backend/server/BaseOptions.h"

namespace ZBServer::Requests {

// Reading players: "player_ids".
class UsersOptions : public BaseOptions {
public:
    std::vector<std::string> m_playerIDs;

    void UpdateArgs(Engine::Json::Object& args) const override;
};

// Changing the player's record: each option that is not empty.
class UpdateOptions : public BaseOptions {
public:
    std::string m_countryCode;
    std::string m_facebookAuthCode;
    std::string m_facebookBusinessToken;
    std::string m_name;
    std::string m_facebookID;
    std::string m_notificationToken;
    std::string m_advertisingID;
    std::string m_vendorID;
    std::string m_adjustID;

    void UpdateArgs(Engine::Json::Object& args) const override;
};

// Where the player came from: "acquisition" with every field of the record.
class UpdatePlayerAcquisitionDataOptions : public BaseOptions {
public:
    std::string m_playerID;
    std::shared_ptr<Acquisition> m_acquisition;

    void UpdateArgs(Engine::Json::Object& args) const override;
};

// Social login of a player; these go into the payload beside the signed data.
class FBAuthOptions : public BaseOptions {
public:
    std::string m_authPlayer;
    std::string m_facebookID;
    std::string m_businessToken;
    std::string m_authToken;
    std::string m_installID;
    std::string m_locale;
    std::string m_gameID;
    std::string m_gameEditionID;
    std::string m_gameEditionVersion;
};

}  // namespace ZBServer::Requests
