/*
 * Paints a fixed set of icons into one texture the first time a known icon or the texture is asked
 * for, and tells where each icon lies in it. A table pairs names with painting functions, and an
 * icon's position in that table decides its cell. The functions draw in a unit square with y
 * upward, layering fills so that later ones cover earlier ones. Shapes are functions of a point
 * that are negative inside, which is how some are written inline here.
 */
#include "engine/render/icons/IconAtlas.h"

#include "engine/render/icons/IconPainter.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <iterator>

namespace engine {

namespace {

using Shape = IconPainter::Shape;
using P = IconPainter;

// The channels are 0 to 255, but alpha is already 0 to 1 and is passed on unscaled.
constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a);
}

// In units of the icon's square, like all the coordinates below.
constexpr float kOutline = 0.035f;

// Ten points 36 degrees apart, starting straight up and alternating between the radii: 90 degrees
// outer, 126 inner, 162 outer. The even count keeps the alternation intact where the outline
// closes.
std::vector<Vector2> StarPoints(Vector2 centre, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = (90.0f + 36.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    return points;
}

// Two strokes: from a through the knee to the foot.
void Limb(IconPainter& paint, Vector2 a, Vector2 knee, Vector2 foot, float width, const Color& color) {
    // Joined into one shape first, so the overlap at the knee is not painted twice.
    paint.Fill(P::Union(P::Segment(a, knee, width), P::Segment(knee, foot, width)), color);
}

// Reflects across the vertical middle line, x = 0.31 becoming 0.69, so limbs need coordinates for
// the left side only.
Vector2 Mirror(Vector2 p) { return Vector2(1.0f - p.x, p.y); }

void PaintCrumb(IconPainter& paint) {
    const std::vector<Vector2> outline = {{0.20f, 0.36f}, {0.33f, 0.20f}, {0.58f, 0.17f},
                                          {0.80f, 0.28f}, {0.84f, 0.50f}, {0.72f, 0.73f},
                                          {0.48f, 0.81f}, {0.25f, 0.70f}, {0.16f, 0.52f}};
    paint.FillOutlined(P::Grow(P::Polygon(outline), 0.04f), Rgb(0xC8, 0x8A, 0x3E), Rgb(0x6B, 0x40, 0x16),
                       kOutline);
    // The soft inside shows through a broken crust.
    std::vector<Vector2> inside;
    // Shrinks the outline to 72% about the middle and shifts it 0.02 left and up, leaving more
    // crust at the lower right. The point (0.80, 0.28) lands at about (0.70, 0.36).
    for (const Vector2& p : outline) inside.push_back(Vector2(0.48f, 0.52f) + (p - Vector2(0.5f)) * 0.72f);
    paint.Fill(P::Grow(P::Polygon(inside), 0.03f), Rgb(0xF2, 0xCB, 0x82));
    const Color pore = Rgb(0xC9, 0x95, 0x52);
    paint.Fill(P::Circle({0.42f, 0.54f}, 0.045f), pore);
    paint.Fill(P::Circle({0.60f, 0.42f}, 0.035f), pore);
    paint.Fill(P::Circle({0.58f, 0.64f}, 0.03f), pore);
    paint.Fill(P::Circle({0.36f, 0.38f}, 0.028f), pore);
}

void PaintSeed(IconPainter& paint) {
    const Vector2 centre(0.5f, 0.5f);
    // The tilt and the two direction vectors below belong together: (0.5, 0.866) is up turned 30
    // degrees clockwise, and the other is perpendicular to it. Changing the angle alone would
    // leave the stripes askew.
    const Shape body = P::Ellipse(centre, {0.20f, 0.37f}, -30.0f);
    paint.FillOutlined(body, Rgb(0x4A, 0x3A, 0x2E), Rgb(0x1F, 0x17, 0x10), kOutline);
    // Light stripes along the seed, as on a sunflower seed.
    const Vector2 along(0.5f, 0.866f), across(0.866f, -0.5f);
    // Stripes are cut to this smaller body so they stay off the dark outline.
    const Shape inner = P::Grow(body, -0.03f);
    const Color stripe = Rgb(0xE8, 0xE0, 0xCC, 0.9f);
    paint.Fill(P::Intersection(inner, P::Segment(centre - along * 0.30f, centre + along * 0.30f, 0.035f)),
               stripe);
    // The side stripes are shorter than the middle one, as the ellipse narrows away from its axis.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 c = centre + across * (0.095f * side);
        paint.Fill(P::Intersection(inner, P::Segment(c - along * 0.22f, c + along * 0.22f, 0.03f)), stripe);
    }
}

