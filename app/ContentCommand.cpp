/*
 * Offers two jobs on the story content as nested subcommands: renumbering the stored indexes and
 * writing the record schemas. Register keeps a pointer to each nested subcommand, and Run asks
 * those pointers which one was parsed, so it must follow Register and a parse.
 */
#include "app/ContentCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#include "app/App.h"
#include "app/AppPaths.h"
#include "game/core/ContentRenumber.h"
#include "game/tools/RecordSchema.h"

namespace OrinChat {

CLI::App* ContentCommand::Register(CLI::App& root) {
    CLI::App* content = root.add_subcommand("content", "Check and tidy the story content");
    content->require_subcommand(1);
    renumber_ = content->add_subcommand(
        "renumber",
        "Set the stored indexes of chapters, sections, nodes and pictures to their "
        "list positions");
    renumber_->add_option("--content", contentDir_, "The content folder")->type_name("DIR");
    schema_ = content->add_subcommand(
        "schema", "Write the JSON Schema of every record kind from the records' field tables");
    // Shares contentDir_ with renumber, which works because Run carries out just one of the two.
    schema_->add_option("--content", contentDir_, "The content folder")->type_name("DIR");
    schema_->add_option("--out", outDir_, "Where to write them (default: <content>/schema)")
        ->type_name("DIR");
    return content;
}

int ContentCommand::Run(std::ostream& out, std::ostream& err) {
    if (!renumber_->parsed() && !schema_->parsed()) return kExitUsage;
    std::string dir = contentDir_.empty() ? AppPaths::DefaultContentDir() : contentDir_;
    // Handled before the folder test, since here the content folder only supplies the default
    // target: `story` gives `story/schema`, and with --out it is not used.
    if (schema_->parsed()) {
        std::string outDir =
            outDir_.empty() ? (std::filesystem::path(dir) / "schema").string() : outDir_;
        return RunWriteSchemas(outDir, out) == 0 ? kExitOk : kExitFailure;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        err << "orin-chat content: the content folder '" << dir << "' does not exist\n";
        return kExitFailure;
    }
    // Both jobs report success as 0, and any other result becomes kExitFailure.
    return RunContentRenumber(dir, out) == 0 ? kExitOk : kExitFailure;
}

}  // namespace OrinChat
