#pragma once
// The rating group.

#include "core/registry/ServicesFwd.h"

namespace ZBCore {

class RatingAccess {
public:
    explicit RatingAccess(ZBRating::RatingsManager* ratingsManager) : m_ratingsManager(ratingsManager) {}

    // No rating service yet: the prompt never shows.
    void TryShowRatingPopUp() {}

    bool HasService() const { return m_ratingsManager != nullptr; }

private:
    ZBRating::RatingsManager* m_ratingsManager;
};

}  // namespace ZBCore
