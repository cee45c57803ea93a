/*
 * Turns a picture's look into pixels by measuring, at each pixel's centre, the signed distance to
 * the shape's edge and blending the colour in by the coverage that distance gives. paintShape
 * derives its sizes from the canvas and picks the distance and fill; most shapes then go through
 * paintFilled, while those without a plain edge or fill loop over the pixels themselves. The
 * canvas is the only state changed, and later blends lie over earlier ones, so fills come before
 * outlines.
 */
#include "tools/assetgen/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen {

namespace {

struct Point {
    float x;
    float y;
};

Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
float length(Point a) { return std::sqrt(dot(a, a)); }

// Signed distances in pixels: negative inside the shape, positive outside.
using Distance = float;

// Measures to a box shrunk by `radius`, then takes `radius` off, which rounds the corners. With
// half {10, 5}, radius 2 and a point 12 right of the centre, q is {4, -3} and the result 4 - 2 =
// 2. The radius must not exceed the shorter half.
Distance roundedBox(Point p, Point centre, Point half, float radius) {
    Point q = {std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
    Point outside = {std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // The second term counts only inside the shrunk box, where `outside` is zero; it keeps
    // distances growing more negative towards the middle.
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Takes the distance to the nearest edge and finds the sign by counting crossings, so corners may
// run in either direction. Needs at least one corner, and no two neighbours may coincide, since
// the edge's squared length is a divisor.
Distance polygon(Point p, const std::vector<Point>& corners) {
    float nearest = dot(p - corners[0], p - corners[0]);
    float sign = 1;
    // `j` trails `i` and starts at the last corner, so the closing edge is included.
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
        Point edge = corners[j] - corners[i];
        Point toP = p - corners[i];
        // The clamp keeps the nearest point on the edge itself; past an end, the distance is to
        // that corner.
        Point off = toP - edge * std::clamp(dot(toP, edge) / dot(edge, edge), 0.0f, 1.0f);
        nearest = std::min(nearest, dot(off, off));
        bool above = p.y >= corners[i].y;
        bool below = p.y < corners[j].y;
        bool left = edge.x * toP.y > edge.y * toP.x;
        // Each edge crossed by a horizontal line from the point flips the sign. One comparison
        // includes equality and the other does not, so a corner shared by two edges is not counted
        // twice.
        if ((above && below && left) || (!above && !below && !left)) sign = -sign;
    }
    return sign * std::sqrt(nearest);
}

// A band of `thickness` just inside the edge of a shape at distance `d`.
Distance insideBand(Distance d, float thickness) { return std::fabs(d + thickness / 2) - thickness / 2; }

// A ramp one pixel wide: an edge through the pixel's centre gives 0.5, half a pixel inside gives
// 1, half a pixel outside gives 0.
float coverage(Distance d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Scales the alpha the colour already has: 200 with factor 0.25 becomes 50. The clamp keeps the
// result within a byte.
Colour withAlpha(Colour colour, float factor) {
    colour.a = static_cast<uint8_t>(std::lround(colour.a * std::clamp(factor, 0.0f, 1.0f)));
    return colour;
}

// Calls `paint(x, y, centre of the pixel)` for every pixel.
template <typename Paint>
void eachPixel(Canvas& canvas, Paint paint) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) paint(x, y, Point{x + 0.5f, y + 0.5f});
}

// Fills the shape at `distance` and draws its outline `outline` pixels wide
// (none when 0); `fill(p)` gives the colour at a point inside.
template <typename DistanceAt, typename FillAt>
void paintFilled(Canvas& canvas, DistanceAt distance, FillAt fill, Colour edge, float outline) {
    // `fill` is called for pixels outside the shape too, so it must cope with any point on the
    // canvas.
    eachPixel(canvas, [&](int x, int y, Point p) {
        Distance d = distance(p);
        canvas.blend(x, y, fill(p), coverage(d));
        // The band lies inside the edge, so an outline never makes the shape larger.
        if (outline > 0) canvas.blend(x, y, edge, coverage(insideBand(d, outline)));
    });
}

std::vector<Point> starCorners(Point centre, float outer, float inner, int points) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Half a turn divided by `points` separates neighbouring corners. For 5 points that is 36
        // degrees, starting at -90, which is straight up because y grows downwards.
        float angle = std::numbers::pi_v<float> * (float(i) / float(points) - 0.5f);
        float radius = i % 2 == 0 ? outer : inner;
        corners.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return corners;
}

// An arrow pointing down: a shaft in the upper half, a head below it whose
// tip touches the bottom edge at the centre.
std::vector<Point> pointerCorners(float w, float h) {
    float shaft = w * 0.18f;
    float mid = w / 2;
    float neck = h * 0.45f;
    // The tip stops half a pixel short of the bottom, at the centre height of the last pixel row.
    return {{mid - shaft, h * 0.04f}, {mid + shaft, h * 0.04f}, {mid + shaft, neck}, {w * 0.98f, neck},
            {mid, h - 0.5f},          {w * 0.02f, neck},        {mid - shaft, neck}};
}

}  // namespace

