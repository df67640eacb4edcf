#pragma once
// The persistent key-value store on an SQLite file: one table `kv` of (key TEXT PRIMARY KEY,
// kind 'int'|'float'|'string', value), in WAL journal mode. Every set is its own transaction,
// committed at once with a synced journal, so neither a crash nor a kill loses a value that was
// set or leaves a half-written one; Save() checkpoints the journal into the file.
//
// The file is outside input: a row whose kind is unknown or whose value does not fit its kind
// (edited by hand, written by another version) reads as absent for its kind, with one log line.
// Keys and values only ever reach SQLite as bound parameters.
//
// Everything here runs on the main thread.
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStatement.h"

struct sqlite3;

namespace Engine {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    enum class Mode {
        ReadWrite,  // opens the file, or creates it (its folder must exist)
        ReadOnly,   // the file must exist; nothing is ever written (the save tool's dump)
    };

    // Null when the file cannot be opened, is not an SQLite database, or is an SQLite database
    // without our table (another program's file); such a file is left exactly as it was. The
    // reason is logged as one line, or handed back through `whyNot` instead when it is given.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path,
                                                     Mode mode = Mode::ReadWrite,
                                                     std::string* whyNot = nullptr);
    ~SqliteKeyValueStore() override;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override;

    std::vector<StoredValue> Entries() const override;
    std::optional<ValueKind> KindOf(const std::string& key) const override;

    const std::string& path() const { return path_; }
    bool readOnly() const { return readOnly_; }
    // Writes refused or failed since opening (read-only store, full disk ...); each was logged.
    int failedWrites() const { return failedWrites_; }

private:
    struct Value;

    SqliteKeyValueStore(std::string path, sqlite3* db, bool readOnly);
    bool PrepareStatements(std::string& error);
    // The stored value of `key` if it exists and is well-formed.
    std::optional<Value> Read(const std::string& key) const;
    std::optional<Value> Decode(sqlite3_stmt* statement, int kindColumn, int valueColumn,
                                const std::string& key) const;
    bool CheckWritable(const std::string& what);
    bool Finish(sqlite3_stmt* statement, const std::string& what);

    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    // Declared before the statements, so they are finalized before the connection closes.
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::string path_;
    bool readOnly_;
    bool hasTable_ = true;  // false only for an empty database opened read-only
    int failedWrites_ = 0;
    SqliteStatement select_, upsert_, delete_, deleteAll_, entries_;
};

}  // namespace Engine
