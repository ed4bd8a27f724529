#include "engine/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_inverse.hpp>
#include <limits>

#include "engine/desktop/RunFill.h"
#include "engine/paths/PathSample.h"
#include "engine/paths/PathSpline.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderWorld.h"
#include "engine/world/World.h"

namespace Engine::Desktop {

namespace {

// Triangles may reach this many half-screens past the centre before they are clipped,
// so the rasteriser never sees huge coordinates and little is clipped at all.
constexpr float kGuardBand = 2.0f;
constexpr float kRibbonStep = 2.0f;  // metres between samples along a path ribbon
constexpr int kGroundBands = 64;
constexpr int kSkyBands = 48;
// Drawn past the screen's edges, so a shaken picture shows no gaps.
constexpr float kBleed = 40.0f;

// Lanes of a colour, and back.
[[gnu::always_inline]] inline Lanes ToLanes(const Color& color) {
    return Lanes{color.r, color.g, color.b, color.a};
}
[[gnu::always_inline]] inline Color ToColor(const Lanes& lanes) {
    return {lanes[0], lanes[1], lanes[2], lanes[3]};
}
// glm's clamp to [0, 1] on lanes: below 0 is 0, above 1 is 1, not a number stays.
[[gnu::always_inline]] inline Lanes Clamp01(const Lanes& value) {
    constexpr Lanes kOne{1.0f, 1.0f, 1.0f, 1.0f};
    const Lanes raised = reinterpret_cast<Lanes>(reinterpret_cast<IntLanes>(value) & ~(value < Lanes{}));
    const IntLanes above = kOne < raised;
    return reinterpret_cast<Lanes>((reinterpret_cast<IntLanes>(raised) & ~above) |
                                   (reinterpret_cast<IntLanes>(kOne) & above));
}

// A colour's four channels as bytes, four lanes at once: not a number or infinite is 0,
// clamped to [0, 1], scaled to 255, and rounded half up as lround does for these
// non-negative values (the fraction of a float below 256 is exact). This runs for every
// corner of every triangle.
[[gnu::always_inline]] inline SDL_Color ToSdl(const Color& color) {
    const Lanes value{color.r, color.g, color.b, color.a};
    const IntLanes finite = (value * 0.0f) == Lanes{};  // 0 times infinity is not a number
    const Lanes scaled = Clamp01(reinterpret_cast<Lanes>(reinterpret_cast<IntLanes>(value) & finite)) * 255.0f;
    const IntLanes whole = __builtin_convertvector(scaled, IntLanes);
    // A true comparison is -1.
    const IntLanes rounded = whole - ((scaled - __builtin_convertvector(whole, Lanes)) >= 0.5f);
    return {static_cast<Uint8>(rounded[0]), static_cast<Uint8>(rounded[1]), static_cast<Uint8>(rounded[2]),
            static_cast<Uint8>(rounded[3])};
}

Color Mix(const Color& a, const Color& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Color Clamp01(const Color& color) {
    return glm::clamp(color, Color(0.0f), Color(1.0f));
}

// The sky just above the horizon: the fog where there is fog, else a paler sky.
Color HorizonColor(const RenderSettings& settings) {
    if (settings.fog) return {settings.fogColor.r, settings.fogColor.g, settings.fogColor.b, 1.0f};
    return Mix(settings.skyColor, Colors::White, 0.45f);
}

// Corners farther out than this are left to the rasteriser (they cannot come from the
// guard band, and the snap below needs them to fit an int).
constexpr float kFarthestSnap = 1.0e7f;
// A triangle at least this many pixels wide is filled row by row: below
// it, a row's fixed cost is more than walking the triangle's bounds.
constexpr float kRowFillWidth = 32.0f;
// Nor when its colour changes so often that its runs would be shorter than this.
constexpr float kShortestRun = 4.0f;

// Depth as an unsigned number in the same order (larger = farther): flips the sign bit
// of a positive float and every bit of a negative one.
std::uint32_t OrderedBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// Whether any of the indices is `count` or more: one pass the compiler can do in lanes.
bool AnyAtOrPast(const std::uint32_t* first, const std::uint32_t* last, std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max()) return false;
    const auto limit = static_cast<std::uint32_t>(count);
    std::uint32_t past = 0;
    for (; first != last; ++first) past |= static_cast<std::uint32_t>(*first >= limit);
    return past != 0;
}

// The direction towards the sun, as a unit vector (straight up where there is none).
Vector3 TowardsSun(const RenderSettings& settings) {
    Vector3 toSun = -settings.sunDirection;
    const float length = glm::length(toSun);
    return length > 1e-6f ? toSun / length : Vec3::Up;
}

}  // namespace

inline std::uint64_t SceneRenderer::DrawOrderKey(const Triangle& triangle, std::size_t index) {
    // 2 bits of layer, 32 of depth (farthest first), 30 of index.
    const auto layer = static_cast<std::uint64_t>(triangle.layer) & 3u;
    const std::uint64_t nearness = ~OrderedBits(triangle.depth == 0.0f ? 0.0f : triangle.depth);
    return (layer << 62) | ((nearness & 0xFFFFFFFFu) << 30) | (static_cast<std::uint64_t>(index) & kKeyIndexMask);
}

SceneRenderer::SceneRenderer(SDL_Renderer& renderer) : m_renderer(renderer) {
    SDL_RendererInfo info;
    m_snapsToPixels = SDL_GetRendererInfo(&m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

inline bool SceneRenderer::Snap(const SDL_FPoint& point, Vector2 scale, int& x, int& y) {
    const float sx = point.x * scale.x;
    const float sy = point.y * scale.y;
    if (!(std::abs(sx) < kFarthestSnap) || !(std::abs(sy) < kFarthestSnap)) return false;
    // Truncated towards zero, as the rasteriser does.
    x = static_cast<int>(sx);
    y = static_cast<int>(sy);
    return true;
}

inline bool SceneRenderer::FillsNoPixel(int ax, int ay, int bx, int by, int cx, int cy, Vector2 pixels) {
    const std::int64_t area = std::int64_t{bx - ax} * (cy - ay) - std::int64_t{cx - ax} * (by - ay);
    if (area == 0) return true;
    // A pixel is filled when its centre is inside, so the snapped bounds' last column
    // and row are never reached.
    return std::max({ax, bx, cx}) <= 0 || std::max({ay, by, cy}) <= 0 ||
           static_cast<float>(std::min({ax, bx, cx})) >= pixels.x ||
           static_cast<float>(std::min({ay, by, cy})) >= pixels.y;
}

bool SceneRenderer::FillsNoPixel(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Vector2 picture,
                                 Vector2 scale) {
    int x[3];
    int y[3];
    if (!Snap(a.position, scale, x[0], y[0]) || !Snap(b.position, scale, x[1], y[1]) ||
        !Snap(c.position, scale, x[2], y[2])) {
        return false;
    }
    return FillsNoPixel(x[0], y[0], x[1], y[1], x[2], y[2], picture * scale);
}

Color SceneRenderer::LightOn(const RenderSettings& settings, const Vector3& normal) {
    return LightOn(settings, normal, TowardsSun(settings));
}

inline Color SceneRenderer::LightOn(const RenderSettings& settings, const Vector3& normal, const Vector3& toSun) {
    const float facing = std::max(0.0f, glm::dot(normal, toSun));
    // Faces turned to the sky catch a little more of the ambient light than walls.
    const float sky = 0.85f + 0.15f * std::clamp(normal.y, -1.0f, 1.0f);
    const Color sun = settings.sunColor * (settings.sunIntensity * facing * 0.55f);
    return {settings.ambientLight.r * sky + sun.r, settings.ambientLight.g * sky + sun.g,
            settings.ambientLight.b * sky + sun.b, 1.0f};
}

Color SceneRenderer::Shade(const RenderSettings& settings, const Color& albedo, const Vector3& normal, float distance) {
    const Color light = LightOn(settings, normal);
    const Color lit = Clamp01(Color(albedo.r * light.r, albedo.g * light.g, albedo.b * light.b, albedo.a));
    return Mix(lit, Color(settings.fogColor.r, settings.fogColor.g, settings.fogColor.b, albedo.a),
               settings.FogAmount(distance));
}

void SceneRenderer::Draw(World& world, Vector2 screenSize, Vector2 offset) {
    m_screen = screenSize;
    m_offset = offset;
    m_triangles.clear();
    const RenderFrame frame = RenderWorld::Of(world).BuildFrame();
    if (!frame.hasCamera) {
        // No camera: the plain sky, so the UI still sits on something pleasant.
        const SDL_Color top = ToSdl(frame.settings.skyColor);
        const SDL_Color bottom = ToSdl(HorizonColor(frame.settings));
        const float w = screenSize.x;
        const float h = screenSize.y;
        const SDL_Vertex quad[6] = {{{-kBleed, -kBleed}, top, {}},          {{w + kBleed, -kBleed}, top, {}},
                                    {{w + kBleed, h + kBleed}, bottom, {}}, {{-kBleed, -kBleed}, top, {}},
                                    {{w + kBleed, h + kBleed}, bottom, {}}, {{-kBleed, h + kBleed}, bottom, {}}};
        SDL_RenderGeometry(&m_renderer, nullptr, quad, 6, nullptr, 0);
        m_lastTriangles = 0;
        return;
    }

    m_view = frame.camera.view;
    m_cameraPosition = frame.camera.position;
    m_nearPlane = frame.camera.nearClipPlane;
    m_farPlane = frame.camera.farClipPlane;
    m_tanHalfFov = std::tan(glm::radians(frame.camera.fieldOfView) * 0.5f);
    m_aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    SDL_RenderGetScale(&m_renderer, &m_scale.x, &m_scale.y);
    const float sideX = kGuardBand * m_tanHalfFov * m_aspect;
    const float sideY = kGuardBand * m_tanHalfFov;
    m_frustum = ClipFrustum(m_nearPlane, m_farPlane, sideX, sideY);
    m_towardsSun = TowardsSun(frame.settings);

    // The ground lies just under the ribbons where they pass closest to the camera.
    float groundHeight = 0.0f;
    float nearest = std::numeric_limits<float>::max();
    for (const RibbonDraw& ribbon : frame.ribbons) AddRibbon(ribbon, frame, nearest, groundHeight);
    for (const MeshDraw& draw : frame.meshes) AddMesh(draw, frame);
    for (const LineDraw& line : frame.lines) AddLine(line, frame);

    DrawBackground(frame, groundHeight);
    Submit();
}

SceneRenderer::CameraVertex SceneRenderer::ToCamera(const Vector3& world, const Color& color,
                                                    const RenderSettings& settings) const {
    const Vector3 camera = Vector3(m_view * Vector4(world, 1.0f));
    const float distance = glm::length(world - m_cameraPosition);
    const Color fogged = Mix(color, Color(settings.fogColor.r, settings.fogColor.g, settings.fogColor.b, color.a),
                             settings.FogAmount(distance));
    return {camera, fogged};
}

inline SDL_FPoint SceneRenderer::ProjectPoint(const Vector3& p) const {
    const float ndcX = p.x / (p.z * m_tanHalfFov * m_aspect);
    const float ndcY = p.y / (p.z * m_tanHalfFov);
    return {(ndcX + 1.0f) * 0.5f * m_screen.x + m_offset.x, (1.0f - ndcY) * 0.5f * m_screen.y + m_offset.y};
}

inline const SceneRenderer::ScreenPoint& SceneRenderer::Point(std::uint32_t index) {
    ScreenPoint& point = m_points[index];
    if (!point.ready) {
        const Lanes& camera = m_cameraLanes[index];
        point.point = ProjectPoint({camera[0], camera[1], camera[2]});
        point.snapped = Snap(point.point, m_scale, point.x, point.y);
        point.ready = true;
    }
    return point;
}

void SceneRenderer::AddMesh(const MeshDraw& draw, const RenderFrame& frame) {
    if (!draw.mesh) return;
    const Mesh& mesh = *draw.mesh;
    const std::vector<Vector3>& positions = mesh.Vertices();
    const std::vector<Vector3>& normals = mesh.Normals();
    const std::vector<Color>& colors = mesh.Colors();
    const std::vector<std::uint32_t>& indices = mesh.Triangles();
    const bool hasNormals = normals.size() == positions.size();
    const bool hasColors = colors.size() == positions.size();
    const glm::mat3 linear(draw.localToWorld);
    const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
    const bool mirrored = glm::determinant(linear) < 0.0f;
    const RenderSettings& settings = frame.settings;
    const int layer = draw.mesh == PrimitiveMesh(PrimitiveType::Plane).get() ? kGroundLayer : kObjectLayer;

    // Every vertex in camera space; the light on it (white albedo, materials tint per
    // sub-mesh below) only once a drawn triangle needs it.
    m_meshLight.resize(positions.size());
    m_meshWorld.resize(positions.size());
    m_meshFog.resize(positions.size());
    m_clipCodes.resize(positions.size());
    m_points.assign(positions.size(), ScreenPoint{});
    m_lit.assign(positions.size(), 0);
    m_cameraLanes.resize(positions.size());
    const Columns model(draw.localToWorld);
    const Columns view(m_view);
    const bool inside = m_frustum.BoxInside(mesh.GetBounds(), model, view);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3& local = positions[i];
        const Lanes world = model.Apply(local.x, local.y, local.z);
        Lanes camera = view.Apply(world[0], world[1], world[2]);
        camera[3] = 0.0f;
        m_meshWorld[i] = {world[0], world[1], world[2]};
        m_cameraLanes[i] = camera;
        m_clipCodes[i] = inside ? m_frustum.InsideCodes(camera) : m_frustum.Codes(camera);
    }
    const auto light = [&](std::uint32_t index) {
        if (m_lit[index] != 0) return;
        Vector3 normal = hasNormals ? normalMatrix * normals[index] : Vec3::Up;
        const float length = glm::length(normal);
        normal = length > 1e-6f ? normal / length : Vec3::Up;
        Color lit = LightOn(settings, normal, m_towardsSun);
        if (hasColors) lit *= colors[index];
        m_meshLight[index] = lit;
        m_meshFog[index] = settings.FogAmount(glm::length(m_meshWorld[index] - m_cameraPosition));
        m_lit[index] = 1;
    };

    const Color fogColor{settings.fogColor.r, settings.fogColor.g, settings.fogColor.b, 1.0f};
    for (std::size_t sub = 0; sub < mesh.SubMeshCount(); ++sub) {
        const SubMesh range = mesh.GetSubMesh(sub);
        const Material* material = sub < draw.materials.size() ? draw.materials[sub] : &Material::Default();
        Color albedo = material ? material->GetColor() : Colors::White;
        if (material && !material->Transparent()) albedo.a = 1.0f;  // only blended materials show through
        if (albedo.a <= 0.0f) continue;
        const Lanes albedoLanes = ToLanes(albedo);
        const std::size_t end = std::min(range.firstIndex + range.indexCount, indices.size());
        // Triangles share their corners: each corner's colour is worked out once per
        // sub-mesh, and only for the triangles that are drawn.
        m_cornerReady.assign(positions.size(), 0);
        m_corners.resize(positions.size());
        m_projected.resize(positions.size());
        const auto corner = [&](std::uint32_t index) -> const CameraVertex& {
            if (m_cornerReady[index] == 0) {
                light(index);
                const Lanes& camera = m_cameraLanes[index];
                // Mix of the clamped lit colour towards the fog, on lanes.
                const Lanes lit = Clamp01(albedoLanes * ToLanes(m_meshLight[index]));
                const Lanes fogged{fogColor.r, fogColor.g, fogColor.b, lit[3]};
                m_corners[index] = {{camera[0], camera[1], camera[2]},
                                    ToColor(lit + (fogged - lit) * std::clamp(m_meshFog[index], 0.0f, 1.0f))};
                m_cornerReady[index] = 1;
            }
            return m_corners[index];
        };
        const auto projected = [&](std::uint32_t index) -> const SDL_Vertex& {
            if (m_cornerReady[index] != 2) {
                const CameraVertex& lit = corner(index);
                m_projected[index] = {m_points[index].point, ToSdl(lit.color), {0.0f, 0.0f}};
                m_cornerReady[index] = 2;
            }
            return m_projected[index];
        };
        // A bad index ends the mesh there: the triangles before it are still drawn.
        std::size_t stop = end;
        const std::uint32_t* index = indices.data();
        const std::size_t vertexCount = positions.size();
        if (AnyAtOrPast(index + range.firstIndex, index + std::max(end, range.firstIndex), vertexCount)) {
            for (stop = range.firstIndex; stop + 2 < end; stop += 3) {
                if (index[stop] >= vertexCount || index[stop + 1] >= vertexCount || index[stop + 2] >= vertexCount) {
                    break;
                }
            }
        }
        const Lanes* cameraLanes = m_cameraLanes.data();
        const std::uint16_t* codes = m_clipCodes.data();
        const auto triangles = [&]<bool kMirrored>() {
            for (std::size_t t = range.firstIndex; t + 2 < stop; t += 3) {
                const std::uint32_t i0 = index[t];
                const std::uint32_t i1 = kMirrored ? index[t + 2] : index[t + 1];
                const std::uint32_t i2 = kMirrored ? index[t + 1] : index[t + 2];
                // The camera sits at the origin: a front face's normal points back at it.
                // glm's cross and dot, the same products and sums, a lane each.
                const Lanes a = cameraLanes[i0];
                const Lanes u = cameraLanes[i1] - a;
                const Lanes v = cameraLanes[i2] - a;
                const Lanes normal =
                    __builtin_shufflevector(u, u, 1, 2, 0, 3) * __builtin_shufflevector(v, v, 2, 0, 1, 3) -
                    __builtin_shufflevector(v, v, 1, 2, 0, 3) * __builtin_shufflevector(u, u, 2, 0, 1, 3);
                const Lanes facing = normal * a;
                if (facing[0] + facing[1] + facing[2] >= 0.0f) continue;
                const std::uint16_t ca = codes[i0];
                const std::uint16_t cb = codes[i1];
                const std::uint16_t cc = codes[i2];
                if ((ca & cb & cc & 0xFFu) != 0) continue;  // wholly outside one plane
                if ((ca | cb | cc) != 0) {
                    AddTriangle(corner(i0), corner(i1), corner(i2), layer, false);
                    continue;
                }
                const ScreenPoint& pa = Point(i0);
                const ScreenPoint& pb = Point(i1);
                const ScreenPoint& pc = Point(i2);
                if (m_snapsToPixels && pa.snapped && pb.snapped && pc.snapped &&
                    FillsNoPixel(pa.x, pa.y, pb.x, pb.y, pc.x, pc.y, m_screen * m_scale)) {
                    continue;
                }
                Triangle& triangle = m_triangles.emplace_back();
                triangle.corners[0] = projected(i0);
                triangle.corners[1] = projected(i1);
                triangle.corners[2] = projected(i2);
                triangle.depth = (a[2] + cameraLanes[i1][2] + cameraLanes[i2][2]) / 3.0f;
                triangle.layer = layer;
            }
        };
        if (mirrored) {
            triangles.template operator()<true>();
        } else {
            triangles.template operator()<false>();
        }
        if (stop + 2 < end) return;
    }
}

void SceneRenderer::AddRibbon(const RibbonDraw& ribbon, const RenderFrame& frame, float& nearest, float& groundHeight) {
    const PathSpline* path = ribbon.path;
    if (!path) return;
    const float length = path->Length();
    if (!(length > 0.01f)) return;
    const RenderSettings& settings = frame.settings;
    const Color fogColor{settings.fogColor.r, settings.fogColor.g, settings.fogColor.b, 1.0f};
    const Color surface = Shade(settings, ribbon.color, Vec3::Up, 0.0f);
    const Color edge = Shade(settings, ribbon.edgeColor, Vec3::Up, 0.0f);
    const float halfWidth = ribbon.width * 0.5f;
    // Across the ribbon, outer left to outer right: edge stripe, surface, edge stripe.
    const float offsets[4] = {-halfWidth, -halfWidth + ribbon.edgeWidth, halfWidth - ribbon.edgeWidth, halfWidth};
    struct Strip {
        int from;  // index into the points across
        int to;
        Color color;
    };
    const Strip striped[3] = {{0, 1, edge}, {1, 2, surface}, {2, 3, edge}};
    const Strip plain[1] = {{0, 3, surface}};
    const bool edges = ribbon.edgeWidth > 0.0f;
    const Strip* strips = edges ? striped : plain;
    const int stripCount = edges ? 3 : 1;
    const int segments = std::clamp(static_cast<int>(std::ceil(length / kRibbonStep)), 1, 4000);

    // Each sample: four points across the ribbon, in camera space.
    Vector3 previous[4];
    float previousFog = 0.0f;
    Vector3 right = Vec3::Right;
    for (int i = 0; i <= segments; ++i) {
        const PathSample sample =
            path->GetSampleAtRelativePosition(static_cast<float>(i) / static_cast<float>(segments));
        const Vector3 flat{sample.m_tangent.x, 0.0f, sample.m_tangent.z};
        if (glm::length(flat) > 1e-4f) right = glm::normalize(glm::cross(Vec3::Up, flat));
        const Vector3 centre = sample.m_position;
        const float distance = glm::length(centre - m_cameraPosition);
        if (distance < nearest) {
            nearest = distance;
            groundHeight = centre.y - 0.02f;
        }
        Vector3 current[4];
        for (int k = 0; k < 4; ++k) current[k] = Vector3(m_view * Vector4(centre + right * offsets[k], 1.0f));
        const float fog = settings.FogAmount(std::max(0.0f, distance - halfWidth));

        // A stretch lost in the fog at both ends is left out.
        if (i > 0 && std::min(fog, previousFog) < 0.999f) {
            for (int k = 0; k < stripCount; ++k) {
                const Strip& strip = strips[k];
                const auto corner = [&](const Vector3& position) {
                    return CameraVertex{position,
                                        Mix(strip.color, fogColor, settings.FogAmount(glm::length(position)))};
                };
                const CameraVertex a = corner(previous[strip.from]);
                const CameraVertex b = corner(previous[strip.to]);
                const CameraVertex c = corner(current[strip.to]);
                const CameraVertex d = corner(current[strip.from]);
                AddTriangle(a, d, c, kRibbonLayer, true);
                AddTriangle(a, c, b, kRibbonLayer, true);
            }
        }
        std::copy(std::begin(current), std::end(current), std::begin(previous));
        previousFog = fog;
    }
}

void SceneRenderer::AddLine(const LineDraw& line, const RenderFrame& frame) {
    std::vector<Vector3> points = line.points;
    if (line.loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;
    const std::size_t segments = points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vector3 from = points[i];
        const Vector3 to = points[i + 1];
        const Vector3 along = to - from;
        const Vector3 toCamera = m_cameraPosition - (from + to) * 0.5f;
        Vector3 side = glm::cross(along, toCamera);
        const float length = glm::length(side);
        if (length < 1e-6f) continue;
        side /= length;
        const float t0 = static_cast<float>(i) / static_cast<float>(segments);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const float w0 = (line.startWidth + (line.endWidth - line.startWidth) * t0) * 0.5f;
        const float w1 = (line.startWidth + (line.endWidth - line.startWidth) * t1) * 0.5f;
        const CameraVertex a = ToCamera(from - side * w0, line.color, frame.settings);
        const CameraVertex b = ToCamera(from + side * w0, line.color, frame.settings);
        const CameraVertex c = ToCamera(to + side * w1, line.color, frame.settings);
        const CameraVertex d = ToCamera(to - side * w1, line.color, frame.settings);
        AddTriangle(a, b, c, kObjectLayer, true);
        AddTriangle(a, c, d, kObjectLayer, true);
    }
}

void SceneRenderer::AddTriangle(const CameraVertex& a, const CameraVertex& b, const CameraVertex& c, int layer,
                                bool twoSided) {
    // The camera sits at the origin: a front face's normal points back at it.
    if (!twoSided && glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.position) >= 0.0f) {
        return;
    }
    const ClipPlane(&planes)[6] = m_frustum.Planes();
    const auto codes = [&](const Vector3& p) { return m_frustum.Codes(Lanes{p.x, p.y, p.z, 0.0f}); };
    const std::uint16_t ca = codes(a.position);
    const std::uint16_t cb = codes(b.position);
    const std::uint16_t cc = codes(c.position);
    if ((ca & cb & cc & 0xFFu) != 0) return;  // wholly outside one plane
    const bool inside = (ca | cb | cc) == 0;

    const auto emit = [&](const CameraVertex& p, const CameraVertex& q, const CameraVertex& r) {
        Emit(Project(p), Project(q), Project(r), (p.position.z + q.position.z + r.position.z) / 3.0f, layer);
    };
    if (inside) {
        emit(a, b, c);
        return;
    }

    // Sutherland-Hodgman against each plane the triangle crosses.
    m_clipA.assign({a, b, c});
    for (const ClipPlane& plane : planes) {
        m_clipB.clear();
        for (std::size_t i = 0; i < m_clipA.size(); ++i) {
            const CameraVertex& from = m_clipA[i];
            const CameraVertex& to = m_clipA[(i + 1) % m_clipA.size()];
            const float df = plane.Distance(from.position);
            const float dt = plane.Distance(to.position);
            if (df >= 0.0f) m_clipB.push_back(from);
            if ((df >= 0.0f) != (dt >= 0.0f)) {
                const float t = df / (df - dt);
                m_clipB.push_back({from.position + (to.position - from.position) * t, Mix(from.color, to.color, t)});
            }
        }
        m_clipA.swap(m_clipB);
        if (m_clipA.size() < 3) return;
    }
    for (std::size_t i = 1; i + 1 < m_clipA.size(); ++i) emit(m_clipA[0], m_clipA[i], m_clipA[i + 1]);
}

void SceneRenderer::Emit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float depth, int layer) {
    if (m_snapsToPixels && FillsNoPixel(a, b, c, m_screen, m_scale)) return;
    Triangle& triangle = m_triangles.emplace_back();
    triangle.corners[0] = a;
    triangle.corners[1] = b;
    triangle.corners[2] = c;
    triangle.depth = depth;
    triangle.layer = layer;
}

