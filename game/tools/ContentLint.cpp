/*
 * Checks a content folder's story records, screen templates and pictures for mistakes, and prints
 * the result as text or as lines of JSON. Linter first loads the records into maps by character,
 * and its later checks read those maps: node by node within a script, then across scripts for
 * reachability, friend requests and unused pictures. Records are read twice over, once as raw JSON
 * to find missing members and bad node kinds, and once through the reflection tables into typed
 * structs. Each check adds its problems to one shared report with a file, a path inside it and a
 * level. ContentLint::Run lets GameFilesLint add to the same report and sorts it by file, and
 * RunContentLint turns errors, but not warnings, into exit code 1.
 */
#include "game/tools/ContentLint.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/JsonFields.h"
#include "game/core/Define.h"
#include "game/core/LevelConfig.h"
#include "game/core/LoadConfig.h"
#include "game/core/PlayConfig.h"
#include "game/core/PlayImageConfig.h"
#include "game/core/PlayerNumberConfig.h"
#include "game/core/StoryRecords.h"
#include "game/tools/GameFilesLint.h"
#include "game/tools/RecordSchema.h"

namespace fs = std::filesystem;
using Engine::TypeInfo;
using Engine::TypeKind;
using Level = LintProblem::Level;

namespace {

// Path of a problem that concerns a whole file. Join treats it like an empty path, so member paths
// never start with "$.".
const std::string kRoot = "$";
// Ending of the messages about a stored number that differs from the element's place in its list.
const std::string kRenumber = "; `orin-chat content renumber` fixes it";

// Fields that hold a picture's resource path (a PNG under the content root).
const std::set<std::string>& PictureFields() {
    // FieldRole matches these by name alone, whichever struct holds the field. A new picture field
    // must be added here, or its paths are not checked and its pictures can be reported as unused.
    static const std::set<std::string> fields = {"AIhand",         "AIbeijingmohu",  "AIbeijing",
                                                 "AIbeijingBig",   "AIxingge",       "AIdongxi",
                                                 "AIxingbie",      "tmpAiHandSpr",   "Go",
                                                 "BigToGo",        "ImageToGo",      "ImageToGoss",
                                                 "ImageToShowOne", "ImageToShowTwo", "HomeSprite",
                                                 "SchoolSprite",   "BrotherSprite"};
    return fields;
}

// Join("AllImage[3]", "LevelKey") gives "AllImage[3].LevelKey", while an empty path or "$" gives
// just "LevelKey".
std::string Join(const std::string& path, const std::string& member) {
    return path.empty() || path == kRoot ? member : path + "." + member;
}
// At("AllImage", 3) gives "AllImage[3]"; the index counts from 0, as in the JSON list.
std::string At(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}
// Formats chapter, section and node for messages: Pos(1, 0, 4) gives "(1, 0, 4)".
std::string Pos(int c, int s, int n) {
    return "(" + std::to_string(c) + ", " + std::to_string(s) + ", " + std::to_string(n) + ")";
}

// The three path builders nest, so NodePath(0, 2, 5) gives
// "tmpAllLeves.Allleves[0].allLevesSpeak[2].allSpeakData[5]". They spell out the record's member
// names and must change along with them.
std::string ChapterPath(size_t c) {
    return At("tmpAllLeves.Allleves", c);
}
std::string SectionPath(size_t c, size_t s) {
    return At(ChapterPath(c) + ".allLevesSpeak", s);
}
std::string NodePath(size_t c, size_t s, size_t n) {
    return At(SectionPath(c, s) + ".allSpeakData", n);
}

// The parts of a node's payload that lint looks at, whatever its kind.
struct NodeView {
    std::string payload;  // member name, "" for kinds without one
    // These pointers borrow from the node given to View, so a NodeView must not outlive its
    // record. Sequence sets the three together: where `sequence` is not null, `lines` and
    // `pictures` are not null either, which CheckSequence relies on.
    const std::vector<std::string>* lines = nullptr;
    const std::vector<std::string>* pictures = nullptr;
    const std::string* sequence = nullptr;
    std::vector<std::pair<std::string, const gOToNextClass*>> offered;  // member, go-to
};

// A template because the payload structs differ in type and share only the member names. Their
// go-to members may be of different types as long as a pointer to them converts to a gOToNextClass
// pointer.
template <class P>
void Choices(NodeView& v, const P& p) {
    v.offered.push_back({"tmpGOWhereOne", &p.tmpGOWhereOne});
    v.offered.push_back({"tmpGOWhereTwo", &p.tmpGOWhereTwo});
}
// For payloads that deliver lines and pictures in the order of a digit string and then offer both
// choices.
template <class P>
void Sequence(NodeView& v, const P& p) {
    v.lines = &p.AiSpeakOut;
    v.pictures = &p.Go;
    v.sequence = &p.tmpSpeakNumber;
    Choices(v, p);
}

// Maps a node to the one payload its kind uses; data left in the payloads of other kinds is
// ignored. CheckNode and CheckReachability both go through here, so they agree on which go-tos a
// node offers.
NodeView View(const SpeakAiAndPlayer& node) {
    NodeView v;
    int kind = static_cast<int>(node.tmpEve);
    v.payload = RecordSchema::PayloadOfKind(kind).value_or("");
    switch (kind) {
        case 0:
            Sequence(v, node.GoOutSpr);
            break;
        case 1:
            Choices(v, node.GoOutStr);
            break;
        case 2:
            Sequence(v, node.tmpBackLinkToUi);
            break;
        case 3: {
            const AddPlayerUI& p = node.tmpAddPlayerUI;
            // A go-to with section -1 makes a one-choice request: only choice 0 is offered.
            if (p.tmpGOWhereOne.GetGoLevel == -1 || p.tmpGOWhereTwo.GetGoLevel == -1)
                v.offered.push_back({"tmpGOWhereOne", &p.tmpGOWhereOne});
            else
                Choices(v, p);
            break;
        }
        case 4:
            Sequence(v, node.tmpCompelPlayerAi);
            break;
        case 5:
            Sequence(v, node.tmpOptionalPlayerAi);
            break;
        case 8:
            Sequence(v, node.tmpSpecialImageToSpeak);
            break;
        default:
            break;  // 6 breakpoint, 7 no reply: nothing is offered
    }
    return v;
}

using Position = std::tuple<int, int, int, int>;  // character, chapter, section, node

// Holds the state of a single lint run: the loaded records, what has been seen so far and the
// report. LoadRecords has to come before the checks that look characters up.
class Linter {
public:
    explicit Linter(std::string root) : root_(std::move(root)) {}

