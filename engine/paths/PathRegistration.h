#pragma once
// Registers the path types with the content registry, so scenes and templates can
// author paths, connections and followers. Safe to call more than once; the app and
// tests call it before loading content.

namespace Engine {

void RegisterPathTypes();

}  // namespace Engine