SDL_Vertex SceneRenderer::Project(const CameraVertex& vertex) const {
    return {ProjectPoint(vertex.position), ToSdl(vertex.color), {0.0f, 0.0f}};
}

void SceneRenderer::DrawBackground(const RenderFrame& frame, float groundHeight) {
    const RenderSettings& settings = frame.settings;
    const float width = m_screen.x;
    const float height = m_screen.y;
    if (frame.camera.clearFlags == CameraClearFlags::SolidColor) {
        const SDL_Color color = ToSdl(frame.camera.backgroundColor);
        SDL_SetRenderDrawColor(&m_renderer, color.r, color.g, color.b, 255);
        SDL_RenderClear(&m_renderer);
        return;
    }

    // Screen rows are measured by the ray through the middle of each row.
    const glm::mat3 cameraToWorld = glm::transpose(glm::mat3(m_view));
    const auto rayThroughRow = [&](float row) {
        const float y = (1.0f - 2.0f * row / height) * m_tanHalfFov;
        return cameraToWorld * Vector3(0.0f, y, 1.0f);
    };
    // The horizon: where the ray through the row is level.
    const Vector3 forward = cameraToWorld * Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 up = cameraToWorld * Vector3(0.0f, 1.0f, 0.0f);
    float horizon = 0.0f;
    if (std::abs(up.y) < 1e-5f) {
        horizon = forward.y < 0.0f ? -kBleed : height + kBleed;
    } else {
        // forward.y + t * up.y = 0, with t the row's y in camera space over z.
        const float t = -forward.y / up.y;
        horizon = (1.0f - t / m_tanHalfFov) * 0.5f * height;
    }
    horizon = std::clamp(horizon, -kBleed, height + kBleed);

    const Color horizonColor = HorizonColor(settings);
    const Color skyTop = settings.skyColor;
    const float cameraHeight = std::max(0.2f, m_cameraPosition.y - groundHeight);

    // Thin flat bands: a solid fill is far cheaper for the software rasteriser than
    // a gradient, and the steps between bands are too small to see.
    // Band edges snap to whole rows so neighbours meet without a gap.
    const auto band = [&](float top, float bottom, const Color& color) {
        const int first = static_cast<int>(std::floor(top));
        const int last = static_cast<int>(std::floor(bottom));
        if (last <= first) return;
        const SDL_Color c = ToSdl(color);
        SDL_SetRenderDrawColor(&m_renderer, c.r, c.g, c.b, 255);
        const SDL_Rect rect{static_cast<int>(-kBleed), first, static_cast<int>(width + 2.0f * kBleed), last - first};
        SDL_RenderFillRect(&m_renderer, &rect);
    };
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_NONE);

    // Sky: the colour climbs from the horizon to the sky colour over the first ~35 degrees.
    const auto skyAt = [&](float row) {
        const Vector3 ray = glm::normalize(rayThroughRow(row));
        const float t = std::clamp(std::asin(std::clamp(ray.y, -1.0f, 1.0f)) / 0.6f, 0.0f, 1.0f);
        return Mix(horizonColor, skyTop, std::sqrt(t));
    };
    const float skyStart = -kBleed;
    for (int i = 0; i < kSkyBands; ++i) {
        const float top = skyStart + (horizon - skyStart) * static_cast<float>(i) / kSkyBands;
        const float bottom = skyStart + (horizon - skyStart) * static_cast<float>(i + 1) / kSkyBands;
        band(top, bottom, skyAt(std::max((top + bottom) * 0.5f, 0.0f)));
    }

    // Ground: a flat plane through the fog, bands packed towards the horizon.
    const auto groundAt = [&](float row) {
        const Vector3 ray = rayThroughRow(row);
        if (ray.y >= -1e-5f) return horizonColor;
        const float distance = cameraHeight / -ray.y * glm::length(ray);
        Color color = Shade(settings, settings.groundColor, Vec3::Up, distance);
        if (!settings.fog) color = Mix(color, horizonColor, std::min(1.0f, distance / (m_farPlane * 0.6f)) * 0.6f);
        return color;
    };
    const float groundEnd = height + kBleed;
    float previousRow = horizon;
    for (int i = 1; i <= kGroundBands; ++i) {
        const float t = static_cast<float>(i) / kGroundBands;
        const float row = horizon + (groundEnd - horizon) * t * t;
        band(previousRow, row, groundAt(std::min((previousRow + row) * 0.5f, height)));
        previousRow = row;
    }
}

