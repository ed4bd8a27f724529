/*
 * Binds the names used in content to the enums, records and components of the path system. The
 * strings are the keys that authored files use, so renaming one breaks the content that contains
 * it, even if the member keeps its name. PathSpline and PathFollower name this function as a
 * friend so that it can bind their private members.
 */
#include "engine/paths/PathRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"
#include "engine/paths/PathConnection.h"
#include "engine/paths/PathControlPoint.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/PathPointRef.h"
#include "engine/paths/PathSpline.h"

namespace Engine {

void RegisterPathTypes() {
    RegisterEnum<PathHeading>(
        "PathHeading",
        {{"Auto", PathHeading::Auto}, {"Forward", PathHeading::Forward}, {"Backward", PathHeading::Backward}});
    RegisterEnum<PathDirection>("PathDirection",
                                {{"Forward", PathDirection::Forward}, {"Backward", PathDirection::Backward}});
    // Registered ahead of PathControlPoint, which has a field of this type.
    RegisterRecord<PathPointRef>("PathPointRef")
        .Field("m_spline", &PathPointRef::m_spline)
        .Field("m_index", &PathPointRef::m_index);
    RegisterRecord<PathControlPoint>("PathControlPoint")
        .Field("m_position", &PathControlPoint::m_position)
        .Field("m_rotation", &PathControlPoint::m_rotation)
        .Field("m_handleIn", &PathControlPoint::m_handleIn)
        .Field("m_handleOut", &PathControlPoint::m_handleOut)
        .Field("m_autoHandles", &PathControlPoint::m_autoHandles)
        .Field("m_visible", &PathControlPoint::m_visible)
        .Field("m_syncPosition", &PathControlPoint::m_syncPosition)
        .Field("m_syncRotation", &PathControlPoint::m_syncRotation)
        .Field("m_followUp", &PathControlPoint::m_followUp)
        .Field("m_followUpHeading", &PathControlPoint::m_followUpHeading);
    // Fields are bound to members and not to setters, so loading does not mark the path changed. A
    // new path starts out dirty, and its first query builds it from the loaded points.
    RegisterComponent<PathSpline>("PathSpline")
        .Field("m_controlPoints", &PathSpline::m_controlPoints)
        .Field("m_smoothness", &PathSpline::m_smoothness);
    RegisterComponent<PathConnection>("PathConnection").Field("m_points", &PathConnection::m_points);
    // The end and loop flags are left out: they are running state and start as false.
    RegisterComponent<PathFollower>("PathFollower")
        .Field("m_spline", &PathFollower::m_spline)
        .Field("m_speed", &PathFollower::m_speed)
        .Field("m_relativePosition", &PathFollower::m_relativePosition)
        .Field("m_offsetRadius", &PathFollower::m_offsetRadius)
        .Field("m_direction", &PathFollower::m_direction);
}

}  // namespace Engine