Colour outlineColour(Colour colour) {
    return luminance(colour) > 0.3f ? mix(colour, {0, 0, 0}, 0.55f) : mix(colour, {255, 255, 255}, 0.45f);
}

// Round shapes use half the shorter side as radius, so they fit any canvas: 100x40 gives radius 20
// around {50, 20}.
void paintShape(Canvas& canvas, const PictureLook& look) {
    const float w = float(canvas.width());
    const float h = float(canvas.height());
    const float shortSide = std::min(w, h);
    const Point centre = {w / 2, h / 2};
    const Point half = {w / 2, h / 2};
    const float radius = shortSide / 2;
    const Colour colour = look.colour;
    const Colour edge = outlineColour(colour);
    auto plain = [colour](Point) { return colour; };

    switch (look.shape) {
        case Shape::Rect:
            eachPixel(canvas, [&](int x, int y, Point) { canvas.set(x, y, colour); });
            break;
        case Shape::Frame: {
            // Short side 64 gives a border of 4; 20 rounds to 1 and is raised to 2; 400 gives 25
            // and is cut to 12.
            float border = std::clamp(std::round(shortSide / 16), 2.0f, 12.0f);
            // Capped at half the short side, the largest radius roundedBox can take.
            auto box = [&](Point p) { return roundedBox(p, centre, half, std::min(border * 2, radius)); };
            eachPixel(canvas, [&](int x, int y, Point p) {
                Distance d = box(p);
                canvas.blend(x, y, withAlpha(colour, 0.25f), coverage(d));
                canvas.blend(x, y, colour, coverage(insideBand(d, border)));
            });
            break;
        }
        case Shape::Circle:
            paintFilled(canvas, [&](Point p) { return length(p - centre) - radius; }, plain, edge,
                        radius >= 8 ? std::max(1.5f, radius / 16) : 0.0f);
            break;
        case Shape::Ring: {
            // The band itself is the filled shape here, hence no outline. Radius 30 gives 5
            // pixels; below 12 the minimum of 2 holds.
            float thickness = std::max(2.0f, radius / 6);
            paintFilled(canvas, [&](Point p) { return insideBand(length(p - centre) - radius, thickness); }, plain,
                        edge, 0.0f);
            break;
        }
        case Shape::Bar:
            // A corner radius of half the short side rounds the ends completely.
            paintFilled(canvas, [&](Point p) { return roundedBox(p, centre, half, radius); }, plain, edge,
                        h >= 6 ? 1.0f : 0.0f);
            break;
        case Shape::Button: {
            Colour top = mix(colour, {255, 255, 255}, 0.35f);
            paintFilled(canvas, [&](Point p) { return roundedBox(p, centre, half, shortSide / 5); },
                        [&](Point p) { return mix(top, colour, p.y / h); }, edge, shortSide >= 12 ? 2.0f : 1.0f);
            break;
        }
        case Shape::Banner:
            paintFilled(canvas, [&](Point p) { return roundedBox(p, centre, half, shortSide / 4); }, plain, edge,
                        std::max(2.0f, h / 20));
            break;
        case Shape::Gradient:
            eachPixel(canvas, [&](int x, int y, Point p) { canvas.set(x, y, withAlpha(colour, p.y / h)); });
            break;
        case Shape::Glow:
            eachPixel(canvas, [&](int x, int y, Point p) {
                // Without the lower limit, squaring would turn negative values beyond the radius
                // into light again. Halfway out, the strength is 0.25.
                float fall = std::max(0.0f, 1 - length(p - centre) / radius);
                canvas.blend(x, y, colour, fall * fall);
            });
            break;
        case Shape::Star: {
            std::vector<Point> corners = starCorners(centre, radius, radius * 0.45f, 5);
            paintFilled(canvas, [&](Point p) { return polygon(p, corners); }, plain, edge,
                        radius >= 8 ? 1.5f : 0.0f);
            break;
        }
        case Shape::Burst: {
            std::vector<Point> corners = starCorners(centre, radius, radius * 0.62f, 12);
            Colour core = mix(colour, {255, 255, 240}, 0.7f);
            // Canvas corners lie farther out than `radius`, so the mixing factor is capped at 1.
            paintFilled(canvas, [&](Point p) { return polygon(p, corners); },
                        [&](Point p) { return mix(core, colour, std::min(1.0f, length(p - centre) / radius)); },
                        edge, radius >= 8 ? 1.5f : 0.0f);
            break;
        }
        case Shape::Pointer:
        case Shape::PointerUp: {
            std::vector<Point> corners = pointerCorners(w, h);
            // Mirroring reverses the corners' direction, which polygon accepts.
            if (look.shape == Shape::PointerUp)
                for (Point& corner : corners) corner.y = h - corner.y;
            paintFilled(canvas, [&](Point p) { return polygon(p, corners); }, plain, edge,
                        shortSide >= 16 ? 2.0f : 0.0f);
            break;
        }
    }
}

}  // namespace assetgen