void PaintLeaf(IconPainter& paint) {
    // The leaf's axis is the diagonal y = x. The half-plane used for the light part is the signed
    // distance to that line: (0.3, 0.5) gives about -0.14, so points above it are inside.
    const Shape leaf = P::Lens({0.20f, 0.20f}, {0.84f, 0.84f}, 0.45f);
    const Color dark = Rgb(0x2E, 0x75, 0x1E);
    // Painted before the leaf, which then covers the stalk's upper end.
    paint.Fill(P::Segment({0.10f, 0.10f}, {0.24f, 0.24f}, 0.05f), Rgb(0x23, 0x5E, 0x16));  // the stalk
    paint.FillOutlined(leaf, Rgb(0x5C, 0xB8, 0x3A), Rgb(0x23, 0x5E, 0x16), kOutline);
    // The upper half catches the light.
    paint.Fill(P::Intersection(leaf, [](Vector2 p) { return (p.x - p.y) * 0.7071f; }), Rgb(0x7A, 0xCC, 0x4E));
    // Comes after the light half, so the midrib covers the border between the two greens.
    paint.Fill(P::Segment({0.20f, 0.20f}, {0.76f, 0.76f}, 0.03f), dark);
    // Each pair of veins swaps x and y, which mirrors them across the midrib.
    for (float t : {0.38f, 0.56f}) {
        const Vector2 root(t, t);
        paint.Fill(P::Segment(root, root + Vector2(-0.09f, 0.15f), 0.022f), dark);
        paint.Fill(P::Segment(root, root + Vector2(0.15f, -0.09f), 0.022f), dark);
    }
}

void PaintStone(IconPainter& paint) {
    const Shape rock = P::Grow(P::Polygon({{0.18f, 0.30f},
                                           {0.34f, 0.20f},
                                           {0.66f, 0.19f},
                                           {0.84f, 0.32f},
                                           {0.86f, 0.52f},
                                           {0.72f, 0.70f},
                                           {0.46f, 0.76f},
                                           {0.24f, 0.64f},
                                           {0.14f, 0.46f}}),
                               0.05f);
    paint.FillOutlined(rock, Rgb(0x9A, 0x9C, 0xA3), Rgb(0x45, 0x47, 0x4E), kOutline);
    // The shading ellipse reaches past the rock, to x = 1.07, so it has to be cut to the rock's
    // shape.
    paint.Fill(P::Intersection(rock, P::Ellipse({0.62f, 0.20f}, {0.45f, 0.22f})), Rgb(0x7E, 0x80, 0x88));
    paint.Fill(P::Ellipse({0.40f, 0.60f}, {0.14f, 0.055f}, 12.0f), Rgb(0xC8, 0xCA, 0xD0));
    paint.Fill(P::Circle({0.62f, 0.46f}, 0.022f), Rgb(0x6A, 0x6C, 0x74));
    paint.Fill(P::Circle({0.30f, 0.40f}, 0.018f), Rgb(0x6A, 0x6C, 0x74));
}

void PaintSugar(IconPainter& paint) {
    // A cube seen from above a corner: the top and two sides.
    const Vector2 top(0.5f, 0.88f), upperLeft(0.16f, 0.70f), upperRight(0.84f, 0.70f), centre(0.5f, 0.52f),
        lowerLeft(0.16f, 0.30f), lowerRight(0.84f, 0.30f), bottom(0.5f, 0.12f);
    // The dark silhouette goes first and a little larger. The three faces, each slightly shrunk,
    // then leave it showing as the outline and as thin edges between them. Every face is a
    // parallelogram meeting the others at the centre point, so moving one corner means moving its
    // neighbours too.
    paint.Fill(P::Grow(P::Polygon({top, upperRight, lowerRight, bottom, lowerLeft, upperLeft}), 0.045f),
               Rgb(0x6E, 0x74, 0x8A));
    paint.Fill(P::Grow(P::Polygon({top, upperRight, centre, upperLeft}), -0.006f), Rgb(0xFD, 0xFD, 0xFF));
    paint.Fill(P::Grow(P::Polygon({upperLeft, centre, bottom, lowerLeft}), -0.006f), Rgb(0xD9, 0xDD, 0xE8));
    paint.Fill(P::Grow(P::Polygon({centre, upperRight, lowerRight, bottom}), -0.006f), Rgb(0xB8, 0xBE, 0xD0));
    const Color grain = Rgb(0xA8, 0xAE, 0xC2);
    paint.Fill(P::Circle({0.30f, 0.48f}, 0.022f), grain);
    paint.Fill(P::Circle({0.38f, 0.30f}, 0.018f), grain);
    paint.Fill(P::Circle({0.66f, 0.44f}, 0.02f), Rgb(0x98, 0x9E, 0xB4));
    paint.Fill(P::Circle({0.44f, 0.72f}, 0.025f), Rgb(0xE2, 0xE6, 0xF0));
    paint.Fill(P::Circle({0.58f, 0.76f}, 0.018f), Rgb(0xE2, 0xE6, 0xF0));
}

