#include "engine/platform/sdl/GraphicsDriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
namespace {

// Mesa's drivers and what they load: the DRI and gallium drivers, LLVM for the software
// rasteriser, and the vendor-neutral GL front libraries' Mesa halves.
bool IsGraphicsDriver(const std::string& path) {
    static const char* const kMarks[] = {"/dri/", "libgallium", "libLLVM", "_mesa", "libglapi"};
    for (const char* mark : kMarks) {
        if (path.find(mark) != std::string::npos) return true;
    }
    return false;
}

int CollectDriver(dl_phdr_info* info, std::size_t /*size*/, void* data) {
    if (info->dlpi_name != nullptr && IsGraphicsDriver(info->dlpi_name)) {
        static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
    }
    return 0;
}

}  // namespace

void PinGraphicsDrivers() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(CollectDriver, &drivers);
    // Loaded already, so this only marks each one never to be unloaded.
    for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void PinGraphicsDrivers() {}
#endif

}  // namespace engine
