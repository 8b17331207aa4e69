// A scripted-input file (--input), read and then played for a few frames.
#include "fuzz/FuzzContent.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/ScriptedInputLoader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    engine::ScriptedInputLoader::Result loaded =
        engine::ScriptedInputLoader::Parse(std::string(fuzz::Bytes(data, size)), "fuzzed.json");
    // Text that does not parse ends the run here, before a runtime is built.
    if (!loaded.Ok()) return 0;
    engine::Runtime runtime;
    // The script is moved into the input system, so `loaded.input` must not be read after this;
    // the eight frames below play it.
    engine::InputSystem::Install(runtime, std::move(loaded.input));
    runtime.StepFrames(8);
    return 0;
}
