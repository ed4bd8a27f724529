#pragma once
// Draws the world's 3D scene from its main camera with the renderer's triangle
// geometry: the sky and the ground, the path ribbons lying along their paths, the mesh
// renderers in their materials' colours, line renderers as ribbons facing the camera.
//
// How (per frame):
//   - the render model's frame (RenderWorld::BuildFrame) gives the camera, the render
//     settings and the visible meshes and lines;
//   - the sky is a gradient from the sky colour to the horizon, the ground below the
//     horizon a flat plane just under the path ribbon nearest the camera (else at
//     height 0), both through the fog;
//   - every vertex is lit once (ambient plus one sun, Lambert) and fogged by its
//     distance; triangles facing away are dropped, the rest are clipped to the near
//     plane and a guard band around the screen (ClipFrustum), then projected; a mesh's
//     corners are projected once and shared by the triangles that need no clipping, and
//     a mesh whose box is well inside the band skips the planes for its vertices;
//   - the hot arithmetic runs four lanes at a time with the very sums and products of
//     the glm code it stands for, so the picture is the same to the bit;
//   - on SDL's software rasteriser, which snaps corners to whole pixels, triangles it
//     would fill no pixel of (no area once snapped, or wholly off the picture) are not
//     sent at all, and wide opaque triangles whose colour changes slowly are filled as
//     runs of one colour (RunFill: the same pixels; the rasteriser walks every pixel of
//     a triangle's bounds and blends each one's colour with four divisions);
//   - painter's order: triangles sort back to front by their centre's depth within
//     three layers drawn in turn: ground meshes (planes), the path ribbons, everything
//     else. Objects stand on the ground and the ribbons, so those never hide them.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/desktop/ClipFrustum.h"
#include "engine/desktop/RunFill.h"
#include "engine/math/MathTypes.h"
#include "engine/render/RenderSettings.h"

namespace Engine {
class World;
struct CameraView;
struct LineDraw;
struct MeshDraw;
struct RenderFrame;
struct RibbonDraw;
}  // namespace Engine

namespace Engine::Desktop {

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer& renderer);

    // Draws the frame of `world` into a `screenSize` picture shifted by `offset`.
    void Draw(World& world, Vector2 screenSize, Vector2 offset);

    // The light on a surface with unit normal `normal` under `settings`: ambient plus
    // the sun, per channel (may exceed 1 before it is applied to a colour).
    static Color LightOn(const RenderSettings& settings, const Vector3& normal);
    // A colour lit on a surface facing `normal` and seen through the fog at `distance`.
    static Color Shade(const RenderSettings& settings, const Color& albedo, const Vector3& normal, float distance);

    // Triangles drawn in the last frame (after culling and clipping).
    std::size_t LastTriangleCount() const { return m_lastTriangles; }

    // True when SDL's software rasteriser fills no pixel of a `picture`-sized target with
    // this triangle: it truncates each corner (times the render `scale`) to whole pixels
    // and fills the pixels whose centres lie inside, so a triangle with no area once
    // snapped, or whose snapped bounds miss the picture, draws nothing. Corners that are
    // not finite or are far out are kept (false).
    static bool FillsNoPixel(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Vector2 picture,
                             Vector2 scale);