    // CheckUnusedPictures needs the uses that LoadRecords marked while walking the records. The
    // checks in between read the loaded maps and add problems.
    ContentLint::Report Run() {
        LoadRecords();
        CheckTemplates();
        for (auto& [id, script] : scripts_)
            CheckScript(id, script);
        CheckImageSets();
        CheckReachability();
        CheckFriendRequests();
        CheckUnusedPictures();
        // A stable sort groups the problems by file and keeps those of one file in the order the
        // checks found them.
        std::stable_sort(
            report_.problems.begin(), report_.problems.end(),
            [](const LintProblem& a, const LintProblem& b) { return a.file < b.file; });
        // Moves the member out, which leaves this Linter without its report, so Run is meant for
        // one call per object.
        return std::move(report_);
    }

private:
    // A script that was read, with its path relative to the content root for use in problems.
    struct Script {
        std::string file;
        std::shared_ptr<PlayerNumberConfig> record;
    };
    // Kept in a map by the PlayerID inside the record, which can differ from the number in the
    // file name; `file` lets messages name the real source.
    struct ImageSet {
        std::string file;
        std::shared_ptr<PlayImageConfig> record;
    };

    // The single place where this class creates problems. An empty path, as the walks use for the
    // top of a record, becomes "$".
    void Add(Level level, const std::string& file, const std::string& path, std::string message) {
        report_.problems.push_back({file, path.empty() ? kRoot : path, level, std::move(message)});
    }
    void Error(const std::string& file, const std::string& path, std::string message) {
        Add(Level::Error, file, path, std::move(message));
    }
    void Warning(const std::string& file, const std::string& path, std::string message) {
        Add(Level::Warning, file, path, std::move(message));
    }

    // Problems carry paths relative to the root; this turns one into the path to open on disk.
    std::string Full(const std::string& relative) const {
        return (fs::path(root_) / relative).string();
    }

    // ---- Reading ----

    // The record in `relative` read as the game reads it; null when the file is missing (not
    // reported here) or does not read. Every problem of the file is reported.
    template <class T>
    std::shared_ptr<T> Load(const std::string& relative) {
        std::string full = Full(relative);
        // Returns before the counter, so `files` counts the record files that are there, including
        // those that then fail to parse.
        if (!Engine::ContentFile::Exists(full)) return nullptr;
        ++report_.files;
        std::string error;
        // Read and ParseJson both leave their reason in `error`, so whichever of them fails first
        // supplies the message below.
        std::optional<std::string> text = Engine::ContentFile::Read(full, root_, error);
        std::optional<nlohmann::json> json =
            text ? Engine::ContentFile::ParseJson(*text, error) : std::nullopt;
        if (!json) {
            Error(relative, kRoot, error);
            return nullptr;
        }
        // Paths that CheckMembers has already explained. The typed read below may complain about
        // the same places, and its lines for them are dropped.
        std::set<std::string> reported;
        // Taken after parsing, so only problems found by CheckMembers mark the file incomplete.
        // CheckReachability then leaves that file out of its warnings.
        size_t before = report_.problems.size();
        CheckMembers(relative, Engine::TypeOf<T>(), *json, "", reported);
        // What no path reaches is not worth saying about a file whose nodes are incomplete.
        if (report_.problems.size() != before) incomplete_.insert(relative);
        auto record = std::make_shared<T>();
        Engine::JsonReadContext context;
        bool ok = Engine::ReadJson(Engine::TypeOf<T>(), record.get(), *json, context);
        for (const std::string& line : context.errors) {
            // A reader line has the form "place: message" and is split at the first ": ". A line
            // without that separator is reported whole against "$".
            size_t colon = line.find(": ");
            std::string place = colon == std::string::npos ? kRoot : line.substr(0, colon);
            std::string message = colon == std::string::npos ? line : line.substr(colon + 2);
            // A place of "value" stands for the whole record here and is shown as "$" like other
            // whole-file problems.
            if (place == "value") place = kRoot;
            if (reported.count(place)) continue;  // said better already (node kinds)
            Error(relative, place, message);
        }
        // Problems may have been added even when a record is returned. Callers test for null and
        // leave a record that did not read out of the later checks.
        return ok ? record : nullptr;
    }

    // Required members that are missing, and node kinds outside 0 to 8.
    void CheckMembers(const std::string& file, const TypeInfo& type, const nlohmann::json& value,
                      const std::string& path, std::set<std::string>& reported) {
        // Lists recurse with the element's type and index, so a missing member of the third
        // element is reported under "[2]".
        if (type.kind == TypeKind::List && value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i)
                CheckMembers(file, *type.element, value[i], At(path, i), reported);
            return;
        }
        // A value whose JSON shape does not fit the type ends the walk here without a problem;
        // Load hands the same JSON to ReadJson afterwards.
        if (type.kind != TypeKind::Struct || !value.is_object()) return;
        // Goes by the type's field table, not by the JSON, so JSON members the type does not know
        // are passed over. A missing member counts only where Required says so, and nothing below
        // it is looked at.
        for (const Engine::FieldInfo* f : type.AllFields()) {
            auto it = value.find(f->name);
            if (it != value.end())
                CheckMembers(file, *f->type, *it, Join(path, f->name), reported);
            else if (Required(type, *f))
                Error(file, Join(path, f->name),
                      "missing member `" + f->name + "` of " + RecordSchema::TypeName(type));
        }
        // Types are compared by the address of their TypeInfo. From here on the value is a story
        // node, whose kind decides which payload it needs.
        if (&type != &Engine::TypeOf<SpeakAiAndPlayer>()) return;
        auto kindValue = value.find("tmpEve");
        // Without a kind there is no payload to ask for.
        if (kindValue == value.end()) return;
        std::string place = Join(path, "tmpEve");
        const TypeInfo& kinds = Engine::TypeOf<OutSpeakToEve>();
        std::optional<int64_t> kind;
        if (kindValue->is_string()) {
            // A kind may be written as a member name of OutSpeakToEve or as a number; both end up
            // as the same number in `kind`.
            if (const Engine::EnumMember* m = kinds.FindMember(kindValue->get<std::string>()))
                kind = m->value;
            else {
                Error(file, place,
                      "node kind '" + kindValue->get<std::string>() +
                          "' is not one of the kinds 0 to 8 (a number or a member name of "
                          "OutSpeakToEve)");
                // Keeps Load from adding the reader's own line about this place on top of the
                // message above.
                reported.insert(place);
            }
        } else if (kindValue->is_number()) {
            double d = kindValue->get<double>();
            // The record reader drops a fraction, so 1.5 is a text node as it is in the game.
            if (d >= 0 && d < 9) {
                // The range is tested before the fraction is dropped: 8.5 becomes kind 8, while 9
                // and -0.5 are refused.
                kind = static_cast<int64_t>(d);
            } else {
                Error(file, place,
                      "node kind " + kindValue->dump() + " is outside the kinds 0 to 8");
                reported.insert(place);
            }
        }
        // Empty when the kind was refused above or is neither a string nor a number.
        if (!kind) return;
        // Kinds without a payload give an empty optional and need nothing more.
        std::optional<std::string> payload = RecordSchema::PayloadOfKind(int(*kind));
        if (payload && !value.contains(*payload))
            Error(file, Join(path, *payload),
                  "a node of kind " + std::to_string(*kind) + " needs its payload `" + *payload +
                      "`");
    }

