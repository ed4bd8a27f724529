#pragma once
// A handle to one control point of a path: the path and the point's index. Connections
// and follow-ups name points this way, and it reads like the point itself:
//
//   PathPointRef a = spline1->LastVisibleControlPoint();
//   a.SetSyncPosition(true);
//   a.SetFollowUp(spline2->FirstVisibleControlPoint(), PathHeading::Auto);
//
// A handle whose path is gone, or whose index no longer exists (points were removed),
// is not Valid(): reads answer neutral values and writes do nothing. Inserting or
// removing points before it shifts which point it names.
//
// In content: {"m_spline": {"ref": 12}, "m_index": 0}.

#include <cstddef>

#include "engine/math/MathTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine {

class PathSpline;
enum class PathHeading;

class PathPointRef {
public:
    PathPointRef() = default;
    PathPointRef(Ref<PathSpline> spline, int index) : m_spline(std::move(spline)), m_index(index) {}

    bool Valid() const;
    explicit operator bool() const { return Valid(); }
    PathSpline* Spline() const { return m_spline.Get(); }
    int Index() const { return m_index; }

    Vector3 Position(Space space = Space::World) const;
    void SetPosition(const Vector3& position, Space space = Space::World) const;
    Quaternion Rotation(Space space = Space::World) const;
    void SetRotation(const Quaternion& rotation, Space space = Space::World) const;
    // Where the point lies on its path (0 start, 1 end).
    float RelativePosition() const;

    bool AutoHandles() const;
    void SetAutoHandles(bool on) const;
    bool SyncPosition() const;
    void SetSyncPosition(bool on) const;
    bool SyncRotation() const;
    void SetSyncRotation(bool on) const;

    // The point a follower continues at when it runs off its path at this point.
    PathPointRef FollowUp() const;
    PathHeading FollowUpHeading() const;
    void SetFollowUp(const PathPointRef& next, PathHeading heading) const;
    void ClearFollowUp() const;

    friend bool operator==(const PathPointRef& a, const PathPointRef& b) {
        return a.m_spline.Get() == b.m_spline.Get() && a.m_index == b.m_index;
    }

    // Public for the content binding.
    Ref<PathSpline> m_spline;
    int m_index = -1;
};

}  // namespace Engine
