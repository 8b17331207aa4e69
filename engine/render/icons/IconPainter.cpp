/*
 * Paints shapes into one cell of an RGBA texture by evaluating a signed distance at pixel centres
 * and blending the colour over what is already there. The factories return closures that hold
 * their own parameters, and the combining ones wrap other closures, so a shape is a small tree
 * evaluated anew at each point. Fill tests the cell in coarse blocks and hands those that may
 * touch the shape to FillBlock, which works out coverage and blends. Each call paints over the
 * ones before it, so the order of calls decides what ends up on top.
 */
#include "engine/render/icons/IconPainter.h"

#include "engine/render/Texture.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Projects p onto the line through a and b and clamps to the ends. When a equals b, t stays 0 and
// the result is the distance to that point, with no division by zero.
float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    const float t = lengthSq > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Clamping before the cast keeps values past 1 from wrapping round; 0.5 becomes 127.5 and rounds
// to 128.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

IconPainter::IconPainter(Texture& texture, int x, int y, int size)
    : texture_(texture), x_(x), y_(y), size_(size) {}

void IconPainter::Fill(const Shape& shape, const Color& color) {
    const float unit = 1.0f / static_cast<float>(size_);
    // Blocks whose centre lies farther outside than their half diagonal (and the edge ramp) are
    // skipped: the shapes' distances never overstate how far outside a point is.
    constexpr int kBlock = 8;
    // In cell units: for a cell of 128 pixels this is (5.6576 + 1) / 128, about 0.052.
    const float skipBeyond = (kBlock * 0.7072f + 1.0f) * unit;
    for (int by = 0; by < size_; by += kBlock) {
        for (int bx = 0; bx < size_; bx += kBlock) {
            // Rows run down while cell y runs up, hence the 1 minus. In a cell of 128 the first
            // block's centre is (0.03125, 0.96875).
            const Vector2 centre((bx + kBlock * 0.5f) * unit, 1.0f - (by + kBlock * 0.5f) * unit);
            if (shape(centre) > skipBeyond) continue;
            // The last blocks are cut to the cell: with a size of 100 the one starting at 96 is 4
            // pixels wide. The test above still used a full block's centre, which covers the cut
            // one too.
            FillBlock(shape, color, bx, by, std::min(kBlock, size_ - bx), std::min(kBlock, size_ - by));
        }
    }
    texture_.MarkChanged();
}

void IconPainter::FillBlock(const Shape& shape, const Color& color, int x0, int y0, int width, int height) {
    std::vector<std::uint8_t>& pixels = texture_.Pixels();
    const float unit = 1.0f / static_cast<float>(size_);
    const float channels[3] = {std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
                               std::clamp(color.b, 0.0f, 1.0f)};
    for (int row = y0; row < y0 + height; ++row) {
        const int ty = y_ + row;
        // Pixels off the texture are passed over, here and in the column loop, so a cell may hang
        // over its border.
        if (ty < 0 || ty >= texture_.Height()) continue;
        for (int col = x0; col < x0 + width; ++col) {
            const int tx = x_ + col;
            if (tx < 0 || tx >= texture_.Width()) continue;
            const Vector2 p((col + 0.5f) * unit, 1.0f - (row + 0.5f) * unit);
            // Half a pixel either side of the edge: a one-pixel ramp.
            const float coverage = std::clamp(0.5f - shape(p) * static_cast<float>(size_), 0.0f, 1.0f);
            const float a = coverage * std::clamp(color.a, 0.0f, 1.0f);
            // Besides saving work, this keeps outA above zero for the division below.
            if (a <= 0.0f) continue;
            std::uint8_t* px = pixels.data() + (static_cast<std::size_t>(ty) * texture_.Width() + tx) * 4;
            const float below = px[3] / 255.0f;
            // Straight alpha has to weight each colour by its alpha and divide by the result.
            // Paint of alpha 0.5 over a pixel of alpha 0.5 gives outA 0.75 and keep 0.25, so the
            // new colour counts for two thirds.
            const float outA = a + below * (1.0f - a);
            const float keep = below * (1.0f - a);
            for (int k = 0; k < 3; ++k) px[k] = Byte((channels[k] * a + px[k] / 255.0f * keep) / outA);
            px[3] = Byte(outA);
        }
    }
}

// The grown shape goes down first and the fill covers its middle, so the outline lies wholly
// outside the shape's edge and shows through a translucent fill.
void IconPainter::FillOutlined(const Shape& shape, const Color& fill, const Color& outline, float width) {
    Fill(Grow(shape, width), outline);
    Fill(shape, fill);
}

