/*
 * Turns each recorded call into one line of JSON, kept in memory and, while an output is open,
 * also queued in pending_. Flush writes the queue in one go; if that fails it drops the output,
 * and recording goes on in memory only. Nothing is queued without an output, so pending_ is empty
 * whenever one is opened.
 */
#include "engine/platform/services/ServiceEventLog.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// A HOME that is unset or not an absolute path counts as no home folder.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' ? std::string(home) : std::string();
}

// True when the file exists, is not empty and its last byte is not a newline.
bool EndsInBrokenLine(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    bool broken = false;
    // Seeking to one byte before the end fails on an empty file, which therefore does not count as
    // broken.
    if (std::fseek(in, -1, SEEK_END) == 0) broken = std::fgetc(in) != '\n';
    std::fclose(in);
    return broken;
}

}  // namespace

ServiceEventLog::~ServiceEventLog() { Close(); }

std::string ServiceEventLog::DefaultPath() {
    // Relative values of XDG_DATA_HOME are to be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/antswarm/events.jsonl";
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return home + "/.local/share/antswarm/events.jsonl";
}

bool ServiceEventLog::OpenFile(const std::string& path) {
    // Lines still queued go to the old output before path_ changes.
    Close();
    path_ = path;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // An error here is not examined: if the folder is still lacking, fopen below fails and reports
    // it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (std::filesystem::is_directory(path, ec)) {
        Report("The events file '" + path +
               "' is a folder; the outside services' events are not written this run.");
        return false;
    }
    // Looked at before the file is opened for appending, as that mode cannot read.
    const bool broken = EndsInBrokenLine(path);
    out_ = std::fopen(path.c_str(), "ab");
    if (out_ == nullptr) {
        Report("The events file '" + path + "' cannot be written (" + std::strerror(errno) +
               "); the outside services' events are not written this run.");
        return false;
    }
    ownsOut_ = true;
    if (broken) {
        Report("The events file '" + path +
               "' ends in a cut-off line (a run stopped while writing?); new events start on a line of their "
               "own.");
        // Queued rather than written now, so it goes out ahead of the first event and ends the
        // cut-off line.
        pending_ += '\n';
    }
    return true;
}

void ServiceEventLog::OpenStandardOutput() {
    Close();
    out_ = stdout;
    // stdout belongs to the process, so neither Close nor a failed Flush may close it.
    ownsOut_ = false;
}

void ServiceEventLog::Record(std::string_view service, std::string_view call, nlohmann::json args) {
    // Milliseconds are enough to read a run's story by; the frame tells the order.
    const double seconds = std::round(static_cast<double>(Time::UnscaledTime()) * 1000.0) / 1000.0;
    // An ordered object keeps the keys as listed here, while those inside args come out sorted.
    const nlohmann::ordered_json line = {{"frame", Time::FrameCount()},
                                         {"time", seconds},
                                         {"service", service},
                                         {"call", call},
                                         {"args", std::move(args)}};
    // Text from the game (a block's id, say) is written as it is, invalid UTF-8 replaced.
    lines_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    ++recorded_;
    if (lines_.size() > KeptLines) lines_.pop_front();
    if (out_ == nullptr) return;
    pending_ += lines_.back();
    pending_ += '\n';
}

void ServiceEventLog::Flush() {
    if (out_ == nullptr || pending_.empty()) return;
    const bool written = std::fwrite(pending_.data(), 1, pending_.size(), out_) == pending_.size();
    // Cleared whether or not the write succeeded, so no line is tried twice.
    pending_.clear();
    if (written && std::fflush(out_) == 0) return;
    Report("Writing the events file '" + (path_.empty() ? std::string("(standard output)") : path_) +
           "' failed (" + std::strerror(errno) + "); later events are not written.");
    if (ownsOut_) std::fclose(out_);
    out_ = nullptr;
}

void ServiceEventLog::Close() {
    // A failed flush has already closed the file and nulled out_, so the test below prevents a
    // second fclose.
    Flush();
    if (out_ != nullptr && ownsOut_) std::fclose(out_);
    out_ = nullptr;
    ownsOut_ = false;
}

void ServiceEventLog::Report(const std::string& message) {
    // The flag is shared by all messages and not reset on reopening, so one log object reports at
    // most once.
    if (reported_) return;
    reported_ = true;
    Log::Error(message);
}

}  // namespace engine
