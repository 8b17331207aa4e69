// An asset file of any registered asset type. The input is the type's name, a newline, then the
// file ("ScriptableFloat\n{...}"), so that seeds are shipped assets with their type in front.
#include "fuzz/FuzzContent.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scenes/SceneManager.h"

#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Bytes(data, size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const engine::TypeInfo* type = engine::TypeRegistry::Find(input.substr(0, newline));
    if (type == nullptr || type->GetKind() != engine::TypeInfo::Kind::Asset) return 0;
    const std::string file = "assets/fuzzed/Input." + type->Name() + ".json";
    fuzz::FuzzContent::Write(file, input.substr(newline + 1));
    {
        engine::LogCapture quiet;
        engine::Runtime runtime;
        engine::SceneManager& scenes = engine::SceneManager::Install(runtime, fuzz::FuzzContent::Root());
        scenes.Library().LoadAsset("fuzzed/Input");
    }
    // The next input may name another type, and an asset of two files is ambiguous.
    std::filesystem::remove(fuzz::FuzzContent::Root() + "/" + file);
    return 0;
}
