#pragma once
// The `--set KEY=VALUE` option (repeatable) of the commands that run the game or a demo, and how
// its values reach the run's settings overrides. Unknown keys are refused by the run itself,
// with the nearest known one.
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace OrinChat {

CLI::Option* AddSetOption(CLI::App& command, std::vector<std::string>& texts);
// Appends the KEY=VALUE texts to `options.settings`, in their order.
void ApplySetOption(const std::vector<std::string>& texts, AppOptions& options);

}  // namespace OrinChat
