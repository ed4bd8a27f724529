#pragma once
// Reading a game settings document from content: the object is taken in the backend's
// form and bound by the document's own keys, so packaged and fetched settings read
// alike. A value of the wrong kind is reported with its key and the whole document is
// refused (the settings then fall back to the code defaults).

#include <memory>

#include "engine/content/ContentField.h"

namespace ZBGameSettings::GameSettings {
class GameSettings;
}

namespace Engine {

template <>
struct ContentField<std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings>> {
    static bool Read(const ContentValue& value, std::shared_ptr<const ZBGameSettings::GameSettings::GameSettings>& out,
                     ContentReader& reader);
};

}  // namespace Engine
