/*
 * Binds a store and key before OnInit, whose default Read may need both.
 */
#include "OrinBasic/Common/SBase.h"

#include <utility>

namespace OrinBasic::Common {

void SBase::Init(StorageBase* store, std::string k) {
    sb = store;
    key = std::move(k);
    OnInit();
}

void SBase::Save() {
    if (sb) sb->Save();
}

}  // namespace OrinBasic::Common
