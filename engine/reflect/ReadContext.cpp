/*
 * Tracks the current position while a content file is read and stamps it on each error. Step
 * objects push a token when made and pop it when destroyed, and Pointer joins the tokens at the
 * moment it is asked.
 */
#include "engine/reflect/ReadContext.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// JSON pointer escaping: "~" -> "~0", "/" -> "~1".
std::string Escape(const std::string& token) {
    // One pass over the input keeps the added "~" from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    std::string out;
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace

std::string ReadContext::Pointer() const {
    // At the root the path is empty and so is the result; tokens "objects" and "2" give
    // "/objects/2".
    std::string out;
    for (const std::string& token : path_) out += "/" + token;
    return out;
}

void ReadContext::Error(const std::string& message) { errors_.push_back({file_, Pointer(), message}); }

ReadContext::Step::Step(ReadContext& context, std::string token) : context_(context) {
    context_.path_.push_back(Escape(token));
}

ReadContext::Step::Step(ReadContext& context, std::size_t index) : context_(context) {
    context_.path_.push_back(std::to_string(index));
}

// Pops the last token, whichever Step pushed it, so Steps must end in reverse order of creation,
// as nested scopes do.
ReadContext::Step::~Step() { context_.path_.pop_back(); }

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "something else";
    }
}

}  // namespace engine
