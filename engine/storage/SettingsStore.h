#pragma once

#include "engine/storage/SettingValue.h"
#include "engine/storage/SettingsDatabase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The game's persistent key-value store: string keys; int, float or string values.
//
// Every value lives in memory, loaded once when the store opens, so reads never touch the disk
// and a write is seen by the next read at once. Writes are collected and `Commit` writes them in
// one transaction; the runtime's SettingsSystem commits at the end of every frame and at shutdown,
// so a killed game loses at most the frame it was in, and a frame is saved whole or not at all.
//
// Kinds: a key holds the kind it was last written with. Reading it as another kind never fails:
// GetFloat of an int gives the int as a float; GetInt of a float, and GetInt or GetFloat of a
// string, give the default; GetString of an int or float gives the default.
//
// A file that cannot be opened or is damaged (not a database, fails its check, another layout,
// read-only) is reported with one error line and never written to: the store then runs on
// defaults in memory. The file is read once, at Open: what another process (the settings command)
// changes later is not seen, and a key written here replaces its value. Main thread only.
class SettingsStore {
public:
    using Entries = SettingsDatabase::Rows;

    // An empty store in memory; nothing is kept after it goes.
    SettingsStore();
    // Commits what is still pending.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Replaces the contents with the store in the file at `path` (its folders are made if
    // needed), or with a fresh in-memory database for ":memory:". Pending writes go to the
    // previous file first. False when the file cannot be used; the store is then empty, in
    // memory, and LastError says why.
    bool Open(const std::string& path);
    // Whether values written now survive the process: a file is open and intact.
    bool IsPersistent() const { return database_ != nullptr && path_ != ":memory:"; }
    // Set when the file could not be opened (that stays) or the last commit failed (cleared by the
    // next one that succeeds): "Settings store 'PATH': what is wrong".
    const std::string& LastError() const { return error_; }
    // Whether Open was given a file it could not use.
    bool OpenFailed() const { return openFailed_; }
    const std::string& Path() const { return path_; }

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored value of any kind, or none. Valid until the next write.
    const SettingValue* Find(std::string_view key) const;
    // Everything stored, sorted by key (byte order).
    const Entries& All() const { return values_; }

    void SetInt(std::string_view key, int value);
    // A NaN is refused (logged, nothing changes): the file cannot keep one.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Whether the key was there.
    bool DeleteKey(std::string_view key);
    // Deletes every key that begins with `prefix`; how many there were.
    std::size_t DeleteKeysStartingWith(std::string_view prefix);
    void DeleteAll();

    // Writes everything written since the last commit in one transaction. False when that failed
    // (the writes stay pending and the next commit tries again; the first failure is logged) or
    // when the file could not be opened and the writes are kept in memory only.
    bool Commit();
    bool HasPendingWrites() const { return removeAll_ || !pending_.empty(); }
    // Called after every commit that wrote changes to the file (never for a store in memory or one
    // whose file could not be used), as the browser's file system is saved then. One listener;
    // an empty one removes it.
    void SetCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }
    // Forgets the writes not committed yet, so that nothing tries them again (the values in
    // memory still show them).
    void DiscardPendingWrites();

    // $XDG_DATA_HOME/antswarm/settings.db, or ~/.local/share/antswarm/settings.db; empty when
    // there is no home folder to be found.
    static std::string DefaultPath();

private:
    void Write(std::string_view key, SettingValue value);
    void Fail(const std::string& problem);

    std::unique_ptr<SettingsDatabase> database_;
    std::string path_;
    std::string error_;
    bool openFailed_ = false;
    bool commitFailing_ = false;
    Entries values_;
    SettingsDatabase::Changes pending_;
    bool removeAll_ = false;
    std::function<void()> commitListener_;
};

}  // namespace engine
