/*
 * Builds WAV files in memory and gives a test a temporary folder to write them to. Wav joins a
 * format chunk and a data chunk and has Riff wrap them; the bytes then go to disk through
 * WriteFile. Chunk makes extra chunks with any tag, which can be handed to Riff along with the
 * others.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotests {

// The bytes of a WAV file, built field by field so tests can get any of them wrong.
struct WavFields {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t frequency = 8000;
    std::uint16_t bits = 16;
    // A value of 0 or more is written as it stands, and the byte rate follows from it, so both can
    // be made wrong together.
    int blockAlign = -1;  // -1: channels * bits / 8
    std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, -1};
};

// WAV numbers are stored low byte first, whatever the machine: 0x1234 becomes 34 12. Higher bits
// are dropped.
inline void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Copies exactly four bytes with no length check, so short tags need padding, as in "fmt ".
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

inline std::vector<std::uint8_t> FmtChunk(const WavFields& fields) {
    std::vector<std::uint8_t> out;
    PutTag(out, "fmt ");
    // The size of the fields below: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put32(out, 16);
    // With the defaults this is 1 * 16 / 8 = 2 bytes per frame, which makes the byte rate 8000 * 2
    // = 16000.
    const int align = fields.blockAlign >= 0 ? fields.blockAlign : fields.channels * fields.bits / 8;
    Put16(out, fields.format);
    Put16(out, fields.channels);
    Put32(out, fields.frequency);
    Put32(out, fields.frequency * static_cast<std::uint32_t>(align));
    Put16(out, static_cast<std::uint32_t>(align));
    Put16(out, fields.bits);
    return out;
}

inline std::vector<std::uint8_t> DataChunk(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(samples.size() * 2));
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

inline std::vector<std::uint8_t> Chunk(const char* tag, std::vector<std::uint8_t> body) {
    std::vector<std::uint8_t> out;
    PutTag(out, tag);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // Chunks start on even offsets, so an odd body gets a padding byte that its size leaves out:
    // three bytes give size 3 but take up four.
    if (body.size() % 2 == 1) out.push_back(0);
    return out;
}

// RIFF/WAVE around the given chunks, with a correct size.
inline std::vector<std::uint8_t> Riff(const std::vector<std::vector<std::uint8_t>>& chunks) {
    std::vector<std::uint8_t> body;
    PutTag(body, "WAVE");
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // Counts "WAVE" and the chunks but not the eight bytes of tag and size before them. The
    // default fields give 4 + 24 + 20 = 48 in a file of 56 bytes.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The samples are written as 16-bit values whatever fields.bits says.
inline std::vector<std::uint8_t> Wav(const WavFields& fields = {}) {
    return Riff({FmtChunk(fields), DataChunk(fields.samples)});
}

// `seconds` of a quiet sine at `frequency` frames per second.
inline std::vector<std::int16_t> Tone(double seconds, int frequency = 8000, double hz = 440.0) {
    // Rounded rather than cut, so a product just under a whole number does not lose a sample.
    std::vector<std::int16_t> out(static_cast<std::size_t>(std::lround(seconds * frequency)));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * 3.14159265358979 * hz * i / frequency));
    return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Lets callers name files in subfolders that do not exist yet.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    // Needs a running test, since current_test_info() is null outside one. The test's name and the
    // process id keep tests that run side by side out of each other's folders.
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Parameterised tests have a slash in their names, which would turn one folder into nested
        // ones.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() /
                ("antswarm-audio-" + name + "-" + std::to_string(::getpid()));
        // An earlier run with the same process id may have left files behind.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code does not throw on a failed removal, which would end the
        // program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace audiotests
