/*
 * Walks each canvas's object tree and issues the SDL draw calls for its images and texts. Draw
 * picks the canvases and their order, then DrawNode carries a frame, an opacity and a Target down
 * the tree. The Target says how canvas units become pixels, by a plain scale factor or through the
 * camera, and ToScreen and PixelsPerUnit are where the two differ. Later calls paint over earlier
 * ones, so the order of the walk is the stacking order. Sprites and text lines come from the two
 * caches, whose textures are tinted just before each copy.
 */
#include "engine/desktop/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/desktop/SpriteCache.h"
#include "engine/desktop/TextCache.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"

namespace Engine::Desktop {

namespace {

// Steps per quarter circle: six points a corner, so 24 on the rim of a rounded rectangle.
constexpr int kCornerSegments = 5;
// Pressed buttons darken, disabled ones grey out and fade, as phone UIs do.
constexpr float kPressedTint = 0.78f;
constexpr float kDisabledTint = 0.78f;
constexpr float kDisabledAlpha = 0.5f;
// Shrinking a text to fit its longest word: a few tries, each a little under the ratio
// (the rendered font sizes come in steps).
constexpr int kShrinkAttempts = 4;
constexpr float kShrinkMargin = 0.97f;
// Tries at shrinking a wrapped text to its box height; if they run out, the text is drawn at the
// last size reached.
constexpr int kFitHeightAttempts = 6;

// A value that is not finite becomes 0 and the rest is clamped first, so the cast cannot wrap
// round; 0.5 gives 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& color, float alpha) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a * alpha)};
}

// Turns a rectangle with a negative side into the same area with positive sides: x 10 and width -4
// become x 6 and width 4. The size tests and fill arithmetic in DrawImage need this.
Rect Normalised(Rect rect) {
    if (rect.width < 0.0f) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0.0f) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

// The tint a button on the same object gives its image.
Color ButtonTint(const GameObject& object, Color color) {
    const Button* button = object.GetComponent<Button>();
    if (!button || !button->IsActiveAndEnabled()) return color;
    // Tested before the press, so a button that is both disabled and pressed looks disabled.
    if (!button->IsInteractable()) {
        return {color.r * kDisabledTint, color.g * kDisabledTint, color.b * kDisabledTint, color.a * kDisabledAlpha};
    }
    if (button->IsPressed()) return {color.r * kPressedTint, color.g * kPressedTint, color.b * kPressedTint, color.a};
    return color;
}

}  // namespace

// Only references are kept, so the renderer and both caches must outlive this object.
UIRenderer::UIRenderer(SDL_Renderer& renderer, TextCache& texts, SpriteCache& sprites)
    : m_renderer(renderer), m_texts(texts), m_sprites(sprites) {}

void UIRenderer::Draw(World& world, Vector2 screenSize, Vector2 offset) {
    // Applies to plain fills and untextured geometry; textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
    const std::vector<Canvas*> canvases = UISystem::Of(world).Canvases();
    // Signs in the scene first, the farthest first, so nearer ones cover them.
    if (const Camera* camera = Camera::Main(world)) {
        std::vector<const Canvas*> signs;
        for (const Canvas* canvas : canvases) {
            if (canvas->IsWorldSpace() && canvas->IsActiveAndEnabled()) signs.push_back(canvas);
        }
        const Vector3 eye = camera->GetTransform().Position();
        // Stable, so signs at equal distance keep their canvas order and do not swap from frame to
        // frame.
        std::stable_sort(signs.begin(), signs.end(), [&eye](const Canvas* a, const Canvas* b) {
            return glm::length(a->GetTransform().Position() - eye) > glm::length(b->GetTransform().Position() - eye);
        });
        for (const Canvas* sign : signs) DrawWorldCanvas(world, *sign, *camera, screenSize, offset);
    }
    // These run after all the signs, so the screen's own UI lies on top of them.
    for (const Canvas* canvas : canvases) {
        if (canvas->IsWorldSpace() || !canvas->IsActiveAndEnabled()) continue;
        const Target target{screenSize.y, canvas->ScaleFactor(), offset};
        DrawNode(canvas->GetGameObject(), CanvasFrame(*canvas), 1.0f, target);
    }
}

