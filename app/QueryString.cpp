/*
 * Turns a URL query into "--key=value" strings by cutting at each '&', then at the first '=', and
 * decoding the pieces. Cutting comes before decoding, so an encoded separator stays data:
 * "a=1%262" gives "--a=1&2".
 */
#include "app/QueryString.h"

#include "engine/math/HexDigit.h"

namespace {

// A '%' not followed by two hex digits is kept as it is.
std::string Decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
            continue;
        }
        // Both digits must lie inside the text: "%20" passes with 2 < 3 and gives 2 * 16 + 0 = 32,
        // a space, while a trailing "%2" is copied as it stands.
        if (c == '%' && i + 2 < text.size()) {
            const int high = engine::HexDigit(text[i + 1]);
            const int low = engine::HexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += c;
    }
    return decoded;
}

}  // namespace

std::vector<std::string> QueryString::ToArguments(std::string_view query) {
    if (query.starts_with('?')) query.remove_prefix(1);
    std::vector<std::string> arguments;
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view part = query.substr(0, end);
        // After the last part the query becomes empty, which ends the loop.
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        if (part.empty()) continue;
        const std::size_t equals = part.find('=');
        std::string argument = "--" + Decode(part.substr(0, equals));
        if (equals != std::string_view::npos) argument += "=" + Decode(part.substr(equals + 1));
        arguments.push_back(std::move(argument));
    }
    return arguments;
}
