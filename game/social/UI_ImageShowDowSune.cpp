/*
 * Runs one album cell: it decides from the save data whether the story has reached the picture,
 * sets the thumbnail's look to match and binds the tap that suits it. The album fills in the ids,
 * the picture record and the parent reference, then calls CanShowME. Taps travel back up through
 * the parent: to the album for the full-size view, or through the album's host for the pop-up and
 * the unlock panel. The unlock panel later returns to the cell by calling CanShowME(1).
 */
#include "game/social/UI_ImageShowDowSune.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/core/FenAllData.h"
#include "game/core/SaveText.h"
#include "game/social/UI_CanShowFujinGuangGao.h"
#include "game/social/UI_ImageShowDown.h"
#include "game/social/UI_TwoFuJin.h"

namespace CW = ConversationWidgets;

namespace {
// Looks for the button on the widget's own object, not on its children; a null widget gives null.
Engine::Button* ButtonOf(Engine::Component* widget) {
    return widget ? widget->gameObject()->GetComponent<Engine::Button>() : nullptr;
}
}  // namespace

void UI_ImageShowDowSune::Reflect(Engine::TypeBuilder<UI_ImageShowDowSune>& t) {
    t.Name("UI_ImageShowDowSune")
        .Base<UImain>()
        .Field("PlayAiID", &UI_ImageShowDowSune::PlayAiID)
        .Field("ToMeImageID", &UI_ImageShowDowSune::ToMeImageID)
        .Field("CanSeeImage", &UI_ImageShowDowSune::CanSeeImage);
}

// The thumbnail's sprite is set here and nowhere else in the class, so ME and ToMeImageID must be
// filled in before Start runs.
void UI_ImageShowDowSune::Start() {
    if (ToMeImageID != -1 && CanSeeImage) CanSeeImage->SetSprite(ME.ImageToShowOne);
}

void UI_ImageShowDowSune::CanShowME(int NumberShow) {
    Engine::Log::Info(std::to_string(NumberShow));
    switch (NumberShow) {
        case 1: {
            CW::SetShown(CanSeeImage, true);
            if (CanSeeImage) CanSeeImage->ClearMaterial();
            // Added on top of existing listeners, so a cell that was blurred needs its old ones
            // removed first.
            if (Engine::Button* button = ButtonOf(CanSeeImage.Get()))
                button->onClick().AddListener(
                    Engine::Delegate<void()>::Bind(this, &UI_ImageShowDowSune::ShowBig));
            break;
        }
        case 2:
            if (Reached()) {
                if (CanSeeImage) CanSeeImage->SetMaterialFloat("_BlurSize", kLockedBlur);
                CW::SetShown(CanSeeImage, true);
                if (Engine::Button* button = ButtonOf(CanSeeImage.Get()))
                    button->onClick().AddListener(Engine::Delegate<void()>::Bind(
                        this, &UI_ImageShowDowSune::OpenUnlockPanel));
            } else {
                CW::SetShown(CanSeeImage, false);
                // The thumbnail is hidden in this case and cannot take a tap, so the listener goes
                // on the cell's own button instead.
                if (Engine::Button* button = ButtonOf(this))
                    button->onClick().AddListener(
                        Engine::Delegate<void()>::Bind(this, &UI_ImageShowDowSune::ShowNotReached));
            }
            break;
        case 3: {
            UI_ImageShowDown* album = tmpMyParent.Get();
            // Erasing changes the album's table, so a caller must not be iterating over that table
            // when it asks for state 3. The cell is hidden only if its id was really in the table.
            if (album && album->tmpMEAllChirendImage.erase(ToMeImageID) > 0)
                gameObject()->SetActive(false);
            break;
        }
        default:
            Engine::Log::Error("UI_ImageShowDowSune: cell state " + std::to_string(NumberShow) +
                               " does not exist (1 clear, 2 by story progress, 3 drop)");
    }
}