void PaintAnt(IconPainter& paint) {
    const Color body = Rgb(0x8A, 0x3B, 0x1E), dark = Rgb(0x35, 0x14, 0x08), shine = Rgb(0xC0, 0x6A, 0x40);
    // Seen from above, head up: six legs from the middle, two feelers from the head.
    const Vector2 legs[3][3] = {{{0.47f, 0.60f}, {0.31f, 0.68f}, {0.22f, 0.82f}},
                                {{0.46f, 0.56f}, {0.28f, 0.55f}, {0.15f, 0.49f}},
                                {{0.47f, 0.52f}, {0.33f, 0.41f}, {0.25f, 0.27f}}};
    // Legs and feelers come before the body, so the body parts hide where they are attached.
    for (const auto& leg : legs) {
        Limb(paint, leg[0], leg[1], leg[2], 0.035f, dark);
        Limb(paint, Mirror(leg[0]), Mirror(leg[1]), Mirror(leg[2]), 0.035f, dark);
    }
    const Vector2 feeler[3] = {{0.46f, 0.80f}, {0.39f, 0.90f}, {0.30f, 0.93f}};
    Limb(paint, feeler[0], feeler[1], feeler[2], 0.028f, dark);
    Limb(paint, Mirror(feeler[0]), Mirror(feeler[1]), Mirror(feeler[2]), 0.028f, dark);
    // From the rear to the head, each part is painted over the end of the one before it.
    paint.FillOutlined(P::Ellipse({0.5f, 0.29f}, {0.15f, 0.19f}), body, dark, 0.03f);
    paint.FillOutlined(P::Circle({0.5f, 0.475f}, 0.035f), body, dark, 0.03f);
    paint.FillOutlined(P::Ellipse({0.5f, 0.575f}, {0.075f, 0.10f}), body, dark, 0.03f);
    paint.FillOutlined(P::Ellipse({0.5f, 0.765f}, {0.10f, 0.085f}), body, dark, 0.03f);
    paint.Fill(P::Ellipse({0.45f, 0.33f}, {0.04f, 0.08f}, -10.0f), shine);
    paint.Fill(P::Ellipse({0.47f, 0.79f}, {0.03f, 0.02f}), shine);
}

void PaintStar(IconPainter& paint) {
    // The centre sits below the middle because a five-pointed star reaches further up than down:
    // its tips go up to 0.88 and down to about 0.14 before growing.
    const Vector2 centre(0.5f, 0.47f);
    paint.FillOutlined(P::Grow(P::Polygon(StarPoints(centre, 0.41f, 0.17f)), 0.03f), Rgb(0xFF, 0xD2, 0x3A),
                       Rgb(0xB0, 0x70, 0x00), kOutline);
    paint.Fill(P::Grow(P::Polygon(StarPoints(centre + Vector2(-0.02f, 0.03f), 0.20f, 0.085f)), 0.015f),
               Rgb(0xFF, 0xEA, 0x96));
}

void PaintHeart(IconPainter& paint) {
    paint.FillOutlined(P::Heart({0.5f, 0.14f}, 0.72f), Rgb(0xEE, 0x3B, 0x4B), Rgb(0x8C, 0x0E, 0x1E),
                       kOutline);
    // Partly transparent, so the red tints the highlight.
    paint.Fill(P::Ellipse({0.33f, 0.68f}, {0.08f, 0.05f}, 40.0f), Rgb(0xFF, 0xFF, 0xFF, 0.7f));
}

void PaintCoin(IconPainter& paint) {
    const Vector2 centre(0.5f, 0.5f);
    const Color deep = Rgb(0xD1, 0x93, 0x15);
    paint.FillOutlined(P::Circle(centre, 0.40f), Rgb(0xF7, 0xC4, 0x30), Rgb(0x9C, 0x64, 0x08), kOutline);
    // A ring: negative only within 0.016 of radius 0.31. At 0.32 the value is -0.006 and is
    // painted; at 0.34 it is 0.014 and is not.
    paint.Fill([centre](Vector2 p) { return std::abs(glm::length(p - centre) - 0.31f) - 0.016f; }, deep);
    paint.Fill(P::Grow(P::Polygon(StarPoints(centre + Vector2(0.0f, -0.01f), 0.17f, 0.07f)), 0.01f), deep);
    paint.Fill(P::Ellipse({0.36f, 0.66f}, {0.07f, 0.035f}, 40.0f), Rgb(0xFF, 0xF0, 0xB0, 0.85f));
}

