/*
 * Checks the JSON Schemas that RecordSchema builds from the engine's type information for each
 * record kind. The tests walk RecordSchema::Kinds() and compare three views of a kind: the text
 * from Text(), the parsed form from Generate(), and the files on disk, either committed under
 * content/schema or freshly written by RunWriteSchemas. One test pins hand-written expectations
 * for a single kind, so a mistake shared by the generator and the field tables can still show up
 * there. The tests share no state, and only the last one writes to disk, in a temporary folder.
 */
#include "game/tools/RecordSchema.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "game/core/PlayerNumberConfig.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Binary mode keeps line endings as stored, so comparisons are byte for byte. A file that can't be
// opened gives an empty string, not an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The committed schemas are what the field tables give today: a field added, renamed or given
// another type without `orin-chat content schema` fails here.
TEST(RecordSchema, CommittedSchemasMatchTheFieldTables) {
    const fs::path dir = fs::path(ORIN_SOURCE_DIR) / "content" / "schema";
    std::set<std::string> expected;
    for (const RecordSchema::Kind& kind : RecordSchema::Kinds()) {
        SCOPED_TRACE(kind.name);
        expected.insert(RecordSchema::FileName(kind));
        // Fatal on purpose: a missing file ends the test here with the command to run, before its
        // absence could show up as a confusing text difference.
        ASSERT_TRUE(fs::exists(dir / RecordSchema::FileName(kind)))
            << "run `orin-chat content schema` and commit content/schema/";
        EXPECT_EQ(ReadFile(dir / RecordSchema::FileName(kind)), RecordSchema::Text(kind))
            << "content/schema/" << RecordSchema::FileName(kind)
            << " differs from the field table; run `orin-chat content schema`";
    }
    // The reverse direction: a schema left behind after its kind was removed or renamed is in the
    // folder but not in the expected set, and fails.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_TRUE(expected.count(entry.path().filename().string()))
            << entry.path() << " is no record kind's schema";
}

// Every structure's schema lists exactly the fields of its field table, with the JSON type the
// record reader accepts for each.
TEST(RecordSchema, EveryStructureListsItsFieldsWithTheirTypes) {
    for (const RecordSchema::Kind& kind : RecordSchema::Kinds()) {
        Json schema = RecordSchema::Generate(kind);
        // A std::function because the lambda calls itself for nested structures. ASSERT_ macros
        // inside it leave only the current call, so the outer structure's remaining fields are
        // still checked.
        std::function<void(const Engine::TypeInfo&, const Json&)> check =
            [&](const Engine::TypeInfo& type, const Json& s) {
                std::string name = RecordSchema::TypeName(type);
                SCOPED_TRACE(name);
                ASSERT_FALSE(name.empty()) << "a record structure without a name";
                std::set<std::string> fields, properties;
                for (const Engine::FieldInfo* f : type.AllFields())
                    fields.insert(f->name);
                // "$schema" is allowed as a property but belongs to no field table, so it is left
                // out before the two sets are compared.
                for (auto it = s["properties"].begin(); it != s["properties"].end(); ++it)
                    if (it.key() != "$schema") properties.insert(it.key());
                EXPECT_EQ(properties, fields);
                EXPECT_EQ(s["additionalProperties"], false);
                for (const Engine::FieldInfo* f : type.AllFields()) {
                    const Json& p = s["properties"][f->name];
                    const Engine::TypeInfo* t = f->type;
                    if (t->kind == Engine::TypeKind::List) {
                        EXPECT_EQ(p["type"], "array") << f->name;
                        t = t->element;
                    }
                    // For a list, t already points at the element type, so v must move to "items"
                    // to match. A list of Int32 thus needs "array" on p and "integer" on v.
                    const Json& v = f->type->kind == Engine::TypeKind::List ? p["items"] : p;
                    switch (t->kind) {
                        case Engine::TypeKind::Int32:
                            EXPECT_EQ(v["type"], "integer") << f->name;
                            break;
                        case Engine::TypeKind::Float:
                            EXPECT_EQ(v["type"], "number") << f->name;
                            break;
                        case Engine::TypeKind::String:
                            // A string field's "type" is an array of alternatives with "string"
                            // first; the later entries are not checked here.
                            EXPECT_EQ(v["type"][0], "string") << f->name;
                            break;
                        case Engine::TypeKind::Struct:
                            ASSERT_TRUE(v.contains("$ref")) << f->name;
                            // Definitions are looked up in the root schema's "$defs", not in s,
                            // because nested structures are all kept at the top level.
                            check(*t, schema["$defs"][RecordSchema::TypeName(*t)]);
                            break;
                        default:
                            break;
                    }
                }
            };
        check(*kind.type, schema);
    }
}

TEST(RecordSchema, RequiredMembersAndNodePayloadsFollowTheRecordRules) {
    // Relies on PlayerNumberConfig being the last kind; the title check below stops the test if
    // that order changes.
    Json script = RecordSchema::Generate(RecordSchema::Kinds().back());
    ASSERT_EQ(script["title"], "PlayerNumberConfig");
    EXPECT_EQ(script["$schema"], "https://json-schema.org/draft/2020-12/schema");
    EXPECT_TRUE(script["properties"].contains("$schema"));
    const Json& chapter = script["$defs"]["GoLevelsNumber"];
    std::set<std::string> required(chapter["required"].begin(), chapter["required"].end());
    EXPECT_EQ(required,
              (std::set<std::string>{"key", "allLevesSpeak", "NumberToDian", "timeToNext"}));
    // A node requires only its kind and position, and the payload of its own kind.
    const Json& node = script["$defs"]["SpeakAiAndPlayer"];
    // Compared as a JSON array, so order counts here, unlike the set used for the chapter above.
    EXPECT_EQ(node["required"], Json::array({"NumberToAi", "tmpEve"}));
    std::set<std::string> payloads;
    for (const Json& rule : node["allOf"]) {
        EXPECT_EQ(rule["if"]["properties"]["tmpEve"]["enum"].size(), 2u);
        // Takes only the first required name of each rule; the set drops repeats and ignores the
        // order of the rules.
        payloads.insert(rule["then"]["required"][0].get<std::string>());
    }
    EXPECT_EQ(payloads,
              (std::set<std::string>{"GoOutSpr", "GoOutStr", "tmpBackLinkToUi", "tmpAddPlayerUI",
                                     "tmpCompelPlayerAi", "tmpOptionalPlayerAi", "DontGo",
                                     "tmpSpecialImageToSpeak"}));
}

TEST(RecordSchema, WritesEverySchemaIntoAFolder) {
    // The process id keeps test processes running at the same time apart, and the removal below
    // clears leftovers from an earlier process with the same id.
    fs::path dir = fs::temp_directory_path() / ("orin-schema-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::ostringstream out;
    // Neither the folder nor its parent exists at this point, so the call has to create both.
    EXPECT_EQ(RunWriteSchemas((dir / "schema").string(), out), 0);
    for (const RecordSchema::Kind& kind : RecordSchema::Kinds())
        EXPECT_EQ(ReadFile(dir / "schema" / RecordSchema::FileName(kind)),
                  RecordSchema::Text(kind));
    const std::string lines = out.str();
    // Expects one output line per kind. The cast matches the signed result of std::count.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), long(RecordSchema::Kinds().size()));
    fs::remove_all(dir);
}

}  // namespace
