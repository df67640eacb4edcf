#pragma once
// The bare row of a player's reply rebuilt as data (TranscriptWindow::AddDataRow): when it
// starts, it does what the reply bubble's start does that reaches beyond the bubble, in the same
// place among the frame's starts: it draws the random number of the bubble's shake and writes
// the bubble's "shown" trace line.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class RestoredReplyRow : public Engine::Component {
public:
    RestoredReplyRow(int ai, int n, std::string text) : ai_(ai), n_(n), text_(std::move(text)) {}
    std::string_view TypeName() const override { return "RestoredReplyRow"; }

protected:
    void Start() override;

private:
    int ai_ = 0, n_ = 0;
    std::string text_;  // as the bubble shows it (line breaks real)
};
