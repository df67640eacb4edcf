/*
 * Walks a record's reflected field table to load or delete the persistent values it holds. Both
 * walks resolve each entry to its SBase part through FieldValue. Loading then hands the value the
 * record's store and a derived key, while deleting uses the store and key the value was given
 * earlier.
 */
#include "OrinBasic/Common/SStruct.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace OrinBasic::Common {

SBase* SStruct::FieldValue(const Engine::FieldInfo& field, bool report) {
    // The field table's addresses are taken from the most derived object.
    void* self = dynamic_cast<void*>(this);
    void* value = field.type->AsBase(field.Get(self), Engine::TypeOf<SBase>());
    if (!value && report) Engine::Log::Error(field.name + " no suppot!");
    return static_cast<SBase*>(value);
}

void SStruct::Read() {
    for (const Engine::FieldInfo* field : FieldTable().AllFields()) {
        SBase* value = FieldValue(*field, true);
        if (!value) continue;
        if (listElement_ && (field->name == "n" || field->name == "p")) {
            Engine::Log::Error("SStruct '" + key + "': the field '" + field->name +
                               "' would be stored under " + key + "_" + field->name +
                               ", the list's link key; rename the field. It is left unread");
            continue;
        }
        // In a record keyed "Hero_Bag" the field "Count" gets "Hero_Bag_Count", so nested records
        // extend their parent's key.
        value->Init(sb, key + "_" + field->name);
    }
}

void SStruct::Delete() {
    Engine::KeyValueStore::Scope scope(sb ? sb->transactions() : nullptr);
    for (const Engine::FieldInfo* field : FieldTable().AllFields())
        if (SBase* value = FieldValue(*field, false)) value->Delete();
}

}  // namespace OrinBasic::Common
