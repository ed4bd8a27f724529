#pragma once

namespace ZBLocalisation {

// The localisation's content types (UITextLookup), so screens can localise their texts.
void RegisterLocalisationTypes();

}  // namespace ZBLocalisation
