#include "engine/storage/SettingsDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// "ANTS": marks the file as this game's settings store.
constexpr int kApplicationId = 0x414E5453;
constexpr int kLayoutVersion = 1;
// How long a save waits for another process (the settings command) to finish writing.
constexpr int kBusyMilliseconds = 100;

// The one CHECK also limits kind to the three names. (An IN list there would cost a temporary
// index per row written: ten times the cost of a frame's save.)
constexpr const char* kCreateLayout = R"sql(
BEGIN IMMEDIATE;
CREATE TABLE settings (
    key   TEXT NOT NULL PRIMARY KEY,
    kind  TEXT NOT NULL,
    value NOT NULL,
    CHECK ((kind = 'int' AND typeof(value) = 'integer') OR
           (kind = 'float' AND typeof(value) = 'real') OR
           (kind = 'string' AND typeof(value) = 'text'))
) WITHOUT ROWID;
PRAGMA application_id = 1095652435;
PRAGMA user_version = 1;
COMMIT;
)sql";
static_assert(kApplicationId == 1095652435, "the layout script spells the id out");

// The browser saves its file system to IndexedDB a file at a time, between frames: a log saved at
// another moment than the file it belongs to would mix two commits on the next visit. A file with
// a rollback journal is whole after every commit, on its own.
#if defined(__EMSCRIPTEN__)
constexpr bool kFilesSavedOneByOne = true;
#else
constexpr bool kFilesSavedOneByOne = false;
#endif

bool MakeFolders(const std::string& path, std::string& problem) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    problem = "cannot be created: its folder '" + folder.string() + "' cannot be made (" +
              (error ? error.message() : std::string("a file is in the way")) + ")";
    return false;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// The journal mode a PRAGMA journal_mode statement leaves the file in; empty when it failed.
std::string SetJournalMode(sqlite3* db, const char* statementText) {
    sqlite3_stmt* statement = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, statementText, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        mode = ColumnText(statement, 0);
    sqlite3_finalize(statement);
    return mode;
}

// A row as stored, or none when its kind and its value's type disagree (a file edited by hand).
std::optional<SettingValue> ReadValue(sqlite3_stmt* statement) {
    const std::optional<SettingValue::Kind> kind = SettingValue::ParseKind(ColumnText(statement, 1));
    const int type = sqlite3_column_type(statement, 2);
    if (kind == SettingValue::Kind::Int && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
        if (value < INT_MIN || value > INT_MAX) return std::nullopt;
        return std::make_optional<SettingValue>(static_cast<int>(value));
    }
    if (kind == SettingValue::Kind::Float && type == SQLITE_FLOAT)
        return std::make_optional<SettingValue>(static_cast<float>(sqlite3_column_double(statement, 2)));
    if (kind == SettingValue::Kind::String && type == SQLITE_TEXT)
        return std::make_optional<SettingValue>(ColumnText(statement, 2));
    return std::nullopt;
}

}  // namespace

SettingsDatabase::OpenResult SettingsDatabase::Open(const std::string& path) {
    OpenResult result;
    if (path.empty()) {
        result.problem = "has no file name";
        return result;
    }
    if (path != ":memory:" && !MakeFolders(path, result.problem)) return result;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SettingsDatabase> database(new SettingsDatabase(raw));
    if (rc != SQLITE_OK) {
        result.problem = database->Problem("cannot be opened");
        return result;
    }
    if (!database->Check(result.problem)) return result;
    if (!database->ChooseJournal(path == ":memory:", result.problem, result.notice)) return result;
    if (!database->ReadRows(result.rows, result.problem)) return result;
    if (!database->Prepare(result.problem)) return result;
    // Intact and ours: from here on closing may fold the log back into the file.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.database = std::move(database);
    return result;
}

SettingsDatabase::~SettingsDatabase() {
    for (sqlite3_stmt* statement : {upsert_, erase_, eraseAll_, begin_, commit_, rollback_})
        sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

std::string SettingsDatabase::Problem(const char* what) const {
    return std::string(what) + " (" + sqlite3_errmsg(db_) + ")";
}

std::string SettingsDatabase::Unreadable() const {
    const int code = sqlite3_errcode(db_) & 0xff;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) return Problem("is damaged");
    // A read-only folder shows up here: the log and its index cannot be made next to the file.
    if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM)
        return Problem("cannot be used") + "; make the file and its folder writable";
    return Problem("cannot be read");
}

bool SettingsDatabase::Execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Only reads (a new, empty file excepted: it gets its table), so a file that turns out not to be an
// intact store of ours is left as it was.
bool SettingsDatabase::Check(std::string& problem) {
    // Until the file has passed, closing must not fold a log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "is read-only (make the file and its folder writable)";
        return false;
    }
    if (!CheckIntegrity(problem)) return false;
    bool fresh = false;
    if (!CheckLayout(fresh, problem)) return false;
    if (fresh) return CreateLayout(problem);
    return CheckColumns(problem);
}

bool SettingsDatabase::CheckIntegrity(std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        problem = Unreadable();
        return false;
    }
    std::string first;
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (rows++ == 0) first = ColumnText(statement, 0);
    }
    if (rc != SQLITE_DONE)
        problem = Unreadable();
    else if (rows != 1 || first != "ok")
        problem = "is damaged (quick_check: " + first + ")";
    sqlite3_finalize(statement);
    return problem.empty();
}

