/*
 * Decides whether an advert's link is a web address and passes it to the caller's opener only
 * then.
 */
#include "OrinBasic/AD/OrinAD/OrinADItemStruct.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace OrinBasic::AD::OrinAD {

bool OrinADItemStruct::IsWebAddress(const std::string& url) {
    // Eight characters cover the longer scheme; a shorter or empty url just gives a shorter
    // string.
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // An https scheme gives 8, so the check below reads the ninth character, where the host
    // begins; http gives 7 and reads the eighth.
    const size_t prefix = lower.rfind("https://", 0) == 0  ? 8
                          : lower.rfind("http://", 0) == 0 ? 7
                                                           : 0;
    // A scheme alone, or one with no host, leads nowhere.
    return prefix && url.size() > prefix && url[prefix] != '/';
}

bool OrinADItemStruct::OpenLink(const std::function<void(const std::string&)>& open) const {
    if (!IsWebAddress(LinkUrl())) {
        Engine::Log::Error("OrinAD: the advert link '" + LinkUrl() +
                           "' is not an http or https address; it is not opened");
        return false;
    }
    if (open) open(LinkUrl());
    return true;
}

}  // namespace OrinBasic::AD::OrinAD
