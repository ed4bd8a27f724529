#pragma once
// "users": create a player (the one call made before a player exists; the answer
// carries the player's signing key), read and update one's own player record (the
// player's consent record comes along as a helper object), and the social login
// "users/facebook-authenticate", which records the login facts on the caller's
// player and answers the player.

#include "app/backend/DocumentStore.h"
#include "app/backend/Endpoint.h"
#include "app/backend/PlayerStore.h"

namespace RefBackend {

class UsersEndpoint : public Endpoint {
public:
    UsersEndpoint(DocumentStore& documents, PlayerStore& players) : m_documents(documents), m_players(players) {}

    std::string_view Name() const override { return "users"; }
    bool AllowsAnonymous(std::string_view method, std::string_view objectId, std::string_view action) const override;
    Answer Handle(const Call& call) override;

private:
    Answer Create(const Call& call);
    Answer Get(const Call& call);
    Answer Update(const Call& call);
    Answer FacebookAuthenticate(const Call& call);

    DocumentStore& m_documents;
    PlayerStore& m_players;
};

}  // namespace RefBackend
