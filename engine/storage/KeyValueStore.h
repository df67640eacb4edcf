#pragma once
// The platform's persistent key-value store: int, float and string values under string keys.
// Reading a key as another kind than it was stored returns the default. Every write is traced
// ({"ev":"save",...}, see SaveTrace.h).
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
};

}  // namespace Engine
