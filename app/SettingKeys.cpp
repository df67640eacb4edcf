/*
 * Decides whether a setting key exists and, for one that does not, suggests the closest spelling.
 * Check gets the sorted list from Known, which merges the keys of the settings file with the
 * code-only table, and searches it. On a miss Nearest compares the key with the list entries
 * through EditDistance. The table is the only thing kept between calls.
 */
#include "app/SettingKeys.h"

#include <algorithm>

#include "InformationCollection/AnalyticsFileMgr.h"
#include "app/App.h"
#include "app/RenderFrameDriver.h"
#include "engine/core/Settings.h"
#include "engine/net/NetService.h"

namespace OrinChat {

const std::vector<SettingKeys::CodeOnly>& SettingKeys::CodeOnlyKeys() {
    static const std::vector<CodeOnly> keys = {
        {App::kHeadlessLimitSetting,
         "game seconds a headless run without --frames may take before it stops with exit code "
         "3; default 3600, 0 for no limit"},
        {InformationCollection::AnalyticsFileMgr::kFileSetting,
         "the file the analytics events are appended to as JSON lines; default analytics.jsonl "
         "beside the save file, none for a :memory: save; empty: none"},
        {App::kClockStartSetting,
         "headless runs only: the local date-time the run starts at (2026-03-04 21:15:30); "
         "unset, the real one"},
        {RenderFrameDriver::kFontSetting,
         "a font file to use instead of the CJK font fontconfig finds"},
        {RenderFrameDriver::kFontFaceSetting,
         "the face index of render.font in a font collection; default 0"},
        {Engine::NetService::kMaxBodySetting,
         "the largest HTTP answer in bytes; a longer one fails; default 1048576"},
    };
    return keys;
}

std::vector<std::string> SettingKeys::Known(const Engine::Settings& settings) {
    std::vector<std::string> known = settings.FileKeys();
    for (const CodeOnly& entry : CodeOnlyKeys())
        known.emplace_back(entry.key);
    // unique removes only equal neighbours, so the sort must come first; the binary search in
    // Check relies on it too. A code-only key that the file also lists appears once.
    std::sort(known.begin(), known.end());
    known.erase(std::unique(known.begin(), known.end()), known.end());
    return known;
}

std::string SettingKeys::Check(const Engine::Settings& settings, const std::string& key) {
    const std::vector<std::string> known = Known(settings);
    if (std::binary_search(known.begin(), known.end(), key)) return {};
    std::string text = "there is no setting '" + key + "'";
    if (std::string nearest = Nearest(known, key); !nearest.empty())
        text += "; did you mean '" + nearest + "'?";
    return text + " The settings are the keys of settings.json and those listed in README.md";
}

std::string SettingKeys::Nearest(const std::vector<std::string>& known, const std::string& key) {
    std::string best;
    size_t bestDistance = 0;
    for (const std::string& candidate : known) {
        const size_t distance = EditDistance(key, candidate);
        // An empty `best` means that no candidate has been taken yet. The strict comparison lets
        // the earlier candidate win a tie.
        if (best.empty() || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

// Works on bytes, not characters. `fnt` to `font` costs 1, for one insertion.
size_t SettingKeys::EditDistance(const std::string& a, const std::string& b) {
    // One row of the classic table at a time.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Here row[j] still belongs to the row above (a deletion), row[j - 1] is already the
            // new value (an insertion), and `diagonal` is the old row[j - 1] (a match or a
            // substitution). Without this copy the old value would be overwritten before the next
            // column needs it.
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace OrinChat
