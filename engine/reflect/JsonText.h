#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace engine {

// Parsing the text of a file the game reads (content, scripted input) into JSON. Every way the text
// can be wrong comes back as one message with its line and column, never as an exception: a syntax
// error, a number no double can hold (1e400), or nesting deeper than any file needs, which would
// otherwise let a hostile file exhaust the stack of the readers that walk it.
class JsonText {
public:
    // Lists and objects nested deeper than this are refused. A scene object under `children` costs
    // two levels, so this still leaves room for objects nested far deeper than any level does.
    static constexpr std::size_t kMaxNesting = 256;

    // The JSON, or nothing and `error` says why ("parse error at line 3, column 5: ...").
    static std::optional<nlohmann::json> Parse(const std::string& text, std::string& error);
};

}  // namespace engine
