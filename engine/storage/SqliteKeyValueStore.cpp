/*
 * Stores the values in one SQLite table, kv, and maps the transaction hooks to BEGIN, COMMIT and
 * ROLLBACK. Open inspects an existing file through a separate read-only connection, then opens the
 * real one, sets up table and marks where needed and prepares the statements that later calls
 * reuse. A write goes through CheckWritable, binds its values and ends in Finish, which steps the
 * statement and abandons the surrounding transaction on failure; its trace line follows success.
 * Reads go through Decode, which checks that the stored value fits its kind. began_ tells whether
 * an SQL transaction was really opened.
 */
#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/storage/SaveTrace.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps an integer, real or text as it was bound,
// and Decode can check it against kind. IF NOT EXISTS lets the same setup run over an older save
// that has the table but lacks the marks.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
const std::vector<std::string> kColumns = {"key", "kind", "value"};

// Open goes on with Ours and Empty; the other layouts make it refuse the file, each with its own
// message.
enum class Layout { Ours, Empty, NotADatabase, Foreign, Newer, Unreadable };

// detail completes the message of a refusal. When marked is false, Open runs the setup that writes
// the marks.
struct Inspection {
    Layout layout;
    std::string detail;
    bool marked = false;  // application_id and user_version are ours already
};

// Reads the header marks and the schema only: inspecting a file never writes to it.
//   ours:  application_id ours (or 0, a save of an older build) and exactly our table kv (key,
//          kind, value) with its primary-key index;
//   empty: no schema object and application_id 0 (a new database);
//   anything else that holds something is another program's file.
Inspection Inspect(sqlite3* db) {
    // Shared by the helpers below, so that fail can finalize whichever statement is still live.
    // fail copies the error text first, because finalizing may change it.
    sqlite3_stmt* statement = nullptr;
    auto fail = [&](int code) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        return Inspection{code == SQLITE_NOTADB ? Layout::NotADatabase : Layout::Unreadable,
                          message};
    };
    auto pragma = [&](const char* sql, int64_t& out) -> int {
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return sqlite3_errcode(db);
        int code = sqlite3_step(statement);
        if (code != SQLITE_ROW) return code;
        out = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        // Cleared so that a later fail does not finalize the same statement twice; finalizing null
        // does nothing.
        statement = nullptr;
        return SQLITE_OK;
    };
    int64_t applicationId = 0, userVersion = 0, objects = 0, foreign = 0;
    int code = pragma("PRAGMA application_id", applicationId);
    if (code == SQLITE_OK) code = pragma("PRAGMA user_version", userVersion);
    if (code == SQLITE_OK) code = pragma("SELECT count(*) FROM sqlite_master", objects);
    // Counts what does not belong to a save. SQLite itself creates the index sqlite_autoindex_kv_1
    // for the text primary key, so it has to be excepted along with the table.
    if (code == SQLITE_OK)
        code = pragma(
            "SELECT count(*) FROM sqlite_master WHERE NOT ((type = 'table' AND name = 'kv') OR "
            "(type = 'index' AND name = 'sqlite_autoindex_kv_1'))",
            foreign);
    if (code != SQLITE_OK) return fail(code);

    const bool ourId = applicationId == SqliteKeyValueStore::kApplicationId;
    if (applicationId != 0 && !ourId)
        return {Layout::Foreign, "it carries the application id " + std::to_string(applicationId)};
    if (objects == 0) return {Layout::Empty, {}, ourId};
    if (foreign > 0) return {Layout::Foreign, "it holds tables of its own"};

    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid", -1,
                           &statement, nullptr) != SQLITE_OK)
        return fail(sqlite3_errcode(db));
    sqlite3_bind_text(statement, 1, "kv", -1, SQLITE_STATIC);
    std::vector<std::string> columns;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    if (code != SQLITE_DONE) return fail(code);
    sqlite3_finalize(statement);
    if (columns != kColumns) return {Layout::Foreign, "its table kv has other columns"};
    if (userVersion > SqliteKeyValueStore::kUserVersion)
        return {Layout::Newer, "format " + std::to_string(userVersion)};
    // A save with application id 0 still counts as ours but comes back unmarked, so a writable
    // Open adds the marks.
    return {Layout::Ours, {}, ourId && userVersion == SqliteKeyValueStore::kUserVersion};
}

