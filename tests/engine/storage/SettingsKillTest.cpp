// A writer killed with SIGKILL at a random moment, again and again: the file must stay intact, every
// frame must be saved whole or not at all, and no committed frame may be lost.
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/SqliteProbe.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>

namespace {

constexpr int kRounds = 8;
constexpr int kBatchKeys = 40;

// The child: every frame writes the frame number under "frame" and under each key of the batch,
// commits, then tells the parent which frame is on disk.
[[noreturn]] void WriteFramesForever(const std::string& path, int report) {
    engine::SettingsStore store;
    if (!store.Open(path)) _exit(3);
    int frame = store.GetInt("frame", 0);
    while (true) {
        ++frame;
        store.SetInt("frame", frame);
        for (int i = 0; i < kBatchKeys; ++i) store.SetInt("batch_" + std::to_string(i), frame);
        store.SetFloat("batch_float", static_cast<float>(frame) * 0.5f);
        store.SetString("batch_text", "frame " + std::to_string(frame));
        if (!store.Commit()) _exit(4);
        if (write(report, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame)) _exit(5);
    }
}

// Reads reports until the deadline (so the child never waits on a full pipe), then, once the child
// is gone, to the end. Returns the last frame the child said it committed, 0 for none.
class Reports {
public:
    explicit Reports(int fd) : fd_(fd) {}

    void ReadFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (true) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            pollfd ready{fd_, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left.count())) > 0 && !ReadSome()) return;
        }
    }

    // Until the first report, for at most `limit`.
    void ReadUntilAny(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (last_ == 0 && std::chrono::steady_clock::now() < end) ReadFor(std::chrono::milliseconds(5));
    }

    void ReadToEnd() {
        while (ReadSome()) {
        }
    }

    int Last() const { return last_; }

private:
    bool ReadSome() {
        char chunk[4096];
        const ssize_t got = read(fd_, chunk, sizeof chunk);
        if (got <= 0) return false;
        pending_.append(chunk, static_cast<std::size_t>(got));
        const std::size_t whole = pending_.size() / sizeof(int) * sizeof(int);
        if (whole > 0) std::memcpy(&last_, pending_.data() + whole - sizeof(int), sizeof(int));
        pending_.erase(0, whole);
        return true;
    }

    int fd_;
    int last_ = 0;
    std::string pending_;
};

TEST(SettingsKillTest, AKilledWriterNeverLeavesADamagedStoreOrAHalfFrame) {
    storagetest::TempFolder folder;
    const std::string path = folder.File("settings.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(5, 60);
    int previousFrame = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            WriteFramesForever(path, channel[1]);
        }
        close(channel[1]);
        Reports reports(channel[0]);
        // The first round may die while the store is still being made; the later ones die mid-frame.
        if (round > 0) reports.ReadUntilAny(std::chrono::seconds(2));
        reports.ReadFor(std::chrono::milliseconds(delayMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        reports.ReadToEnd();
        close(channel[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself: " << status;

        storagetest::SqliteProbe probe(path);
        ASSERT_EQ(probe.Text("PRAGMA integrity_check"), "ok");
        auto rows = probe.Rows();
        if (!rows) {
            // Killed while the first store was still being made: no table yet, and nothing saved.
            ASSERT_EQ(round, 0) << "the table went missing after it was made";
            EXPECT_EQ(reports.Last(), 0);
            continue;
        }
        if (rows->empty()) {
            EXPECT_EQ(reports.Last(), 0);  // killed before its first frame was saved
            continue;
        }
        const int frame = std::stoi(rows->at("frame").value);
        // Everything committed is there; the frame being written may or may not have made it.
        EXPECT_GE(frame, reports.Last());
        EXPECT_LE(frame, reports.Last() + 1);
        EXPECT_GE(frame, previousFrame);
        ASSERT_EQ(rows->size(), kBatchKeys + 3u);
        for (int i = 0; i < kBatchKeys; ++i)
            EXPECT_EQ(rows->at("batch_" + std::to_string(i)).value, std::to_string(frame));
        EXPECT_EQ(std::stof(rows->at("batch_float").value), static_cast<float>(frame) * 0.5f);
        EXPECT_EQ(rows->at("batch_text").value, "frame " + std::to_string(frame));
        previousFrame = frame;
    }

    engine::SettingsStore store;
    EXPECT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("frame"), previousFrame);
    EXPECT_GT(previousFrame, 0);
}

}  // namespace