void PaintBeetle(IconPainter& paint) {
    const Color shell = Rgb(0x5A, 0x46, 0x92), dark = Rgb(0x1E, 0x14, 0x38), shine = Rgb(0x9C, 0x88, 0xD8);
    // A stag beetle seen from above, head up: six legs, two curved jaws, a wide head and a split shell.
    const Vector2 legs[3][3] = {{{0.44f, 0.56f}, {0.26f, 0.62f}, {0.16f, 0.74f}},
                                {{0.42f, 0.46f}, {0.24f, 0.44f}, {0.12f, 0.36f}},
                                {{0.44f, 0.36f}, {0.30f, 0.24f}, {0.24f, 0.10f}}};
    // As with the ant, the limbs go under the body, so their inner ends are hidden.
    for (const auto& leg : legs) {
        Limb(paint, leg[0], leg[1], leg[2], 0.04f, dark);
        Limb(paint, Mirror(leg[0]), Mirror(leg[1]), Mirror(leg[2]), 0.04f, dark);
    }
    const Vector2 jaw[3] = {{0.44f, 0.72f}, {0.33f, 0.84f}, {0.42f, 0.95f}};
    Limb(paint, jaw[0], jaw[1], jaw[2], 0.05f, dark);
    Limb(paint, Mirror(jaw[0]), Mirror(jaw[1]), Mirror(jaw[2]), 0.05f, dark);
    const Shape wings = P::Ellipse({0.5f, 0.34f}, {0.21f, 0.25f});
    paint.FillOutlined(wings, shell, dark, 0.035f);
    paint.FillOutlined(P::Ellipse({0.5f, 0.60f}, {0.16f, 0.07f}), shell, dark, 0.03f);
    paint.FillOutlined(P::Ellipse({0.5f, 0.70f}, {0.12f, 0.06f}), shell, dark, 0.03f);
    // The seam between the wings is cut to their shape so it cannot run past the shell.
    paint.Fill(P::Intersection(wings, P::Segment({0.5f, 0.10f}, {0.5f, 0.58f}, 0.022f)), dark);
    paint.Fill(P::Ellipse({0.40f, 0.40f}, {0.045f, 0.10f}, -8.0f), shine);
}

struct Icon {
    const char* name;
    void (*paint)(IconPainter&);
};

// The order decides each icon's cell, so moving an entry moves its picture in the texture.
constexpr Icon kIcons[] = {
    {"Crumb", PaintCrumb}, {"Seed", PaintSeed},   {"Leaf", PaintLeaf},
    {"Stone", PaintStone}, {"Sugar", PaintSugar}, {"Ant", PaintAnt},
    {"Star", PaintStar},   {"Heart", PaintHeart}, {"Coin", PaintCoin},
    {"Beetle", PaintBeetle},
};

// The icon must name an entry of the icon table; otherwise the alias is listed but never found.
struct Alias {
    const char* name;
    const char* icon;
};

constexpr Alias kAliases[] = {{"Pebble", "Stone"}, {"Follower", "Ant"}};

constexpr int kColumns = 4;
constexpr int kCount = static_cast<int>(std::size(kIcons));

int IndexOf(std::string_view name) {
    // The search goes on after a match, so an alias may lead to another only if that one comes
    // later in the table.
    for (const Alias& alias : kAliases) {
        if (name == alias.name) name = alias.icon;
    }
    for (int i = 0; i < kCount; ++i) {
        if (name == kIcons[i].name) return i;
    }
    // Matching is exact and case-sensitive; -1 means no such name.
    return -1;
}

}  // namespace

std::vector<std::string> IconAtlas::Names() {
    std::vector<std::string> names;
    for (const Icon& icon : kIcons) names.emplace_back(icon.name);
    for (const Alias& alias : kAliases) names.emplace_back(alias.name);
    return names;
}

std::optional<Rect> IconAtlas::Find(std::string_view name) {
    const int index = IndexOf(name);
    // Unknown names return before anything is painted.
    if (index < 0) return std::nullopt;
    if (!painted_) Paint();
    // Cells fill row by row, in pixels: "Follower" resolves to "Ant", index 5, which is column 1,
    // row 1.
    return Rect{static_cast<float>(index % kColumns * kCellSize),
                static_cast<float>(index / kColumns * kCellSize), static_cast<float>(kCellSize),
                static_cast<float>(kCellSize)};
}

const Texture& IconAtlas::GetTexture() {
    if (!painted_) Paint();
    return texture_;
}

void IconAtlas::Paint() {
    // Rounds up so a partly filled row gets its space: 10 icons in 4 columns need (10 + 3) / 4 = 3
    // rows.
    const int rows = (kCount + kColumns - 1) / kColumns;
    texture_.Resize(kColumns * kCellSize, rows * kCellSize);
    for (int i = 0; i < kCount; ++i) {
        // The cell arithmetic must stay the same as in Find, or the rectangles would point at the
        // wrong icons.
        IconPainter painter(texture_, i % kColumns * kCellSize, i / kColumns * kCellSize, kCellSize);
        kIcons[i].paint(painter);
    }
    painted_ = true;
}

}  // namespace engine
