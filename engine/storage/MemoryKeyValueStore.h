#pragma once
// A key-value store that lives only in memory: the store a World uses when the app attached no
// save file (tests of the game, tools). Same behaviour and trace lines as the SQLite store,
// transaction scopes included: a transaction notes each key's value before its first write to it,
// and a rollback puts those back.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace Engine {

class MemoryKeyValueStore final : public KeyValueStore {
public:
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
    void Save() override {}

    std::vector<StoredValue> Entries() const override;
    std::optional<ValueKind> KindOf(const std::string& key) const override;
    std::optional<uint64_t> changeStamp() const override { return stamp_; }

protected:
    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;

private:
    // The alternative's index is the ValueKind.
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    // A key's value before the transaction first wrote it; none when the key was absent.
    struct Undo {
        std::string key;
        std::optional<Value> before;
    };
    // Notes `key`'s value before a write, the first time the transaction writes it.
    void NoteBefore(const std::string& key);

    Values values_;
    bool inTransaction_ = false;
    // The first `undoCount_` entries are the transaction's; the ones after it are kept from
    // earlier transactions so that their strings' room is used again.
    std::vector<Undo> undo_;
    size_t undoCount_ = 0;
    // The values as a DeleteAll of the transaction found them; after it no write is noted, as
    // the rollback puts these back whole (and then the entries noted before it).
    std::optional<Values> beforeDeleteAll_;
    uint64_t stamp_ = NewStamp();
};

}  // namespace Engine