// Runs one or more statements whose rows don't matter. The message is allocated by SQLite and must
// go back through sqlite3_free; error is left untouched on success.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// A read-only connection. When no journal files sit beside the database, no connection has it
// open and everything is in the file itself: it is then read as immutable, which creates no
// journal files (a plain read-only connection would leave -wal and -shm files behind). Otherwise
// the journal files exist already and are shared with their writer as usual.
int OpenReadOnly(const std::string& absolute, sqlite3** db) {
    std::error_code ec;
    bool quiet = !fs::exists(absolute + "-wal", ec) && !fs::exists(absolute + "-shm", ec);
    if (!quiet) return sqlite3_open_v2(absolute.c_str(), db, SQLITE_OPEN_READONLY, nullptr);
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Percent-encodes the path byte by byte, as a raw '?' or '#' would end the path part of the
    // URI. A space (0x20) becomes %20: 0x20 >> 4 is 2 and 0x20 & 15 is 0. The bytes are unsigned
    // so that UTF-8 bytes above 127 give valid arguments to isalnum and valid indices into hex.
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    // With immutable set, SQLite takes no locks and does not look for changes, which is why this
    // path is kept for a file without journal files.
    uri += "?immutable=1";
    return sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

// The reason goes to one place: to the caller if it passed a string, otherwise to the log.
// Returning null lets Open refuse in a single return statement.
std::unique_ptr<SqliteKeyValueStore> Refuse(const std::string& reason, std::string* whyNot) {
    if (whyNot)
        *whyNot = reason;
    else
        Log::Error(reason);
    return nullptr;
}

}  // namespace

// A decoded row. Besides kind, Decode fills just the field that matches it; the others keep their
// defaults.
struct SqliteKeyValueStore::Value {
    ValueKind kind = ValueKind::Int;
    int i = 0;
    float f = 0;
    std::string s;
};

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, sqlite3* db, bool readOnly)
    : db_(db), path_(std::move(path)), readOnly_(readOnly) {}

SqliteKeyValueStore::~SqliteKeyValueStore() = default;

void SqliteKeyValueStore::CloseDatabase::operator()(sqlite3* db) const {
    // close_v2 accepts a connection that still has unfinalized statements and frees it once the
    // last of them is finalized, so the connection may be released before its statements.
    sqlite3_close_v2(db);
}

std::optional<SqliteKeyValueStore::Sync> SqliteKeyValueStore::ParseSync(std::string_view name) {
    if (name == "normal") return Sync::Normal;
    if (name == "full") return Sync::Full;
    return std::nullopt;
}

// An unknown name is logged and falls back to normal, so a typo in the settings does not keep the
// save file from opening.
SqliteKeyValueStore::Sync SqliteKeyValueStore::SyncSetting(const Settings& settings) {
    std::string name = settings.GetString(kSyncSetting, "normal");
    if (std::optional<Sync> sync = ParseSync(name)) return *sync;
    Log::Error(std::string("setting ") + kSyncSetting + ": '" + name +
               "' is neither \"normal\" nor \"full\"; the save file syncs as \"normal\"");
    return Sync::Normal;
}

