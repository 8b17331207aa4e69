#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace storagetest {

// A folder of its own under /tmp for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        char name[] = "/tmp/antswarm-settings-XXXXXX";
        if (mkdtemp(name) != nullptr) path_ = name;
    }
    ~TempFolder() {
        if (path_.empty()) return;
        std::error_code ignored;
        // A test may have made a folder read-only.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
            if (entry.is_directory(ignored)) chmod(entry.path().c_str(), 0755);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace storagetest
