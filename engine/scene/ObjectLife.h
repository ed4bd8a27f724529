#pragma once
// The control block shared between a scene object (or component) and every Ref to
// it. The object clears `alive` at the moment it is really destroyed, just before its
// memory goes, so a Ref never hands out a dangling pointer.

#include <memory>

namespace Engine {

struct ObjectLife {
    bool alive = true;
};

using ObjectLifePtr = std::shared_ptr<ObjectLife>;

}  // namespace Engine
