/*
 * Collects log lines for as long as an object lives, by attaching it to Log on construction and
 * detaching it on destruction. Readers lock Log's own mutex, which is held while lines are
 * recorded, so they may run while other threads log.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() { Log::Attach(this); }

LogCapture::~LogCapture() { Log::Detach(this); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(Log::Mutex());
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(Log::Mutex());
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const Line& line) { return line.text.find(text) != std::string::npos; });
}

std::size_t LogCapture::Count(Log::Level level) const {
    std::lock_guard lock(Log::Mutex());
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
                                                  [level](const Line& line) { return line.level == level; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(Log::Mutex());
    lines_.clear();
}

}  // namespace engine
