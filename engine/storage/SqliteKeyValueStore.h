#pragma once
// The persistent key-value store on an SQLite file: one table `kv` of (key TEXT PRIMARY KEY,
// kind 'int'|'float'|'string', value), in WAL journal mode. A set outside a transaction scope is
// its own transaction, committed at once; a scope's writes commit together (KeyValueStore.h).
// A killed process loses nothing committed and never leaves half a transaction. Syncing (the
// setting `save.sync`): "normal" (default) syncs at checkpoints, so a power cut may lose the last
// commits but never corrupts the file; "full" syncs every commit. Save() checkpoints the journal
// into the file.
//
// Our files carry our marks: PRAGMA application_id = kApplicationId and user_version =
// kUserVersion, set when the file is created (and on a save of an older build, which had none).
// Any other SQLite file that holds something (another application id, tables of its own, a kv
// table of another shape, a newer format) is refused and left exactly as it was.
//
// A write that fails (full disk) or is refused (a file or folder that is read-only, which is then
// read without creating journal files) is logged once; writeFailed() tells the game.
//
// The file is outside input: a row whose kind is unknown or whose value does not fit its kind
// (edited by hand, written by another version) reads as absent for its kind, with one log line.
// Keys and values only ever reach SQLite as bound parameters.
//
// Everything here runs on the main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SqliteStatement.h"

struct sqlite3;

namespace Engine {

class Settings;

class SqliteKeyValueStore final : public KeyValueStore {
public:
    enum class Mode {
        ReadWrite,  // opens the file, or creates it (its folder must exist)
        ReadOnly,   // the file must exist; nothing is ever written (the save tool's dump)
    };
    enum class Sync { Normal, Full };

    // "ORCS" in ASCII: the application id of our save files.
    static constexpr int32_t kApplicationId = 0x4F524353;
    // The save file's format; a file of a higher one is refused.
    static constexpr int32_t kUserVersion = 1;
    static constexpr const char* kSyncSetting = "save.sync";

    // "normal" or "full".
    static std::optional<Sync> ParseSync(std::string_view name);
    // The setting `save.sync`; anything else than "normal" or "full" gets one log line and Normal.
    static Sync SyncSetting(const Settings& settings);

    // Null when the file cannot be opened, is not an SQLite database, or is an SQLite database
    // without our table (another program's file); such a file is left exactly as it was. The
    // reason is logged as one line, or handed back through `whyNot` instead when it is given.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path,
                                                     Mode mode = Mode::ReadWrite,
                                                     std::string* whyNot = nullptr,
                                                     Sync sync = Sync::Normal);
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
    // A store opened read-only stamps nothing: another connection may write the file.
    std::optional<uint64_t> changeStamp() const override {
        return readOnly_ ? std::nullopt : std::optional<uint64_t>(stamp_);
    }

    bool writeFailed() const override { return failedWrites_ > 0; }

    const std::string& path() const { return path_; }
    // Opened with Mode::ReadOnly, or a file that cannot be written.
    bool readOnly() const { return readOnly_; }
    // Writes refused or failed since opening (read-only store, full disk ...); the first one was
    // logged.
    int failedWrites() const { return failedWrites_; }
    // Caps the file at `pages` pages (never below its current size), so that a write needing more
    // fails as on a full disk: how tests run out of space.
    void LimitPages(int pages);

protected:
    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;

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
    void ReportFailure(const std::string& what, const std::string& reason);
    void Rollback();

    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    // Declared before the statements, so they are finalized before the connection closes.
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::string path_;
    bool readOnly_;
    bool unwritable_ = false;  // read-only because the file or its folder cannot be written
    bool hasTable_ = true;     // false only for an empty database opened read-only
    bool began_ = false;       // an SQLite transaction is open
    int failedWrites_ = 0;
    uint64_t stamp_ = NewStamp();
    SqliteStatement select_, upsert_, delete_, deleteAll_, entries_, begin_, commit_, rollback_;
};

}  // namespace Engine