// Returns null on refusal, with the reason passed through Refuse. Checks run from cheap to costly:
// the path, the file and folder, the contents by a read-only probe, and only then the connection
// the store keeps.
std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, Mode mode,
                                                               std::string* whyNot, Sync sync) {
    bool readOnly = mode == Mode::ReadOnly;
    if (path.empty()) return Refuse("save file: no path given", whyNot);
    std::error_code ec;
    // Absolute, so that a name starting with "file:" is never read as an SQLite URI.
    std::string absolute = fs::absolute(path, ec).string();
    if (ec) return Refuse("save file '" + path + "': " + ec.message(), whyNot);
    auto status = fs::status(absolute, ec);
    bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status))
        return Refuse("save file '" + path + "' is not a regular file", whyNot);
    if (!exists && readOnly) return Refuse("no save file at '" + path + "'", whyNot);
    const std::string folder = fs::path(absolute).parent_path().string();
    if (!exists && !fs::is_directory(folder, ec))
        return Refuse("save file '" + path + "': the folder " + folder + " does not exist", whyNot);
    // A file that cannot be written, or whose folder cannot take the journal files, is read as
    // it is and takes no writes; every write is refused (and reported once).
    bool unwritable = false;
    if (!readOnly && exists &&
        (::access(absolute.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0)) {
        readOnly = true;
        unwritable = true;
    }

    // An existing file is inspected over a read-only connection first: a file that is not ours
    // must come out of this untouched (a read-write connection could roll back its journal).
    Inspection inspection{Layout::Empty, {}};
    // A file of zero bytes stays Empty without a probe, as SQLite treats it as a new database. If
    // the size cannot be read, file_size returns the largest value and the file is probed anyway.
    if (exists && fs::file_size(absolute, ec) > 0) {
        sqlite3* probe = nullptr;
        int code = OpenReadOnly(absolute, &probe);
        inspection = code == SQLITE_OK ? Inspect(probe)
                                       : Inspection{Layout::Unreadable, sqlite3_errstr(code)};
        // SQLite usually hands back a connection even when opening failed, so it is closed on both
        // paths. The inspection holds copies of the texts and outlives it.
        sqlite3_close_v2(probe);
        switch (inspection.layout) {
            case Layout::NotADatabase:
                return Refuse("save file '" + path +
                                  "' is not an SQLite database; it was left unchanged (move it "
                                  "away, or pass --save with another path)",
                              whyNot);
            case Layout::Foreign:
                return Refuse("save file '" + path +
                                  "' is an SQLite database that is not a save of this game (" +
                                  inspection.detail +
                                  "), probably another program's; it was left unchanged (pass "
                                  "--save with another path)",
                              whyNot);
            case Layout::Newer:
                return Refuse(
                    "save file '" + path + "' was written by a newer version of the game (" +
                        inspection.detail + ", this one reads " + std::to_string(kUserVersion) +
                        "); it was left unchanged (update the game)",
                    whyNot);
            case Layout::Unreadable:
                return Refuse("save file '" + path + "' cannot be read: " + inspection.detail,
                              whyNot);
            case Layout::Ours:
            case Layout::Empty:
                break;
        }
    }

    sqlite3* raw = nullptr;
    int code = readOnly ? OpenReadOnly(absolute, &raw)
                        : sqlite3_open_v2(absolute.c_str(), &raw,
                                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store takes the connection before the code is checked, so that a failed open is closed
    // by the store's destruction. raw remains a borrowed pointer from here on.
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path, raw, readOnly));
    store->unwritable_ = unwritable;
    if (code != SQLITE_OK)
        return Refuse("save file '" + path + "' cannot be opened: " + sqlite3_errstr(code), whyNot);
    sqlite3_extended_result_codes(raw, 1);
    // A second process (the save tool beside a running game) waits briefly instead of failing.
    sqlite3_busy_timeout(raw, 2000);

    std::string error;
    if (!readOnly) {
        // WAL: a commit appends to the journal, so a killed process loses nothing committed and
        // never leaves a half-written transaction. NORMAL syncs at checkpoints only (a power cut
        // may lose the last commits but cannot corrupt the file); FULL syncs every commit.
        const char* synchronous =
            sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
        if (!Exec(raw, "PRAGMA journal_mode=WAL", error) || !Exec(raw, synchronous, error))
            return Refuse("save file '" + path + "' cannot be prepared: " + error, whyNot);
        // Table and marks in one transaction: a new file is either a whole save or empty.
        if (inspection.layout == Layout::Empty || !inspection.marked) {
            // BEGIN IMMEDIATE takes the write lock at the start, so a competing writer is met
            // before anything changes. For an older save the table creation does nothing and just
            // the two marks are written; both live in the database header and are covered by the
            // transaction.
            const std::string setup = std::string("BEGIN IMMEDIATE;") + kCreateTable +
                                      ";PRAGMA application_id=" + std::to_string(kApplicationId) +
                                      ";PRAGMA user_version=" + std::to_string(kUserVersion) +
                                      ";COMMIT";
            if (!Exec(raw, setup.c_str(), error)) {
                // Execution stops at the first failing statement and can leave the transaction
                // open, hence the rollback. Its own error goes to a separate string so that the
                // original reason is the one reported.
                std::string ignored;
                Exec(raw, "ROLLBACK", ignored);
                return Refuse("save file '" + path + "' cannot be prepared: " + error, whyNot);
            }
        }
    } else if (inspection.layout == Layout::Empty) {
        // An empty file opened for reading has no table kv, so preparing the statements would
        // fail. With hasTable_ false the reads answer as for an empty store, and readOnly_ makes
        // CheckWritable refuse the writes.
        store->hasTable_ = false;
        return store;
    }
    if (!store->PrepareStatements(error))
        return Refuse("save file '" + path + "' cannot be used: " + error, whyNot);
    return store;
}

