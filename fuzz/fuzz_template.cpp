// A template file, read into a prototype as the content library does for every template.
#include "fuzz/FuzzContent.h"

#include "engine/content/ContentFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/scenes/SceneManager.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file =
        fuzz::FuzzContent::Write("templates/Fuzzed.template.json", fuzz::Bytes(data, size));
    // Declared before the runtime and so destroyed after it: the capture is still in place while
    // the runtime is torn down.
    engine::LogCapture quiet;
    engine::Runtime runtime;
    engine::SceneManager& scenes = engine::SceneManager::Install(runtime, fuzz::FuzzContent::Root());
    engine::ContentLibrary::TemplateResult made = scenes.Library().LoadTemplate("Fuzzed");
    // Loading only makes the prototype; instantiating it also runs the input through the building
    // of live objects.
    if (made.Succeeded()) runtime.Instantiate(*made.prototype);
    return 0;
}
