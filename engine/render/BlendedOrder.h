#pragma once

#include "engine/math/MathTypes.h"
#include "engine/render/DrawBatch.h"

#include <vector>

namespace engine {

// Blended surfaces do not write depth, so what is drawn last covers what was drawn before: they
// must go from the farthest to the nearest. Within each blended batch the copies are put in that
// order; the blended batches themselves are ordered by their middle copy. Solid batches keep
// their places.
class BlendedOrder {
public:
    static void Sort(std::vector<DrawBatch>& batches, const Vector3& eye);
};

}  // namespace engine
