#pragma once
// "xpromo/query": GET answers one authored cross-promotion plan: an "xpromo_struct"
// hit with an ordered and a weighted campaign, and the campaigns' creative
// ("xpromo_creative") as a helper object. The client's "zemble_sdk_version" is not
// checked.

#include "app/backend/Endpoint.h"

namespace RefBackend {

class XPromoQueryEndpoint : public Endpoint {
public:
    std::string_view Name() const override { return "xpromo/query"; }
    Answer Handle(const Call& call) override;
};

}  // namespace RefBackend
