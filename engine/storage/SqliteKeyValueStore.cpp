#include "engine/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SaveTrace.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
const std::vector<std::string> kColumns = {"key", "kind", "value"};

enum class Layout { Ours, Empty, NotADatabase, Foreign, Unreadable };

struct Inspection {
    Layout layout;
    std::string detail;
};

// Reads the schema only: inspecting a file never writes to it.
Inspection Inspect(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    auto fail = [&](int code) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        return Inspection{code == SQLITE_NOTADB ? Layout::NotADatabase : Layout::Unreadable,
                          message};
    };
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr) !=
        SQLITE_OK)
        return fail(sqlite3_errcode(db));
    int code = sqlite3_step(statement);
    if (code != SQLITE_ROW) return fail(code);
    int64_t objects = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    statement = nullptr;
    if (objects == 0) return {Layout::Empty, {}};

    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1) ORDER BY cid", -1,
                           &statement, nullptr) != SQLITE_OK)
        return fail(sqlite3_errcode(db));
    sqlite3_bind_text(statement, 1, "kv", -1, SQLITE_STATIC);
    std::vector<std::string> columns;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW)
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    if (code != SQLITE_DONE) return fail(code);
    sqlite3_finalize(statement);
    if (columns != kColumns) return {Layout::Foreign, {}};
    return {Layout::Ours, {}};
}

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
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    uri += "?immutable=1";
    return sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

std::unique_ptr<SqliteKeyValueStore> Refuse(const std::string& reason, std::string* whyNot) {
    if (whyNot)
        *whyNot = reason;
    else
        Log::Error(reason);
    return nullptr;
}

}  // namespace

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
    sqlite3_close_v2(db);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, Mode mode,
                                                               std::string* whyNot) {
    const bool readOnly = mode == Mode::ReadOnly;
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
    if (!exists && !fs::is_directory(fs::path(absolute).parent_path(), ec))
        return Refuse("save file '" + path + "': the folder " +
                          fs::path(absolute).parent_path().string() + " does not exist",
                      whyNot);

    // An existing file is inspected over a read-only connection first: a file that is not ours
    // must come out of this untouched (a read-write connection could roll back its journal).
    Layout layout = Layout::Empty;
    if (exists && fs::file_size(absolute, ec) > 0) {
        sqlite3* probe = nullptr;
        int code = OpenReadOnly(absolute, &probe);
        Inspection inspection = code == SQLITE_OK
                                    ? Inspect(probe)
                                    : Inspection{Layout::Unreadable, sqlite3_errstr(code)};
        sqlite3_close_v2(probe);
        layout = inspection.layout;
        switch (layout) {
            case Layout::NotADatabase:
                return Refuse("save file '" + path +
                                  "' is not an SQLite database; it was left unchanged (move it "
                                  "away, or pass --save with another path)",
                              whyNot);
            case Layout::Foreign:
                return Refuse("save file '" + path +
                                  "' is an SQLite database without the save table kv (key, "
                                  "kind, value), probably another program's; it was left "
                                  "unchanged (pass --save with another path)",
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
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path, raw, readOnly));
    if (code != SQLITE_OK)
        return Refuse("save file '" + path + "' cannot be opened: " + sqlite3_errstr(code), whyNot);
    sqlite3_extended_result_codes(raw, 1);
    // A second process (the save tool beside a running game) waits briefly instead of failing.
    sqlite3_busy_timeout(raw, 2000);

    std::string error;
    if (!readOnly) {
        // FULL syncs the journal at every commit: a value that was set survives a power cut too.
        if (!Exec(raw, "PRAGMA journal_mode=WAL", error) ||
            !Exec(raw, "PRAGMA synchronous=FULL", error) || !Exec(raw, kCreateTable, error))
            return Refuse("save file '" + path + "' cannot be prepared: " + error, whyNot);
    } else if (layout == Layout::Empty) {
        store->hasTable_ = false;
        return store;
    }
    if (!store->PrepareStatements(error))
        return Refuse("save file '" + path + "' cannot be used: " + error, whyNot);
    return store;
}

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
           entries_.Prepare(db, "SELECT key, kind, value FROM kv ORDER BY key", error);
}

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
    int type = sqlite3_column_type(statement, valueColumn);
    switch (*kind) {
        case ValueKind::Int: {
            sqlite3_int64 i = sqlite3_column_int64(statement, valueColumn);
            if (type != SQLITE_INTEGER || i < INT_MIN || i > INT_MAX)
                return malformed("holds no 32-bit int");
            value.i = static_cast<int>(i);
            break;
        }
        case ValueKind::Float: {
            double d = sqlite3_column_double(statement, valueColumn);
            if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || !std::isfinite(d) ||
                std::fabs(d) > FLT_MAX)
                return malformed("holds no finite float");
            value.f = static_cast<float>(d);
            break;
        }
        case ValueKind::String: {
            if (type != SQLITE_TEXT) return malformed("holds no text");
            const unsigned char* text = sqlite3_column_text(statement, valueColumn);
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
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int code = sqlite3_step(use.get());
    if (code == SQLITE_ROW) return Decode(use.get(), 0, 1, key);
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

bool SqliteKeyValueStore::CheckWritable(const std::string& what) {
    if (!readOnly_) return true;
    ++failedWrites_;
    Log::Error("save file '" + path_ + "' is open read-only; " + what + " was not written");
    return false;
}

bool SqliteKeyValueStore::Finish(sqlite3_stmt* statement, const std::string& what) {
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    ++failedWrites_;
    Log::Error("save file '" + path_ + "': cannot write " + what + ": " +
               sqlite3_errmsg(db_.get()));
    return false;
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
    std::string what = "key '" + key + "'";
    if (!CheckWritable(what)) return;
    SqliteStatement::Use use(upsert_);
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(use.get(), 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(use.get(), 3, value);
    if (Finish(use.get(), what)) SaveTrace::SetInt(key, value);
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
    std::string what = "key '" + key + "'";
    if (!std::isfinite(value)) {
        ++failedWrites_;
        Log::Error("save: key '" + key + "': the float " + FormatFloat(value) +
                   " is not a finite number and was not stored");
        return;
    }
    if (!CheckWritable(what)) return;
    SqliteStatement::Use use(upsert_);
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(use.get(), 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(use.get(), 3, static_cast<double>(value));
    if (Finish(use.get(), what)) SaveTrace::SetFloat(key, value);
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    std::string what = "key '" + key + "'";
    if (!CheckWritable(what)) return;
    SqliteStatement::Use use(upsert_);
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(use.get(), 2, "string", -1, SQLITE_STATIC);
    sqlite3_bind_text(use.get(), 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (Finish(use.get(), what)) SaveTrace::SetString(key, value);
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    std::string what = "the deletion of key '" + key + "'";
    if (!CheckWritable(what)) return;
    SqliteStatement::Use use(delete_);
    sqlite3_bind_text(use.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (Finish(use.get(), what)) SaveTrace::DeleteKey(key);
}

void SqliteKeyValueStore::DeleteAll() {
    std::string what = "the deletion of every key";
    if (!CheckWritable(what)) return;
    SqliteStatement::Use use(deleteAll_);
    if (Finish(use.get(), what)) SaveTrace::DeleteAll();
}

void SqliteKeyValueStore::Save() {
    if (readOnly_) return;
    // Busy means a reader (the save tool) holds an old snapshot: the values are safe in the
    // journal already and the next checkpoint finishes the work.
    int code =
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK && code != SQLITE_BUSY)
        Log::Error("save file '" + path_ + "': checkpoint failed: " + sqlite3_errmsg(db_.get()));
}

}  // namespace Engine