    // RecordSchema is asked once per field, because the same fields come up again for every node.
    // The cache is keyed by the field's address, so it relies on AllFields giving the same
    // FieldInfo objects each time.
    bool Required(const TypeInfo& owner, const Engine::FieldInfo& f) {
        auto [it, added] = required_.try_emplace(&f, false);
        if (added) it->second = RecordSchema::Required(owner, f.name);
        return it->second;
    }

    // Numbered files directly in `folder`: "PlayerAi_3.json" gives 3. Numbers with leading
    // zeros are not names the game asks for; a number too large for an id is one the game can
    // never ask for, which is worth a warning.
    std::vector<int> Numbers(const std::string& folder, const std::string& prefix) {
        std::vector<int> ids;
        // With an error code a missing or unreadable folder throws nothing: the loop does not run,
        // or stops early, and the ids found so far are returned.
        std::error_code ec;
        for (fs::directory_iterator it(Full(folder), ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            // The 5 is the length of ".json". Asking for more than prefix plus 5 characters leaves
            // at least one for the number, which the access to digits[0] below needs:
            // "PlayerAi_.json" has 14 characters, exactly 9 + 5, and is skipped.
            if (name.size() <= prefix.size() + 5 || name.rfind(prefix, 0) != 0 ||
                it->path().extension() != ".json")
                continue;
            std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 5);
            // Refusing a leading zero also rules out id 0: "PlayerAi_0.json" and
            // "PlayerAi_03.json" are both skipped without a problem. The digits are taken as
            // unsigned char because isdigit is undefined for negative values.
            if (digits[0] == '0' ||
                !std::all_of(digits.begin(), digits.end(),
                             [](unsigned char ch) { return std::isdigit(ch) != 0; }))
                continue;
            int id = 0;
            // from_chars reports a number that does not fit instead of wrapping it. With a 32-bit
            // int, 2147483647 is still an id and 2147483648 gets the warning.
            auto [last, result] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
            if (result == std::errc::result_out_of_range) {
                Warning(folder + "/" + name, kRoot,
                        "the number " + digits + " in the file name is larger than " +
                            std::to_string(std::numeric_limits<int>::max()) +
                            ", the largest id; the game never loads this file");
                continue;
            }
            if (result != std::errc() || last != digits.data() + digits.size()) continue;
            ids.push_back(id);
        }
        // Directory order is unspecified; sorting makes the loading order, and with it the report,
        // the same on every run.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The StoryRecords paths come without an extension, so "a/b" becomes "a/b.json".
    static std::string Relative(const std::string& resourcePath) { return resourcePath + ".json"; }

    // PlayConfig comes first because its character count decides which profiles and image sets are
    // looked for. Scripts are found by listing their folder instead, so one beyond the count is
    // checked too. Each record's pictures are checked as soon as it is read, which also marks them
    // as used.
    void LoadRecords() {
        const std::string playFile = Relative(StoryRecords::PlayConfigPath());
        const std::string loadFile = Relative(StoryRecords::LoadConfigPath());
        // Load says nothing about a missing file, so the two files that must exist are tested for
        // separately.
        if (!Engine::ContentFile::Exists(Full(playFile)))
            Error(playFile, kRoot, "missing: the game cannot start without PlayConfig");
        if (!Engine::ContentFile::Exists(Full(loadFile)))
            Error(loadFile, kRoot, "missing: the game cannot start without LoadConfig");
        if (auto play = Load<PlayConfig>(playFile)) {
            CheckPictures(playFile, Engine::TypeOf<PlayConfig>(), play.get(), "");
            if (!(play->TimeToAdd > 0))
                Error(playFile, "TimeToAdd",
                      "TimeToAdd is " + nlohmann::json(play->TimeToAdd).dump() +
                          "; set the seconds between two energy refills, above 0");
            // Limits the loop below to a sensible range: -4 becomes 0, and a count above
            // MaxCharacters becomes MaxCharacters and also gets the error below. Any value from 0
            // up means the count is known.
            count_ = std::clamp(play->AiNumberToPlaye, 0, StoryRecords::MaxCharacters);
            if (play->AiNumberToPlaye > StoryRecords::MaxCharacters)
                Error(playFile, "AiNumberToPlaye",
                      "more than " + std::to_string(StoryRecords::MaxCharacters) +
                          " characters; set it to the number of characters");
        }
        if (auto load = Load<LoadConfig>(loadFile))
            CheckPictures(loadFile, Engine::TypeOf<LoadConfig>(), load.get(), "");
        // Without a readable PlayConfig the files that are there are checked, so that one
        // broken file does not turn every character into one without a profile.
        std::vector<int> numbers;
        // With a known count the numbers 1 to count_ are tried. A profile or image set that is not
        // there is passed over quietly; a missing profile is reported when a node names the
        // character.
        if (count_ >= 0) {
            for (int n = 1; n <= count_; ++n)
                numbers.push_back(n);
        } else {
            // Takes the union of both folders, since a character may have only one of the two
            // files. Profiles 1 and 2 with image sets 2 and 5 give the numbers 1, 2 and 5.
            std::vector<int> found = Numbers("Config/AiShowLook", "PlayerShow_");
            std::vector<int> sets = Numbers("Config/ImageConfig", "ConfigToImage_");
            found.insert(found.end(), sets.begin(), sets.end());
            std::sort(found.begin(), found.end());
            found.erase(std::unique(found.begin(), found.end()), found.end());
            numbers = found;
            // The highest number found stands in for the count, which CheckCharacter uses when it
            // suggests raising AiNumberToPlaye.
            count_ = numbers.empty() ? 0 : numbers.back();
        }
        for (int n : numbers) {
            std::string file = Relative(StoryRecords::ProfilePath(n));
            if (auto profile = Load<LevelConfig>(file)) {
                CheckPictures(file, Engine::TypeOf<LevelConfig>(), profile.get(), "");
                // Reached only when the profile could be read, so a broken profile counts as none
                // in CheckCharacter.
                profiles_.insert(n);
            }
        }
        for (int n : numbers) {
            std::string file = Relative(StoryRecords::ImageSetPath(n));
            auto set = Load<PlayImageConfig>(file);
            if (!set) continue;
            CheckPictures(file, Engine::TypeOf<PlayImageConfig>(), set.get(), "");
            // emplace keeps the first set of a PlayerID. As the numbers ascend, the file with the
            // lowest number wins, and the later one is reported and left out of the album checks.
            // Its pictures have already been checked and count as used.
            if (!imageSets_.emplace(set->PlayerID, ImageSet{file, set}).second)
                Error(file, "PlayerID",
                      "character " + std::to_string(set->PlayerID) + " already has an image set (" +
                          imageSets_[set->PlayerID].file +
                          "); this one is left out. Give every image set its own PlayerID");
        }
        for (int id : Numbers("Config/AllAi", "PlayerAi_")) {
            std::string file = Relative(StoryRecords::ScriptPath(id));
            // Noted before loading, so a script that is there but does not read is not reported a
            // second time as missing.
            scriptFiles_.insert(id);
            if (auto script = Load<PlayerNumberConfig>(file)) {
                CheckPictures(file, Engine::TypeOf<PlayerNumberConfig>(), script.get(), "");
                scripts_.emplace(id, Script{file, script});
            }
        }
    }

    // ---- Pictures and templates ----

    // The picture fields of a record, walked through its field table.
    void CheckPictures(const std::string& file, const TypeInfo& type, const void* object,
                       const std::string& path) {
        // Elements are reached through the type's own list functions, since only the TypeInfo is
        // known here. listAt takes a non-const pointer; the cast is there for that, and the walk
        // only reads.
        if (type.kind == TypeKind::List) {
            for (size_t i = 0; i < type.listSize(object); ++i)
                CheckPictures(file, *type.element, type.listAt(const_cast<void*>(object), i),
                              At(path, i));
            return;
        }
        // Plain values end the walk. Picture strings are handled one level up, where the field's
        // name is known.
        if (type.kind != TypeKind::Struct) return;
        for (const Engine::FieldInfo* f : type.AllFields()) {
            const void* member = f->Get(object);
            // The casts below depend on FieldRole having tested the type: Picture is given only to
            // strings and Pictures only to lists of strings.
            switch (FieldRole(*f)) {
                case Role::Picture: {
                    const auto& picture = *static_cast<const std::string*>(member);
                    if (!picture.empty()) CheckPicture(file, Join(path, f->name), picture);
                    break;
                }
                case Role::Pictures: {
                    const auto& list = *static_cast<const std::vector<std::string>*>(member);
                    for (size_t i = 0; i < list.size(); ++i)
                        CheckPicture(file, At(Join(path, f->name), i), list[i]);
                    break;
                }
                // Covers a struct as well as a list of structs; the recursive call tells them
                // apart by the type's kind.
                case Role::Nested:
                    CheckPictures(file, *f->type, member, Join(path, f->name));
                    break;
                case Role::None:
                    break;
            }
        }
    }

    // None ends the walk at a field. That includes a list whose elements are lists, so structs
    // placed deeper than one list level would need a role of their own.
    enum class Role { None, Picture, Pictures, Nested };
    // What a field is to the picture walk, worked out once per field.
    Role FieldRole(const Engine::FieldInfo& f) {
        // try_emplace stores None first and tells whether the field is new. A field that matches
        // no case below keeps that None, so it is not worked out again either.
        auto [it, added] = roles_.try_emplace(&f, Role::None);
        if (!added) return it->second;
        const TypeInfo& t = *f.type;
        bool isList = t.kind == TypeKind::List;
        // The name and the type must both fit. A field with a picture name but a struct type falls
        // through to Nested, and its members are walked.
        if (PictureFields().count(f.name) && t.kind == TypeKind::String)
            it->second = Role::Picture;
        else if (PictureFields().count(f.name) && isList && t.element->kind == TypeKind::String)
            it->second = Role::Pictures;
        else if (t.kind == TypeKind::Struct || (isList && t.element->kind == TypeKind::Struct))
            it->second = Role::Nested;
        return it->second;
    }

    // Whether `relative` is inside the content root once links are resolved.
    bool InsideRoot(const std::string& relative) const {
        std::error_code ec;
        // Both sides are resolved, so a root that is itself reached through a link still compares
        // equal. weakly_canonical also accepts paths whose last parts do not exist.
        fs::path root = fs::weakly_canonical(root_, ec);
        fs::path target = fs::weakly_canonical(Full(relative), ec);
        if (ec) return false;
        // Compares whole path components, not text. For root "/content", "/content/a/b.png" gives
        // "a/b.png" and is inside, while "/content2/b.png" gives "../content2/b.png" and is
        // outside. An empty result means there is no relative path at all.
        auto rel = target.lexically_relative(root);
        return !rel.empty() && *rel.begin() != "..";
    }

    // A content file named by a resource path; reports paths that leave the root and files that
    // are not there. Returns the file relative to the root, or nullopt.
    std::optional<std::string> CheckFile(const std::string& file, const std::string& place,
                                         const std::string& path, const std::string& extension,
                                         const std::string& what) {
        // The three tests run from the path's text to the disk: does it stay under the root as
        // written, is the file there, and does it stay under the root once links are followed. The
        // first failure is the only one reported.
        std::optional<std::string> clean = Engine::Resources::NormalizeQuiet(path);
        if (!clean || clean->empty()) {
            Error(file, place,
                  what + " '" + path + "' leaves the content root; name a file inside it");
            return std::nullopt;
        }
        // Built from the normalized path, so different spellings of one picture end up as the same
        // entry in usedPictures_.
        std::string relative = *clean + extension;
        if (!Engine::ContentFile::Exists(Full(relative))) {
            Error(file, place, what + " '" + path + "' does not exist (no " + relative + ")");
            return std::nullopt;
        }
        if (!InsideRoot(relative)) {
            Error(file, place, what + " '" + path + "' is a link that leaves the content root");
            return std::nullopt;
        }
        return relative;
    }

    // A picture counts as used only when CheckFile accepts it; a reference that fails there marks
    // nothing.
    void CheckPicture(const std::string& file, const std::string& place, const std::string& path) {
        if (path.empty()) return;  // no picture
        if (auto relative = CheckFile(file, place, path, ".png", "picture"))
            usedPictures_.insert(*relative);
    }

    void CheckTemplates() {
        // Pairs each constant's name with its path so that the message can show both. A screen
        // added to Define has to be listed here as well to be checked.
        static const std::pair<const char*, const char*> templates[] = {
            {"UIMain", Define::UIMain},
            {"UIMainButton", Define::UIMainButton},
            {"UIToSpeak", Define::UIToSpeak},
            {"UIToPlayer", Define::UIToPlayer},
            {"UIToAi", Define::UIToAi},
            {"UIMainButton2", Define::UIMainButton2},
            {"UIToAiTuPian", Define::UIToAiTuPian},
            {"UIToAiTuPian2", Define::UIToAiTuPian2},
            {"UIToAiJiaHaoYou", Define::UIToAiJiaHaoYou},
            {"UIMainButton3", Define::UIMainButton3},
            {"UIImageToTiXIng", Define::UIImageToTiXIng},
            {"UIImageToxinxi", Define::UIImageToxinxi},
            {"UIPanelToDian", Define::UIPanelToDian},
            {"UICanGoShowText", Define::UICanGoShowText},
            {"UIGoToShowOther", Define::UIGoToShowOther},
            {"UIGoToShowWin", Define::UIGoToShowWin},
            {"UIToAiTuPianTe", Define::UIToAiTuPianTe},
            {"UIShowTwoFuJin", Define::UIShowTwoFuJin},
            {"UIImageSueen", Define::UIImageSueen},
        };
        for (auto [name, path] : templates) {
            std::optional<std::string> clean = Engine::Resources::NormalizeQuiet(path);
            // A path that cannot be normalized is kept as written, so that the problem still has a
            // file to name.
            std::string file = clean ? *clean + ".prefab" : path;
            if (!Engine::ContentFile::Exists(Full(file)))
                Error(file, kRoot,
                      std::string("template '") + path + "' of the game's screen table (" + name +
                          ") does not exist");
        }
    }

    // Every string in the templates that names a picture counts as a use.
    void CollectTemplateStrings(const nlohmann::json& value) {
        // Component types are not looked at: a string that normalizes to "a/b" marks "a/b.png".
        // Strings that are not pictures, such as labels, add entries that match no file and change
        // nothing.
        if (value.is_string()) {
            if (auto clean = Engine::Resources::NormalizeQuiet(value.get<std::string>()))
                usedPictures_.insert(*clean + ".png");
        } else if (value.is_structured()) {
            // Covers arrays and objects. Iterating an object gives its values, so member names are
            // not taken for pictures.
            for (const auto& element : value)
                CollectTemplateStrings(element);
        }
    }

    // One walk over the whole root gathers the pictures and the uses in templates. The comparison
    // waits until the walk is over, because a template may come up after the picture it names.
    void CheckUnusedPictures() {
        std::vector<std::string> pictures;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end;
             it.increment(ec)) {
            // Kept apart from `ec` so that one entry whose type cannot be read does not end the
            // walk.
            std::error_code fileError;
            if (it->is_directory(fileError)) continue;
            // Forward slashes on every platform and no root in front, the form in which
            // usedPictures_ holds its entries.
            std::string relative = it->path().lexically_relative(root_).generic_string();
            std::string extension = it->path().extension().string();
            if (extension == ".png") {
                pictures.push_back(relative);
            } else if (extension == ".prefab") {
                // A template that cannot be read or parsed marks no uses and adds no problem at
                // this point.
                std::string error;
                auto text = Engine::ContentFile::Read(it->path().string(), root_, error);
                auto json = text ? Engine::ContentFile::ParseJson(*text, error) : std::nullopt;
                if (json) CollectTemplateStrings(*json);
            }
        }
        // Gives the warnings a fixed order whatever order the directory walk had.
        std::sort(pictures.begin(), pictures.end());
        for (const std::string& picture : pictures)
            if (!usedPictures_.count(picture))
                Warning(picture, kRoot, "picture is never used by a record or a template");
    }

