/*
 * Prepares, resets and frees one SQLite statement; a failed Prepare leaves it null, and a Use over
 * a null statement ends without doing anything.
 */
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

namespace Engine {

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

bool SqliteStatement::Prepare(sqlite3* db, const char* sql, std::string& error) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        return false;
    }
    return true;
}

SqliteStatement::Use::~Use() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    // A reset keeps the bound values, so they are cleared separately.
    sqlite3_clear_bindings(statement_);
}

}  // namespace Engine