void UIRenderer::DrawWorldCanvas(World& world, const Canvas& canvas, const Camera& camera, Vector2 screenSize,
                                 Vector2 offset) {
    const Vector3 centre = canvas.GetTransform().Position();
    const Vector3 inView = camera.WorldToViewportPoint(centre);
    // Judged by the centre alone: once it is at or before the near plane, the whole sign is
    // skipped.
    if (inView.z <= camera.NearClipPlane()) return;
    // A sign fades into the fog with the scene around it.
    const float alpha =
        1.0f - RenderWorld::Of(world).Settings().FogAmount(glm::length(centre - camera.GetTransform().Position()));
    if (alpha <= 0.01f) return;
    // The scale factor is only a filler here; with worldCanvas set, sizes come from the projected
    // box instead.
    Target target{screenSize.y, 1.0f, offset};
    target.worldCanvas = &canvas;
    target.camera = &camera;
    DrawNode(canvas.GetGameObject(), CanvasFrame(canvas), alpha, target);
}

// Draws the object's own images and texts, then its children, so children cover their parent. The
// opacity is passed by value, so a group's fade reaches what is below it but not its siblings.
void UIRenderer::DrawNode(const GameObject& object, const UIFrame& frame, float alpha, const Target& target) {
    if (!object.ActiveInHierarchy()) return;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        // With 0.5 coming in, a group at 0.5 gives 0.25, or 0.5 if it ignores its parents. Several
        // groups on one object apply in turn.
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
    }
    // A fully faded node draws nothing itself; a group below it that ignores its
    // parents may still show, so the walk goes on.
    const std::size_t count = alpha > 0.0f ? object.ComponentCount() : 0;
    // Component order decides what covers what on a single object.
    for (std::size_t i = 0; i < count; ++i) {
        const Component& component = object.ComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(&component)) {
            DrawImage(*image, frame, alpha, target);
        } else if (const auto* text = dynamic_cast<const Text*>(&component)) {
            DrawText(*text, frame, alpha, target);
        }
    }
    for (const Transform* child : object.GetTransform().Children()) {
        const GameObject& childObject = child->GetGameObject();
        if (childObject.ActiveInHierarchy()) DrawNode(childObject, ChildFrame(frame, childObject), alpha, target);
    }
}

// On a sign the ratio is taken from the projected box: 200 units high drawn 50 pixels high gives
// 0.25. A rectangle without height gives 0, which makes DrawText skip the text.
float UIRenderer::PixelsPerUnit(const Rect& canvasRect, const SDL_FRect& screen, const Target& target) {
    if (!target.worldCanvas) return target.scaleFactor;
    const float height = std::abs(canvasRect.height);
    return height > 0.0f ? screen.h / height : 0.0f;
}

// Canvas y runs upwards and SDL's downwards, so the rectangle's upper edge becomes the SDL y. With
// a screen 1080 high, factor 2 and no offset, y 100 and height 50 give 1080 - 300 = 780 and a
// height of 100.
SDL_FRect UIRenderer::ToScreen(const Rect& canvasRect, const Target& target) const {
    const Rect rect = Normalised(canvasRect);
    if (target.worldCanvas) {
        // Seeded inside out, so the first corner replaces all four limits.
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        float bottom = left;
        float top = right;
        const Vector2 corners[4] = {{rect.x, rect.y},
                                    {rect.x + rect.width, rect.y},
                                    {rect.x, rect.y + rect.height},
                                    {rect.x + rect.width, rect.y + rect.height}};
        for (const Vector2& corner : corners) {
            const Vector3 screen = target.camera->WorldToScreenPoint(target.worldCanvas->CanvasToWorld(corner));
            // A point at or behind the near plane has no usable projection, so one such corner
            // empties the whole box.
            if (screen.z <= target.camera->NearClipPlane()) return {0.0f, 0.0f, 0.0f, 0.0f};
            left = std::min(left, screen.x);
            right = std::max(right, screen.x);
            bottom = std::min(bottom, screen.y);
            top = std::max(top, screen.y);
        }
        return {left + target.offset.x, target.screenHeight - top + target.offset.y, right - left, top - bottom};
    }
    const float factor = target.scaleFactor;
    return {rect.x * factor + target.offset.x, target.screenHeight - (rect.y + rect.height) * factor + target.offset.y,
            rect.width * factor, rect.height * factor};
}

