/*
 * Passes typed reads, writes, deletes and flushes straight to the key-value store it refers to,
 * keeping no copy of a value here.
 */
#include "OrinBasic/Common/PlatformStorage.h"

#include "engine/storage/KeyValueStore.h"

namespace OrinBasic::Common {

void PlatformStorage::SetInt(const std::string& key, int v) {
    store_.SetInt(key, v);
}
void PlatformStorage::SetFloat(const std::string& key, float v) {
    store_.SetFloat(key, v);
}
void PlatformStorage::SetSrting(const std::string& key, const std::string& v) {
    store_.SetString(key, v);
}
int PlatformStorage::GetInt(const std::string& key, int def) {
    return store_.GetInt(key, def);
}
float PlatformStorage::GetFloat(const std::string& key, float def) {
    return store_.GetFloat(key, def);
}
std::string PlatformStorage::GetSrting(const std::string& key, const std::string& def) {
    return store_.GetString(key, def);
}
void PlatformStorage::Delete(const std::string& key) {
    // The key is looked up first, so deleting an absent key ends without a DeleteKey call.
    if (store_.HasKey(key)) store_.DeleteKey(key);
}
void PlatformStorage::Save() {
    store_.Save();
}

}  // namespace OrinBasic::Common
