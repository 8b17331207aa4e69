#pragma once

// A second, independent connection to a store's file, so the tests see what is really on disk
// rather than what the store believes it wrote.
#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>

namespace storagetest {

class SqliteProbe {
public:
    struct Row {
        std::string kind;
        std::string type;  // SQLite's typeof(value)
        std::string value;
    };

    explicit SqliteProbe(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~SqliteProbe() { sqlite3_close(db_); }
    SqliteProbe(const SqliteProbe&) = delete;
    SqliteProbe& operator=(const SqliteProbe&) = delete;

    bool Ok() const { return db_ != nullptr; }

    bool Execute(const std::string& sql) {
        return db_ != nullptr && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The first column of the first row, or none when the statement fails or gives no row.
    std::optional<std::string> Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> text;
        if (db_ != nullptr && sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            text = Column(statement, 0);
        sqlite3_finalize(statement);
        return text;
    }

    // Every row of the settings table; none when it cannot be read.
    std::optional<std::map<std::string, Row>> Rows() {
        sqlite3_stmt* statement = nullptr;
        if (db_ == nullptr || sqlite3_prepare_v2(db_, "SELECT key, kind, typeof(value), value FROM settings",
                                                 -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return std::nullopt;
        }
        std::map<std::string, Row> rows;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            rows[Column(statement, 0)] =
                Row{Column(statement, 1), Column(statement, 2), Column(statement, 3)};
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) return std::nullopt;
        return rows;
    }

    std::optional<Row> Find(const std::string& key) {
        auto rows = Rows();
        if (!rows || rows->count(key) == 0) return std::nullopt;
        return rows->at(key);
    }

private:
    static std::string Column(sqlite3_stmt* statement, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement, column));
    }

    sqlite3* db_ = nullptr;
};

}  // namespace storagetest
