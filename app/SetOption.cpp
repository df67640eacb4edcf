/*
 * Adds the `--set` option to a command and turns the collected KEY=VALUE texts into settings
 * overrides; `texts` is filled while the command line is parsed, so it must outlive that, and
 * ApplySetOption comes afterwards.
 */
#include "app/SetOption.h"

#include <CLI/CLI.hpp>

namespace OrinChat {

CLI::Option* AddSetOption(CLI::App& command, std::vector<std::string>& texts) {
    return command.add_option("--set", texts, "Override a setting of settings.json (repeatable)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                size_t equals = text.find('=');
                if (equals == std::string::npos || equals == 0)
                    return "expected KEY=VALUE, got '" + text + "'";
                return {};
            },
            "KEY=VALUE"));
}

void ApplySetOption(const std::vector<std::string>& texts, AppOptions& options) {
    for (const std::string& text : texts) {
        size_t equals = text.find('=');
        // Relies on the option's check for an `=`. Splitting at the first one turns `a=b=c` into
        // `a` and `b=c`.
        options.settings.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    }
}

}  // namespace OrinChat
