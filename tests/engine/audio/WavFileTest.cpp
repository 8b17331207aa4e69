/*
 * Checks the WAV parser against files built in memory, field by field and chunk by chunk. Good
 * files must come back with their exact samples, and damaged or unsupported ones with an error
 * naming the file and the reason. The helpers build a valid file from default fields, and each
 * case changes as little as it needs to. One last test goes through the disk.
 */
#include "engine/audio/WavFile.h"

#include "tests/engine/audio/AudioTestFiles.h"

#include <gtest/gtest.h>

namespace {

using audiotests::Chunk;
using audiotests::DataChunk;
using audiotests::FmtChunk;
using audiotests::Riff;
using audiotests::Wav;
using audiotests::WavFields;
using engine::WavFile;

TEST(WavFileTest, MonoSamplesDecodeExactlyWithTheirLength) {
    WavFields fields;
    // The list holds both ends of the 16-bit range, so a wrong sign or byte order would show.
    // Eight mono frames at 8000 Hz last 0.001 seconds.
    fields.samples = {0, 1000, -1000, 32767, -32768, -1, 7, 8};
    const WavFile::Result result = WavFile::Parse(Wav(fields), "pop.wav");
    ASSERT_TRUE(result.Succeeded()) << result.error;
    EXPECT_EQ(result.samples->Channels(), 1);
    EXPECT_EQ(result.samples->Frequency(), 8000);
    EXPECT_EQ(result.samples->FrameCount(), 8u);
    EXPECT_FLOAT_EQ(result.samples->LengthSeconds(), 8.0f / 8000.0f);
    EXPECT_EQ(result.samples->Samples(), fields.samples);
}

TEST(WavFileTest, StereoWithOtherChunksOddSizesAndAnyOrderReads) {
    WavFields fields;
    fields.channels = 2;
    fields.samples = {1, -1, 2, -2, 3, -3};
    // A LIST chunk of odd size (padded) first, data before fmt, trailing bytes past the RIFF size.
    std::vector<std::uint8_t> bytes =
        Riff({Chunk("LIST", {'I', 'N', 'F'}), DataChunk(fields.samples), FmtChunk(fields)});
    bytes.insert(bytes.end(), {'j', 'u', 'n', 'k'});
    const WavFile::Result result = WavFile::Parse(bytes, "stereo.wav");
    ASSERT_TRUE(result.Succeeded()) << result.error;
    EXPECT_EQ(result.samples->Channels(), 2);
    // Six interleaved samples over two channels make three frames.
    EXPECT_EQ(result.samples->FrameCount(), 3u);
    EXPECT_EQ(result.samples->Samples(), fields.samples);
}

TEST(WavFileTest, ExtensibleFormatWithAPcmSubFormatReads) {
    WavFields fields;
    std::vector<std::uint8_t> fmt = FmtChunk(fields);
    // Bytes 0 to 3 hold the chunk name, 4 to 7 its size and 8 to 9 the format tag. The plain body
    // is 16 bytes and the two inserts below add 10 and 14, which gives the 40 written here.
    fmt[4] = 40;                                              // chunk size 40
    fmt[8] = 0xFE, fmt[9] = 0xFF;                             // WAVE_FORMAT_EXTENSIBLE
    fmt.insert(fmt.end(), {22, 0, 16, 0, 4, 0, 0, 0, 1, 0});  // cbSize, valid bits, mask, sub-format PCM
    fmt.insert(fmt.end(), 14, 0);                             // the rest of the GUID
    const WavFile::Result result = WavFile::Parse(Riff({fmt, DataChunk(fields.samples)}), "ext.wav");
    ASSERT_TRUE(result.Succeeded()) << result.error;
    EXPECT_EQ(result.samples->FrameCount(), fields.samples.size());
}

struct BadFile {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

// Builds a file that differs from the valid default by one change. The parameter is a plain
// function pointer, so the lambdas passed in cannot capture anything.
std::vector<std::uint8_t> With(void (*change)(WavFields&)) {
    WavFields fields;
    change(fields);
    return Wav(fields);
}

std::vector<BadFile> BadFiles() {
    std::vector<std::uint8_t> truncated = Wav();
    // The RIFF header still states the full length, which is now five bytes more than the file
    // has.
    truncated.resize(truncated.size() - 5);
    std::vector<std::uint8_t> dataCutShort = Riff({FmtChunk({}), DataChunk({1, 2, 3, 4})});
    // Four samples make a chunk of 16 bytes: name, size, then 8 bytes of data. Twelve from the end
    // is therefore the low byte of the size, which goes from 8 to 48 while 8 bytes are there.
    dataCutShort[dataCutShort.size() - 12] += 40;  // the data chunk claims more than there is
    // Six bytes cover the format, the channel count and half of the sample rate, so the later
    // fields are missing.
    std::vector<std::uint8_t> shortFmt = Riff({Chunk("fmt ", {1, 0, 1, 0, 0x40, 0x1F}), DataChunk({1})});
    WavFields stereo;
    stereo.channels = 2;
    // Three 16-bit samples are 6 bytes, while a stereo frame takes 4, so the second frame is cut
    // in half.
    std::vector<std::uint8_t> halfFrame = Riff({FmtChunk(stereo), DataChunk({1, 2, 3})});
    return {
        {"empty", {}, "not a WAV file"},
        {"another format", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a WAV file"},
        {"floats", With([](WavFields& s) {
             s.format = 3;
             s.bits = 32;
         }),
         "not PCM"},
        {"8-bit", With([](WavFields& s) { s.bits = 8; }), "8-bit"},
        {"24-bit", With([](WavFields& s) { s.bits = 24; }), "24-bit"},
        {"surround", With([](WavFields& s) { s.channels = 6; }), "6 channels"},
        {"no rate", With([](WavFields& s) { s.frequency = 0; }), "sample rate"},
        {"wrong block size", With([](WavFields& s) { s.blockAlign = 3; }), "block size"},
        {"no samples", With([](WavFields& s) { s.samples.clear(); }), "holds no sound"},
        {"truncated file", truncated, "truncated"},
        {"data cut short", dataCutShort, "truncated"},
        {"fmt too short", shortFmt, "too short"},
        {"half a frame", halfFrame, "not whole frames"},
        {"no fmt", Riff({DataChunk({1, 2})}), "no fmt chunk"},
        {"no data", Riff({FmtChunk({})}), "no data chunk"},
    };
}

TEST(WavFileTest, EveryUnplayableOrDamagedFileIsRefusedNamingTheFileAndTheReason) {
    for (const BadFile& bad : BadFiles()) {
        const WavFile::Result result = WavFile::Parse(bad.bytes, "sounds/bad.wav");
        EXPECT_FALSE(result.Succeeded()) << bad.what;
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this means that the error begins with the file name.
        EXPECT_EQ(result.error.rfind("sounds/bad.wav: ", 0), 0u) << bad.what << ": " << result.error;
        EXPECT_NE(result.error.find(bad.reason), std::string::npos) << bad.what << ": " << result.error;
    }
}

TEST(WavFileTest, ReadsFromDiskAndNamesAFileThatIsNotThere) {
    audiotests::TempFolder folder;
    audiotests::WriteFile(folder.Path() / "a.wav", Wav());
    EXPECT_TRUE(WavFile::Read(folder / "a.wav").Succeeded());
    const WavFile::Result missing = WavFile::Read(folder / "b.wav");
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_NE(missing.error.find("b.wav: cannot be opened"), std::string::npos) << missing.error;
}

}  // namespace