// Splits the saved position at '|': the first part is the chapter, the last part the latest reply.
// Missing or unreadable data is logged and counts as not reached, so damaged progress hides a
// picture rather than offering it.
bool UI_ImageShowDowSune::Reached() const {
    const std::string key = "PlayerInNowLeves_" + std::to_string(PlayAiID);
    const std::optional<std::string> position = FenAllData::ShowPlayerInNowLeves(PlayAiID);
    if (!position) {
        Engine::Log::Error("UI_ImageShowDowSune: \"" + key + "\" is absent; the album picture " +
                           std::to_string(ToMeImageID) + " stays hidden");
        return false;
    }
    const std::vector<std::string> parts = SaveText::Split(*position, '|');
    const std::optional<int> chapter = SaveText::ParseInt(parts.front());
    if (!chapter || *chapter < 0) {
        Engine::Log::Error("UI_ImageShowDowSune: \"" + key + "\" = \"" + *position +
                           "\" does not start with a chapter index; the album picture " +
                           std::to_string(ToMeImageID) + " stays hidden");
        return false;
    }
    // The chapter must be finished, not just begun: in chapter 3 a picture with LevelKey 2 is
    // reached, one with LevelKey 3 is not.
    if (*chapter > 0) return ME.LevelKey < *chapter;
    // Chapter 0 not started yet ("0|0").
    if (parts.size() < 2 || parts[1].size() <= 1) return false;
    // While the story is still in chapter 0, a picture of another chapter cannot be reached.
    if (ME.LevelKey != 0) {
        Engine::Log::Info("CanSee3");
        return false;
    }
    Engine::Log::Info("CanSee");
    // With "0|1_2_0|1_4_2" the last part is "1_4_2" and the section is 4, so a LevelKeyToSpeakKey
    // of 3 is reached and 4 is not yet.
    const std::vector<std::string> entry = SaveText::Split(parts.back(), '_');
    const std::optional<int> section =
        entry.size() >= 2 ? SaveText::ParseInt(entry[1]) : std::nullopt;
    if (!section) {
        Engine::Log::Error("UI_ImageShowDowSune: \"" + key + "\" = \"" + *position +
                           "\" ends with \"" + parts.back() +
                           "\", not a reply entry choice_section_node; the album picture " +
                           std::to_string(ToMeImageID) + " stays hidden");
        return false;
    }
    if (ME.LevelKeyToSpeakKey >= *section) return false;
    Engine::Log::Info("CanSeeOne+++++" + std::to_string(ME.LevelKeyToSpeakKey));
    Engine::Log::Info("CanSeeOne+++++" + std::to_string(*section));
    // The blur is read for the log line only and has no effect on the result.
    const float blur = CanSeeImage ? CanSeeImage->material().GetFloat("_BlurSize") : 0.0f;
    Engine::Log::Info(std::to_string(blur));
    return true;
}

void UI_ImageShowDowSune::ShowBig() {
    if (UI_ImageShowDown* album = tmpMyParent.Get()) album->ShowBig(ME);
}

void UI_ImageShowDowSune::ShowNotReached() {
    UI_ImageShowDown* album = tmpMyParent.Get();
    if (UI_TwoFuJin* host = album ? album->DownShow.Get() : nullptr)
        host->GiveUpLoadImageToShowNo(2, 0);
}

void UI_ImageShowDowSune::OpenUnlockPanel() {
    UI_ImageShowDown* album = tmpMyParent.Get();
    UI_TwoFuJin* host = album ? album->DownShow.Get() : nullptr;
    Engine::Image* carrier = host ? host->GoShowGuanGGo.Get() : nullptr;
    // Each link from album to host to carrier may be null, and a null carries through to here. A
    // non-null panel therefore proves that carrier and album are set, which is why they are used
    // below without further checks.
    auto* panel =
        carrier ? carrier->gameObject()->GetComponent<UI_CanShowFujinGuangGao>() : nullptr;
    if (!panel) {
        Engine::Log::Error(
            "UI_ImageShowDowSune: the place screen has no photo unlock panel "
            "(UI_CanShowFujinGuangGao on `GoShowGuanGGo`); picture " +
            std::to_string(ToMeImageID) + " cannot be unlocked");
        return;
    }
    carrier->gameObject()->SetActive(true);
    // All fields are filled before CanGoShow, which traces IDTiAi; the unlock step later reads the
    // ids and the album from the panel, not from this cell.
    panel->IDTiAi = PlayAiID;
    panel->ToUILeveID = ME.LevelKey;
    panel->ImageID = ToMeImageID;
    panel->tmpShowDown = Engine::Ref<UI_ImageShowDown>(album);
    panel->CanGoShow();
}
