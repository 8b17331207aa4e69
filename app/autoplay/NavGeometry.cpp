#include "app/autoplay/NavGeometry.h"

#include <array>

namespace autoplay {

void NavGeometry::AddBox(const engine::Matrix4& toWorld, const engine::Vector3& center,
                         const engine::Vector3& size) {
    const int first = static_cast<int>(vertices.size());
    const engine::Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                     i & 4 ? half.z : -half.z);
        vertices.push_back(engine::Vector3(toWorld * engine::Vector4(center + corner, 1.0f)));
    }
    // Corner i has +x when bit 0 is set, +y for bit 1, +z for bit 2. Two triangles per face,
    // counter-clockwise seen from outside.
    static constexpr std::array<int, 36> kFaces = {
        2, 6, 7, 2, 7, 3,  // top (+y)
        0, 1, 5, 0, 5, 4,  // bottom (-y)
        1, 3, 7, 1, 7, 5,  // +x
        0, 4, 6, 0, 6, 2,  // -x
        4, 5, 7, 4, 7, 6,  // +z
        0, 2, 3, 0, 3, 1,  // -z
    };
    for (int index : kFaces) triangles.push_back(first + index);
}

}  // namespace autoplay
