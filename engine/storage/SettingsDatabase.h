#pragma once

#include "engine/storage/SettingValue.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite file behind a SettingsStore: opening and checking it, reading every row once, and
// writing a frame's changes in one transaction. Nothing outside engine/storage sees SQLite.
//
// The file holds one table, settings(key TEXT PRIMARY KEY, kind TEXT, value), where kind is
// 'int', 'float' or 'string' and value is stored as INTEGER, REAL or TEXT to match (the table's
// CHECK constraints hold the file to that). PRAGMA application_id marks the file as ours and
// PRAGMA user_version is its layout version.
class SettingsDatabase {
public:
    using Rows = std::map<std::string, SettingValue, std::less<>>;
    // A key with a value is written; a key without one is deleted.
    using Changes = std::map<std::string, std::optional<SettingValue>, std::less<>>;

    struct OpenResult {
        std::unique_ptr<SettingsDatabase> database;  // none when the file cannot be used
        Rows rows;                                   // everything stored, when opened
        std::string problem;                         // what is wrong, when not opened
        std::string notice;                          // worth saying once, when opened: how it keeps its saves
    };

    // Opens the file at `path` (or ":memory:"), creating an empty store if the file is new or
    // empty. A file that is not an intact store of ours is never written to: the result then has
    // no database and says why.
    static OpenResult Open(const std::string& path);

    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Writes all of it in one transaction, or none of it: every row removed first when
    // `removeAll`, then each change. On failure returns false and says why in `problem`.
    bool Write(bool removeAll, const Changes& changes, std::string& problem);

private:
    explicit SettingsDatabase(sqlite3* db) : db_(db) {}
    std::string Problem(const char* what) const;
    // What is wrong after a failed read: damaged, not writable, or unreadable for another reason.
    std::string Unreadable() const;
    bool Execute(const char* sql);
    bool Check(std::string& problem);
    bool CheckIntegrity(std::string& problem);
    bool CheckLayout(bool& fresh, std::string& problem);
    bool CheckColumns(std::string& problem);
    bool ChooseJournal(bool inMemory, std::string& problem, std::string& notice);
    bool UseRollbackJournal(std::string& problem);
    bool CreateLayout(std::string& problem);
    bool ReadRows(Rows& rows, std::string& problem);
    bool Prepare(std::string& problem);
    bool Run(sqlite3_stmt* statement);
    bool WriteChange(const std::string& key, const std::optional<SettingValue>& value);

    sqlite3* db_ = nullptr;
    std::string failure_;  // SQLite's message for the last statement that failed
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace engine
