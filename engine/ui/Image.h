#pragma once
// A UI image: a sprite by resource path (none draws a plain rectangle of its colour),
// optionally filled only in part, as progress bars are.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };
// Where the fill starts: the left (horizontal) or bottom (vertical) edge, or the
// opposite edge.
enum class FillOrigin { Start, End };

class Image : public Graphic {
public:
    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string resourcePath) { m_sprite = std::move(resourcePath); }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }
    float FillAmount() const { return m_fillAmount; }
    // Limited to [0, 1]; NaN reads as 0.
    void SetFillAmount(float amount);

    // The part that is drawn, in canvas units: the whole rectangle, or for a filled
    // image the share of it the fill amount covers from the fill origin. Presses are
    // taken on the whole rectangle either way.
    Rect DrawnRect() const;

private:
    friend void RegisterUITypes();

    std::string m_sprite;  // resource path, empty: none
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    FillOrigin m_fillOrigin = FillOrigin::Start;
    float m_fillAmount = 1.0f;  // 0..1, for a filled image
    bool m_preserveAspect = false;
};

}  // namespace Engine
