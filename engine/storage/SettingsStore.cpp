/*
 * Keeps two maps in step: values_, which answers reads, and pending_, which holds what the next
 * Commit has to write, with an empty optional standing for a deleted key. The setters meet in
 * Write; deletions queue themselves the same way, except that DeleteAll raises removeAll_ in place
 * of listing keys. Commit hands flag and map to the database together and clears them once the
 * write succeeds, or when there is no database to write to. Open resets this state, so it commits
 * first.
 */
#include "engine/storage/SettingsStore.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '\'').append(key).append(1, '\'');
    return quoted;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // A HOME that is set but empty counts as unset. Both sources return pointers into storage that
    // later calls may overwrite, so the text is copied into the returned string at once.
    if (home != nullptr && home[0] != '\0') return home;
    const passwd* user = getpwuid(getuid());
    if (user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return {};
}

}  // namespace

SettingsStore::SettingsStore() = default;

// A commit that writes something also calls the commit listener, so whatever the listener refers
// to must still exist when the store is destroyed.
SettingsStore::~SettingsStore() { Commit(); }

bool SettingsStore::Open(const std::string& path) {
    // Has to run before anything is reset: it writes through the old database_ and names the old
    // path_ in its error.
    Commit();
    database_.reset();
    values_.clear();
    pending_.clear();
    removeAll_ = false;
    path_ = path;
    error_.clear();
    openFailed_ = false;
    commitFailing_ = false;
    SettingsDatabase::OpenResult opened = SettingsDatabase::Open(path);
    if (!opened.database) {
        openFailed_ = true;
        Fail(opened.problem);
        Log::Error(error_ + "; running on defaults, and the file is left as it is.");
        return false;
    }
    database_ = std::move(opened.database);
    values_ = std::move(opened.rows);
    if (!opened.notice.empty()) Log::Info("Settings store " + Quoted(path_) + " " + opened.notice + ".");
    return true;
}

// Only sets the error; the callers log it with an ending of their own. path_ must already name the
// file concerned, which is why Open assigns it before opening.
void SettingsStore::Fail(const std::string& problem) {
    error_ = "Settings store " + Quoted(path_) + " " + problem;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

const SettingValue* SettingsStore::Find(std::string_view key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const SettingValue* value = Find(key);
    if (value == nullptr || value->AsInt() == nullptr) return defaultValue;
    return *value->AsInt();
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const SettingValue* value = Find(key);
    if (value == nullptr) return defaultValue;
    if (const float* f = value->AsFloat()) return *f;
    // Large ints are rounded to the nearest float: 16777217 reads back as 16777216.
    if (const int* i = value->AsInt()) return static_cast<float>(*i);
    return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const SettingValue* value = Find(key);
    if (value == nullptr || value->AsString() == nullptr) return std::string(defaultValue);
    return *value->AsString();
}

void SettingsStore::SetInt(std::string_view key, int value) { Write(key, SettingValue(value)); }

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("Settings: NaN is not a value that can be stored (key " + Quoted(key) +
                   "); nothing changed.");
        return;
    }
    Write(key, SettingValue(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, SettingValue(std::string(value)));
}

void SettingsStore::Write(std::string_view key, SettingValue value) {
    auto found = values_.find(key);
    // Writing what is already there costs nothing: the file has it, or it is pending already.
    if (found != values_.end() && found->second.SameAs(value)) return;
    if (found == values_.end())
        found = values_.emplace(std::string(key), value).first;
    else
        found->second = value;
    // The value is moved only here, after values_ has taken its copy. A second write to the same
    // key before a commit replaces the first, so the file gets just the latest one.
    pending_.insert_or_assign(found->first, std::move(value));
}

bool SettingsStore::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return false;
    // Queued before the erase, because found->first is gone afterwards. This also replaces a value
    // still pending for the key, so a key set and deleted between two commits is not written.
    pending_.insert_or_assign(found->first, std::nullopt);
    values_.erase(found);
    return true;
}

std::size_t SettingsStore::DeleteKeysStartingWith(std::string_view prefix) {
    std::size_t deleted = 0;
    // The keys are sorted, so those with the prefix stand together from its lower bound.
    auto key = values_.lower_bound(prefix);
    // An empty prefix matches every key. Unlike DeleteAll, this queues one deletion per key.
    while (key != values_.end() && std::string_view(key->first).starts_with(prefix)) {
        pending_.insert_or_assign(key->first, std::nullopt);
        key = values_.erase(key);
        ++deleted;
    }
    return deleted;
}

void SettingsStore::DeleteAll() {
    values_.clear();
    // Earlier pending writes are moot once everything goes. Later ones collect beside the flag:
    // setting a, deleting all and setting b leaves the flag and b alone for the commit.
    pending_.clear();
    removeAll_ = true;
}

bool SettingsStore::Commit() {
    if (!HasPendingWrites()) return true;
    if (database_ == nullptr) {
        // With nothing to write to, the queue is dropped so that it does not grow; values_ still
        // holds the values. A store that was never opened reports success here, one whose Open
        // failed reports false.
        pending_.clear();
        removeAll_ = false;
        return !openFailed_;
    }
    std::string problem;
    if (!database_->Write(removeAll_, pending_, problem)) {
        Fail("cannot be saved (" + problem + ")");
        // Commit may run every frame, so only the first failure in a row is logged; commitFailing_
        // is lowered again by a success or by Open.
        if (!commitFailing_) Log::Error(error_ + "; the changes are kept and saving is tried again.");
        commitFailing_ = true;
        return false;
    }
    pending_.clear();
    removeAll_ = false;
    if (commitFailing_) error_.clear();
    commitFailing_ = false;
    // Called last, with the queue already empty, so a listener that calls Commit itself returns at
    // once instead of writing again.
    if (commitListener_ && IsPersistent()) commitListener_();
    return true;
}

void SettingsStore::DiscardPendingWrites() {
    pending_.clear();
    removeAll_ = false;
}

std::string SettingsStore::DefaultPath() {
    // Relative values of XDG_DATA_HOME are to be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/antswarm/settings.db";
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return home + "/.local/share/antswarm/settings.db";
}

}  // namespace engine