// Works in canvas units until the visible part is known, then projects it. Empty and fully
// transparent images return before the sprite is asked for, so they do not cause a load.
void UIRenderer::DrawImage(const Image& image, const UIFrame& frame, float alpha, const Target& target) {
    const Rect whole = Normalised(frame.CanvasRect());
    Rect drawn = whole;
    float fill = 1.0f;
    if (image.Type() == ImageType::Filled) {
        fill = std::clamp(image.FillAmount(), 0.0f, 1.0f);
        // Start is the left or lower edge. At a fill of 0.25, a 200 wide image that fills from its
        // end is drawn 50 wide and moved 150 to the right.
        if (image.GetFillMethod() == FillMethod::Horizontal) {
            drawn.width = whole.width * fill;
            if (image.GetFillOrigin() == FillOrigin::End) drawn.x += whole.width - drawn.width;
        } else {
            drawn.height = whole.height * fill;
            if (image.GetFillOrigin() == FillOrigin::End) drawn.y += whole.height - drawn.height;
        }
    }
    if (drawn.width <= 0.0f || drawn.height <= 0.0f) return;

    const SDL_Color color = ToSdl(ButtonTint(image.GetGameObject(), image.GetColor()), alpha);
    if (color.a == 0) return;
    SDL_FRect screen = ToScreen(drawn, target);

    SDL_Texture* sprite = m_sprites.Sprite(image.Sprite());
    if (!sprite) {
        // Panels and bars get soft corners; a full-screen backdrop stays square.
        const SDL_FRect wholeScreen = ToScreen(whole, target);
        // Only the height counts: on a 1080 pixel screen, anything from 972 pixels up is square.
        const bool coversScreen = wholeScreen.h >= target.screenHeight * 0.9f;
        // Taken from the whole image, not the filled part, so a bar keeps its corner radius as it
        // fills. A 100 by 40 panel gets 8.8 pixels, and the cap of 28 applies from a short side of
        // about 127.
        const float radius = coversScreen ? 0.0f : std::min(std::min(wholeScreen.w, wholeScreen.h) * 0.22f, 28.0f);
        FillRoundedRect(screen, radius, color);
        return;
    }

    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(sprite, nullptr, nullptr, &textureWidth, &textureHeight);
    // A filled sprite is cropped by the same share as its rectangle, so the picture is uncovered
    // rather than squeezed.
    SDL_Rect source{0, 0, textureWidth, textureHeight};
    if (image.Type() == ImageType::Filled) {
        if (image.GetFillMethod() == FillMethod::Horizontal) {
            // At least one column is kept, so a tiny fill still has something to sample. A 64 wide
            // texture at 0.25 uses 16 columns, starting at 48 when it fills from its end.
            source.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(textureWidth) * fill)));
            if (image.GetFillOrigin() == FillOrigin::End) source.x = textureWidth - source.w;
        } else {
            source.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(textureHeight) * fill)));
            // Texture rows run top-down: a bottom-up fill takes the lower rows.
            if (image.GetFillOrigin() == FillOrigin::Start) source.y = textureHeight - source.h;
        }
    } else if (image.PreserveAspect() && textureWidth > 0 && textureHeight > 0) {
        const float aspect = static_cast<float>(textureWidth) / static_cast<float>(textureHeight);
        // The box is wider than the picture, so the height stays and the width shrinks about the
        // middle: a square sprite in a 200 by 100 box is drawn 100 wide, 50 pixels in. Otherwise
        // the height shrinks the same way.
        if (screen.w / screen.h > aspect) {
            const float width = screen.h * aspect;
            screen.x += (screen.w - width) * 0.5f;
            screen.w = width;
        } else {
            const float height = screen.w / aspect;
            screen.y += (screen.h - height) * 0.5f;
            screen.h = height;
        }
    }
    // The mods stay on the texture, which other images with this sprite share, so they are set
    // before every copy.
    SDL_SetTextureColorMod(sprite, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(sprite, color.a);
    SDL_RenderCopyF(&m_renderer, sprite, &source, &screen);
}

