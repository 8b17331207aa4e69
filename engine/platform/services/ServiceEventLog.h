#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <cstddef>
#include <deque>
#include <string_view>

namespace engine {

// Where the stand-ins of the outside services write what the game asked of them: one JSON object a
// line, {"frame": 12, "time": 0.2, "service": "analytics", "call": "design", "args": {...}}, in
// the order of the calls. Lines gather during a frame and are appended to the file and flushed at
// its end, so a game that is killed keeps every event but those of its last frame. A file that
// cannot be written is reported once and the game goes on without it; so is one whose last line
// was cut off (a run killed while writing), after which new events start on a line of their own.
// The last KeptLines lines of the run are also kept in memory, and the count of them all.
class ServiceEventLog {
public:
    // Enough for a level's story; an hour's session would otherwise keep every line.
    static constexpr std::size_t KeptLines = 1000;

    ServiceEventLog() = default;
    ~ServiceEventLog();
    ServiceEventLog(const ServiceEventLog&) = delete;
    ServiceEventLog& operator=(const ServiceEventLog&) = delete;

    // $XDG_DATA_HOME/antswarm/events.jsonl (~/.local/share/antswarm/ without it); empty when
    // there is no home folder.
    static std::string DefaultPath();

    // Appends to `path`, making its folder if needed. False, reported once, when it cannot be
    // written; the events are then only kept in memory.
    bool OpenFile(const std::string& path);
    // Writes to standard output instead of a file.
    void OpenStandardOutput();

    void Record(std::string_view service, std::string_view call,
                nlohmann::json args = nlohmann::json::object());
    // Writes and flushes the lines recorded since the last flush.
    void Flush();
    void Close();

    // The last lines recorded this run (at most KeptLines), oldest first, without their newlines.
    const std::deque<std::string>& Lines() const { return lines_; }
    // How many lines were recorded this run, those no longer kept included.
    std::size_t RecordedCount() const { return recorded_; }
    // The file written to; empty for standard output or none.
    const std::string& Path() const { return path_; }

private:
    void Report(const std::string& message);

    std::FILE* out_ = nullptr;
    bool ownsOut_ = false;
    std::string path_;
    std::string pending_;
    std::deque<std::string> lines_;
    std::size_t recorded_ = 0;
    bool reported_ = false;
};

}  // namespace engine
