#pragma once
// A persistent record: its fields are persistent values (SInt, SFloat, SString, nested SStructs,
// SLinkLists), each stored under "<record key>_<field name>". The fields are the ones its field
// table lists, in order; a field's default is what its member is constructed with:
//
//   struct Hero final : SStruct {
//       SInt Level{1};
//       SString Name{"nobody"};
//       const Engine::TypeInfo& FieldTable() const override { return Engine::TypeOf<Hero>(); }
//       static void Reflect(Engine::TypeBuilder<Hero>& t) {
//           t.Field("Level", &Hero::Level).Field("Name", &Hero::Name);
//       }
//   };
//   hero.Init(&storage, "Hero");   // reads Hero_Level and Hero_Name
//   hero.Level.SetValue(2);        // writes Hero_Level
//
// A listed field that is not a persistent value is logged ("<field> no suppot!") and skipped.
// A record that is an element of an SLinkList refuses fields named "n" and "p", whose keys are
// the list's links.
#include <string>

#include "OrinBasic/Common/SBase.h"

namespace OrinBasic::Common {

class SStruct : public SBase {
public:
    static constexpr const char* ConnctFormat = "{0}_{1}";

    // The concrete class's field table (TypeOf<Concrete>()).
    virtual const Engine::TypeInfo& FieldTable() const = 0;

    void Read() override;
    // Nothing to do: every value writes itself.
    void Write() override {}
    // Deletes every field's keys, in one transaction.
    void Delete() override;

    // Set by SLinkList before it initialises an element.
    void MarkListElement() { listElement_ = true; }

    static void Reflect(Engine::TypeBuilder<SStruct>& t) { t.Name("SStruct").Base<SBase>(); }

private:
    // The field's value as an SBase; null (with a log line when `report`) when it is none.
    SBase* FieldValue(const Engine::FieldInfo& field, bool report);

    bool listElement_ = false;
};

}  // namespace OrinBasic::Common
