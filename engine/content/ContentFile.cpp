#include "engine/content/ContentFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ContentFile::ReadText(const std::string& path, std::vector<ContentError>& errors) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        errors.push_back({path, "", "there is no such file"});
        return std::nullopt;
    }
    if (std::filesystem::is_directory(path, ec)) {
        errors.push_back({path, "", "is a folder, not a file"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({path, "", std::string("cannot be read: ") + std::strerror(errno)});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        errors.push_back({path, "", "cannot be read"});
        return std::nullopt;
    }
    return text.str();
}

std::optional<nlohmann::json> ContentFile::Parse(const std::string& text, const std::string& path,
                                                 std::vector<ContentError>& errors) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
        std::string what = e.what();
        std::size_t tag = what.find("] ");
        if (tag != std::string::npos) what = what.substr(tag + 2);
        errors.push_back({path, "", "does not parse: " + what});
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ContentFile::Read(const std::string& path, std::vector<ContentError>& errors) {
    std::optional<std::string> text = ReadText(path, errors);
    if (!text) return std::nullopt;
    return Parse(*text, path, errors);
}

}  // namespace engine
