/*
 * Reads and edits a save file from the command line, without starting the game. Register creates
 * four subcommands that share the path and key members, and Run calls the handler of the one that
 * was parsed. Each handler resolves the path, opens the SQLite store in the mode it needs and
 * reports failures as one prefixed line on the error stream. The handlers that write call Save and
 * then take their exit code from the store's count of failed writes.
 */
#include "app/SaveCommand.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/App.h"
#include "app/AppPaths.h"
#include "app/PathOption.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace OrinChat {
namespace {

namespace fs = std::filesystem;
using Engine::SqliteKeyValueStore;

const char* kPrefix = "orin-chat save: ";

// Accepts only text that from_chars reads to its end: -12 gives -12, while 12x, +12, a leading
// space, empty text and the out-of-range 2147483648 give nullopt.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads the whole text like ParseInt. from_chars also understands inf and nan, so these need the
// isfinite check; 1e50 is too large for a float and already fails through ec.
std::optional<float> ParseFloat(const std::string& text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A path that cannot be examined counts as missing instead of throwing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Opens a save file that must already exist (dump, get and reset create nothing); null, with
// one line on `err`, when it is missing or not a save file.
std::unique_ptr<SqliteKeyValueStore> OpenExisting(const std::string& path,
                                                  SqliteKeyValueStore::Mode mode,
                                                  std::ostream& err) {
    if (!Exists(path)) {
        err << kPrefix << "no save file at '" << path << "'\n";
        return nullptr;
    }
    std::string why;
    auto store = SqliteKeyValueStore::Open(path, mode, &why);
    if (!store) err << kPrefix << why << '\n';
    return store;
}

}  // namespace

// The backslash itself is escaped so that the output stays unambiguous: a stored backslash
// followed by n prints as \\n, a stored line feed as \n. Other bytes pass unchanged, which leaves
// UTF-8 text intact because its multi-byte characters contain none of the four escaped values.
std::string SaveCommand::Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

CLI::App* SaveCommand::Register(CLI::App& root) {
    CLI::App* save = root.add_subcommand("save", "Read and edit a save file");
    // A bare save is a parse error, so after a successful parse one of the four subcommands is set
    // for Run.
    save->require_subcommand(1);
    // The four --save options write to the same path_, so the handlers need not know which
    // subcommand supplied it.
    auto addPath = [this](CLI::App* sub) {
        sub->add_option("--save", path_,
                        "The save file (default: the game's, $XDG_DATA_HOME/orin-chat/"
                        "save.sqlite, else ~/.local/share/orin-chat/save.sqlite)")
            ->type_name("PATH")
            ->check(NonEmptyPath());
    };
    dump_ = save->add_subcommand("dump", "Print every key, sorted: key TAB kind TAB value");
    addPath(dump_);
    get_ = save->add_subcommand("get", "Print the value of KEY");
    get_->add_option("key", key_, "The key")->required()->type_name("KEY");
    addPath(get_);
    set_ = save->add_subcommand("set", "Store VALUE under KEY as KIND");
    set_->add_option("key", key_, "The key")->required()->type_name("KEY");
    set_->add_option("kind", kind_, "int, float or string")
        ->required()
        ->type_name("KIND")
        ->check(CLI::IsMember({"int", "float", "string"}));
    set_->add_option("value", value_, "The value")->required()->type_name("VALUE");
    addPath(set_);
    reset_ = save->add_subcommand("reset", "Delete every key");
    addPath(reset_);
    return save;
}

// Needs Register to have run first, because the subcommand pointers are null until then.
int SaveCommand::Run(std::ostream& out, std::ostream& err) {
    if (dump_->parsed()) return Dump(out, err);
    if (get_->parsed()) return Get(out, err);
    if (set_->parsed()) return Set(err);
    if (reset_->parsed()) return Reset(err);
    return kExitUsage;
}

// An empty result means that the reason is already on the error stream, so callers just return
// kExitFailure.
std::string SaveCommand::ResolvePath(std::ostream& err) const {
    if (!path_.empty()) return path_;
    std::string path = AppPaths::DefaultSavePath();
    if (path.empty()) err << kPrefix << "no home folder is known; pass --save PATH\n";
    return path;
}

int SaveCommand::Dump(std::ostream& out, std::ostream& err) {
    std::string path = ResolvePath(err);
    if (path.empty()) return kExitFailure;
    auto store = OpenExisting(path, SqliteKeyValueStore::Mode::ReadOnly, err);
    if (!store) return kExitFailure;
    for (const Engine::StoredValue& entry : store->Entries())
        out << Escape(entry.key) << '\t' << Engine::ValueKindName(entry.kind) << '\t'
            << Escape(entry.text) << '\n';
    return kExitOk;
}

int SaveCommand::Get(std::ostream& out, std::ostream& err) {
    std::string path = ResolvePath(err);
    if (path.empty()) return kExitFailure;
    auto store = OpenExisting(path, SqliteKeyValueStore::Mode::ReadOnly, err);
    if (!store) return kExitFailure;
    std::optional<Engine::ValueKind> kind = store->KindOf(key_);
    // No kind covers two cases, a key that is absent and one whose stored value cannot be read;
    // HasKey tells them apart for the message.
    if (!kind) {
        if (store->HasKey(key_))
            err << kPrefix << "key '" << key_ << "' in '" << path << "' holds no readable value\n";
        else
            err << kPrefix << "no key '" << key_ << "' in '" << path << "'\n";
        return kExitFailure;
    }
    // The getter must match the stored kind found above. Strings are escaped, so a value with line
    // feeds still prints as one line.
    switch (*kind) {
        case Engine::ValueKind::Int:
            out << store->GetInt(key_) << '\n';
            break;
        case Engine::ValueKind::Float:
            out << Engine::FormatFloat(store->GetFloat(key_)) << '\n';
            break;
        case Engine::ValueKind::String:
            out << Escape(store->GetString(key_)) << '\n';
            break;
    }
    return kExitOk;
}

// A value that does not fit its kind gives kExitUsage; a file that cannot be opened or written
// gives kExitFailure. Dereferencing the parsed kind relies on the IsMember check in Register, so a
// kind added there must also be known to ParseValueKind.
int SaveCommand::Set(std::ostream& err) {
    // The value is checked before anything is opened or created.
    Engine::ValueKind kind = *Engine::ParseValueKind(kind_);
    std::optional<int> intValue;
    std::optional<float> floatValue;
    // The assignment inside the condition parses and tests at once, and it runs only for the
    // matching kind. The optional for that kind is therefore filled when the switch below
    // dereferences it.
    if (kind == Engine::ValueKind::Int && !(intValue = ParseInt(value_))) {
        err << kPrefix << "'" << value_
            << "' is not an int (a whole number from -2147483648 to 2147483647)\n";
        return kExitUsage;
    }
    if (kind == Engine::ValueKind::Float && !(floatValue = ParseFloat(value_))) {
        err << kPrefix << "'" << value_ << "' is not a float (a finite number such as 0.5)\n";
        return kExitUsage;
    }

    std::string path = ResolvePath(err);
    if (path.empty()) return kExitFailure;
    // Only the default path gets its parent folders created here; this is not done for a path
    // given with --save.
    if (path_.empty()) {
        std::string error;
        if (!AppPaths::CreateParentFolders(path, error)) {
            err << kPrefix << error << '\n';
            return kExitFailure;
        }
    }
    std::string why;
    auto store = SqliteKeyValueStore::Open(path, SqliteKeyValueStore::Mode::ReadWrite, &why);
    if (!store) {
        err << kPrefix << why << '\n';
        return kExitFailure;
    }
    switch (kind) {
        case Engine::ValueKind::Int:
            store->SetInt(key_, *intValue);
            break;
        case Engine::ValueKind::Float:
            store->SetFloat(key_, *floatValue);
            break;
        case Engine::ValueKind::String:
            store->SetString(key_, value_);
            break;
    }
    store->Save();
    // Nothing above looks at the result of a single write, so the count read after Save decides
    // the exit code.
    return store->failedWrites() == 0 ? kExitOk : kExitFailure;
}

// Goes through OpenExisting although it writes, where Set calls Open directly: a mistyped path
// gives an error rather than a new, empty save file.
int SaveCommand::Reset(std::ostream& err) {
    std::string path = ResolvePath(err);
    if (path.empty()) return kExitFailure;
    auto store = OpenExisting(path, SqliteKeyValueStore::Mode::ReadWrite, err);
    if (!store) return kExitFailure;
    store->DeleteAll();
    store->Save();
    return store->failedWrites() == 0 ? kExitOk : kExitFailure;
}

}  // namespace OrinChat
