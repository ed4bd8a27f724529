/*
 * Ties the text names used in UI templates to the C++ enum values and component members they set.
 * The single function first lists the names of the enum values, then each component with its
 * fields, a field being a name and a pointer to the member. Adding a member to a UI class does not
 * open it to templates until it is listed here too.
 */
#include "engine/ui/UIRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

// The strings are what templates contain, as in the sample in the header, so renaming one breaks
// content that uses it, while a C++ member can be renamed as long as its string here stays.
void RegisterUITypes() {
    RegisterEnum<RenderMode>(
        "RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
    RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>("FillMethod",
                             {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
    RegisterEnum<FillOrigin>("FillOrigin", {{"Start", FillOrigin::Start}, {"End", FillOrigin::End}});
    RegisterEnum<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                  {"UpperCenter", TextAlignment::UpperCenter},
                                                  {"UpperRight", TextAlignment::UpperRight},
                                                  {"MiddleLeft", TextAlignment::MiddleLeft},
                                                  {"MiddleCenter", TextAlignment::MiddleCenter},
                                                  {"MiddleRight", TextAlignment::MiddleRight},
                                                  {"LowerLeft", TextAlignment::LowerLeft},
                                                  {"LowerCenter", TextAlignment::LowerCenter},
                                                  {"LowerRight", TextAlignment::LowerRight}});

    RegisterComponent<Canvas>("Canvas")
        .Field("m_sortingOrder", &Canvas::m_sortingOrder)
        .Field("m_renderMode", &Canvas::m_renderMode);
    RegisterComponent<CanvasScaler>("CanvasScaler")
        .Field("m_referenceResolution", &CanvasScaler::m_referenceResolution)
        .Field("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
    RegisterComponent<RectTransform>("RectTransform")
        .Field("m_anchorMin", &RectTransform::m_anchorMin)
        .Field("m_anchorMax", &RectTransform::m_anchorMax)
        .Field("m_pivot", &RectTransform::m_pivot)
        .Field("m_sizeDelta", &RectTransform::m_sizeDelta)
        .Field("m_anchoredPosition", &RectTransform::m_anchoredPosition);
    // m_color and m_raycastTarget are members of Graphic. Graphic itself is not registered here,
    // so Image and Text each list the two; a new Graphic field has to be added to both lists to be
    // usable in both.
    RegisterComponent<Image>("Image")
        .Field("m_color", &Graphic::m_color)
        .Field("m_raycastTarget", &Graphic::m_raycastTarget)
        .Field("m_sprite", &Image::m_sprite)
        .Field("m_type", &Image::m_type)
        .Field("m_fillMethod", &Image::m_fillMethod)
        .Field("m_fillOrigin", &Image::m_fillOrigin)
        .Field("m_fillAmount", &Image::m_fillAmount)
        .Field("m_preserveAspect", &Image::m_preserveAspect);
    RegisterComponent<Text>("Text")
        .Field("m_color", &Graphic::m_color)
        .Field("m_raycastTarget", &Graphic::m_raycastTarget)
        .Field("m_text", &Text::m_text)
        .Field("m_font", &Text::m_font)
        .Field("m_fontSize", &Text::m_fontSize)
        .Field("m_alignment", &Text::m_alignment)
        .Field("m_wrap", &Text::m_wrap)
        .Field("m_lineSpacing", &Text::m_lineSpacing);
    RegisterComponent<CanvasGroup>("CanvasGroup")
        .Field("m_alpha", &CanvasGroup::m_alpha)
        .Field("m_interactable", &CanvasGroup::m_interactable)
        .Field("m_blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("m_ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
    // This m_interactable belongs to the button alone and is separate from the CanvasGroup field
    // of the same name above.
    RegisterComponent<Button>("Button")
        .Field("m_interactable", &Button::m_interactable)
        .Field("m_onClick", &Button::m_onClick);
}

}  // namespace Engine
