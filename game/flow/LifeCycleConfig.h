#pragma once
// The life cycle of the tuning asset as the session needs it.

namespace ZBGameplay {

// The number of entries of ConfigParams.lifeCycleFlow; 0 (logged) without the asset.
int StagesPerLifeCycle();

}  // namespace ZBGameplay
