#pragma once
// Draws the world's UI canvases over the 3D picture: every enabled root canvas in
// drawing order, each tree parent first and children in sibling order (the order
// presses are tested in), images as sprites or rounded panels of their colour,
// filled images in part, texts shaped by the text cache, everything faded by the
// canvas groups above it. Buttons show their press and their disabled state.
// World-space canvases (signs in the scene) come first, farthest first, each element
// in the screen box around its projected corners and faded by the fog at its sign.

#include <SDL.h>

#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class Text;
class World;
}  // namespace Engine

namespace Engine::Desktop {

class SpriteCache;
class TextCache;

class UIRenderer {
public:
    UIRenderer(SDL_Renderer& renderer, TextCache& texts, SpriteCache& sprites);

    // `screenSize` is the output in pixels; `offset` shifts everything (screen shake).
    void Draw(World& world, Vector2 screenSize, Vector2 offset);

private:
    struct Target {
        float screenHeight = 0.0f;
        float scaleFactor = 1.0f;
        Vector2 offset{0.0f, 0.0f};
        // A world-space canvas: its points reach the screen through the camera.
        const Canvas* worldCanvas = nullptr;
        const Camera* camera = nullptr;
    };

    void DrawWorldCanvas(World& world, const Canvas& canvas, const Camera& camera, Vector2 screenSize, Vector2 offset);

    void DrawNode(const GameObject& object, const UIFrame& frame, float alpha, const Target& target);
    void DrawImage(const Image& image, const UIFrame& frame, float alpha, const Target& target);
    void DrawText(const Text& text, const UIFrame& frame, float alpha, const Target& target);
    // Screen pixels per canvas unit of `canvasRect`, drawn at `screen`.
    static float PixelsPerUnit(const Rect& canvasRect, const SDL_FRect& screen, const Target& target);
    // A canvas-space rectangle as an SDL rectangle (top-left origin, pixels); in world
    // space the screen box around its corners (empty when it is behind the camera).
    SDL_FRect ToScreen(const Rect& canvasRect, const Target& target) const;
    void FillRoundedRect(const SDL_FRect& rect, float radius, SDL_Color color);

    SDL_Renderer& m_renderer;
    TextCache& m_texts;
    SpriteCache& m_sprites;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace Engine::Desktop