// Lays the text out at a rendered font size, shrinks it if it wraps and does not fit, then places
// each line by the alignment. Layout sizes are in rendered pixels and box sizes in screen pixels;
// scale converts between them.
void UIRenderer::DrawText(const Text& text, const UIFrame& frame, float alpha, const Target& target) {
    if (text.GetText().empty()) return;
    const SDL_Color color = ToSdl(text.GetColor(), alpha);
    if (color.a == 0) return;

    const SDL_FRect box = ToScreen(frame.CanvasRect(), target);
    float pixelSize =
        static_cast<float>(text.FontSize()) * std::abs(frame.scale.y) * PixelsPerUnit(frame.CanvasRect(), box, target);
    // Written as a negated test so that NaN is turned away too.
    if (!(pixelSize >= 1.0f)) return;
    int rendered = 0;
    float scale = 1.0f;
    int wrapWidth = 0;
    const TextLayout* layout = nullptr;
    // Must run again after each change to pixelSize, since these four values belong together. A
    // size of 33 renders at 34 with a scale of about 0.97, so a box 330 pixels wide wraps at about
    // 340 rendered pixels.
    auto layOut = [&] {
        rendered = TextCache::RenderedSize(pixelSize);
        scale = pixelSize / static_cast<float>(rendered);
        wrapWidth = text.Wrap() ? std::max(1, static_cast<int>(box.w / scale)) : 0;
        layout = m_texts.Layout(text.Font(), rendered, text.GetText(), wrapWidth);
        return layout && !layout->lines.empty();
    };
    if (!layOut()) return;
    // A spacing that is not finite would spoil every line position, so it falls back to 1.
    const float spacing = std::isfinite(text.LineSpacing()) ? text.LineSpacing() : 1.0f;
    auto blockHeightOf = [&] {
        const float lineStep = static_cast<float>(layout->lineSkip) * spacing * scale;
        // Spacing applies between lines, not after the last: three lines of 20 at spacing 1.5 and
        // scale 1 take 2 * 30 + 20 = 80.
        return lineStep * static_cast<float>(layout->lines.size() - 1) + static_cast<float>(layout->lineSkip) * scale;
    };
    // A wrapped text whose longest word is wider than its box is drawn smaller until the
    // word fits, rather than spilling into its neighbours.
    for (int attempt = 0; attempt < kShrinkAttempts && text.Wrap(); ++attempt) {
        const int widest = *std::max_element(layout->widths.begin(), layout->widths.end());
        if (static_cast<float>(widest) <= static_cast<float>(wrapWidth) || widest <= 0) break;
        // A word 200 wide in a wrap width of 150 scales the size by 0.75 * 0.97, so 40 becomes
        // 29.1. Below one pixel the text is dropped altogether.
        pixelSize *= static_cast<float>(wrapWidth) / static_cast<float>(widest) * kShrinkMargin;
        if (!(pixelSize >= 1.0f) || !layOut()) return;
    }
    // So is one that wraps to more lines than its box is tall (a longer translation):
    // smaller letters take fewer lines, so each try shrinks by the root of the excess.
    for (int attempt = 0; attempt < kFitHeightAttempts && text.Wrap() && layout->lines.size() > 1; ++attempt) {
        const float blockHeight = blockHeightOf();
        // A box without height gives no ratio to shrink by, so the size is left alone.
        if (blockHeight <= box.h || box.h <= 0.0f) break;
        // A block 400 high in a box of 100 gives a root of 0.5, so the size is multiplied by
        // 0.485.
        pixelSize *= std::sqrt(box.h / blockHeight) * kShrinkMargin;
        if (!(pixelSize >= 1.0f) || !layOut()) return;
    }
    // Worked out only now, because either loop may have changed the layout and the scale.
    const float lineStep = static_cast<float>(layout->lineSkip) * spacing * scale;
    const float blockHeight = blockHeightOf();
    const Vector2 anchor = Text::AlignmentPoint(text.Alignment());
    // An anchor y of 1 is the top of the box, 0.5 the middle and 0 the bottom. A block taller than
    // its box spills over by the same rule: 120 in 100, centred, starts 10 pixels above it.
    const float top = box.y + (box.h - blockHeight) * (1.0f - anchor.y);

    for (std::size_t i = 0; i < layout->lines.size(); ++i) {
        // Asks for the size the layout was measured at. A blank line has no texture but keeps its
        // row, since the position comes from the index.
        const TextLine* line = m_texts.Line(text.Font(), rendered, layout->lines[i]);
        if (!line) continue;
        const float width = static_cast<float>(line->width) * scale;
        const SDL_FRect where{box.x + (box.w - width) * anchor.x, top + lineStep * static_cast<float>(i), width,
                              static_cast<float>(line->height) * scale};
        // Texts with the same font, size and line share this texture, so the tint is set for each
        // copy.
        SDL_SetTextureColorMod(line->texture.get(), color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(line->texture.get(), color.a);
        SDL_RenderCopyF(&m_renderer, line->texture.get(), nullptr, &where);
    }
}

void UIRenderer::FillRoundedRect(const SDL_FRect& rect, float radius, SDL_Color color) {
    // Held to half the shorter side so opposite arcs cannot cross: a bar filled to 10 pixels wide
    // gets at most 5.
    radius = std::min({radius, rect.w * 0.5f, rect.h * 0.5f});
    if (radius < 1.5f) {
        SDL_SetRenderDrawColor(&m_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(&m_renderer, &rect);
        return;
    }
    // A fan around the centre through the four corner arcs.
    m_vertices.clear();
    // The buffers are members, so clearing them keeps their memory for the next panel.
    m_indices.clear();
    const SDL_FPoint centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    m_vertices.push_back({centre, color, {0.0f, 0.0f}});
    // Arc centres in the order the angle sweeps: top right, top left, bottom left, bottom right.
    // Another order would make the outline cross itself.
    const SDL_FPoint corners[4] = {{rect.x + rect.w - radius, rect.y + radius},
                                   {rect.x + radius, rect.y + radius},
                                   {rect.x + radius, rect.y + rect.h - radius},
                                   {rect.x + rect.w - radius, rect.y + rect.h - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSegments; ++step) {
            // Each corner covers a quarter turn from where the last one ended: corner 1 at step 0
            // is a half pi, straight up. The sine is subtracted below because screen y runs
            // downwards.
            const float angle = (static_cast<float>(corner) + static_cast<float>(step) / kCornerSegments) *
                                std::numbers::pi_v<float> * 0.5f;
            const SDL_FPoint point{corners[corner].x + std::cos(angle) * radius,
                                   corners[corner].y - std::sin(angle) * radius};
            m_vertices.push_back({point, color, {0.0f, 0.0f}});
        }
    }
    const int rim = static_cast<int>(m_vertices.size()) - 1;
    for (int i = 0; i < rim; ++i) {
        // Vertex 0 is the centre and the rim starts at 1. With 24 rim points the last triangle is
        // 0, 24, 1, which closes the fan; triangles between two corners form the straight edges.
        m_indices.insert(m_indices.end(), {0, 1 + i, 1 + (i + 1) % rim});
    }
    SDL_RenderGeometry(&m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()), m_indices.data(),
                       static_cast<int>(m_indices.size()));
}

}  // namespace Engine::Desktop
