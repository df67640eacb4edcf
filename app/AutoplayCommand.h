#pragma once
// `orin-chat autoplay [--content DIR] [--policy first|second|random|all] [--seed N] [--bound N]
// [--trace FILE] [--log FILE]`: plays the whole game headless (Autoplay.h) and prints the
// coverage and every dead end with the choices that led there. Exit code 1 when it finds a dead
// end, 130 when a stop signal ended it (the report so far is printed).
#include <cstdint>
#include <string>

#include "app/Command.h"

namespace OrinChat {

class AutoplayCommand final : public Command {
public:
    CLI::App* Register(CLI::App& root) override;
    int Run(std::ostream& out, std::ostream& err) override;

private:
    std::string contentDir_;
    std::string policy_ = "first";
    uint64_t seed_ = 1;
    int bound_ = 64;
    std::string tracePath_;
    std::string logPath_;
};

}  // namespace OrinChat
