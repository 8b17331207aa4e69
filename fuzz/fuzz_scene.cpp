// A scene file, read and built the way the game loads a level (objects, templates, references).
#include "fuzz/FuzzContent.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/scenes/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = fuzz::FuzzContent::Write("scenes/Fuzzed.scene.json", fuzz::Bytes(data, size));
    engine::LogCapture quiet;
    engine::Runtime runtime;
    engine::SceneManager& scenes = engine::SceneManager::Install(runtime, fuzz::FuzzContent::Root());
    if (scenes.LoadSceneFile(file).Succeeded()) runtime.StepFrames(2);
    return 0;
}