inline bool SceneRenderer::FilledAsRows(const Triangle& triangle) const {
    if (!m_snapsToPixels || m_scale.x != 1.0f || m_scale.y != 1.0f) return false;
    const SDL_Vertex* corners = triangle.corners;
    // Most triangles are narrow: that is asked first.
    const float left = std::min({corners[0].position.x, corners[1].position.x, corners[2].position.x});
    const float right = std::max({corners[0].position.x, corners[1].position.x, corners[2].position.x});
    const float wide = std::min(right, m_screen.x) - std::max(left, 0.0f);
    if (!(wide >= kRowFillWidth)) return false;
    if (corners[0].color.a != 255 || corners[1].color.a != 255 || corners[2].color.a != 255) return false;
    for (int i = 0; i < 3; ++i) {
        const SDL_FPoint& p = corners[i].position;
        if (!(std::abs(p.x) < RunFill::kLargestSpanCorner) || !(std::abs(p.y) < RunFill::kLargestSpanCorner))
            return false;
    }
    // A row has at most as many runs as its channels change steps across the triangle.
    const auto spread = [](int a, int b, int c) { return std::max({a, b, c}) - std::min({a, b, c}); };
    const SDL_Color& ca = corners[0].color;
    const SDL_Color& cb = corners[1].color;
    const SDL_Color& cc = corners[2].color;
    const int steps = 1 + spread(ca.r, cb.r, cc.r) + spread(ca.g, cb.g, cc.g) + spread(ca.b, cb.b, cc.b);
    return wide >= kShortestRun * static_cast<float>(steps);
}

