#include "engine/desktop/RunFill.h"

#include <algorithm>

namespace Engine::Desktop::RunFill {

namespace {

// a / b rounded down, for b > 0.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return a % b < 0 ? q - 1 : q;
}

// a / 2 rounded down (a right shift of a signed value is arithmetic).
std::int64_t FloorHalf(std::int64_t a) {
    return a >> 1;
}

}  // namespace

void AppendRuns(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Vector2 picture,
                std::vector<Run>& runs) {
    // The rasteriser's fixed point: corners truncated to whole pixels, one bit below
    // the point, pixel centres at odd values.
    std::int64_t x[3];
    std::int64_t y[3];
    std::int64_t channels[3][3];
    const SDL_Vertex* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        x[i] = std::int64_t{static_cast<int>(corners[i]->position.x)} * 2;
        y[i] = std::int64_t{static_cast<int>(corners[i]->position.y)} * 2;
        channels[i][0] = corners[i]->color.r;
        channels[i][1] = corners[i]->color.g;
        channels[i][2] = corners[i]->color.b;
    }
    const std::int64_t signedArea = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (signedArea == 0) return;
    const bool clockwise = signedArea > 0;
    const std::int64_t sign = clockwise ? 1 : -1;
    const std::int64_t area = sign * signedArea;
    // Edge i runs from corner kFrom[i] to kTo[i], opposite corner i, whose weight it is.
    constexpr int kFrom[3] = {1, 2, 0};
    constexpr int kTo[3] = {2, 0, 1};
    std::int64_t bias[3];
    for (int i = 0; i < 3; ++i) {
        const std::int64_t ax = x[kFrom[i]];
        const std::int64_t ay = y[kFrom[i]];
        const std::int64_t bx = x[kTo[i]];
        const std::int64_t by = y[kTo[i]];
        // Top-left rule: pixels on a top or left edge are in, on the others out.
        const bool topLeft = clockwise ? ((ay == by && ax < bx) || by < ay) : ((ay == by && bx < ax) || ay < by);
        bias[i] = topLeft ? 0 : -1;
    }
    const std::int64_t width = static_cast<std::int64_t>(picture.x);
    const std::int64_t height = static_cast<std::int64_t>(picture.y);
    const std::int64_t left = std::max<std::int64_t>(std::min({x[0], x[1], x[2]}) / 2, 0);
    const std::int64_t right = std::min<std::int64_t>(std::max({x[0], x[1], x[2]}) / 2, width) - 1;
    const std::int64_t top = std::max<std::int64_t>(std::min({y[0], y[1], y[2]}) / 2, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::max({y[0], y[1], y[2]}) / 2, height);
    for (std::int64_t row = top; row < bottom; ++row) {
        const std::int64_t centreY = 2 * row + 1;
        std::int64_t first = left;
        std::int64_t last = right;
        // Along the row, edge i's weight at a column is q - m * (2 * column + 1); the
        // pixel is inside where each weight plus its bias is >= 0.
        std::int64_t q[3];
        std::int64_t m[3];
        for (int i = 0; i < 3; ++i) {
            const std::int64_t ax = x[kFrom[i]];
            const std::int64_t ay = y[kFrom[i]];
            q[i] = sign * ((x[kTo[i]] - ax) * (centreY - ay) + (y[kTo[i]] - ay) * ax);
            m[i] = sign * (y[kTo[i]] - ay);
            const std::int64_t biased = q[i] + bias[i];
            if (m[i] == 0) {
                if (biased < 0) last = first - 1;
            } else if (m[i] > 0) {
                last = std::min(last, FloorDivide(biased - m[i], 2 * m[i]));
            } else {
                first = std::max(first, -FloorDivide(biased - m[i], -2 * m[i]));
            }
        }
        // A channel is the weighted sum of the corners' over the area, truncated:
        // numerator p - n * (2 * column + 1), which changes value at known columns.
        std::int64_t p[3] = {0, 0, 0};
        std::int64_t n[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            for (int i = 0; i < 3; ++i) {
                p[k] += q[i] * channels[i][k];
                n[k] += m[i] * channels[i][k];
            }
        }
        for (std::int64_t column = first; column <= last;) {
            std::int64_t end = last;
            std::uint32_t color = 0xFFu;
            for (int k = 0; k < 3; ++k) {
                const std::int64_t value = (p[k] - n[k] * (2 * column + 1)) / area;
                color |= static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, 255)) << (24 - 8 * k);
                if (n[k] > 0) {
                    // Falling: the value holds while the numerator stays >= value * area.
                    end = std::min(end, FloorHalf(FloorDivide(p[k] - value * area, n[k]) - 1));
                } else if (n[k] < 0) {
                    // Rising: while it stays below (value + 1) * area.
                    end = std::min(end, FloorHalf(FloorDivide((value + 1) * area - 1 - p[k], -n[k]) - 1));
                }
            }
            runs.push_back(
                {color, {static_cast<int>(column), static_cast<int>(row), static_cast<int>(end - column + 1), 1}});
            column = end + 1;
        }
    }
}

void FillTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Vector2 picture,
                  std::vector<Run>& runs) {
    runs.clear();
    AppendRuns(a, b, c, picture, runs);
    std::sort(runs.begin(), runs.end(), [](const Run& x, const Run& y) { return x.color < y.color; });
}

}  // namespace Engine::Desktop::RunFill
