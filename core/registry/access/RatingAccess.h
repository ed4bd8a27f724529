#pragma once
// The rating group. Without the rating service the prompt never shows.

#include "core/registry/ServicesFwd.h"
#include "core/registry/ports/IRatingService.h"

namespace ZBCore {

class RatingAccess {
public:
    explicit RatingAccess(IRatingService* ratingsManager) : m_ratingsManager(ratingsManager) {}

    void TryShowRatingPopUp() {
        if (m_ratingsManager) m_ratingsManager->TryShowRatingsPopUp();
    }

    bool HasService() const { return m_ratingsManager != nullptr; }

private:
    IRatingService* m_ratingsManager;
};

}  // namespace ZBCore
