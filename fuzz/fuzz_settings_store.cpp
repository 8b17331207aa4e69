// A settings store file, opened by the store as the game opens it at start-up, then read, written
// and committed.
#include "fuzz/FuzzContent.h"

#include "engine/core/LogCapture.h"
#include "engine/storage/SettingsStore.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::FuzzContent::Root() + "/../settings.db";
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    fuzz::FuzzContent::Write("../settings.db", fuzz::Bytes(data, size));
    engine::LogCapture quiet;
    engine::SettingsStore store;
    if (!store.Open(path)) return 0;
    float sum = 0.0f;
    for (const auto& [key, value] : store.All())
        sum += store.GetFloat(key) + static_cast<float>(store.GetString(key).size());
    store.SetFloat("fuzzed", sum == sum ? 1.0f : 0.0f);
    store.SetString("fuzzed_text", "x");
    store.Commit();
    return 0;
}