// The chain stops at the first statement that fails and leaves its message in error. A read-only
// store needs no transaction statements, because BeginTransaction returns before using them and
// began_ is then not set.
bool SqliteKeyValueStore::PrepareStatements(std::string& error) {
    sqlite3* db = db_.get();
    return select_.Prepare(db, "SELECT kind, value FROM kv WHERE key = ?1", error) &&
           upsert_.Prepare(db,
                           "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, "
                           "value = excluded.value",
                           error) &&
           delete_.Prepare(db, "DELETE FROM kv WHERE key = ?1", error) &&
           deleteAll_.Prepare(db, "DELETE FROM kv", error) &&
           entries_.Prepare(db, "SELECT key, kind, value FROM kv ORDER BY key", error) &&
           (readOnly_ ||
            (begin_.Prepare(db, "BEGIN IMMEDIATE", error) && commit_.Prepare(db, "COMMIT", error) &&
             rollback_.Prepare(db, "ROLLBACK", error)));
}

// Turns the current row into a Value, or nothing if the row is malformed. The column numbers are
// passed in because Read selects kind and value as 0 and 1, while Entries has the key in front and
// uses 1 and 2.
std::optional<SqliteKeyValueStore::Value> SqliteKeyValueStore::Decode(
    sqlite3_stmt* statement, int kindColumn, int valueColumn, const std::string& key) const {
    auto malformed = [&](const std::string& problem) -> std::optional<Value> {
        Log::WarningOnce("save file '" + path_ + "': key '" + key + "' " + problem +
                         "; it reads as absent (fix it with `orin-chat save set`)");
        return std::nullopt;
    };
    const unsigned char* kindText = sqlite3_column_text(statement, kindColumn);
    std::string kindName = kindText ? reinterpret_cast<const char*>(kindText) : "";
    std::optional<ValueKind> kind = ParseValueKind(kindName);
    if (!kind) return malformed("has the unknown kind '" + kindName + "'");

    Value value;
    value.kind = *kind;
    // Taken before the value is fetched, because SQLite leaves the reported type undefined once a
    // column call has converted the value.
    int type = sqlite3_column_type(statement, valueColumn);
    switch (*kind) {
        case ValueKind::Int: {
            sqlite3_int64 i = sqlite3_column_int64(statement, valueColumn);
            // The range is checked on the 64-bit value before narrowing: 3000000000 is above
            // INT_MAX (2147483647) and is reported, not wrapped to a negative number.
            if (type != SQLITE_INTEGER || i < INT_MIN || i > INT_MAX)
                return malformed("holds no 32-bit int");
            value.i = static_cast<int>(i);
            break;
        }
        case ValueKind::Float: {
            double d = sqlite3_column_double(statement, valueColumn);
            // An integer such as 3 is accepted as a float too. The magnitude is checked before the
            // cast, since converting a double beyond the float range is undefined.
            if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || !std::isfinite(d) ||
                std::fabs(d) > FLT_MAX)
                return malformed("holds no finite float");
            value.f = static_cast<float>(d);
            break;
        }
        case ValueKind::String: {
            if (type != SQLITE_TEXT) return malformed("holds no text");
            const unsigned char* text = sqlite3_column_text(statement, valueColumn);
            // Asked for after the text, so that it counts the bytes of that text. Assigning by
            // length keeps any zero bytes inside the string.
            int bytes = sqlite3_column_bytes(statement, valueColumn);
            value.s.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
            break;
        }
    }
    return value;
}

std::optional<SqliteKeyValueStore::Value> SqliteKeyValueStore::Read(const std::string& key) const {
    if (!hasTable_) return std::nullopt;
    SqliteStatement::Use use(select_);
    // SQLITE_STATIC makes SQLite use the caller's bytes without a copy, so key must stay alive and
    // unchanged while the statement runs. The writes below bind their keys and texts under the
    // same rule.
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int code = sqlite3_step(use.get());
    if (code == SQLITE_ROW) return Decode(use.get(), 0, 1, key);
    // A failed read is logged but looks like an absent key to the caller, so the getters return
    // their default.
    if (code != SQLITE_DONE)
        Log::Error("save file '" + path_ + "': cannot read key '" + key +
                   "': " + sqlite3_errmsg(db_.get()));
    return std::nullopt;
}

