/*
 * Builds the process's content folder on the first call of Root and writes fuzz inputs beneath it;
 * Write asks Root for the path, so callers need no setup step.
 */
#include "fuzz/FuzzContent.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

namespace fs = std::filesystem;

std::string MakeRoot() {
    char name[] = "/tmp/antswarm-fuzz-XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    const std::string root = std::string(name) + "/content";
    fs::copy(ANTSWARM_CONTENT_DIR, root, fs::copy_options::recursive);
    // Static because atexit takes a function without captures. It is built before the handler is
    // registered, so it is still alive when the handler runs.
    static const std::string folder = name;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    });
    return root;
}

}  // namespace

const std::string& FuzzContent::Root() {
    static const std::string root = MakeRoot();
    return root;
}

std::string FuzzContent::Write(const std::string& name, std::string_view bytes) {
    const fs::path path = fs::path(Root()) / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

}  // namespace fuzz
