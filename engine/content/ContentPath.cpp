/*
 * Vets the relative names that content files go by and turns them into paths. Problem judges the
 * text of a name without touching the disk, while LeavesFolder asks the file system where a
 * finished path really ends up, which the text alone cannot tell. Join does not vet its arguments,
 * so a name has to pass Problem before it is joined.
 */
#include "engine/content/ContentPath.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on chains of string concatenation here.
std::string Quote(std::string_view name, std::string_view rest) {
    std::string out;
    out.reserve(name.size() + rest.size() + 2);
    out.append("'").append(name).append("'").append(rest);
    return out;
}

}  // namespace

std::string ContentPath::Problem(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.front() == '/') return Quote(name, " is an absolute path; names are relative to their folder");
    for (char c : name) {
        if (c == '\\') return Quote(name, " has a backslash; separate folders with '/'");
        if (c == ':') return Quote(name, " has a ':'; names are plain relative paths");
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there
        // and be taken for a control character.
        if (static_cast<unsigned char>(c) < 0x20) return "the name has a control character";
    }
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size of the name, and finds an empty segment.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view segment = name.substr(start, end - start);
        if (segment.empty()) return Quote(name, " has an empty segment");
        if (segment == "." || segment == "..")
            return Quote(name, segment == "." ? " has a '.' segment; names may not leave their folder"
                                              : " has a '..' segment; names may not leave their folder");
        start = end + 1;
    }
    return {};
}

std::string ContentPath::Join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string ContentPath::LeavesFolder(const std::string& folder, const std::string& path) {
    namespace fs = std::filesystem;
    if (folder.empty()) return {};
    const fs::path base = fs::path(folder).lexically_normal();
    const fs::path named = fs::path(path).lexically_normal();
    // Compares whole path elements, so "content2/a" is not under "content". A base written
    // "content/" ends in an empty element, which the second test lets pass.
    auto under = [](const fs::path& inner, const fs::path& outer) {
        auto [end, rest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
        return end == outer.end() || (std::next(end) == outer.end() && end->empty());
    };
    if (!under(named, base)) return {};
    std::error_code ec;
    // The base is resolved too, so a content folder that is itself a link still matches its own
    // files.
    const fs::path realBase = fs::weakly_canonical(base, ec);
    if (ec) return {};
    const fs::path real = fs::weakly_canonical(named, ec);
    if (ec) return {};
    if (under(real, realBase)) return {};
    return "is a link to " + real.string() + ", outside the content folder " + folder;
}

std::string ContentPath::LastSegment(std::string_view name) {
    std::size_t slash = name.rfind('/');
    return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

}  // namespace engine