bool SqliteKeyValueStore::HasKey(const std::string& key) const {
    if (!hasTable_) return false;
    SqliteStatement::Use use(select_);
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return sqlite3_step(use.get()) == SQLITE_ROW;
}

int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto value = Read(key);
    return value && value->kind == ValueKind::Int ? value->i : defaultValue;
}

float SqliteKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto value = Read(key);
    return value && value->kind == ValueKind::Float ? value->f : defaultValue;
}

std::string SqliteKeyValueStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
    auto value = Read(key);
    return value && value->kind == ValueKind::String ? value->s : defaultValue;
}

std::optional<ValueKind> SqliteKeyValueStore::KindOf(const std::string& key) const {
    auto value = Read(key);
    return value ? std::optional<ValueKind>(value->kind) : std::nullopt;
}

// Lists the rows in the byte order of their keys, which is SQLite's default text order. If
// stepping fails midway, the error is logged and the rows gathered so far are returned.
std::vector<StoredValue> SqliteKeyValueStore::Entries() const {
    std::vector<StoredValue> out;
    if (!hasTable_) return out;
    SqliteStatement::Use use(entries_);
    int code;
    while ((code = sqlite3_step(use.get())) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(use.get(), 0);
        std::string key(reinterpret_cast<const char*>(keyText),
                        static_cast<size_t>(sqlite3_column_bytes(use.get(), 0)));
        auto value = Decode(use.get(), 1, 2, key);
        // Decode has warned about the malformed row already; skipping it keeps the rest of the
        // listing usable.
        if (!value) continue;
        std::string text;
        switch (value->kind) {
            case ValueKind::Int:
                text = std::to_string(value->i);
                break;
            case ValueKind::Float:
                text = FormatFloat(value->f);
                break;
            case ValueKind::String:
                text = std::move(value->s);
                break;
        }
        out.push_back({std::move(key), value->kind, std::move(text)});
    }
    if (code != SQLITE_DONE)
        Log::Error("save file '" + path_ + "': cannot list the keys: " + sqlite3_errmsg(db_.get()));
    return out;
}

void SqliteKeyValueStore::ReportFailure(const std::string& what, const std::string& reason) {
    // The first failure is logged; the next ones would only repeat it (a full disk fails every
    // write that follows).
    if (failedWrites_++ > 0) return;
    // The advice depends on the cause: a store opened read-only on request just says so, while a
    // full disk or an unwritable file or folder is something the player can put right.
    Log::Error("save file '" + path_ + "': " + what + " was not written: " + reason +
               ". Progress is not saved from here on; " +
               (readOnly_ && !unwritable_
                    ? std::string("the file is open for reading only")
                    : std::string("free disk space or make the file and its folder writable, "
                                  "then start the game again")));
}

// The gate before each write and deletion. Dropping is tested first, so writes after an abandoned
// transaction vanish silently and do not count as new failures.
bool SqliteKeyValueStore::CheckWritable(const std::string& what) {
    if (dropping()) return false;
    if (!readOnly_) return true;
    ReportFailure(what, unwritable_ ? "the file or its folder is read-only" : "open read-only");
    return false;
}

// Steps a bound write and returns whether it succeeded, which decides whether the caller emits its
// trace line. Outside a scope a failing statement is undone by SQLite alone, and
// AbandonTransaction returns at once because the depth is 0.
bool SqliteKeyValueStore::Finish(sqlite3_stmt* statement, const std::string& what) {
    // Taken before the step, so a failed write changes the stamp too; that costs a reader one
    // needless read at most.
    stamp_ = NewStamp();
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    // The message is read before the rollback, which runs another statement on the connection and
    // would replace it.
    ReportFailure(what, sqlite3_errmsg(db_.get()));
    // All or nothing: the transaction this write belonged to is undone.
    AbandonTransaction();
    return false;
}

void SqliteKeyValueStore::BeginTransaction() {
    if (readOnly_) return;
    SqliteStatement::Use use(begin_);
    // Another process holding the write lock makes this step wait up to the 2000 ms busy timeout
    // set in Open before it fails.
    if (sqlite3_step(use.get()) != SQLITE_DONE) {
        ReportFailure("a transaction", sqlite3_errmsg(db_.get()));
        // Must be false before abandoning: RollbackTransaction then returns without a ROLLBACK or
        // a trace line for a transaction that never began. The scope stays abandoned, so its
        // writes are dropped and not committed one by one.
        began_ = false;
        AbandonTransaction();
        return;
    }
    began_ = true;
}