    // ---- Characters and scripts ----

    bool HasScript(int id) const { return scripts_.count(id) != 0; }

    // A character named by a node: it needs a script and a profile.
    void CheckCharacter(const std::string& file, const std::string& place, int id,
                        const std::string& what) {
        // The script test goes by files and the profile test by records that were read. A script
        // with errors therefore still counts as present here.
        bool script = scriptFiles_.count(id) != 0, profile = profiles_.count(id) != 0;
        if (script && profile) return;
        std::string missing = !script && !profile ? "no script and no profile"
                              : !script           ? "no script"
                                                  : "no profile";
        // Builds one instruction from the missing parts. For character 9 with count_ 8 and neither
        // file, it says to add the script and the profile and to raise AiNumberToPlaye to 9; with
        // only the script missing, it names just the script.
        std::string fix = !script ? "add " + Relative(StoryRecords::ScriptPath(id)) : "";
        if (!profile)
            fix +=
                std::string(fix.empty() ? "add " : " and ") +
                Relative(StoryRecords::ProfilePath(id)) +
                (id > count_ ? " (and raise AiNumberToPlaye to " + std::to_string(id) + ")" : "");
        Error(file, place,
              what + " names character " + std::to_string(id) + ", which has " + missing + "; " +
                  fix);
    }