void SceneRenderer::Submit() {
    // Layer first, then back to front; one key per triangle sorts without looking the
    // triangles up, and the index in its low bits keeps equal depths in the order added.
    m_order.resize(m_triangles.size());
    for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i] = DrawOrderKey(m_triangles[i], i);
    std::sort(m_order.begin(), m_order.end());
    m_lastTriangles = m_triangles.size();

    // Pending work, in drawing order: runs of triangles of one blend mode (opaque ones
    // skip blending, which the rasteriser does per pixel), or rows of one colour.
    m_vertices.clear();
    m_rows.clear();
    bool blended = false;
    std::uint32_t rowColor = 0;
    const auto flush = [&] {
        if (!m_vertices.empty()) {
            SDL_SetRenderDrawBlendMode(&m_renderer, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(&m_renderer, nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()), nullptr,
                               0);
            m_vertices.clear();
        }
        if (!m_rows.empty()) {
            SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(&m_renderer, static_cast<Uint8>(rowColor >> 24), static_cast<Uint8>(rowColor >> 16),
                                   static_cast<Uint8>(rowColor >> 8), static_cast<Uint8>(rowColor));
            SDL_RenderFillRects(&m_renderer, m_rows.data(), static_cast<int>(m_rows.size()));
            m_rows.clear();
        }
    };
    for (const std::uint64_t key : m_order) {
        const Triangle& triangle = m_triangles[key & kKeyIndexMask];
        const SDL_Vertex* corners = triangle.corners;
        if (FilledAsRows(triangle)) {
            if (!m_vertices.empty()) flush();
            RunFill::FillTriangle(corners[0], corners[1], corners[2], m_screen, m_runs);
            for (const RunFill::Run& run : m_runs) {
                if (!m_rows.empty() && run.color != rowColor) flush();
                rowColor = run.color;
                m_rows.push_back(run.pixels);
            }
            continue;
        }
        const bool opaque = corners[0].color.a == 255 && corners[1].color.a == 255 && corners[2].color.a == 255;
        if (!m_rows.empty() || (!m_vertices.empty() && blended == opaque)) flush();
        blended = !opaque;
        m_vertices.insert(m_vertices.end(), corners, corners + 3);
    }
    flush();
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace Engine::Desktop
