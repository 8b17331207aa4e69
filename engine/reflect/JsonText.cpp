#include "engine/reflect/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using json = nlohmann::json;

// "line 3, column 5" for a byte offset into `text`.
std::string Place(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
std::string WithoutTag(const std::string& what) {
    const std::size_t tag = what.find("] ");
    return tag == std::string::npos ? what : what.substr(tag + 2);
}

// Builds the document like the library's own parser, but counts the nesting and keeps the first
// error instead of throwing it.
class BoundedBuilder {
public:
    BoundedBuilder(json& result, const std::string& text)
        : dom_(result, /*allow_exceptions*/ false), text_(text) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return dom_.number_float(value, text);
    }
    bool string(json::string_t& value) { return dom_.string(value); }
    bool binary(json::binary_t& value) { return dom_.binary(value); }
    bool key(json::string_t& value) { return dom_.key(value); }
    bool start_object(std::size_t size) { return Enter() && dom_.start_object(size); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && dom_.start_array(size); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        const std::string what = WithoutTag(e.what());
        // Syntax errors name their line already; a number out of range does not. The position is
        // just past the token: name where it starts.
        const std::size_t start = position >= token.size() ? position - token.size() : 0;
        error_ = what.starts_with("parse error") ? what : what + " at " + Place(text_, start);
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    bool Enter() {
        if (++depth_ <= JsonText::kMaxNesting) return true;
        error_ = "lists and objects are nested more than " + std::to_string(JsonText::kMaxNesting) + " deep";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    const std::string& text_;
    std::size_t depth_ = 0;
    std::string error_;
};

}  // namespace

std::optional<json> JsonText::Parse(const std::string& text, std::string& error) {
    json result;
    BoundedBuilder builder(result, text);
    bool parsed = false;
    try {
        parsed = json::sax_parse(text, &builder);
    } catch (const json::exception& e) {
        // The builder does not throw; this is only a safety net for the library's own checks.
        error = WithoutTag(e.what());
        return std::nullopt;
    }
    if (!parsed) {
        error = builder.Error().empty() ? "the text is not JSON" : builder.Error();
        return std::nullopt;
    }
    return result;
}

}  // namespace engine
