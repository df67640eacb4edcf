/*
 * Drives the nearby map: it reveals the places of characters on the saved message list and opens
 * the place screen from the map's buttons. Start reveals first and then binds the buttons;
 * CanShowAddChangeMap is also callable later to pick up new list entries. The handlers for places
 * 3, 4 and 6 mark their place through Select and go on to LoadFuJinTwo, which opens or reuses the
 * shared place screen, gives it the background for that place and hands it a reference back to
 * this map.
 */
#include "game/social/UI_FuJinImageFather.h"

#include <functional>

#include "OrinBasic/UI/UIMgr.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/LoadConfig.h"
#include "game/core/SaveText.h"
#include "game/social/NearbyWidgets.h"
#include "game/social/UI_TwoFuJin.h"

namespace CW = ConversationWidgets;

void UI_FuJinImageFather::Reflect(Engine::TypeBuilder<UI_FuJinImageFather>& t) {
    t.Name("UI_FuJinImageFather")
        .Base<UImain>()
        .Field("allMap", &UI_FuJinImageFather::allMap)
        .Field("AllHand", &UI_FuJinImageFather::AllHand)
        .Field("textAllText", &UI_FuJinImageFather::textAllText)
        .Field("aLLiMAGETOShwo", &UI_FuJinImageFather::aLLiMAGETOShwo)
        .Field("BttonOne", &UI_FuJinImageFather::BttonOne)
        .Field("BttonTwo", &UI_FuJinImageFather::BttonTwo)
        .Field("BttonThree", &UI_FuJinImageFather::BttonThree)
        .Field("BttonFour", &UI_FuJinImageFather::BttonFour)
        .Field("BttonFive", &UI_FuJinImageFather::BttonFive)
        .Field("BttonSix", &UI_FuJinImageFather::BttonSix);
}

void UI_FuJinImageFather::Start() {
    CanShowAddChangeMap();
    auto bind = [this](const Engine::Ref<Engine::Button>& button,
                       void (UI_FuJinImageFather::*handler)(), const char* name) {
        // A missing button is logged and skipped, so the remaining places are still bound.
        if (!button) {
            Engine::Log::Error(
                std::string("UI_FuJinImageFather: the map template has no button `") + name +
                "`; that place cannot be opened");
            return;
        }
        button->onClick().AddListener(Engine::Delegate<void()>::Bind(this, handler));
    };
    bind(BttonOne, &UI_FuJinImageFather::CanGoSeeOne, "BttonOne");
    bind(BttonTwo, &UI_FuJinImageFather::CanGoSeeTwo, "BttonTwo");
    bind(BttonThree, &UI_FuJinImageFather::CanGoSeeThree, "BttonThree");
    bind(BttonFour, &UI_FuJinImageFather::CanGoSeeFour, "BttonFour");
    bind(BttonFive, &UI_FuJinImageFather::CanGoSeeFive, "BttonFive");
    bind(BttonSix, &UI_FuJinImageFather::CanGoSeeSix, "BttonSix");
}

// Maps each saved id to its image set, takes the set's PlayerAiMapID as the place number, and
// switches on the pictures and labels with that number while hiding the matching hands. For a
// character whose set says place 4, the widgets for which NumberOf gives 4 change. Nothing is
// switched back here, so repeated calls and several characters at one place do no more than the
// first.
void UI_FuJinImageFather::CanShowAddChangeMap() {
    Engine::Log::Info("6666");
    const std::optional<std::string> list = FenAllData::CanShowAllAiNameToPPf();
    if (!list || list->empty() || !gameMain) return;
    for (const std::string& element : SaveText::Split(*list, '|')) {
        const std::optional<int> id = SaveText::ParseInt(element);
        if (!id) {
            Engine::Log::Error("UI_FuJinImageFather: the message list \"AllAiNameToPPf\" holds \"" +
                               element + "\", which is not a character id; skipped");
            continue;
        }
        auto set = gameMain->tmpAllAiImageNumber.find(*id);
        // A valid id without an image set has no place number, so it is passed over without a log
        // line.
        if (set == gameMain->tmpAllAiImageNumber.end() || !set->second) continue;
        const int place = set->second->PlayerAiMapID;
        for (const auto& picture : allMap)
            if (picture && NearbyWidgets::NumberOf(picture.Get()) == place &&
                !picture->gameObject()->activeSelf())
                picture->gameObject()->SetActive(true);
        for (const auto& label : textAllText)
            if (label && NearbyWidgets::NumberOf(label.Get()) == place) CW::SetShown(label, true);
        for (const auto& hand : AllHand)
            if (hand && NearbyWidgets::NumberOf(hand.Get()) == place) CW::SetShown(hand, false);
    }
}

