#pragma once
// What the story records look like on disk, derived from their field tables: the record kinds
// the game loads, the names of the structures inside them, which members a file must carry, and
// a JSON Schema (draft 2020-12) per record kind for editors. The schemas in content/schema/ are
// written from here (`orin-chat content schema`), so they follow the field tables.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"

class RecordSchema {
public:
    struct Kind {
        std::string name;  // the record's type name, "PlayerNumberConfig"
        const Engine::TypeInfo* type = nullptr;
        std::string files;  // where such records live, for the schema's description
    };

    // The five record kinds the game loads, in loading order.
    static const std::vector<Kind>& Kinds();

    // The name of a record structure (also of nested ones: "SprGoOutAi"); "" for a type that is
    // not part of the story records.
    static std::string TypeName(const Engine::TypeInfo& type);

    // Whether a file must carry `field` of structure `owner`. Members the game never reads and
    // the chapter title may be left out; the payload of a node is required only for its kind
    // (PayloadOfKind), which this does not decide.
    static bool Required(const Engine::TypeInfo& owner, const std::string& field);

    // The member of a node that holds the payload of node kind `kind` (0 to 8); nullopt for the
    // breakpoint (it has none that is read) and for numbers outside the kinds.
    static std::optional<std::string> PayloadOfKind(int kind);
    // Whether `field` of a node is one of its payload members.
    static bool IsPayload(const std::string& field);

    // "PlayerNumberConfig.schema.json"
    static std::string FileName(const Kind& kind);
    // The JSON Schema of one record kind, with every structure inside it under "$defs".
    static nlohmann::ordered_json Generate(const Kind& kind);
    // The schema file's text as it is committed (two-space indent, closing line break).
    static std::string Text(const Kind& kind);
};

// `orin-chat content schema [--content DIR] [--out DIR]`: writes every record kind's schema to
// `outDir` (created when missing), one line per file written, and returns 0; 1 when a file could
// not be written.
int RunWriteSchemas(const std::string& outDir, std::ostream& out);
