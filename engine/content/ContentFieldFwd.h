#pragma once
// What a header needs to declare a content reader for its own type: it specialises
// ContentField<T> with a declared Read and defines Read in its .cpp. Such a header is
// included far more often than content is read (Material.h, MeshRenderer.h, UIAction.h),
// so it stays free of the readers and the JSON library; code that binds fields
// includes ContentField.h (through ComponentRegistry.h).

#include "engine/content/ContentValue.h"

namespace Engine {

class ContentReader;

template <typename T>
struct ContentField;

}  // namespace Engine
