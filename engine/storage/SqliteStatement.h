#pragma once
// One prepared SQLite statement, finalized with its owner. Values are always bound as parameters;
// no SQL text is ever built from data.
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False (with `error` set to SQLite's message) when the statement cannot be prepared.
    bool Prepare(sqlite3* db, const char* sql, std::string& error);
    sqlite3_stmt* get() const { return statement_; }
    bool prepared() const { return statement_ != nullptr; }

    // Scope of one execution: resets the statement and drops its bindings when it ends, so a
    // read finishes its transaction and the next use starts clean.
    class Use {
    public:
        explicit Use(const SqliteStatement& statement) : statement_(statement.statement_) {}
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        sqlite3_stmt* get() const { return statement_; }

    private:
        sqlite3_stmt* statement_;
    };

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace Engine
