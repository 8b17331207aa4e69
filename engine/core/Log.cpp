/*
 * Takes log messages with rich-text markup and sends them to the log file, to live captures or to
 * the console. Write is the centre: under one mutex it writes the file first, then hands the
 * message to the captures, and only without captures goes on to the console. Rewrite turns the
 * markup into terminal escapes or drops it, with MarkupWriter tracking the open tags. The file,
 * the capture list and the mutex live in one Sinks object that is created on first use.
 */
#include "engine/core/Log.h"

#include "engine/core/LogCapture.h"
#include "engine/core/StaticState.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// The mutex guards both other fields. Captures are borrowed pointers, which Detach must remove
// before the capture is gone.
struct Sinks {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::FILE* file = nullptr;
};

// Never destroyed, so a line logged from another static destructor at exit still has somewhere to go.
Sinks& GetSinks() {
    static Sinks* sinks = new Sinks;
    return *sinks;
}

const StaticReset logReset{[] {
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);
    if (sinks.file) std::fclose(sinks.file);
    sinks.file = nullptr;
    // Captures are left alone: they belong to the code that made them (a test that runs several
    // runtimes in turn keeps one capture over all of them) and leave when they are destroyed.
}};

void WriteRaw(std::FILE* out, std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); }

// Asked again for each console line. An empty NO_COLOR counts as not set.
bool ShowsColour(std::FILE* out) {
    const char* noColour = std::getenv("NO_COLOR");
    if (noColour && *noColour) return false;
    const char* term = std::getenv("TERM");
    if (term && std::string_view(term) == "dumb") return false;
    return isatty(fileno(out)) == 1;
}

struct Rgb {
    int r, g, b;
};

struct NamedColour {
    std::string_view name;
    Rgb rgb;
};

// The colour names rich text understands.
constexpr NamedColour kNamedColours[] = {
    {"aqua", {0x00, 0xff, 0xff}},      {"black", {0x00, 0x00, 0x00}},  {"blue", {0x00, 0x00, 0xff}},
    {"brown", {0xa5, 0x2a, 0x2a}},     {"cyan", {0x00, 0xff, 0xff}},   {"darkblue", {0x00, 0x00, 0xa0}},
    {"fuchsia", {0xff, 0x00, 0xff}},   {"green", {0x00, 0x80, 0x00}},  {"grey", {0x80, 0x80, 0x80}},
    {"lightblue", {0xad, 0xd8, 0xe6}}, {"lime", {0x00, 0xff, 0x00}},   {"magenta", {0xff, 0x00, 0xff}},
    {"maroon", {0x80, 0x00, 0x00}},    {"navy", {0x00, 0x00, 0x80}},   {"olive", {0x80, 0x80, 0x00}},
    {"orange", {0xff, 0xa5, 0x00}},    {"purple", {0x80, 0x00, 0x80}}, {"red", {0xff, 0x00, 0x00}},
    {"silver", {0xc0, 0xc0, 0xc0}},    {"teal", {0x00, 0x80, 0x80}},   {"white", {0xff, 0xff, 0xff}},
    {"yellow", {0xff, 0xff, 0x00}},
};

// Returns -1 for anything that is not a hex digit, which the caller uses to reject the whole
// colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa"; alpha has no terminal meaning and is ignored.
std::optional<Rgb> ParseHexColour(std::string_view hex) {
    // Also keeps the loop below within the eight places of digits.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    int digits[8] = {};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // A single digit stands for itself twice, and 17 * d equals 16 * d + d: "f80" gives 255, 136,
    // 0.
    if (hex.size() <= 4) return Rgb{digits[0] * 17, digits[1] * 17, digits[2] * 17};
    // Two digits per channel: "ff8000" gives 255, 128, 0.
    return Rgb{digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]};
}

// Takes off one pair of matching quotes, then tries hex and then the names. Names match in lower
// case only, so "Red" gives nothing and its tag stays in the text.
std::optional<Rgb> ParseColour(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.starts_with('#')) return ParseHexColour(value.substr(1));
    for (const NamedColour& named : kNamedColours) {
        if (named.name == value) return named.rgb;
    }
    return std::nullopt;
}

// Red becomes ESC[38;2;255;0;0m, the 24-bit foreground colour sequence.
void AppendColour(std::string& out, Rgb rgb) {
    out += "\x1b[38;2;";
    out += std::to_string(rgb.r);
    out += ';';
    out += std::to_string(rgb.g);
    out += ';';
    out += std::to_string(rgb.b);
    out += 'm';
}

// The state of one line's markup while it is turned into escapes, or taken out.
struct MarkupWriter {
    bool escapes = true;  // false: the tags understood go and nothing takes their place
    std::string out;
    // The open colours, innermost last. Kept up when stripping too, so both modes agree on which
    // closing tags have a partner.
    std::vector<Rgb> colours;
    int bold = 0;

