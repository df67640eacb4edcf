#pragma once
// One cell of the photo album (a cell of the row template "UI/UIToXiaoXi/ImageSueen"): the
// thumbnail `CanSeeImage` (an image with a button, drawn through the template's blur material)
// over the cell's own button. CanShowME puts it into state
//   1 clear: plain drawing; a tap opens the album's full-size view;
//   2 decided by the story: blurred ("_BlurSize" 3.5; a tap opens the photo unlock panel) once
//     the character's saved chapter is past the picture's `LevelKey` (chapter-0 pictures: once
//     the latest saved reply's section is past `LevelKeyToSpeakKey`), else hidden (a tap on the
//     cell shows the place screen's pop-up 2);
//   3 dropped: out of the album's table and hidden.
// Tap bindings are added, never replaced; the photo unlock clears those of `CanSeeImage` before
// it makes the cell clear.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "game/core/CanShowImage.h"
#include "game/core/UImain.h"

class UI_ImageShowDown;

class UI_ImageShowDowSune : public UImain {
public:
    // The blur radius of a picture reached in the story but locked.
    static constexpr float kLockedBlur = 3.5f;

    int PlayAiID = 0;
    // The picture id; -1: the cell has no picture.
    int ToMeImageID = -1;
    Engine::Ref<UI_ImageShowDown> tmpMyParent;
    CanShowImage ME;
    Engine::Ref<Engine::Image> CanSeeImage;

    std::string_view TypeName() const override { return "UI_ImageShowDowSune"; }

    void CanShowME(int NumberShow);
    // Whether the story has reached the picture (state 2 shows it blurred then).
    bool Reached() const;

    static void Reflect(Engine::TypeBuilder<UI_ImageShowDowSune>& t);

protected:
    void Start() override;

private:
    void ShowBig();
    void OpenUnlockPanel();
    void ShowNotReached();
};
