#pragma once
// The photo album of one character inside the place screen (on UI_TwoFuJin's `GoDownImage`): a
// grid of rows from the template "UI/UIToXiaoXi/ImageSueen", four cells per row, one cell per
// picture of the character's image set. Each cell is clear (unlocked), blurred (reached in the
// story but locked; a tap opens the photo unlock panel) or hidden (not reached; a tap shows the
// place screen's pop-up 2). The place screen opens the album (`cANsHOW`, LoadMySunes) and
// empties it (ClearRows) on the next tap of a friend's slot. A clear picture opens the full-size
// view `toShowBig`; its close button `CloseBig` shrinks it away.
//
// Trace: the full-size view writes {"ev":"panel","name":"toShowBig","state":"shown"|"hidden",
// "ai":..}.
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/CanShowImage.h"
#include "game/core/UImain.h"

class UI_ImageShowDowSune;
class UI_TwoFuJin;

class UI_ImageShowDown : public UImain {
public:
    // The album is open (set and cleared by the place screen).
    bool cANsHOW = false;
    // The character whose pictures are shown.
    int PlayAiId = 0;
    // The cells by picture id.
    std::map<int, Engine::Ref<UI_ImageShowDowSune>> tmpMEAllChirendImage;
    // The character's pictures.
    std::vector<CanShowImage> Me;
    // The full-size view of one picture, and the button that closes it: a dimmed backdrop behind
    // the view, shown and hidden with it, so a tap anywhere closes the view.
    Engine::Ref<Engine::Image> toShowBig;
    Engine::Ref<Engine::Button> CloseBig;
    // The host: its pop-ups and its photo unlock panel.
    Engine::Ref<UI_TwoFuJin> DownShow;

    std::string_view TypeName() const override { return "UI_ImageShowDown"; }

    // Builds the album of character `KanShow`: one row per four pictures, each cell in the state
    // its picture has (save store and story progress). A character without an image set builds
    // nothing (one log line).
    void LoadMySunes(int KanShow);
    // Destroys every row and empties the cell table.
    void ClearRows();
    // Rows built and not yet cleared.
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // The height of the first `rows` rows built (of all of them when fewer were built).
    float RowsHeight(int rows) const;
    // Opens the full-size view of `picture` (a clear cell's tap).
    void ShowBig(const CanShowImage& picture);
    void CloseBigImage();

    static void Reflect(Engine::TypeBuilder<UI_ImageShowDown>& t);

protected:
    void Start() override;

private:
    void OnBigClosed();
    std::vector<Engine::Ref<Engine::GameObject>> rows_;
};