private:
    struct CameraVertex {
        Vector3 position;  // camera space
        Color color;       // lit and fogged
    };
    struct Triangle {
        SDL_Vertex corners[3];
        float depth;
        int layer;
    };
    enum Layer { kGroundLayer = 0, kRibbonLayer = 1, kObjectLayer = 2 };
    // LightOn with the unit vector towards the sun worked out already.
    [[gnu::always_inline]] static Color LightOn(const RenderSettings& settings, const Vector3& normal,
                                                const Vector3& toSun);
    static constexpr std::uint64_t kKeyIndexMask = (std::uint64_t{1} << 30) - 1;
    // The triangle's place in the drawing order as one number (smaller is drawn first).
    [[gnu::always_inline]] static std::uint64_t DrawOrderKey(const Triangle& triangle, std::size_t index);

    void DrawBackground(const RenderFrame& frame, float groundHeight);
    void AddMesh(const MeshDraw& draw, const RenderFrame& frame);
    // Adds the ribbon's strips; lowers `nearest` (and sets `groundHeight` under it) where
    // the path passes closer to the camera.
    void AddRibbon(const RibbonDraw& ribbon, const RenderFrame& frame, float& nearest, float& groundHeight);
    void AddLine(const LineDraw& line, const RenderFrame& frame);
    // Adds a camera-space triangle: culls (a one-sided one facing away too), clips and
    // projects it.
    void AddTriangle(const CameraVertex& a, const CameraVertex& b, const CameraVertex& c, int layer, bool twoSided);
    // Keeps a projected triangle unless the rasteriser would fill no pixel of it.
    void Emit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float depth, int layer);
    // A world point and its (lit) colour as a camera-space vertex seen through the fog.
    CameraVertex ToCamera(const Vector3& world, const Color& color, const RenderSettings& settings) const;
    SDL_Vertex Project(const CameraVertex& vertex) const;
    [[gnu::always_inline]] SDL_FPoint ProjectPoint(const Vector3& position) const;
    // A mesh corner on the screen, and snapped to whole pixels where it can be.
    struct ScreenPoint {
        SDL_FPoint point{0.0f, 0.0f};
        int x = 0;
        int y = 0;
        bool snapped = false;
        bool ready = false;
    };
    [[gnu::always_inline]] const ScreenPoint& Point(std::uint32_t index);
    // The corner in whole pixels as the rasteriser truncates it; false when it is not
    // finite or too far out to snap.
    [[gnu::always_inline]] static bool Snap(const SDL_FPoint& point, Vector2 scale, int& x, int& y);
    // FillsNoPixel of snapped corners on a target of `pixels`.
    [[gnu::always_inline]] static bool FillsNoPixel(int ax, int ay, int bx, int by, int cx, int cy, Vector2 pixels);
    void Submit();
    // Whether the triangle is drawn as runs of pixels rather than through the rasteriser.
    [[gnu::always_inline]] bool FilledAsRows(const Triangle& triangle) const;

    SDL_Renderer& m_renderer;
    bool m_snapsToPixels = false;  // SDL's software rasteriser
    // Per frame
    Matrix4 m_view{1.0f};
    Vector3 m_cameraPosition{0.0f};
    float m_nearPlane = 0.3f;
    float m_farPlane = 1000.0f;
    float m_tanHalfFov = 0.577f;
    float m_aspect = 1.0f;
    Vector2 m_screen{720.0f, 1280.0f};
    Vector2 m_offset{0.0f, 0.0f};
    Vector2 m_scale{1.0f, 1.0f};
    ClipFrustum m_frustum;
    Vector3 m_towardsSun{0.0f, 1.0f, 0.0f};

    std::vector<Triangle> m_triangles;
    std::vector<std::uint64_t> m_order;  // DrawOrderKey of each triangle
    std::vector<SDL_Vertex> m_vertices;
    std::vector<RunFill::Run> m_runs;  // the triangle being filled
    std::vector<SDL_Rect> m_rows;      // pending, all of one colour
    std::vector<Color> m_meshLight;    // the light on the mesh vertex, where m_lit
    std::vector<Vector3> m_meshWorld;
    std::vector<Lanes> m_cameraLanes;  // the mesh vertex in camera space, four lanes
    std::vector<float> m_meshFog;
    std::vector<std::uint8_t> m_lit;          // the mesh vertex's light and fog are worked out
    std::vector<CameraVertex> m_corners;      // the sub-mesh's lit corners, where m_cornerReady
    std::vector<std::uint8_t> m_cornerReady;  // 1: in m_corners, 2: also in m_projected
    std::vector<SDL_Vertex> m_projected;      // the sub-mesh's corners as drawn
    std::vector<ScreenPoint> m_points;        // the mesh's corners on the screen
    std::vector<std::uint16_t> m_clipCodes;
    std::vector<CameraVertex> m_clipA;
    std::vector<CameraVertex> m_clipB;
    std::size_t m_lastTriangles = 0;
};

}  // namespace Engine::Desktop
