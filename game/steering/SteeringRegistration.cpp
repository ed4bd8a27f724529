/*
 * Makes the steering components, the enums they use and the swipe button actions available to
 * content by name. Enums are paired value by value with strings, components field by field with
 * members, so renaming a string here changes what content must write, while renaming a member does
 * not. OffsetControl and InfinityControls keep their tunable fields private and declare this
 * function a friend, so its name and namespace must stay in step with those declarations.
 */
#include "game/steering/SteeringRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UIAction.h"
#include "game/steering/InfinityControls.h"
#include "game/steering/OffsetControl.h"
#include "game/steering/SwipeControl.h"
#include "game/steering/SwipeDetector.h"
#include "game/steering/TouchArea.h"
#include "game/steering/VirtualJoystick.h"

namespace ZBGameplay {

void RegisterSteeringTypes() {
    // The list is written out by hand, so an easing value added to ZBEase::Type needs an entry
    // here before content can name it. The strings match the enumerator names exactly, and NONE is
    // registered as a value in its own right.
    Engine::RegisterEnum<ZBEase::Type>("ZBEase.Type", {{"LINEAR", ZBEase::Type::LINEAR},
                                                       {"IN_SINE", ZBEase::Type::IN_SINE},
                                                       {"OUT_SINE", ZBEase::Type::OUT_SINE},
                                                       {"IN_OUT_SINE", ZBEase::Type::IN_OUT_SINE},
                                                       {"IN_BACK", ZBEase::Type::IN_BACK},
                                                       {"OUT_BACK", ZBEase::Type::OUT_BACK},
                                                       {"IN_OUT_BACK", ZBEase::Type::IN_OUT_BACK},
                                                       {"IN_QUAD", ZBEase::Type::IN_QUAD},
                                                       {"OUT_QUAD", ZBEase::Type::OUT_QUAD},
                                                       {"IN_OUT_QUAD", ZBEase::Type::IN_OUT_QUAD},
                                                       {"IN_CUBIC", ZBEase::Type::IN_CUBIC},
                                                       {"OUT_CUBIC", ZBEase::Type::OUT_CUBIC},
                                                       {"IN_OUT_CUBIC", ZBEase::Type::IN_OUT_CUBIC},
                                                       {"IN_QUART", ZBEase::Type::IN_QUART},
                                                       {"OUT_QUART", ZBEase::Type::OUT_QUART},
                                                       {"IN_OUT_QUART", ZBEase::Type::IN_OUT_QUART},
                                                       {"IN_QUINT", ZBEase::Type::IN_QUINT},
                                                       {"OUT_QUINT", ZBEase::Type::OUT_QUINT},
                                                       {"IN_OUT_QUINT", ZBEase::Type::IN_OUT_QUINT},
                                                       {"IN_EXPO", ZBEase::Type::IN_EXPO},
                                                       {"OUT_EXPO", ZBEase::Type::OUT_EXPO},
                                                       {"IN_OUT_EXPO", ZBEase::Type::IN_OUT_EXPO},
                                                       {"IN_CIRC", ZBEase::Type::IN_CIRC},
                                                       {"OUT_CIRC", ZBEase::Type::OUT_CIRC},
                                                       {"IN_OUT_CIRC", ZBEase::Type::IN_OUT_CIRC},
                                                       {"IN_ELASTIC", ZBEase::Type::IN_ELASTIC},
                                                       {"OUT_ELASTIC", ZBEase::Type::OUT_ELASTIC},
                                                       {"IN_OUT_ELASTIC", ZBEase::Type::IN_OUT_ELASTIC},
                                                       {"IN_BOUNCE", ZBEase::Type::IN_BOUNCE},
                                                       {"OUT_BOUNCE", ZBEase::Type::OUT_BOUNCE},
                                                       {"IN_OUT_BOUNCE", ZBEase::Type::IN_OUT_BOUNCE},
                                                       {"NONE", ZBEase::Type::NONE}});
    // The underlying values matter as well as the names: InfinityControls casts the enum to float
    // and multiplies by it, so NON_INVERT gives 1 and INVERT gives -1. A further entry would act
    // as a scale on the push, not only as a sign.
    Engine::RegisterEnum<InfinityControls::Direction>(
        "InfinityControls.Direction",
        {{"NON_INVERT", InfinityControls::Direction::NON_INVERT}, {"INVERT", InfinityControls::Direction::INVERT}});

    Engine::RegisterComponent<TouchArea>("TouchArea")
        .Field("m_workInScreenTransition", &TouchArea::m_workInScreenTransition);
    // Both values are tied to the screen width: with m_deadZone 0.05 and m_factor 2, a drag of a
    // tenth of the width passes the dead zone and sends 0.2. The target is not a content field;
    // code supplies it through RegisterControllable.
    Engine::RegisterComponent<OffsetControl>("OffsetControl")
        .Field("m_deadZone", &OffsetControl::m_deadZone)
        .Field("m_factor", &OffsetControl::m_factor);
    // The limits that decide what counts as a swipe come first, followed by one handler field for
    // each of the four directions.
    Engine::RegisterComponent<SwipeDetector>("SwipeDetector")
        .Field("m_maxAngleDiff", &SwipeDetector::m_maxAngleDiff)
        .Field("m_minDist", &SwipeDetector::m_minDist)
        .Field("m_minSpeed", &SwipeDetector::m_minSpeed)
        .Field("m_onSwipeUp", &SwipeDetector::m_onSwipeUp)
        .Field("m_onSwipeDown", &SwipeDetector::m_onSwipeDown)
        .Field("m_onSwipeLeft", &SwipeDetector::m_onSwipeLeft)
        .Field("m_onSwipeRight", &SwipeDetector::m_onSwipeRight);
    // Inherit brings in the fields registered for SwipeDetector just above, so only the fields
    // SwipeControl adds are listed here. A field added to the detector's registration therefore
    // needs no second entry.
    Engine::RegisterComponent<SwipeControl>("SwipeControl")
        .Inherit<SwipeDetector>()
        .Field("m_leftRightOffset", &SwipeControl::m_leftRightOffset)
        .Field("m_swipeTime", &SwipeControl::m_swipeTime)
        .Field("m_swipeEase", &SwipeControl::m_swipeEase);
    // Lets buttons trigger the same left and right methods by name.
    Engine::RegisterUIAction<SwipeControl>("SwipeRight", &SwipeControl::SwipeRight);
    Engine::RegisterUIAction<SwipeControl>("SwipeLeft", &SwipeControl::SwipeLeft);
    // The dead zone and factor share their key names with OffsetControl but belong to a separate
    // class, so setting them on one component leaves the other unchanged.
    Engine::RegisterComponent<VirtualJoystick>("VirtualJoystick")
        .Field("m_followDistance", &VirtualJoystick::m_followDistance)
        .Field("m_deadZone", &VirtualJoystick::m_deadZone)
        .Field("m_factor", &VirtualJoystick::m_factor)
        .Field("m_canvas", &VirtualJoystick::m_canvas)
        .Field("m_uiVisuals", &VirtualJoystick::m_uiVisuals)
        .Field("m_useFixedUpdate", &VirtualJoystick::m_useFixedUpdate);
    // m_body may be left out of content: Awake then takes the Rigidbody on the same object, and
    // without either one FixedUpdate does nothing. m_rotationLerp has an effect only when
    // m_setLookAt is true, since it is read only inside that branch. The touch-down point and
    // current direction are run-time state and are not registered.
    Engine::RegisterComponent<InfinityControls>("InfinityControls")
        .Field("m_speed", &InfinityControls::m_speed)
        .Field("m_rotationLerp", &InfinityControls::m_rotationLerp)
        .Field("m_direction", &InfinityControls::m_direction)
        .Field("m_setLookAt", &InfinityControls::m_setLookAt)
        .Field("m_body", &InfinityControls::m_body);
}

}  // namespace ZBGameplay
