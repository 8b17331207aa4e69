#pragma once

#include "engine/reflect/ContentError.h"

#include <string>
#include <vector>

namespace engine {

class ContentLibrary;

// Reads every file of a content folder the way the game would — the build list, each scene, each
// template and each asset — and collects every problem found, without making anything active.
class ContentValidator {
public:
    struct Report {
        std::vector<ContentError> errors;
        int scenes = 0, templates = 0, assets = 0;
        bool Clean() const { return errors.empty(); }
    };

    static Report Validate(ContentLibrary& library);
};

}  // namespace engine
