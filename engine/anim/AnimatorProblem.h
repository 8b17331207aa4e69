#pragma once

#include <string>
#include <vector>

namespace engine {

class ReadContext;

// Something wrong in a controller's definition: where (JSON pointer tokens from the place that
// checked it) and what. The content loader turns these into content errors at their places.
struct AnimatorProblem {
    std::vector<std::string> place;
    std::string message;

    // "/layers/0/states/2/speedParameter"
    std::string Pointer() const;
    // A content error at `place` under the context's current place.
    void Report(ReadContext& context) const;
};

}  // namespace engine
