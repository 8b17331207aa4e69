#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class LogCapture;

// The console of the game, at two levels: plain lines and errors. Messages may carry rich-text
// markup (`<color=#ff0000>…</color>`, `<color=green>`, `<b>…</b>`), as the UI's labels do; the
// console never shows it raw: a terminal shows it as colours, everything else gets the plain text.
//
// Where a line goes:
// - plain lines to standard output, errors to standard error; on a terminal the markup becomes
//   ANSI colours and bold (unless NO_COLOR is set), elsewhere it is taken out;
// - while any LogCapture is alive, to the captures instead of the console, as given (markup kept);
// - in addition, always, to the log file if one is set, without markup (errors prefixed with
//   "error: ").
// The runtime's shutdown closes the file; captures stay until they are destroyed. Safe to call from any
// thread.
class Log {
public:
    enum class Level { Info, Error };

    static void Info(std::string_view message);
    static void Error(std::string_view message);
    static void Write(Level level, std::string_view message);

    // Appends every following line to the file at `path`, creating it if needed; replaces an earlier
    // file. Returns false and leaves the current file in place when it cannot be opened; `reason`,
    // when given, then says why.
    static bool SetFile(const std::string& path, std::string* reason = nullptr);
    static void CloseFile();

    // The message with its markup turned into 24-bit colour and bold escapes. Tags that are not
    // understood, or closing tags with nothing open, stay as they are; anything still open at the
    // end is reset, so a line never colours the next one.
    static std::string ToAnsi(std::string_view message);
    // The message without the markup ToAnsi understands; other tags stay as they are.
    static std::string StripMarkup(std::string_view message);

private:
    friend class LogCapture;
    static std::mutex& Mutex();
    static void Attach(LogCapture* capture);
    static void Detach(LogCapture* capture);
};

}  // namespace engine
