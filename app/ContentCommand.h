#pragma once
// `orin-chat content` works on the story content folder:
//   content renumber [--content DIR]   sets the stored indexes of chapters, sections, nodes and
//                                      pictures to their list positions (ContentRenumber.h)
#include <string>

#include "app/Command.h"

namespace OrinChat {

class ContentCommand final : public Command {
public:
    CLI::App* Register(CLI::App& root) override;
    int Run(std::ostream& out, std::ostream& err) override;

private:
    CLI::App* renumber_ = nullptr;
    std::string contentDir_;
};

}  // namespace OrinChat
