#pragma once
// What the rating group asks of the rating prompt (the services layer implements it).

namespace ZBCore {

class IRatingService {
public:
    virtual ~IRatingService() = default;
    // Shows the prompt when it is due; does nothing otherwise.
    virtual void TryShowRatingsPopUp() = 0;
};

}  // namespace ZBCore