    // Compares each stored number with the element's place in its list, counting from 0, then
    // hands each node to CheckNode. Chapters and sections that are empty pass without a problem.
    void CheckScript(int id, const Script& script) {
        const std::string& file = script.file;
        const PlayerNumberConfig& rec = *script.record;
        const auto& chapters = rec.tmpAllLeves.Allleves;
        for (size_t c = 0; c < chapters.size(); ++c) {
            const GoLevelsNumber& chapter = chapters[c];
            // The third chapter, at index 2, must have key 2. The position is what the paths and
            // messages use, whatever the key says.
            if (chapter.key != int(c))
                Error(file, ChapterPath(c) + ".key",
                      "key is " + std::to_string(chapter.key) + " but the chapter is number " +
                          std::to_string(c) + kRenumber);
            // The limits themselves are allowed: 0 is a free chapter and 100 can just be paid. -1
            // is an error, while 101 is a warning.
            if (chapter.NumberToDian < 0)
                Error(file, ChapterPath(c) + ".NumberToDian",
                      "the chapter costs " + std::to_string(chapter.NumberToDian) +
                          " energy; a cost is 0 (free) or more");
            if (chapter.NumberToDian > 100)
                Warning(file, ChapterPath(c) + ".NumberToDian",
                        "the chapter costs " + std::to_string(chapter.NumberToDian) +
                            " energy, more than the 100 a player can have: it can never be played");
            for (size_t s = 0; s < chapter.allLevesSpeak.size(); ++s) {
                const GoLeveOne& section = chapter.allLevesSpeak[s];
                if (section.LevelNumber != int(s))
                    Error(file, SectionPath(c, s) + ".LevelNumber",
                          "LevelNumber is " + std::to_string(section.LevelNumber) +
                              " but the section is number " + std::to_string(s) + kRenumber);
                for (size_t n = 0; n < section.allSpeakData.size(); ++n)
                    CheckNode(id, rec, file, int(c), int(s), int(n));
            }
        }
    }

