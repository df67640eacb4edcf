/*
 * Keeps the values in a sorted map and makes transactions undoable by remembering old values
 * instead of buffering new ones. Writes go straight into the map, so reads need no knowledge of a
 * transaction. Before a write changes the map it passes dropping(), takes a new stamp and has
 * NoteBefore record the old value; the trace line follows the change. Commit just forgets the
 * notes, while rollback plays them back.
 */
#include "engine/storage/MemoryKeyValueStore.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/SaveTrace.h"

namespace Engine {

bool MemoryKeyValueStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if yields null when the key holds another kind, so a stored float 3 read as an int gives
    // the default and is not converted.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryKeyValueStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryKeyValueStore::NoteBefore(const std::string& key) {
    if (!inTransaction_ || beforeDeleteAll_) return;
    // A key already noted keeps its first note: with a=1, writing 2 and then 3 leaves 1 as the
    // value to restore.
    for (size_t i = 0; i < undoCount_; ++i)
        if (undo_[i].key == key) return;
    if (undoCount_ == undo_.size()) undo_.emplace_back();
    Undo& undo = undo_[undoCount_++];
    undo.key.assign(key);
    auto it = values_.find(key);
    if (it == values_.end())
        undo.before.reset();
    else
        undo.before = it->second;
}

void MemoryKeyValueStore::SetInt(const std::string& key, int value) {
    if (dropping()) return;
    stamp_ = NewStamp();
    NoteBefore(key);
    values_[key] = value;
    SaveTrace::SetInt(key, value);
}

void MemoryKeyValueStore::SetFloat(const std::string& key, float value) {
    if (dropping()) return;
    stamp_ = NewStamp();
    if (!std::isfinite(value)) {
        Log::Error("save: key '" + key + "': the float " + FormatFloat(value) +
                   " is not a finite number and was not stored");
        return;
    }
    NoteBefore(key);
    values_[key] = value;
    SaveTrace::SetFloat(key, value);
}

void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) {
    if (dropping()) return;
    stamp_ = NewStamp();
    NoteBefore(key);
    values_[key] = value;
    SaveTrace::SetString(key, value);
}

void MemoryKeyValueStore::DeleteKey(const std::string& key) {
    if (dropping()) return;
    stamp_ = NewStamp();
    NoteBefore(key);
    values_.erase(key);
    SaveTrace::DeleteKey(key);
}

void MemoryKeyValueStore::DeleteAll() {
    if (dropping()) return;
    stamp_ = NewStamp();
    // A second DeleteAll keeps the first snapshot, which holds the older state. The clear below is
    // still needed, as a moved-from map has no guaranteed contents.
    if (inTransaction_ && !beforeDeleteAll_) beforeDeleteAll_ = std::move(values_);
    values_.clear();
    SaveTrace::DeleteAll();
}

void MemoryKeyValueStore::BeginTransaction() {
    inTransaction_ = true;
    undoCount_ = 0;
    beforeDeleteAll_.reset();
}

void MemoryKeyValueStore::CommitTransaction() {
    inTransaction_ = false;
    undoCount_ = 0;
    beforeDeleteAll_.reset();
}

void MemoryKeyValueStore::RollbackTransaction() {
    // The snapshot goes back before the notes. With a=1, a write of 2 and then DeleteAll, the
    // snapshot restores a=2 and the note then restores a=1.
    if (beforeDeleteAll_) values_ = std::move(*beforeDeleteAll_);
    // Each key was noted once, before its first write, so the order does not matter.
    for (size_t i = 0; i < undoCount_; ++i) {
        Undo& undo = undo_[i];
        if (undo.before)
            values_.insert_or_assign(undo.key, std::move(*undo.before));
        else
            values_.erase(undo.key);
    }
    inTransaction_ = false;
    undoCount_ = 0;
    beforeDeleteAll_.reset();
    // A fresh stamp, not the one from before the transaction: a reader may have cached values
    // under a stamp taken during it.
    stamp_ = NewStamp();
    SaveTrace::Rollback();
}

std::vector<StoredValue> MemoryKeyValueStore::Entries() const {
    std::vector<StoredValue> out;
    out.reserve(values_.size());
    for (auto& [key, value] : values_) {
        // Relies on the variant listing its types in the order of ValueKind, as KindOf does too.
        auto kind = static_cast<ValueKind>(value.index());
        std::string text;
        if (auto* i = std::get_if<int>(&value)) text = std::to_string(*i);
        if (auto* f = std::get_if<float>(&value)) text = FormatFloat(*f);
        if (auto* s = std::get_if<std::string>(&value)) text = *s;
        out.push_back({key, kind, std::move(text)});
    }
    return out;
}

std::optional<ValueKind> MemoryKeyValueStore::KindOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return static_cast<ValueKind>(it->second.index());
}

}  // namespace Engine
