#pragma once
// The hub: the phone's home screen with the messages, friends and nearby tabs, a header with the
// player's avatar and the energy gauge, opened once by GameMain through the UI manager
// (Define::UIMain) and alive for the whole run.
//
// When it starts it opens the screens every conversation shares (the notification banner, the
// profile card, the energy panel, the ad toast; a template that is not in the content is one log
// line and skipped), builds the messages list from the save store (characters 1, 2, 7 and 8 at
// the first start) and the friends list from every loaded script, pending friend requests first.
// Every messages-list item creates its character's conversation screen, parked at x 773, and
// registers it in `tmpAllSpeakToPlayer`, the map the banner, bubbles and panels look characters
// up in. The reply panel's int events 0 and 1 add characters to the messages list and pending
// requests to the friends list.
//
// Every frame it shows the red dot while a friend request is pending, redraws the energy
// read-out when the stored energy changed, and refills `tmpME.Dian` energy every `tmpME.TimeToAdd`
// seconds while the energy is 20 or less.
//
// Trace: {"ev":"hub","list":"messages"|"friends"|"pending","ai":..,"action":"added"|"removed"}
// whenever a list gains or loses a character, and {"ev":"panel","name":Define::UIMain,
// "state":"shown"} when the hub starts.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class UI_SpeakToPlay;
struct PlayerNumberConfig;

class ceshisMain : public UImain {
public:
    // The tab labels (rich text); the shown tab is white and larger.
    static constexpr const char* kXiaoXiOn = "<color=FFFFFF><size=40>消息</size></color>";
    static constexpr const char* kXiaoXiOff = "<color=E1E6F5><size=32>消息</size></color>";
    static constexpr const char* kHaoYouOn = "<color=FFFFFF><size=40>好友</size></color>";
    static constexpr const char* kHaoYouOff = "<color=E1E6F5><size=32>好友</size></color>";
    static constexpr const char* kFuJinOn = "<color=FFFFFF><size=40>附近</size></color>";
    static constexpr const char* kFuJinOff = "<color=E1E6F5><size=32>附近</size></color>";
    // Where the screens stand: a waiting conversation, and the hub while one is open.
    static constexpr float kParkedX = 773;

    ceshisMain() = default;
    std::string_view TypeName() const override { return "ceshisMain"; }

    // ---- Fields, in declaration order ----
    Engine::Ref<Engine::Image> CanShowXiaoXI;  // tab highlights; exactly one is shown
    Engine::Ref<Engine::Image> CanSHowHaoYou;
    Engine::Ref<Engine::Image> CanShowMeFujin;
    Engine::Ref<Engine::Text> TextXiaoXi;  // tab labels
    Engine::Ref<Engine::Text> TextHaoYou;
    Engine::Ref<Engine::Text> TextFuJin;
    Engine::Ref<Engine::Image> ReadShow;    // red dot of pending friend requests
    Engine::Ref<Engine::Image> PlayerHand;  // the player's avatar in the header
    // Contents of the nearby tab; `TmpFuJinOneTwoss` carries the nearby map.
    Engine::Ref<Engine::GameObject> TmpFuJinOne;
    Engine::Ref<Engine::GameObject> TmpFuJinOneTwoss;
    Engine::Ref<Engine::GameObject> TmpFuJinTwo;
    Engine::Ref<Engine::Button> ButtonToShowXiaoXi;  // the three tab buttons
    Engine::Ref<Engine::Button> ButtonToShowHaoYou;
    Engine::Ref<Engine::Button> ButtonToShowFujin;
    Engine::Ref<Engine::Image> tmpSeeDian;   // energy gauge (filled)
    Engine::Ref<Engine::Text> ChangeDian;    // energy read-out "NN%"
    Engine::Ref<Engine::GameObject> XiaoXi;  // contents of the messages tab
    Engine::Ref<Engine::GameObject> XiaoXi2;
    Engine::Ref<Engine::GameObject> HaoYou;  // contents of the friends tab
    Engine::Ref<Engine::GameObject> HaoYou2;
    std::string Button;                                // tab button picture when selected
    std::string ButtonTwo;                             // ... and when not selected
    int tmpDianNumber = 0;                             // the energy last shown
    Engine::Ref<Engine::Image> tmpBottonParent;        // messages column (vertical layout)
    Engine::Ref<Engine::Image> tmpButtonParentTwo;     // friends column (vertical layout)
    Engine::Ref<Engine::Canvas> tmpCanvas;             // the root canvas (tagged "Canvas")
    float tmpCavestOOne = 0;                           // the root canvas's height
    Engine::Ref<Engine::ScrollRect> tmpImage;          // scroll view of the messages list
    Engine::Ref<Engine::ScrollRect> tmpImagetohaoyou;  // scroll view of the friends list
    float tmpY = 0;                                    // overflow of the list laid out last
    float tmpYToHaoYou = 0;                            // not read
    // Open conversation screens by character id; each messages-list item adds its own.
    std::map<int, Engine::Ref<UI_SpeakToPlay>> tmpAllSpeakToPlayer;
    std::map<int, Engine::Ref<Engine::Image>> tmpAllButton;          // messages items by key
    std::map<int, Engine::Ref<Engine::Image>> tmpAllButtonToHaoYou;  // friends items by key
    int tmpIntTwo = 0;                                               // next key of the friends list
    int tmpint = 0;    // next key of the messages list
    float timeGo = 0;  // seconds since the last automatic energy refill