    void CheckNode(int id, const PlayerNumberConfig& rec, const std::string& file, int c, int s,
                   int n) {
        // The position comes from CheckScript's loops over this same record, so the result is used
        // without a null test.
        const SpeakAiAndPlayer& node = *rec.Node(c, s, n);
        const std::string path = NodePath(c, s, n);
        if (node.NumberToAi != n)
            Error(file, path + ".NumberToAi",
                  "NumberToAi is " + std::to_string(node.NumberToAi) + " but the node is number " +
                      std::to_string(n) + kRenumber);
        const int kind = static_cast<int>(node.tmpEve);
        // JumpedPast is asked last because its first call goes through every loaded script. A
        // breakpoint in section 0 of chapter 0 gets no warning.
        if (kind == 6 && (c != 0 || s != 0) && !JumpedPast(id, c, s, n))
            Warning(file, path + ".tmpEve",
                    "a breakpoint outside section 0 of chapter 0 stops the script for good unless "
                    "another character's forced trigger moves it");
        NodeView v = View(node);
        const std::string payload = Join(path, v.payload);
        // Null for the kinds that deliver no lines or pictures: text choices, friend requests,
        // breakpoints and no reply.
        if (v.sequence) CheckSequence(file, payload, v);
        // A go-to holds a section and a node but no chapter, so it is looked up in the chapter of
        // the node that offers it.
        for (const auto& [member, go] : v.offered) {
            std::string place = Join(payload, member);
            if (!rec.Node(c, go->GetGoLevel, go->getGoLevelSpeakNumber))
                Error(file, place,
                      "go-to (section " + std::to_string(go->GetGoLevel) + ", node " +
                          std::to_string(go->getGoLevelSpeakNumber) + ") is outside chapter " +
                          std::to_string(c) + "; the story would wait there forever");
        }
        if (kind == 3)
            CheckCharacter(file, Join(payload, "AddAiId"), node.tmpAddPlayerUI.AddAiId,
                           "the friend request");
        // View has already offered this payload's two go-tos as the character's own next steps.
        // Here the same members are read for the other character they move.
        if (kind == 4) {
            const CompelPlayerAi& p = node.tmpCompelPlayerAi;
            for (auto [member, go] : {std::pair{"tmpGOWhereOne", &p.tmpGOWhereOne},
                                      std::pair{"tmpGOWhereTwo", &p.tmpGOWhereTwo}})
                CheckForcedTrigger(file, Join(payload, member), *go);
        }
        // Only the character is checked here; the go-tos themselves were covered with the offered
        // ones above.
        if (kind == 5) {
            const OptionalPlayerAi& p = node.tmpOptionalPlayerAi;
            for (auto [member, go] : {std::pair{"tmpGOWhereOne", &p.tmpGOWhereOne},
                                      std::pair{"tmpGOWhereTwo", &p.tmpGOWhereTwo}})
                CheckCharacter(file, Join(payload, member) + ".ToPlayerAiID", go->ToPlayerAiID,
                               "the reminder");
        }
        // IDToGo is looked up in the image set whose PlayerID is the character of this script, and
        // Image gives null for a number the set does not have.
        if (kind == 8) {
            int image = node.tmpSpecialImageToSpeak.IDToGo;
            auto set = imageSets_.find(id);
            if (set == imageSets_.end())
                Error(file, Join(payload, "IDToGo"),
                      "the special picture unlocks album picture " + std::to_string(image) +
                          " but character " + std::to_string(id) + " has no image set (PlayerID " +
                          std::to_string(id) + ")");
            else if (!set->second.record->Image(image))
                Error(file, Join(payload, "IDToGo"),
                      "IDToGo " + std::to_string(image) +
                          " is outside the image set of character " + std::to_string(id) + " (" +
                          set->second.file + " has " +
                          std::to_string(set->second.record->AllImage.size()) + " pictures)");
        }
    }

    // Whether another character's forced trigger moves character `id` on from its breakpoint at
    // (c, s, n): a trigger into a later chapter always does (that chapter has no reply yet); one
    // into the breakpoint's own chapter moves the character only while that chapter has no
    // reply, that is when the breakpoint is the chapter's first node, and only to another node.
    bool JumpedPast(int id, int c, int s, int n) {
        // The targets are collected on the first call and kept. The optional tells "not collected
        // yet" from "there are none", so a story without forced triggers is scanned just once. All
        // scripts must be loaded by then.
        if (!triggerTargets_) {
            triggerTargets_.emplace();
            for (const auto& [from, script] : scripts_)
                for (const auto& chapter : script.record->tmpAllLeves.Allleves)
                    for (const auto& section : chapter.allLevesSpeak)
                        for (const auto& node : section.allSpeakData) {
                            // The trigger payload has a meaning only for this kind. Below, a
                            // trigger aimed at the character whose script holds it is left out,
                            // since only other characters' triggers count.
                            if (node.tmpEve != OutSpeakToEve::强制触发) continue;
                            for (const gOToNextClassToHuiZhi* go :
                                 {&node.tmpCompelPlayerAi.tmpGOWhereOne,
                                  &node.tmpCompelPlayerAi.tmpGOWhereTwo})
                                if (go->PlayerIntID != from)
                                    triggerTargets_->push_back({go->PlayerIntID, go->PlayerLeveKey,
                                                                go->PlayerLeveSNumber,
                                                                go->PlayerSpeakTogo});
                        }
        }
        auto target = scripts_.find(id);
        if (target == scripts_.end()) return false;
        const bool firstNode = s == 0 && n == 0;
        return std::any_of(triggerTargets_->begin(), triggerTargets_->end(),
                           [&](const Position& to) {
                               // A trigger to a position that does not exist moves nobody and is
                               // ignored here; CheckForcedTrigger reports it.
                               auto [ai, tc, ts, tn] = to;
                               if (ai != id || !target->second.record->Node(tc, ts, tn))
                                   return false;
                               // For a breakpoint at (1, 0, 0), triggers to (2, 0, 0) and (1, 0,
                               // 3) count, while (1, 0, 0) and (0, 2, 1) do not. For one at (1, 2,
                               // 0), a trigger to (1, 3, 0) does not count, because that chapter
                               // already has replies.
                               return tc > c || (tc == c && firstNode && (ts != 0 || tn != 0));
                           });
    }