bool SettingsDatabase::CheckLayout(bool& fresh, std::string& problem) {
    const char* sql =
        "SELECT (SELECT count(*) FROM sqlite_schema), (SELECT application_id FROM pragma_application_id), "
        "(SELECT user_version FROM pragma_user_version)";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_ROW) {
        problem = Unreadable();
        sqlite3_finalize(statement);
        return false;
    }
    const sqlite3_int64 objects = sqlite3_column_int64(statement, 0);
    const sqlite3_int64 application = sqlite3_column_int64(statement, 1);
    const sqlite3_int64 version = sqlite3_column_int64(statement, 2);
    sqlite3_finalize(statement);
    fresh = objects == 0 && application == 0 && version == 0;
    if (fresh) return true;
    if (application != kApplicationId) {
        problem = "is not a settings store of this game (another program's database)";
        return false;
    }
    if (version != kLayoutVersion) {
        problem = "has layout version " + std::to_string(version) + "; this build reads version " +
                  std::to_string(kLayoutVersion);
        return false;
    }
    return true;
}

bool SettingsDatabase::CheckColumns(std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    std::string columns;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('settings') ORDER BY cid", -1, &statement,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) columns += ColumnText(statement, 0) + ",";
    }
    sqlite3_finalize(statement);
    if (columns == "key,kind,value,") return true;
    problem = "has no settings table of the expected form (key, kind, value)";
    return false;
}

// With a write-ahead log a commit is one append to the log. synchronous=NORMAL leaves the fsync
// to checkpoints: a killed process loses nothing that was committed (the log is in the system's
// hands once written), and a power cut may lose the last commits but never leaves a half-written
// store. FULL would fsync on every frame that wrote something, which a phone feels. Where the log
// cannot be kept, or should not be (the browser), a rollback journal takes its place.
bool SettingsDatabase::ChooseJournal(bool inMemory, std::string& problem, std::string& notice) {
    if (inMemory) return true;
    if (kFilesSavedOneByOne) {
        if (!UseRollbackJournal(problem)) return false;
        notice =
            "keeps a rollback journal: the browser stores its files one by one, and a log stored apart "
            "from its file could undo part of a save";
        return true;
    }
    const std::string mode = SetJournalMode(db_, "PRAGMA journal_mode = WAL");
    if (mode.empty()) {
        problem = Problem("cannot keep a write-ahead log");
        return false;
    }
    if (mode == "wal") {
        if (Execute("PRAGMA synchronous = NORMAL")) return true;
        problem = Problem("cannot be set up");
        return false;
    }
    // The log needs memory shared between processes, which some file systems (network ones, some
    // sandboxes) cannot give. A rollback journal keeps every save whole all the same.
    if (!UseRollbackJournal(problem)) return false;
    notice = "keeps a rollback journal: this file system cannot hold a write-ahead log";
    return true;
}

bool SettingsDatabase::UseRollbackJournal(std::string& problem) {
    const std::string mode = SetJournalMode(db_, "PRAGMA journal_mode = DELETE");
    if (mode != "delete") {
        problem = mode.empty() ? Problem("cannot keep a journal")
                               : "cannot keep a journal (it stays in " + mode + " mode)";
        return false;
    }
    // Without the log, only a full sync at each commit keeps a power cut from damaging the file.
    if (Execute("PRAGMA synchronous = FULL")) return true;
    problem = Problem("cannot be set up");
    return false;
}

bool SettingsDatabase::CreateLayout(std::string& problem) {
    if (Execute(kCreateLayout)) return true;
    problem = Problem("cannot be created");
    if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK");
    return false;
}

bool SettingsDatabase::ReadRows(Rows& rows, std::string& problem) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &statement, nullptr) !=
        SQLITE_OK) {
        problem = Unreadable();
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::optional<SettingValue> value = ReadValue(statement);
        if (!value) {
            problem = "has a row that is not an int, float or string of its kind (key '" +
                      ColumnText(statement, 0) + "')";
            break;
        }
        rows.insert_or_assign(ColumnText(statement, 0), std::move(*value));
    }
    if (problem.empty() && rc != SQLITE_DONE) problem = Unreadable();
    sqlite3_finalize(statement);
    if (!problem.empty()) rows.clear();
    return problem.empty();
}

bool SettingsDatabase::Prepare(std::string& problem) {
    struct Job {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Job jobs[] = {
        {&upsert_,
         "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&erase_, "DELETE FROM settings WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM settings"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Job& job : jobs) {
        if (sqlite3_prepare_v3(db_, job.sql, -1, SQLITE_PREPARE_PERSISTENT, job.statement, nullptr) !=
            SQLITE_OK) {
            problem = Problem("cannot be prepared for writing");
            return false;
        }
    }
    return true;
}

bool SettingsDatabase::Write(bool removeAll, const Changes& changes, std::string& problem) {
    bool ok = Run(begin_) && (!removeAll || Run(eraseAll_));
    for (auto change = changes.begin(); ok && change != changes.end(); ++change)
        ok = WriteChange(change->first, change->second);
    if (ok && Run(commit_)) return true;
    problem = failure_;
    // A failed COMMIT (the file is busy) leaves the transaction open.
    if (!sqlite3_get_autocommit(db_)) Run(rollback_);
    return false;
}

bool SettingsDatabase::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) failure_ = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool SettingsDatabase::WriteChange(const std::string& key, const std::optional<SettingValue>& value) {
    sqlite3_stmt* statement = value ? upsert_ : erase_;
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value) {
        sqlite3_bind_text(statement, 2, SettingValue::KindName(value->GetKind()), -1, SQLITE_STATIC);
        if (const int* i = value->AsInt()) sqlite3_bind_int(statement, 3, *i);
        if (const float* f = value->AsFloat()) sqlite3_bind_double(statement, 3, static_cast<double>(*f));
        if (const std::string* s = value->AsString())
            sqlite3_bind_text64(statement, 3, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return Run(statement);
}

}  // namespace engine
