/*
 * Tells the engine's component registry which meter types content can name and which of their
 * members it can fill. A single call registers one enum and four components, pairing each content
 * key with a member pointer. The strings have to match the keys written in content, such as the
 * samples in the component headers, so a member renamed in C++ can keep its old key here.
 */
#include "game/meters/MeterRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/meters/CurveContent.h"
#include "game/meters/JobPip.h"
#include "game/meters/LvlCompleteMoralityMeter.h"
#include "game/meters/MoralityJobPip.h"
#include "game/meters/MoralityMeter.h"
#include "game/meters/MoralityType.h"

namespace ZBGameplay {

void RegisterMeterTypes() {
    // Lets content write a side by name. Each enumerator's value is also a job link index, so
    // "NEGATIVE" ends up selecting link 2.
    Engine::RegisterEnum<MoralityType>("MoralityType", {{"POSITIVE", MoralityType::POSITIVE},
                                                        {"NEUTRAL", MoralityType::NEUTRAL},
                                                        {"NEGATIVE", MoralityType::NEGATIVE}});

    // The first three members are inherited from MoralityBarBase; only m_meterLerpTime is the
    // meter's own.
    Engine::RegisterComponent<MoralityMeter>("MoralityMeter")
        .Field("m_positionIndicator", &MoralityMeter::m_positionIndicator)
        .Field("m_moralityMeter", &MoralityMeter::m_moralityMeter)
        .Field("m_neutralMoralityPip", &MoralityMeter::m_neutralMoralityPip)
        .Field("m_meterLerpTime", &MoralityMeter::m_meterLerpTime);

    // Only authored members are listed; m_currentNode and the event subscription are filled by the
    // pip at run time.
    Engine::RegisterComponent<MoralityJobPip>("MoralityJobPip")
        .Field("m_icon", &MoralityJobPip::m_icon)
        .Field("m_defaultIcon", &MoralityJobPip::m_defaultIcon)
        .Field("m_highlight", &MoralityJobPip::m_highlight)
        .Field("m_moralityType", &MoralityJobPip::m_moralityType)
        .Field("m_isLvlComplete", &MoralityJobPip::m_isLvlComplete);

    Engine::RegisterComponent<LvlCompleteMoralityMeter>("LvlCompleteMoralityMeter")
        .Field("m_positionIndicator", &LvlCompleteMoralityMeter::m_positionIndicator)
        .Field("m_moralityMeter", &LvlCompleteMoralityMeter::m_moralityMeter)
        .Field("m_neutralMoralityPip", &LvlCompleteMoralityMeter::m_neutralMoralityPip)
        .Field("m_jobPips", &LvlCompleteMoralityMeter::m_jobPips)
        .Field("m_barScaleCurve", &LvlCompleteMoralityMeter::m_barScaleCurve)
        .Field("m_toHideObjects", &LvlCompleteMoralityMeter::m_toHideObjects);

    Engine::RegisterComponent<JobPip>("JobPip")
        .Field("m_icon", &JobPip::m_icon)
        .Field("m_highlight", &JobPip::m_highlight)
        .Field("m_pipStageType", &JobPip::m_pipStageType);
}

}  // namespace ZBGameplay
