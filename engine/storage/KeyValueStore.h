#pragma once
// The platform's persistent key-value store: int, float and string values under string keys.
// Reading a key as another kind than it was stored returns the default. Every write is traced
// ({"ev":"save",...}, see SaveTrace.h).
//
// Transaction scopes. A set outside any scope is committed at once. Writes made while a Scope is
// alive form one transaction that is kept whole or not at all:
//
//   {
//       KeyValueStore::Scope scope(store);
//       store.SetString("PlayerIDLevel_5_0", "0_0_1");
//       store.SetString("PlayerInNowLeves_5", "0|0_0_1");
//   }   // the scope ends normally: both values are committed together
//
// - A scope that ends normally commits, when it is the outermost one. A scope opened while
//   another is alive joins it: everything commits when the outermost scope ends.
// - Reads inside the transaction see its writes at once.
// - A transaction that never ends (the process is killed, the machine stops) leaves nothing: the
//   store holds what it held before the outermost scope began.
// - A transaction is abandoned by Abandon(), by an exception leaving any of its scopes, or by a
//   write of it that fails (full disk). Its writes are then rolled back at once, and every
//   further write up to the end of the outermost scope is dropped, so no part of it is kept.
// - The store must outlive its scopes. Scopes belong to the main thread, like the store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class ValueKind { Int, Float, String };

// "int", "float", "string": the names the save file, the trace and the save tool use.
const char* ValueKindName(ValueKind kind);
std::optional<ValueKind> ParseValueKind(std::string_view name);
// The shortest decimal text that reads back as the same float ("0.1", "3", "-2.5e-07").
std::string FormatFloat(float value);

struct StoredValue {
    std::string key;
    ValueKind kind;
    std::string text;  // the value in decimal or as stored text
};

class KeyValueStore {
public:
    // Guard of a transaction scope (see above). `store` may be null: the scope does nothing.
    class Scope {
    public:
        explicit Scope(KeyValueStore& store) : Scope(&store) {}
        explicit Scope(KeyValueStore* store);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // Rolls the whole transaction back now, outer scopes included; later writes of it are
        // dropped.
        void Abandon();

    private:
        KeyValueStore* store_;
        int exceptions_;
    };

    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    // A value that is not finite is refused with a log line (it could not be read back).
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;

    // Every entry, sorted by key (byte order; the save tool and tests).
    virtual std::vector<StoredValue> Entries() const = 0;
    virtual std::optional<ValueKind> KindOf(const std::string& key) const = 0;

    // True once a write failed or was refused (full disk, read-only file): progress made since is
    // not kept. The first failure was logged; the game tells the player, a headless run fails.
    virtual bool writeFailed() const { return false; }
    // Whether a transaction scope is alive.
    bool inTransaction() const { return depth_ > 0; }

    // A stamp of the store's contents: it takes a new value whenever a write, a deletion or a
    // rollback may have changed them, and no two stores or states share one, so a reader that
    // asks for a value every frame can keep what it read under the stamp it read it at. Null
    // for a store that does not stamp its changes: read it again every time.
    virtual std::optional<uint64_t> changeStamp() const { return std::nullopt; }

protected:
    // The outermost scope began / ended normally / the transaction was abandoned (roll back now).
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;
    // True while the transaction has been abandoned: writes are dropped.
    bool dropping() const { return abandoned_; }
    // Abandons the transaction, when one is alive (a store calls it when a write failed).
    void AbandonTransaction();
    // For stores that stamp their changes: a stamp no store has had yet.
    static uint64_t NewStamp();

private:
    int depth_ = 0;
    bool abandoned_ = false;
};

}  // namespace Engine
