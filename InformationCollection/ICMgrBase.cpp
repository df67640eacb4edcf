/*
 * Empty defaults let an adapter leave out purchases and pauses when it has no use for them.
 */
#include "InformationCollection/ICMgrBase.h"

namespace InformationCollection {

void ICMgrBase::BuyEvent(const std::string&, float, CurrencyEnum) {}

void ICMgrBase::OnApplicationPause(bool) {}

}  // namespace InformationCollection
