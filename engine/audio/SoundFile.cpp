/*
 * Fills a sound field by looking its name up in the sound folders and decoding the WAV found
 * there, and writes back only the name.
 */
#include "engine/audio/SoundFile.h"

#include "engine/audio/SoundFolders.h"
#include "engine/audio/WavFile.h"
#include "engine/reflect/Codecs.h"

#include <nlohmann/json.hpp>

namespace engine {

void Codec<SoundFile>::Read(const nlohmann::json& v, void* target, ReadContext& context) const {
    auto& out = *static_cast<SoundFile*>(target);
    if (!v.is_string()) return context.Error("expected the name of a WAV file, got " + DescribeJson(v));
    std::string error;
    const std::string found = SoundFolders::Find(v.get<std::string>(), error);
    if (found.empty()) return context.Error(error);
    WavFile::Result wav = WavFile::Read(found);
    if (!wav.Succeeded()) return context.Error(wav.error);
    // The target changes only once lookup and decoding have both succeeded. It keeps the name as
    // content wrote it, not the full path found, so WriteTo gives back the same string.
    out.path = v.get<std::string>();
    out.samples = std::move(wav.samples);
}

void Codec<SoundFile>::WriteTo(const void* source, nlohmann::json& out) const {
    out = static_cast<const SoundFile*>(source)->path;
}

}  // namespace engine
