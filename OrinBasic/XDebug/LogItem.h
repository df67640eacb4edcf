#pragma once
// One captured log message, stamped with the local time of its capture.
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace OrinBasic {

struct LogItem {
    std::string messageString;
    std::string stackTrace;
    Engine::LogLevel logType = Engine::LogLevel::Info;
    Engine::DateTime time;
};

}  // namespace OrinBasic
