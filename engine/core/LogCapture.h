#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Records every log line made while it is alive, instead of printing it: tests create one to check
// what was logged and to keep the console quiet. Captures may nest (or overlap in any order); each
// one records every line of its own lifetime, across runtime shutdowns.
class LogCapture {
public:
    struct Line {
        Log::Level level;
        std::string text;  // exactly as logged, markup included
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy of the lines recorded so far, oldest first.
    std::vector<Line> Lines() const;
    // Whether some recorded line contains `text`.
    bool Contains(std::string_view text) const;
    // How many recorded lines have this level.
    std::size_t Count(Log::Level level) const;
    void Clear();

private:
    friend class Log;
    // Called by Log with its mutex held.
    void Record(Log::Level level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

    std::vector<Line> lines_;
};

}  // namespace engine