IconPainter::Shape IconPainter::Circle(Vector2 centre, float radius) {
    return [=](Vector2 p) { return glm::length(p - centre) - radius; };
}

// Both radii must be above zero, as the distance divides by them.
IconPainter::Shape IconPainter::Ellipse(Vector2 centre, Vector2 radii, float angle) {
    const float rad = angle * 3.14159265f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    return [=](Vector2 p) {
        const Vector2 d = p - centre;
        const Vector2 q(c * d.x + s * d.y, -s * d.x + c * d.y);  // into the ellipse's own axes
        const Vector2 n = q / radii;
        const float k = glm::length(n);
        // At the centre the gradient below would be 0 / 0; the edge is nearest along the shorter
        // radius.
        if (k <= 0.0f) return -std::min(radii.x, radii.y);
        // The level set's value over its gradient: close to the true distance near the edge.
        const float gradient = glm::length(n / radii) / k;
        // With radii (0.4, 0.2) and q = (0.6, 0), k is 1.5 and the gradient 2.5, giving 0.2, the
        // true distance.
        return (k - 1.0f) / gradient;
    };
}

IconPainter::Shape IconPainter::Polygon(std::vector<Vector2> points) {
    return [points = std::move(points)](Vector2 p) {
        float best = 1e9f;
        bool inside = false;
        // Starting j at the last point closes the outline. With no points the loop does not run
        // and the large positive distance paints nothing.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 a = points[j], b = points[i];
            best = std::min(best, DistanceToSegment(p, a, b));
            // Each edge crossed to the right of p flips inside. Comparing both ends with the same
            // strict test counts a shared corner once and passes over level edges, whose a.y - b.y
            // would be a zero divisor.
            if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
                inside = !inside;
        }
        return inside ? -best : best;
    };
}

IconPainter::Shape IconPainter::Segment(Vector2 a, Vector2 b, float width) {
    return [=](Vector2 p) { return DistanceToSegment(p, a, b) - width * 0.5f; };
}

IconPainter::Shape IconPainter::Lens(Vector2 a, Vector2 b, float bulge) {
    // Two circles through a and b whose overlap is the lens.
    const Vector2 mid = (a + b) * 0.5f;
    const float half = glm::length(b - a) * 0.5f;
    // The floor on bulge keeps the radius finite. For half 0.4 and bulge 0.5, h is 0.2 and the
    // radius 0.5, with the centres 0.3 either side of mid; a and b must differ for the axis to
    // have a direction.
    const float h = std::max(half * std::clamp(bulge, 0.01f, 1.0f), 1e-4f);
    const float radius = (half * half + h * h) / (2.0f * h);
    const Vector2 axis = glm::normalize(b - a);
    const Vector2 normal(-axis.y, axis.x);
    return Intersection(Circle(mid + normal * (radius - h), radius),
                        Circle(mid - normal * (radius - h), radius));
}

IconPainter::Shape IconPainter::Heart(Vector2 bottom, float height) {
    // A heart on its point at the origin, 1.1036 units tall and 1.207 wide, scaled into place.
    const float scale = height / (0.75f + std::sqrt(2.0f) / 4.0f);
    return [=](Vector2 point) {
        Vector2 p = (point - bottom) / scale;
        p.x = std::abs(p.x);
        const auto dot2 = [](Vector2 v) { return glm::dot(v, v); };
        // Mirrored by abs, only the right half is measured. Beyond this diagonal the nearest edge
        // is the round lobe about (0.25, 0.75); below it, the notch at (0, 1) or the straight side
        // y = x, whichever is closer.
        if (p.y + p.x > 1.0f)
            return (std::sqrt(dot2(p - Vector2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f) * scale;
        const float d =
            std::sqrt(std::min(dot2(p - Vector2(0.0f, 1.0f)), dot2(p - 0.5f * std::max(p.x + p.y, 0.0f))));
        return d * (p.x - p.y < 0.0f ? -1.0f : 1.0f) * scale;
    };
}

IconPainter::Shape IconPainter::Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

// Outside both shapes the larger distance can fall short of the true one near a corner but not
// exceed it, as Fill's block skipping needs.
IconPainter::Shape IconPainter::Intersection(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}

IconPainter::Shape IconPainter::Grow(Shape shape, float amount) {
    return [shape = std::move(shape), amount](Vector2 p) { return shape(p) - amount; };
}

}  // namespace engine