    // Each '0' in the digits takes the next line and each '1' the next picture: "0010" needs three
    // lines and one picture. Having more of either than the digits take is not a problem.
    void CheckSequence(const std::string& file, const std::string& payload, const NodeView& v) {
        const std::string& digits = *v.sequence;
        size_t texts = std::count(digits.begin(), digits.end(), '0');
        size_t pictures = std::count(digits.begin(), digits.end(), '1');
        if (texts > v.lines->size() || pictures > v.pictures->size())
            Error(file, Join(payload, "tmpSpeakNumber"),
                  "the sequence '" + digits + "' takes " + std::to_string(texts) + " lines and " +
                      std::to_string(pictures) + " pictures, the node has " +
                      std::to_string(v.lines->size()) + " lines (AiSpeakOut) and " +
                      std::to_string(v.pictures->size()) + " pictures (Go)");
        // Looks only at the last character: "003" gets the warning and "030" does not. The empty
        // test has to come first because back() needs at least one character.
        if (!digits.empty() && ::isdigit(static_cast<unsigned char>(digits.back())) &&
            digits.back() != '0' && digits.back() != '1')
            Warning(file, Join(payload, "tmpSpeakNumber"),
                    "the sequence '" + digits + "' ends in '" + digits.back() +
                        "', which delivers nothing: the last message never shows and the "
                        "reply waits for it");
    }

    // Checks that the character exists, then its chapter, then the exact node, and stops at the
    // first that fails, so that one wrong number gives one error.
    void CheckForcedTrigger(const std::string& file, const std::string& place,
                            const gOToNextClassToHuiZhi& go) {
        CheckCharacter(file, place + ".PlayerIntID", go.PlayerIntID, "the forced trigger");
        auto other = scripts_.find(go.PlayerIntID);
        // Either there is no script, which was reported just above, or it did not read, which Load
        // reported; in both cases there is no chapter to compare with.
        if (other == scripts_.end()) return;
        const PlayerNumberConfig& rec = *other->second.record;
        std::string who = "character " + std::to_string(go.PlayerIntID);
        if (!rec.Chapter(go.PlayerLeveKey))
            Error(file, place + ".PlayerLeveKey",
                  "the forced trigger moves " + who + " into chapter " +
                      std::to_string(go.PlayerLeveKey) + ", which it does not have (it has " +
                      std::to_string(rec.ChapterCount()) + ")");
        else if (!rec.Node(go.PlayerLeveKey, go.PlayerLeveSNumber, go.PlayerSpeakTogo))
            Error(file, place,
                  "the forced trigger moves " + who + " to " +
                      Pos(go.PlayerLeveKey, go.PlayerLeveSNumber, go.PlayerSpeakTogo) +
                      ", which is outside its chapter " + std::to_string(go.PlayerLeveKey));
    }

    void CheckImageSets() {
        for (auto& [id, set] : imageSets_) {
            const auto& images = set.record->AllImage;
            auto script = scripts_.find(id);
            // A script that does not read is reported already; its pictures are not checked.
            if (script == scripts_.end() && scriptFiles_.count(id)) continue;
            // An empty set has no pictures that could fail to show, so it gets no warning.
            if (script == scripts_.end() && !images.empty())
                Warning(set.file, "PlayerID",
                        "character " + std::to_string(id) +
                            " has no script, so no album picture of it can ever show");
            for (size_t i = 0; i < images.size(); ++i) {
                const CanShowImage& image = images[i];
                std::string place = At("AllImage", i);
                // As with chapters and sections, the stored number must be the place in the list:
                // the picture at index 4 needs ImageID 4.
                if (image.ImageID != int(i))
                    Error(set.file, place + ".ImageID",
                          "ImageID is " + std::to_string(image.ImageID) +
                              " but the picture is number " + std::to_string(i) + kRenumber);
                // Without a script there are no chapters to compare with, but the ImageID check
                // above still applies.
                if (script == scripts_.end()) continue;
                int chapters = script->second.record->ChapterCount();
                // With 3 chapters the keys 0 to 2 can be passed, and LevelKey 3 gets the warning.
                if (image.LevelKey >= chapters)
                    Warning(set.file, place + ".LevelKey",
                            "LevelKey " + std::to_string(image.LevelKey) +
                                " can never be passed: character " + std::to_string(id) + " has " +
                                std::to_string(chapters) + " chapters (0 to " +
                                std::to_string(chapters - 1) + ")");
            }
        }
    }

    // ---- What the story reaches ----

