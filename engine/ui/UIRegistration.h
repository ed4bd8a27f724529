#pragma once
// Registers the UI components with the content registry, so screens and pop-ups can be
// authored as templates. Safe to call more than once; the app and tests call it before
// loading content. A screen, in brief:
//
//   {"name": "StartScreen", "components": [
//      {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]}],
//    "children": [
//      {"name": "Touch", "components": [
//         {"type": "RectTransform", "m_anchorMin": [0, 0], "m_anchorMax": [1, 1], "m_sizeDelta": [0, 0]},
//         {"type": "Image", "m_color": [0, 0, 0, 0]}]},
//      {"name": "Title", "components": [
//         {"type": "RectTransform", "m_anchorMin": [0.5, 1], "m_anchorMax": [0.5, 1], "m_pivot": [0.5, 1],
//          "m_sizeDelta": [900, 200], "m_anchoredPosition": [0, -160]},
//         {"type": "Text", "m_text": "Tap to play", "m_fontSize": 72, "m_alignment": "MiddleCenter"}]}]}
//
// Fields by component:
//   Canvas          m_sortingOrder
//   CanvasScaler    m_referenceResolution [w, h], m_matchWidthOrHeight (0 width .. 1 height)
//   RectTransform   m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta, m_anchoredPosition ([x, y])
//   Image           m_color, m_raycastTarget, m_sprite (resource path), m_type (Simple, Filled),
//                   m_fillMethod (Horizontal, Vertical), m_fillOrigin (Start, End), m_fillAmount,
//                   m_preserveAspect
//   Text            m_color, m_raycastTarget (false by default), m_text, m_font, m_fontSize,
//                   m_alignment (UpperLeft .. LowerRight), m_wrap, m_lineSpacing
//   CanvasGroup     m_alpha, m_interactable, m_blocksRaycasts, m_ignoreParentGroups
//   Button          m_interactable, m_onClick (actions, see UIAction.h)

namespace Engine {

void RegisterUITypes();

}  // namespace Engine
