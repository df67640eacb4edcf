#pragma once
// The base of every service message: its body is the compact JSON text of its reflected fields,
// in declaration order with their names as declared, as UTF-8. A message class derives from
// JsonMessage, reflects its fields (Engine::TypeBuilder) and names its type in MessageType.
//
// Answers are read with Deserialize: unknown members are ignored, missing ones keep their
// defaults; an answer that is not a JSON object of the right shape gives one log line and none.
#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/Common/IMessage.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace OrinBasic::Common {

class JsonMessage : public IMessage {
public:
    virtual const Engine::TypeInfo& MessageType() const = 0;

    void ToData(MaybeBytes& d) const override { d = GetBytes(); }
    // Answers are read with Deserialize.
    void FromData(const MaybeBytes&) override {}
    Bytes GetBytes() const { return Serialize(MessageType(), this); }

    // What cannot be written as it stands (text that is not UTF-8, a non-finite number) is
    // written in a safe form, with one log line.
    template <class T>
    static Bytes Serialize(const T& obj) {
        return Serialize(Engine::TypeOf<T>(), &obj);
    }
    static Bytes Serialize(const Engine::TypeInfo& type, const void* obj);

    template <class T>
    static std::unique_ptr<T> Deserialize(const MaybeBytes& data) {
        if (!data) return nullptr;
        auto message = std::make_unique<T>();
        if (!Read(Engine::TypeOf<T>(), message.get(), *data)) return nullptr;
        return message;
    }

private:
    static bool Read(const Engine::TypeInfo& type, void* object, const Bytes& data);
};

}  // namespace OrinBasic::Common
