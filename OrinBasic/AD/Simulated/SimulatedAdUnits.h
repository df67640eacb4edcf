#pragma once
// The engine's simulated ad network as a network of the ad rule center, under the network name
// "EXTypeAD": a rewarded video and an interstitial video whose loads and plays go to the world's
// simulated network (AdNetwork::Current()) with the unit id as the slot id. The demo registers it;
// the game does not (its adverts go through the ad gateway).
namespace OrinBasic::AD {

// Registers "OrinBasic.AD.ADMgr_EXTypeAD" and its two unit classes by name.
void RegisterSimulatedAdNetwork();

}  // namespace OrinBasic::AD
