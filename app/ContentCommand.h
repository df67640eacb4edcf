#pragma once
// `orin-chat content` works on the story content folder:
//   content renumber [--content DIR]   sets the stored indexes of chapters, sections, nodes and
//                                      pictures to their list positions (ContentRenumber.h)
//   content schema [--content DIR] [--out DIR]
//                                      writes the JSON Schema of every record kind, from the
//                                      records' field tables, to DIR (default: <content>/schema)
#include <string>

#include "app/Command.h"

namespace OrinChat {

class ContentCommand final : public Command {
public:
    CLI::App* Register(CLI::App& root) override;
    int Run(std::ostream& out, std::ostream& err) override;

private:
    CLI::App* renumber_ = nullptr;
    CLI::App* schema_ = nullptr;
    std::string contentDir_;
    std::string outDir_;
};

}  // namespace OrinChat