// The index counts from zero while places count from one, so place 3 is index 2. An index past the
// end of the list leaves every mark hidden.
void UI_FuJinImageFather::Select(size_t index) {
    for (size_t i = 0; i < aLLiMAGETOShwo.size(); ++i)
        CW::SetShown(aLLiMAGETOShwo[i], i == index);
}

void UI_FuJinImageFather::gObICKdIS() {
    for (const auto& mark : aLLiMAGETOShwo)
        CW::SetShown(mark, false);
}

void UI_FuJinImageFather::CanGoSeeOne() {
    Engine::Log::Info("CanGoSeeOne");
}

void UI_FuJinImageFather::CanGoSeeTwo() {
    Engine::Log::Info("CanGoSeeTwo");
}

void UI_FuJinImageFather::CanGoSeeThree() {
    Select(2);
    LoadFuJinTwo(3);
    Engine::Log::Info("CanGoSeeThree");
}

void UI_FuJinImageFather::CanGoSeeFour() {
    // Read before Select, which would switch this very mark on and make the logged value
    // meaningless.
    const bool visible = aLLiMAGETOShwo.size() > 3 && aLLiMAGETOShwo[3] &&
                         aLLiMAGETOShwo[3]->gameObject()->activeSelf();
    Engine::Log::Info(visible ? "True" : "False");
    Select(3);
    LoadFuJinTwo(4);
    Engine::Log::Info("CanGoSeeFour");
}

void UI_FuJinImageFather::CanGoSeeFive() {
    Engine::Log::Info("CanGoSeeFive");
}

void UI_FuJinImageFather::CanGoSeeSix() {
    Select(5);
    LoadFuJinTwo(6);
    Engine::Log::Info("CanGoSeeSix");
}

void UI_FuJinImageFather::LoadFuJinTwo(int tmpQ) {
    // Only these places have a background below. The sprite choice relies on this gate, because
    // its last branch takes whatever is neither 3 nor 4; admitting another number here would give
    // it BrotherSprite.
    if (tmpQ != 3 && tmpQ != 4 && tmpQ != 6) return;
    if (!gameMain || !gameMain->UIMgr) {
        Engine::Log::Error("UI_FuJinImageFather: no UI manager runs; the place screen of place " +
                           std::to_string(tmpQ) + " cannot open");
        return;
    }
    // Has to be asked before CreateUIByPath, since afterwards the screen exists in either case. It
    // keeps the "shown" trace to real openings, not to a change of place on a screen that is
    // already up.
    const bool wasOpen = gameMain->UIMgr->GetUIByPath(Define::UIShowTwoFuJin) != nullptr;
    auto* screen = gameMain->UIMgr->CreateUIByPath<UI_TwoFuJin>(Define::UIShowTwoFuJin, true);
    if (!screen) {
        Engine::Log::Error(std::string("UI_FuJinImageFather: the place screen '") +
                           Define::UIShowTwoFuJin + "' did not open as a UI_TwoFuJin");
        return;
    }
    Engine::RectTransform* rect = screen->gameObject()->rectTransform();
    // Scale and position are set again on every call, including when an open screen is reused.
    rect->SetLocalScale({1, 1, 1});
    rect->SetAnchoredPosition({900, 0});
    const LoadConfig* places = gameMain->tmpMETime.get();
    // Without the config the screen keeps the background it already had.
    if (places)
        screen->ImageToBeijing = tmpQ == 3   ? places->SchoolSprite
                                 : tmpQ == 4 ? places->HomeSprite
                                             : places->BrotherSprite;
    if (!wasOpen) CW::TracePanel(Define::UIShowTwoFuJin, "shown");
    // The background is assigned before this call and the back reference after it, so code running
    // inside CanSeeMeDoWhere cannot count on tmpQFujIN from this opening.
    screen->CanSeeMeDoWhere(tmpQ);
    screen->tmpQFujIN = Engine::Ref<UI_FuJinImageFather>(this);
}

// Walks the object tree depth first, roots in order and each object before its children, and
// returns the first map met. The result is null when the world is null or holds no map.
UI_FuJinImageFather* UI_FuJinImageFather::Find(Engine::World* world) {
    if (!world) return nullptr;
    // A std::function is used because the lambda calls itself by name, which a plain auto variable
    // would not allow.
    std::function<UI_FuJinImageFather*(Engine::GameObject*)> scan =
        [&](Engine::GameObject* object) -> UI_FuJinImageFather* {
        if (auto* map = object->GetComponent<UI_FuJinImageFather>()) return map;
        for (const auto& child : object->children())
            if (auto* found = scan(child.get())) return found;
        return nullptr;
    };
    for (const auto& root : world->roots())
        if (auto* found = scan(root.get())) return found;
    return nullptr;
}
