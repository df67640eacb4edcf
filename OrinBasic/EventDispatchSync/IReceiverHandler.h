#pragma once
// For classes that register and unregister all their receivers in one call each.
namespace EventDispatchSync {

class IReceiverHandler {
public:
    virtual ~IReceiverHandler() = default;
    virtual void RegisterReceiver() = 0;
    virtual void UnRegisterReceiver() = 0;
};

}  // namespace EventDispatchSync
