#pragma once
// The reminder shown while the game is in the background: scheduled when the
// application pauses (from the first entry of the game settings' notification list),
// and every scheduled one cancelled when it resumes.

#include <cstdint>
#include <string>

namespace ZBCore {

class LocalPushNotification {
public:
    static constexpr const char* CANCEL_KEY = "cancelkey";

    // Cancels every notification scheduled by an earlier run.
    void Initialise();
    void DoOnApplicationPause(bool pause);

    // Schedules one after `inMilisecons`; answers the platform's id, or -1 when the
    // delay is 0 or less (nothing is scheduled).
    std::int32_t SendLocalPushNotification(std::int64_t inMilisecons, const std::string& title,
                                           const std::string& messageBody, const std::string& cancelKey = CANCEL_KEY);
    void CancelAll();
};

}  // namespace ZBCore
