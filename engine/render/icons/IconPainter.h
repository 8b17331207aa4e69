#pragma once

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

#include <functional>
#include <vector>

namespace engine {

class Texture;

// Paints antialiased shapes into a square cell of a texture. Shapes are signed distance
// functions in the cell's own units (0..1 across, y up, negative inside), so every edge gets the
// same one-pixel-wide soft ramp whatever the cell's size. Outside a shape its distance must never
// be more than the true one (the factories here keep to that), as painting skips what is surely
// outside. Paint goes over what is there (straight alpha, as the UI blends it).
class IconPainter {
public:
    // A signed distance, in cell units, from a point of the cell to the shape's edge.
    using Shape = std::function<float(Vector2)>;

    // The cell of `size` pixels whose top-left pixel is (x, y) in `texture`.
    IconPainter(Texture& texture, int x, int y, int size);

    void Fill(const Shape& shape, const Color& color);
    // The shape with an outline of `width` cell units around it.
    void FillOutlined(const Shape& shape, const Color& fill, const Color& outline, float width);

    static Shape Circle(Vector2 centre, float radius);
    // `angle` in degrees, anticlockwise.
    static Shape Ellipse(Vector2 centre, Vector2 radii, float angle = 0.0f);
    // A closed polygon through `points` (either winding).
    static Shape Polygon(std::vector<Vector2> points);
    // A stroke from a to b with round ends.
    static Shape Segment(Vector2 a, Vector2 b, float width);
    // A lens pointed at a and b, bulging by `bulge` (0..1, its half-width over its half-length).
    static Shape Lens(Vector2 a, Vector2 b, float bulge);
    // A heart standing on its point at `bottom`, `height` tall.
    static Shape Heart(Vector2 bottom, float height);
    static Shape Union(Shape a, Shape b);
    static Shape Intersection(Shape a, Shape b);
    // Grown outwards by `amount` (rounds corners), or shrunk with a negative amount.
    static Shape Grow(Shape shape, float amount);

private:
    // Paints the cell's pixels [x0, x0 + width) x [y0, y0 + height), rows from the top.
    void FillBlock(const Shape& shape, const Color& color, int x0, int y0, int width, int height);

    Texture& texture_;
    int x_, y_, size_;
};

}  // namespace engine
