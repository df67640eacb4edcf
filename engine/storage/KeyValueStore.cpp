/*
 * Counts nested scopes in depth_, so that the outermost one begins and ends the store's
 * transaction, while abandoned_ carries a failure at any depth to that end. The concrete store
 * does the work in its transaction hooks and asks dropping() before a write. The kind names, float
 * text and stamps that stores share are made here too.
 */
#include "engine/storage/KeyValueStore.h"

#include <atomic>
#include <charconv>
#include <exception>

namespace Engine {

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
    }
    return "string";
}

std::optional<ValueKind> ParseValueKind(std::string_view name) {
    if (name == "int") return ValueKind::Int;
    if (name == "float") return ValueKind::Float;
    if (name == "string") return ValueKind::String;
    return std::nullopt;
}

std::string FormatFloat(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

KeyValueStore::Scope::Scope(KeyValueStore* store)
    : store_(store), exceptions_(std::uncaught_exceptions()) {
    if (!store_) return;
    if (store_->depth_++ == 0) {
        // The depth is raised and the flag cleared before the hook runs, because a
        // BeginTransaction that fails may itself abandon the transaction.
        store_->abandoned_ = false;
        store_->BeginTransaction();
    }
}

KeyValueStore::Scope::~Scope() {
    if (!store_) return;
    // An exception leaving the scope abandons the transaction: its writes may be partial.
    if (std::uncaught_exceptions() > exceptions_) Abandon();
    if (--store_->depth_ > 0) return;
    if (!store_->abandoned_) store_->CommitTransaction();
    store_->abandoned_ = false;
}

void KeyValueStore::Scope::Abandon() {
    if (store_) store_->AbandonTransaction();
}

uint64_t KeyValueStore::NewStamp() {
    static std::atomic<uint64_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed) + 1;
}

void KeyValueStore::AbandonTransaction() {
    if (depth_ == 0 || abandoned_) return;
    // Set first, so dropping() already holds while the hook runs.
    abandoned_ = true;
    RollbackTransaction();
}

}  // namespace Engine
