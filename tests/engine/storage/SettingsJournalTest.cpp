// A file system without the shared memory a write-ahead log needs (a browser's): the store keeps
// a rollback journal instead, says so once, and loses nothing.
#include "engine/core/LogCapture.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/SqliteProbe.h"
#include "tests/engine/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace {

// The default file system of SQLite with its shared-memory methods taken away (files opened
// through it report the first version of the file methods, which has none), made the default
// for as long as it lives.
class NoSharedMemoryFileSystem {
public:
    NoSharedMemoryFileSystem() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "antswarm-no-shm";
        vfs_.pAppData = this;
        vfs_.xOpen = Open;
        registered_ = base_ != nullptr && sqlite3_vfs_register(&vfs_, 1) == SQLITE_OK;
    }
    ~NoSharedMemoryFileSystem() {
        if (!registered_) return;
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    NoSharedMemoryFileSystem(const NoSharedMemoryFileSystem&) = delete;
    NoSharedMemoryFileSystem& operator=(const NoSharedMemoryFileSystem&) = delete;

    bool Registered() const { return registered_; }

private:
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<NoSharedMemoryFileSystem*>(vfs->pAppData);
        const int rc = self->base_->xOpen(self->base_, name, file, flags, outFlags);
        if (rc != SQLITE_OK || file->pMethods == nullptr) return rc;
        if (file->pMethods != self->original_) {
            self->original_ = file->pMethods;
            self->methods_ = *file->pMethods;
            self->methods_.iVersion = 1;
        }
        file->pMethods = &self->methods_;
        return rc;
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    const sqlite3_io_methods* original_ = nullptr;
    sqlite3_io_methods methods_{};
    bool registered_ = false;
};

TEST(SettingsJournalTest, WithoutSharedMemoryTheStoreKeepsARollbackJournal) {
    engine::LogCapture log;
    storagetest::TempFolder folder;
    const std::string path = folder.File("settings.db");
    NoSharedMemoryFileSystem fileSystem;
    ASSERT_TRUE(fileSystem.Registered());
    {
        engine::SettingsStore store;
        ASSERT_TRUE(store.Open(path)) << store.LastError();
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("level", 4);
        ASSERT_TRUE(store.Commit());
        store.SetString("skin", "red");
        ASSERT_TRUE(store.Commit());
    }
    {
        engine::SettingsStore reopened;
        ASSERT_TRUE(reopened.Open(path)) << reopened.LastError();
        EXPECT_EQ(reopened.GetInt("level"), 4);
        EXPECT_EQ(reopened.GetString("skin"), "red");
    }
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
    std::size_t said = 0;
    for (const auto& line : log.Lines()) said += line.text.find("rollback journal") != std::string::npos;
    EXPECT_EQ(said, 2u) << "once for each time the file was opened";
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    storagetest::SqliteProbe probe(path);
    EXPECT_EQ(probe.Text("PRAGMA journal_mode"), "delete");
}

}  // namespace
