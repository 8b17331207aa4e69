/*
 * Turns the bytes of a WAV file into AudioSamples, or into a message saying what stopped it. Read
 * loads the whole file and hands it to Parse, which checks the outer header, walks the chunks once
 * and converts the sample data at the end. ReadFormat judges the fmt chunk, and Parse relies on
 * what it lets through when it divides the data into frames. The byte helpers do no bounds checks,
 * so callers compare sizes before using them.
 */
#include "engine/audio/WavFile.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the value from little-endian bytes whatever the machine's own order: 0x44 then 0xAC gives
// 0xAC44, which is 44100. Both at and at + 1 must lie inside b.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        if (b[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    }
    return true;
}

std::string TagText(std::span<const std::uint8_t> b, std::size_t at) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(b[at + i]);
        // Tags come straight from the file, so unprintable bytes become '?' to keep the error
        // message readable.
        out += (c >= 32 && c < 127) ? c : '?';
    }
    return out;
}

struct Format {
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
};

// The fmt chunk's meaning, or a reason it cannot be played.
std::optional<Format> ReadFormat(std::span<const std::uint8_t> chunk, std::string& error) {
    if (chunk.size() < 16) {
        error = "the fmt chunk is " + std::to_string(chunk.size()) + " bytes, too short for a format";
        return std::nullopt;
    }
    std::uint16_t tag = U16(chunk, 0);
    // The word at offset 24 needs 26 bytes. A shorter extensible chunk keeps its own tag and is
    // refused below as not PCM.
    if (tag == kFormatExtensible && chunk.size() >= 26) tag = U16(chunk, 24);  // the sub-format's first word
    const int channels = U16(chunk, 2);
    const std::uint32_t frequency = U32(chunk, 4);
    const int blockAlign = U16(chunk, 12);
    const int bits = U16(chunk, 14);
    if (tag != kFormatPcm) {
        error = "the sound is not PCM (format " + std::to_string(tag) + "); save it as 16-bit PCM";
        return std::nullopt;
    }
    if (bits != 16) {
        error = "the sound is " + std::to_string(bits) + "-bit; only 16-bit PCM is supported";
        return std::nullopt;
    }
    if (channels != 1 && channels != 2) {
        error = "the sound has " + std::to_string(channels) + " channels; only mono and stereo are supported";
        return std::nullopt;
    }
    // The upper limit also keeps the cast to int below in range.
    if (frequency == 0 || frequency > 384000) {
        error = "the sample rate " + std::to_string(frequency) + " Hz is not usable";
        return std::nullopt;
    }
    // A block is one frame, a 2-byte sample for each channel: 2 bytes for mono, 4 for stereo.
    if (blockAlign != channels * 2) {
        error = "the block size " + std::to_string(blockAlign) + " does not fit " + std::to_string(channels) +
                " channels of 16 bits";
        return std::nullopt;
    }
    return Format{channels, static_cast<int>(frequency), blockAlign};
}

WavFile::Result Fail(const std::string& name, const std::string& why) { return {nullptr, name + ": " + why}; }

}  // namespace

WavFile::Result WavFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(path, "cannot be opened");
    // The extra parentheses around the first iterator stop the line from being parsed as a
    // function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail(path, "cannot be read");
    return Parse(bytes, path);
}

WavFile::Result WavFile::Parse(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
        return Fail(name, "not a WAV file (no RIFF/WAVE header)");
    // The size field does not count the tag and itself, 8 bytes together. The sum is made in 64
    // bits because a field close to the 32-bit limit would wrap round to a small number.
    const std::uint64_t declared = static_cast<std::uint64_t>(U32(bytes, 4)) + 8;
    if (declared > bytes.size())
        return Fail(name, "truncated: the header announces " + std::to_string(declared) +
                              " bytes, the file has " + std::to_string(bytes.size()));
    // Bytes after the announced end are ignored from here on.
    const std::span<const std::uint8_t> riff = bytes.first(static_cast<std::size_t>(declared));

    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= riff.size();) {
        const std::uint64_t size = U32(riff, at + 4);
        const std::size_t body = at + 8;
        // The chunk must fit before subspan is taken, since subspan does not check its range.
        if (body + size > riff.size())
            return Fail(name, "truncated: the '" + TagText(riff, at) + "' chunk needs " +
                                  std::to_string(size) + " bytes, " + std::to_string(riff.size() - body) +
                                  " remain");
        const std::span<const std::uint8_t> chunk = riff.subspan(body, static_cast<std::size_t>(size));
        // The first fmt chunk and the first data chunk count; repeats are stepped over like
        // unknown chunks.
        if (Tag(riff, at, "fmt ") && !format) {
            std::string error;
            format = ReadFormat(chunk, error);
            if (!format) return Fail(name, error);
        } else if (Tag(riff, at, "data") && !haveData) {
            data = chunk;
            haveData = true;
        }
        // A chunk of 5 bytes whose body starts at 20 puts the next header at 26. If the last pad
        // byte is absent, at merely passes the end and the loop stops.
        at = body + static_cast<std::size_t>(size) + (size & 1);  // chunks are padded to even sizes
    }
    if (!format) return Fail(name, "no fmt chunk");
    if (!haveData) return Fail(name, "no data chunk");
    // A stereo chunk of 10 bytes leaves 2 over after two frames of 4, so it is refused instead of
    // being cut.
    if (data.size() % static_cast<std::size_t>(format->blockAlign) != 0)
        return Fail(name, "the data chunk (" + std::to_string(data.size()) + " bytes) is not whole frames");
    if (data.empty()) return Fail(name, "the data chunk holds no sound");

    std::vector<std::int16_t> samples(data.size() / 2);
    // The cast restores the sign: 0xFFFF becomes -1.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(U16(data, i * 2));
    return {std::make_shared<const AudioSamples>(format->frequency, format->channels, std::move(samples)),
            {}};
}

}  // namespace engine
