#pragma once
// The scene component that hands the rating prompt its pop-up template.
//
// Content: {"type": "RatingInterface", "m_prefabRatingPopUp": {"resource": "Prefabs/Popups/RatePopUp"}}

#include "engine/content/TemplateRef.h"
#include "engine/scene/Component.h"
#include "services/rating/RatingsManager.h"

namespace ZBRating {

class RatingInterface : public Engine::Component, public RatingsManager::IDelegate {
public:
    Engine::TemplateRef m_prefabRatingPopUp;

    Engine::TemplateRef GetRatingPrefabObject() const override { return m_prefabRatingPopUp; }
};

}  // namespace ZBRating
