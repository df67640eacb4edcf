#pragma once
// The notice that tells the player that progress cannot be saved (the save file refused a write:
// full disk, read-only file). A dark bar below the title bar on the UI manager's top layer,
// "无法保存进度：存档写入失败", that stays for the rest of the run; it takes no taps, so the
// game goes on beneath it. Showing it writes the trace line {"ev":"notice","op":"save_failed"}.
namespace Engine {
class GameObject;
}
namespace OrinBasic::UI {
class UIMgr;
}

class SaveFailedNotice {
public:
    static constexpr const char* kText = "无法保存进度：存档写入失败";

    // The notice's object under the top layer; null (with one log line) when the manager has no
    // layers to put it in.
    static Engine::GameObject* Show(OrinBasic::UI::UIMgr& mgr);
};
