/*
 * Describes one currency by its names, code and picture, bound after the document header.
 */
#pragma once
// One soft currency of the game ("currency").

#include <cstdint>
#include <string>

#include "backend/documents/ServerObjectDocument.h"

namespace ZBServer::Requests {

class Currency : public ServerObjectDocument {
public:
    std::string name;
    std::string plural;
    // Bank keys its balances by currency code, so this value leads from a currency to the player's
    // amount.
    std::string code;
    std::int32_t giftedAtRegistration = 0;
    std::string imageUrl;

protected:
    void AddMappings() override {
        ServerObjectDocument::AddMappings();
        AddMapping("name", &Currency::name);
        AddMapping("plural", &Currency::plural);
        AddMapping("code", &Currency::code);
        AddMapping("gifted_at_registration", &Currency::giftedAtRegistration);
        AddMapping("image_url", &Currency::imageUrl);
    }
};

}  // namespace ZBServer::Requests
