/*
 * Reads one option without adding missing names; an option stored as empty text is returned as it
 * is, not replaced by the fallback.
 */
#include "InformationCollection/ICConfigRecord.h"

namespace InformationCollection {

std::string ICConfigRecord::Option(const std::string& name, const std::string& fallback) const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

}  // namespace InformationCollection
