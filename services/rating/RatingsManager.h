#pragma once
// The rating prompt's service: asked for at the start screen (Zemble::ShowRateUs), it
// shows the rating pop-up once per installation, when the settings enable it, the
// installation was not updated from an earlier version and enough plays are recorded.
// "RATING_SHOWN" is stored before anything else can happen, so the prompt never returns,
// whatever the player does (closing the game at once included).

#include "core/registry/ports/IRatingService.h"
#include "engine/content/TemplateRef.h"

namespace ZBRating {

class RatingsManager : public ZBCore::IRatingService {
public:
    // Where the pop-up's template comes from.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual Engine::TemplateRef GetRatingPrefabObject() const = 0;
    };

    // Null: the prompt never shows.
    void Initialise(const IDelegate* del) { m_delegate = del; }
    void TryShowRatingsPopUp() override;

private:
    const IDelegate* m_delegate = nullptr;
};

}  // namespace ZBRating
