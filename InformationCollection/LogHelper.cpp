/*
 * Registers the log key names with XDebug, then switches on every bit. LCC is 3, the bits of PXX
 * and LCX together, so its name covers a pair and not a bit of its own.
 */
#include "InformationCollection/LogHelper.h"

#include "OrinBasic/XDebug/XDebug.h"

namespace InformationCollection {

void LogHelper::Init() {
    using OrinBasic::XDebug;
    XDebug::AddKeyInfo(PXX, "pxx");
    XDebug::AddKeyInfo(LCX, "lcx");
    XDebug::AddKeyInfo(LCC, "lcc");
    XDebug::AddKeyInfo(Net, "net");
    XDebug::AddKeyInfo(CLIENT_HOT, "c_hot");
    XDebug::AddKeyInfo(SYS, "sys");
    XDebug::SetLogActive(ALLLOG);
}

void LogHelper::OnGameOver() {
    OrinBasic::XDebug::SafeReleaseWriteOut();
}

}  // namespace InformationCollection