void SqliteKeyValueStore::CommitTransaction() {
    // Nothing was opened for a read-only store, so there is nothing to commit.
    if (!began_) return;
    began_ = false;
    {
        // The inner block ends this use of commit_ before Rollback runs its own statement.
        SqliteStatement::Use use(commit_);
        if (sqlite3_step(use.get()) == SQLITE_DONE) return;
        ReportFailure("a transaction", sqlite3_errmsg(db_.get()));
    }
    // Calls Rollback directly, because the scope has lowered the depth to 0 by now and
    // AbandonTransaction would return without doing anything.
    Rollback();
}

void SqliteKeyValueStore::RollbackTransaction() {
    if (!began_) return;
    began_ = false;
    Rollback();
}

void SqliteKeyValueStore::Rollback() {
    // Values read during the transaction may be cached under its stamps, so the restored contents
    // need a new one.
    stamp_ = NewStamp();
    // A failed write may have ended the transaction already (SQLite rolls back on some errors).
    if (!sqlite3_get_autocommit(db_.get())) {
        SqliteStatement::Use use(rollback_);
        sqlite3_step(use.get());
    }
    SaveTrace::Rollback();
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
    std::string what = "key '" + key + "'";
    if (!CheckWritable(what)) return;
    SqliteStatement::Use use(upsert_);
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(use.get(), 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(use.get(), 3, value);
    // Traced after the step succeeded, so a refused or failed write leaves no line claiming that
    // it was saved.
    if (Finish(use.get(), what)) SaveTrace::SetInt(key, value);
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
    std::string what = "key '" + key + "'";
    // Tested before CheckWritable and Finish, so a refused float neither counts as a failed write
    // nor abandons the transaction around it.
    if (!std::isfinite(value)) {
        Log::Error("save: key '" + key + "': the float " + FormatFloat(value) +
                   " is not a finite number and was not stored");
        return;
    }
    if (!CheckWritable(what)) return;
    SqliteStatement::Use use(upsert_);
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(use.get(), 2, "float", -1, SQLITE_STATIC);
    // Each finite float is exactly representable as a double, so the cast back in Decode yields
    // the same float.
    sqlite3_bind_double(use.get(), 3, static_cast<double>(value));
    if (Finish(use.get(), what)) SaveTrace::SetFloat(key, value);
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    std::string what = "key '" + key + "'";
    if (!CheckWritable(what)) return;
    SqliteStatement::Use use(upsert_);
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(use.get(), 2, "string", -1, SQLITE_STATIC);
    // Bound by length, so zero bytes inside the string are stored as well.
    sqlite3_bind_text(use.get(), 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (Finish(use.get(), what)) SaveTrace::SetString(key, value);
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    std::string what = "the deletion of key '" + key + "'";
    if (!CheckWritable(what)) return;
    SqliteStatement::Use use(delete_);
    // Deleting an absent key also ends in SQLITE_DONE, so it takes a new stamp and is traced like
    // any other deletion.
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (Finish(use.get(), what)) SaveTrace::DeleteKey(key);
}

void SqliteKeyValueStore::DeleteAll() {
    std::string what = "the deletion of every key";
    if (!CheckWritable(what)) return;
    SqliteStatement::Use use(deleteAll_);
    if (Finish(use.get(), what)) SaveTrace::DeleteAll();
}

// Caps the database at this many pages; a write that needs more then fails as on a full disk and
// takes the failure path in Finish. SQLite does not lower the cap below the file's present size.
void SqliteKeyValueStore::LimitPages(int pages) {
    std::string error;
    if (!Exec(db_.get(), ("PRAGMA max_page_count=" + std::to_string(pages)).c_str(), error))
        Log::Error("save file '" + path_ + "': cannot limit its size: " + error);
}

// Committed values do not depend on this call. It moves them from the journal into the database
// file and, in TRUNCATE mode, cuts the -wal file to zero bytes.
void SqliteKeyValueStore::Save() {
    // Inside a transaction the checkpoint waits for the commit.
    if (readOnly_ || inTransaction()) return;
    // Busy means a reader (the save tool) holds an old snapshot: the values are safe in the
    // journal already and the next checkpoint finishes the work.
    int code =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK && code != SQLITE_BUSY)
        Log::Error("save file '" + path_ + "': checkpoint failed: " + sqlite3_errmsg(db_.get()));
}

}  // namespace Engine