    // ---- Operations ----
    // Adds character `Id` to the messages list (int event 0, an accepted friend request).
    void AddLoadOneLeves(int Id);
    // Adds a pending friend request of `Id` (int event 1).
    void AddNoLoadOneInPlayHaoYous(int Id);
    // `NoOrCanShow` 1: as AddNoLoadOneInPlayHaoYous; otherwise only rebuilds the friends list.
    void AddNoLoadOneInPlayHaoYou(int Id, int NoOrCanShow);
    // Adds one start character at the first start.
    void LoadPeoPleToAiSpeak(int ID);
    void LoadOneLeves();
    void LoadTwoLevesToHaoYou();
    void UpdateLoadToShowHaoYou();
    void ShowXiaoXi();
    void ShowHaoYou();
    void ShowFuJin();
    void ChanGoAddDian(int dian);

    // The conversation screen of character `ai`; null when none is registered.
    UI_SpeakToPlay* Conversation(int ai) const;

    static void Reflect(Engine::TypeBuilder<ceshisMain>& t) {
        t.Name("ceshisMain")
            .Base<UImain>()
            .Field("CanShowXiaoXI", &ceshisMain::CanShowXiaoXI)
            .Field("CanSHowHaoYou", &ceshisMain::CanSHowHaoYou)
            .Field("CanShowMeFujin", &ceshisMain::CanShowMeFujin)
            .Field("TextXiaoXi", &ceshisMain::TextXiaoXi)
            .Field("TextHaoYou", &ceshisMain::TextHaoYou)
            .Field("TextFuJin", &ceshisMain::TextFuJin)
            .Field("ReadShow", &ceshisMain::ReadShow)
            .Field("PlayerHand", &ceshisMain::PlayerHand)
            .Field("TmpFuJinOne", &ceshisMain::TmpFuJinOne)
            .Field("TmpFuJinOneTwoss", &ceshisMain::TmpFuJinOneTwoss)
            .Field("TmpFuJinTwo", &ceshisMain::TmpFuJinTwo)
            .Field("ButtonToShowXiaoXi", &ceshisMain::ButtonToShowXiaoXi)
            .Field("ButtonToShowHaoYou", &ceshisMain::ButtonToShowHaoYou)
            .Field("ButtonToShowFujin", &ceshisMain::ButtonToShowFujin)
            .Field("tmpSeeDian", &ceshisMain::tmpSeeDian)
            .Field("ChangeDian", &ceshisMain::ChangeDian)
            .Field("XiaoXi", &ceshisMain::XiaoXi)
            .Field("XiaoXi2", &ceshisMain::XiaoXi2)
            .Field("HaoYou", &ceshisMain::HaoYou)
            .Field("HaoYou2", &ceshisMain::HaoYou2)
            .Field("Button", &ceshisMain::Button)
            .Field("ButtonTwo", &ceshisMain::ButtonTwo)
            .Field("tmpBottonParent", &ceshisMain::tmpBottonParent)
            .Field("tmpButtonParentTwo", &ceshisMain::tmpButtonParentTwo)
            .Field("tmpImage", &ceshisMain::tmpImage)
            .Field("tmpImagetohaoyou", &ceshisMain::tmpImagetohaoyou);
    }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class Tab { Messages, Friends, Nearby };
    void ShowTab(Tab tab);
    // Opens a shared screen by path with its rect; a template missing from the content is one
    // log line and skipped.
    UImain* OpenShared(const char* path, Engine::Vector2 size, Engine::Vector2 position);
    // The loaded script of `id`, loading it when it is not loaded yet; null (logged) when it
    // cannot be loaded.
    const PlayerNumberConfig* Script(int id);
    // Creates the messages-list item of `script` (Algorithms: the item's template, its fields,
    // its key).
    void AddMessageItem(const PlayerNumberConfig& script);
    // The list layout rule over `column`, `scroll` and the item map (friends: `friends` true).
    void LayoutList(bool friends);
    // The ids in the pending list of the save store.
    std::set<int> PendingIds() const;
    // Writes `hub` trace lines for the friends and pending lists' changes since the last build.
    void TraceFriendsChanges(const std::set<int>& pending, const std::set<int>& friends);
    // After a change of the text size (the settings screen), grows or shrinks every list item
    // for the new size and lays both lists out again from their columns' template stand; does
    // nothing while the size is the one the items were made for.
    void FollowTextSize();

    // A list column as its template stands, before the list layout moves it.
    struct ColumnStand {
        Engine::Vector2 offsetMin, offsetMax;
        float spacing = 0;
        bool vertical = false;
    };
    static ColumnStand StandOf(const Engine::Image* column, const Engine::ScrollRect* scroll);
    static void Restore(Engine::Image* column, Engine::ScrollRect* scroll,
                        const ColumnStand& stand);
    ColumnStand messagesStand_, friendsStand_;
    // The text size the list items are laid out for.
    float itemsTextSize_ = 1.0f;

    std::set<int> shownPending_;
    std::set<int> shownFriends_;
};