    void Emit(std::string_view escape) {
        if (escapes) out += escape;
    }

    // Applies the tag between '<' and '>'; false when it is not one we understand here.
    bool Apply(std::string_view tag) {
        if (tag == "b") {
            ++bold;
            Emit("\x1b[1m");
            return true;
        }
        if (tag == "/b") {
            if (bold == 0) return false;
            // Bold tags nest by count, and only the outermost closing tag switches bold off.
            if (--bold == 0) Emit("\x1b[22m");
            return true;
        }
        if (tag.starts_with("color=")) {
            std::optional<Rgb> rgb = ParseColour(tag.substr(6));
            if (!rgb) return false;
            colours.push_back(*rgb);
            if (escapes) AppendColour(out, *rgb);
            return true;
        }
        if (tag == "/color") {
            if (colours.empty()) return false;
            colours.pop_back();
            if (colours.empty()) {
                Emit("\x1b[39m");
            } else if (escapes) {
                // A terminal remembers no earlier colour, so the enclosing one is sent again:
                // after blue closes inside red, the text goes on in red.
                AppendColour(out, colours.back());
            }
            return true;
        }
        return false;
    }
};

// Copies the text in one pass, replacing the tags that Apply accepts. A '<' that starts no such
// tag is copied alone and the scan goes on right after it. In "a < b <b>x</b>" the first try is "
// b <b", which is refused, yet the real "<b>" is still found.
std::string Rewrite(std::string_view message, bool escapes) {
    MarkupWriter writer;
    writer.escapes = escapes;
    writer.out.reserve(message.size() + 32);
    std::size_t i = 0;
    while (i < message.size()) {
        if (message[i] == '<') {
            std::size_t close = message.find('>', i + 1);
            if (close != std::string_view::npos && writer.Apply(message.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        writer.out += message[i];
        ++i;
    }
    if (writer.bold > 0 || !writer.colours.empty()) writer.Emit("\x1b[0m");
    // A member of a local is not moved on return by itself; without the move the string would be
    // copied.
    return std::move(writer.out);
}

}  // namespace

std::mutex& Log::Mutex() { return GetSinks().mutex; }

void Log::Attach(LogCapture* capture) {
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);
    sinks.captures.push_back(capture);
}

// Waits for a Write in progress, so once this returns no thread is still recording into the
// capture.
void Log::Detach(LogCapture* capture) {
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);
    std::erase(sinks.captures, capture);
}

void Log::Info(std::string_view message) { Write(Level::Info, message); }

void Log::Error(std::string_view message) { Write(Level::Error, message); }

// Holds the mutex for the whole call, so lines from different threads do not mix. The mutex is not
// recursive: nothing called from here may log.
void Log::Write(Level level, std::string_view message) {
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);

    if (sinks.file) {
        if (level == Level::Error) WriteRaw(sinks.file, "error: ");
        WriteRaw(sinks.file, StripMarkup(message));
        std::fputc('\n', sinks.file);
        // Flushed per line: a crash must not swallow the lines that explain it.
        std::fflush(sinks.file);
    }

    // Comes after the file part, so a capture silences the console but not the file.
    if (!sinks.captures.empty()) {
        for (LogCapture* capture : sinks.captures) capture->Record(level, message);
        return;
    }

    std::FILE* out = level == Level::Error ? stderr : stdout;
    if (ShowsColour(out)) {
        WriteRaw(out, ToAnsi(message));
    } else {
        WriteRaw(out, StripMarkup(message));
    }
    std::fputc('\n', out);
    // Keeps plain lines and errors in order when both streams go to one place.
    std::fflush(out);
}

bool Log::SetFile(const std::string& path, std::string* reason) {
    if (path.empty()) {
        if (reason) *reason = "no log file name given";
        return false;
    }
    // Opened before the current file is touched, so a failure changes nothing. Append mode keeps
    // what the file already holds.
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        if (reason) {
            *reason = "cannot open log file '" + path + "': " + std::generic_category().message(errno);
        }
        return false;
    }
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);
    if (sinks.file) std::fclose(sinks.file);
    sinks.file = file;
    return true;
}

void Log::CloseFile() {
    Sinks& sinks = GetSinks();
    std::lock_guard lock(sinks.mutex);
    if (sinks.file) std::fclose(sinks.file);
    // Set to null so that Write skips the file and a second close does nothing.
    sinks.file = nullptr;
}

std::string Log::ToAnsi(std::string_view message) { return Rewrite(message, true); }

std::string Log::StripMarkup(std::string_view message) { return Rewrite(message, false); }

}  // namespace engine