    void CheckReachability() {
        // Visited positions of one graph that spans every character, because forced triggers lead
        // from one script into another.
        std::set<Position> seen;
        std::set<std::pair<int, int>> chapters;  // character, chapter
        std::vector<Position> work;
        // Positions that do not exist are dropped without a word, as CheckNode and
        // CheckForcedTrigger report them. A position is queued only the first time it is seen, so
        // stories that loop back still end.
        auto reach = [&](int id, int c, int s, int n) {
            auto script = scripts_.find(id);
            if (script == scripts_.end() || !script->second.record->Node(c, s, n)) return;
            if (seen.insert({id, c, s, n}).second) work.push_back({id, c, s, n});
            chapters.insert({id, c});
        };
        // Every script starts at its first node, whether or not the player can meet the character;
        // CheckFriendRequests looks at that side.
        for (auto& [id, script] : scripts_)
            reach(id, 0, 0, 0);
        // Works from a stack, so the order is depth first; the final sets do not depend on it.
        while (!work.empty()) {
            auto [id, c, s, n] = work.back();
            work.pop_back();
            // `reach` lets in only positions whose script and node exist, so neither lookup can
            // fail.
            const SpeakAiAndPlayer& node = *scripts_.at(id).record->Node(c, s, n);
            NodeView v = View(node);
            for (const auto& [member, go] : v.offered)
                reach(id, c, go->GetGoLevel, go->getGoLevelSpeakNumber);
            const int kind = static_cast<int>(node.tmpEve);
            // A no-reply node ends its chapter and leads to the start of the next. After the last
            // chapter there is no such node, and `reach` drops it.
            if (kind == 7) reach(id, c + 1, 0, 0);
            // Comes on top of the offered go-tos: a forced trigger carries its own story on and
            // also moves the other character.
            if (kind == 4)
                for (const gOToNextClassToHuiZhi* go :
                     {&node.tmpCompelPlayerAi.tmpGOWhereOne, &node.tmpCompelPlayerAi.tmpGOWhereTwo})
                    reach(go->PlayerIntID, go->PlayerLeveKey, go->PlayerLeveSNumber,
                          go->PlayerSpeakTogo);
        }
        for (auto& [id, script] : scripts_) {
            if (incomplete_.count(script.file)) continue;
            const auto& all = script.record->tmpAllLeves.Allleves;
            for (size_t c = 0; c < all.size(); ++c) {
                // A chapter that was never entered gets a single warning, and the `continue` below
                // keeps its nodes from adding one each.
                if (!chapters.count({id, int(c)})) {
                    Warning(script.file, ChapterPath(c),
                            "no path reaches chapter " + std::to_string(c) +
                                ": no chapter end of the chapter before leads here and no forced "
                                "trigger moves into it");
                    continue;
                }
                for (size_t s = 0; s < all[c].allLevesSpeak.size(); ++s)
                    for (size_t n = 0; n < all[c].allLevesSpeak[s].allSpeakData.size(); ++n)
                        if (!seen.count({id, int(c), int(s), int(n)}))
                            Warning(script.file, NodePath(c, s, n), "no reply reaches this node");
            }
        }
    }

    void CheckFriendRequests() {
        // Starts from the characters that need no request. Calling StartCharacters twice is fine
        // because both calls return the same static list, so the two iterators belong together.
        std::set<int> added(ContentLint::StartCharacters().begin(),
                            ContentLint::StartCharacters().end());
        for (auto& [id, script] : scripts_)
            for (const auto& chapter : script.record->tmpAllLeves.Allleves)
                for (const auto& section : chapter.allLevesSpeak)
                    for (const auto& node : section.allSpeakData)
                        if (node.tmpEve == OutSpeakToEve::添加好友)
                            added.insert(node.tmpAddPlayerUI.AddAiId);
        // A request counts wherever it stands in a loaded script, even on a node that
        // CheckReachability found no way to.
        for (auto& [id, script] : scripts_)
            if (!added.count(id))
                Warning(script.file, kRoot,
                        "no friend request adds character " + std::to_string(id) +
                            " and it is not one of the starting characters, so the player never "
                            "meets it");
    }

    std::string root_;
    ContentLint::Report report_;
    int count_ = -1;  // PlayConfig.AiNumberToPlaye; -1 while it is not known
    // Numbers whose profile was found and read.
    std::set<int> profiles_;
    // Ids whose script file is there, read or not; scripts_ holds just those that were read.
    std::set<int> scriptFiles_;
    // Ordered by id, which fixes the order in which scripts are checked and their problems added.
    std::map<int, Script> scripts_;
    // By PlayerID, not by the number in the file name.
    std::map<int, ImageSet> imageSets_;
    // Relative to the content root and with the ".png" ending, so that it can be compared directly
    // with the files found on disk.
    std::set<std::string> usedPictures_;
    std::set<std::string> incomplete_;  // files with missing members or bad node kinds
    // (character, chapter, section, node) that other characters' forced triggers move to.
    std::optional<std::vector<Position>> triggerTargets_;
    std::map<const Engine::FieldInfo*, Role> roles_;
    std::map<const Engine::FieldInfo*, bool> required_;
};

// The same word goes into the text and the JSON output.
const char* LevelName(Level level) {
    return level == Level::Error ? "error" : "warning";
}

}  // namespace

// Counted on each call instead of being stored, so the result stays right after GameFilesLint has
// added to the report.
int ContentLint::Report::Errors() const {
    return int(std::count_if(problems.begin(), problems.end(),
                             [](const LintProblem& p) { return p.level == Level::Error; }));
}
// Whatever is not an error counts as a warning, so the two numbers always add up to the number of
// problems.
int ContentLint::Report::Warnings() const {
    return int(problems.size()) - Errors();
}

// Has to stay in step with the characters the hub puts in the messages list at the first start;
// one that is missing here would be reported as never met.
const std::vector<int>& ContentLint::StartCharacters() {
    static const std::vector<int> ids = {1, 2, 7, 8};
    return ids;
}

ContentLint::Report ContentLint::Run(const std::string& contentDir) {
    ContentLint::Report report = Linter(contentDir).Run();
    GameFilesLint::Run(contentDir, report);
    // The Linter's own sort covered only its part. Sorting again puts the added problems beside
    // the others of the same file, and being stable it leaves the Linter's before them.
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const LintProblem& a, const LintProblem& b) { return a.file < b.file; });
    return report;
}

// One line per problem, as "file:path: level: message".
std::string ContentLint::Text(const LintProblem& p) {
    return p.file + ":" + p.path + ": " + LevelName(p.level) + ": " + p.message;
}

// ordered_json writes the members in the order given here; the plain json type would sort them by
// name.
std::string ContentLint::JsonLine(const LintProblem& p) {
    nlohmann::ordered_json line = {
        {"file", p.file}, {"path", p.path}, {"level", LevelName(p.level)}, {"message", p.message}};
    // An indent of -1 keeps the object on one line. The replace handler turns invalid UTF-8, which
    // may come from file names or content, into the replacement character, where the default
    // handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// In JSON mode each problem is an object on a line of its own and the summary is the last line, so
// the output can be read line by line.
int RunContentLint(const std::string& contentDir, bool json, std::ostream& out) {
    ContentLint::Report report = ContentLint::Run(contentDir);
    for (const LintProblem& p : report.problems)
        out << (json ? ContentLint::JsonLine(p) : ContentLint::Text(p)) << "\n";
    if (json)
        out << nlohmann::ordered_json{{"summary",
                                       {{"errors", report.Errors()},
                                        {"warnings", report.Warnings()},
                                        {"files", report.files}}}}
                   .dump()
            << "\n";
    else
        out << "lint: " << report.Errors() << " errors, " << report.Warnings() << " warnings in "
            << report.files << " record files\n";
    // Warnings alone give 0; a single error is enough for 1.
    return report.Errors() > 0 ? 1 : 0;
}
