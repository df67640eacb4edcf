#pragma once
// Ids of the int events the hub listens to; both carry a character id.
class EventConst {
public:
    // Add the character to the message list.
    static constexpr int tmpCanGoAddPlayer = 0;
    // Add the character to the pending friend-request list.
    static constexpr int tmpCanGoAddNoPlayer = 1;
};
