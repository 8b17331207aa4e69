#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <string>
#include <vector>

namespace uitests {

// Steps the runtime frame by frame and writes down each text a label shows, as
// "<seconds since the first frame>:<text>". Frames of 1/8 s keep every time exact.
class LabelTimeline {
public:
    static constexpr double kFrameSeconds = 0.125;

    explicit LabelTimeline(engine::Text& label) : label_(label), last_(label.GetText()) {}

    void Run(engine::Runtime& runtime, int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime.Step();
            if (start_ < 0.0) start_ = engine::Time::GameTimeExact();
            if (label_.GetText() == last_) continue;
            last_ = label_.GetText();
            char at[32];
            std::snprintf(at, sizeof at, "%g", engine::Time::GameTimeExact() - start_);
            entries.push_back(std::string(at) + ":" + last_);
        }
    }

    std::vector<std::string> entries;

private:
    engine::Text& label_;
    std::string last_;
    double start_ = -1.0;
};

}  // namespace uitests
