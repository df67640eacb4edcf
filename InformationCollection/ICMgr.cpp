/*
 * Fans each event out to the analytics adapters. Creat builds the single dispatcher and Init fills
 * ICBases from the enabled records. The public event methods pack their arguments into a
 * FunctionStruct and pass it with an operation code to FiltrationSdk, which picks the adapters and
 * calls the matching overload at once, in list order. Updates and pauses go to every adapter
 * regardless of flags, and destruction closes them all.
 */
#include "InformationCollection/ICMgr.h"

#include "InformationCollection/ICConfigRecord.h"
#include "InformationCollection/ICMgrRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace InformationCollection {

ICMgr* ICMgr::_ins = nullptr;

ICMgr* ICMgr::Creat() {
    if (_ins) return _ins;
    Engine::World* world = Engine::World::Current();
    if (!world) {
        // Nothing is remembered on this path, so a later call can still succeed once a world
        // exists.
        Engine::Log::Error("ICMgr.Creat: no world is running; the analytics dispatcher needs one");
        return nullptr;
    }
    Engine::GameObject* object = world->CreateGameObject("ICMgr");
    // Keeps the object through scene changes; otherwise its destruction would close the adapters
    // in the middle of the run.
    world->DontDestroyOnLoad(object);
    _ins = object->AddComponent<ICMgr>();
    // _ins is already set here, so an adapter that calls Creat from its own Init gets this
    // instance and does not start a second one.
    _ins->Init();
    return _ins;
}

void ICMgr::Init() {
    ICBases.clear();
    for (const auto& record : Engine::Resources::LoadAll<ICConfigRecord>("InformationCollection")) {
        if (!record || !record->isEnabled) continue;
        const std::string& className = record->IcMgrPath();
        std::unique_ptr<ICMgrBase> adapter = ICMgrRegistry::Create(className);
        if (!adapter) {
            Engine::Log::Error(
                "analytics: the configuration record in 'InformationCollection' "
                "names the adapter class '" +
                className +
                "', which is not registered; register it with ICMgrRegistry or "
                "fix the record's IcMgrPath. The record is skipped");
            // One bad record costs only its own adapter; the loop goes on with the rest.
            continue;
        }
        ICBases.push_back(std::move(adapter));
        // The adapter stays in the list whatever its Init achieves, so an adapter that could not
        // start must itself ignore events.
        ICBases.back()->Init(*record);
    }
}

void ICMgr::FiltrationSdk(const FunctionStruct& functionStruct,
                          FunctionStructEnum functionStructEnum) {
    for (auto& adapter : ICBases) {
        // An event flagged 5632 reaches an adapter of value 1024, as 5632 & 1024 is 1024, but not
        // one of value 64, where the result is 0.
        if (!IcSdkMatches(functionStruct.icSdkEnum, adapter->GetIcSdkEnum())) continue;
        // Adapters read this through DeliveredFlags during the call below. It holds the event's
        // flags, not the adapter's own value, and is reset after the call, so an adapter that
        // defers work must copy it first.
        adapter->deliveredFlags_ = functionStruct.icSdkEnum;
        switch (functionStructEnum) {
            case FunctionStructEnum::SendEvent_KEY:
                adapter->SendEvent(functionStruct.key);
                break;
            case FunctionStructEnum::SendEvent_KEY_VALUE:
                adapter->SendEvent(functionStruct.key, functionStruct.value);
                break;
            case FunctionStructEnum::SendEvent_DICT:
                adapter->SendEvent(functionStruct.eventName, functionStruct.dict);
                break;
            case FunctionStructEnum::BuyEvent:
                adapter->BuyEvent(functionStruct.commodityName, functionStruct.price,
                                  functionStruct.currencyEnum);
                break;
        }
        adapter->deliveredFlags_ = IcSdkEnum::All;
    }
}

void ICMgr::SendEvent(const std::string& key, IcSdkEnum icSdkEnum) {
    FunctionStruct event;
    event.icSdkEnum = icSdkEnum;
    event.key = key;
    FiltrationSdk(event, FunctionStructEnum::SendEvent_KEY);
}

void ICMgr::SendEvent(const std::string& key, const std::string& value, IcSdkEnum icSdkEnum) {
    FunctionStruct event;
    event.icSdkEnum = icSdkEnum;
    event.key = key;
    event.value = value;
    FiltrationSdk(event, FunctionStructEnum::SendEvent_KEY_VALUE);
}

void ICMgr::SendEvent(const std::string& eventName, const std::map<std::string, std::string>& dict,
                      IcSdkEnum icSdkEnum) {
    FunctionStruct event;
    event.icSdkEnum = icSdkEnum;
    event.eventName = eventName;
    event.dict = dict;
    FiltrationSdk(event, FunctionStructEnum::SendEvent_DICT);
}

void ICMgr::BuyEvent(const std::string& commodityName, float price, IcSdkEnum icSdkEnum,
                     CurrencyEnum currencyEnum) {
    FunctionStruct event;
    event.icSdkEnum = icSdkEnum;
    event.commodityName = commodityName;
    event.price = price;
    event.currencyEnum = currencyEnum;
    FiltrationSdk(event, FunctionStructEnum::BuyEvent);
}

// The adapters stay in ICBases and can still receive events or a second Close from OnDestroy, so
// an adapter's Close must tolerate being repeated.
void ICMgr::Close() {
    for (auto& adapter : ICBases)
        adapter->Close();
}

void ICMgr::OnApplicationPause(bool pause) {
    for (auto& adapter : ICBases)
        adapter->OnApplicationPause(pause);
}

void ICMgr::Update() {
    for (auto& adapter : ICBases)
        adapter->OnUpdate();
}

void ICMgr::OnDestroy() {
    // The dispatcher's object lives until the run ends, so its destruction is the quit.
    Close();
    // The check keeps another registered instance in place; clearing the pointer lets Creat build
    // a new dispatcher instead of returning a destroyed one.
    if (_ins == this) _ins = nullptr;
}

}  // namespace InformationCollection
