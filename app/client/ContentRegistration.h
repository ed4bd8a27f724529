#pragma once

namespace LifepathApp {

// Registers every module's content types before the first scene loads.
void RegisterContentTypes();

}  // namespace LifepathApp
