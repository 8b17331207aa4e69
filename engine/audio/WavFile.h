#pragma once

#include "engine/audio/AudioSamples.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Reads 16-bit PCM WAV files, mono or stereo: a RIFF/WAVE header, a "fmt " chunk (PCM, or
// WAVE_FORMAT_EXTENSIBLE with a PCM sub-format) and a "data" chunk, in any order, other chunks
// skipped. Anything else, or a file cut short, is refused with a message that names the file.
class WavFile {
public:
    struct Result {
        std::shared_ptr<const AudioSamples> samples;  // set when the file was read
        std::string error;                            // why not, starting with the file's name
        bool Succeeded() const { return samples != nullptr; }
    };

    static Result Read(const std::string& path);
    // The same from bytes already in memory; `name` stands for the file in messages.
    static Result Parse(std::span<const std::uint8_t> bytes, const std::string& name);
};

}  // namespace engine
