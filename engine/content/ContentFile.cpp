/*
 * Takes a content file from disk to parsed JSON in two steps that can also be used apart. ReadText
 * checks the path before opening it, so that common mistakes get plain messages, and Read passes
 * its text on to Parse only if that worked. Errors are added to the caller's list, and what it
 * already holds is kept.
 */
#include "engine/content/ContentFile.h"

#include "engine/content/ContentPath.h"
#include "engine/reflect/JsonText.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ContentFile::ReadText(const std::string& path, std::vector<ContentError>& errors,
                                                 const std::string& root) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        errors.push_back({path, "", "there is no such file"});
        return std::nullopt;
    }
    // Some systems let a folder be opened as a stream and fail only on reading, so it is told
    // apart here.
    if (std::filesystem::is_directory(path, ec)) {
        errors.push_back({path, "", "is a folder, not a file"});
        return std::nullopt;
    }
    // Judged before the file is opened, so nothing of a refused file is read.
    if (std::string problem = ContentPath::LeavesFolder(root, path); !problem.empty()) {
        errors.push_back({path, "", problem + "; it is not read"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({path, "", std::string("cannot be read: ") + std::strerror(errno)});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not the bad bit on `in`, so it comes back as an
    // empty string and is left for Parse to judge.
    if (in.bad()) {
        errors.push_back({path, "", "cannot be read"});
        return std::nullopt;
    }
    return text.str();
}

std::optional<nlohmann::json> ContentFile::Parse(const std::string& text, const std::string& path,
                                                 std::vector<ContentError>& errors) {
    std::string why;
    std::optional<nlohmann::json> content = JsonText::Parse(text, why);
    if (!content) errors.push_back({path, "", "does not parse: " + why});
    return content;
}

std::optional<nlohmann::json> ContentFile::Read(const std::string& path, std::vector<ContentError>& errors,
                                                const std::string& root) {
    std::optional<std::string> text = ReadText(path, errors, root);
    if (!text) return std::nullopt;
    return Parse(*text, path, errors);
}

}  // namespace engine
