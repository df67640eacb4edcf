/*
 * Turns the live state of the world into text rows and rectangles and paints them over the frame.
 * Input handling paints nothing: it changes stored state (mouse position, scroll offsets, folds,
 * selection), and the next DrawOverlay call shows the result. Both sides take their rectangles
 * from Layout and their rows from TreeRows, and repeat the same padding and row arithmetic, so a
 * click lands on the row that is drawn there. A change to an offset in DrawTree therefore has to
 * be made in InterceptInput and in the hover test of DrawOverlay too. The text builders can be
 * called without drawing.
 */
#include "engine/ui/Inspector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/anim/TweenManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/RectTransform.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

const Color kPanel{0.05f, 0.06f, 0.08f, 0.82f};
const Color kText{0.92f, 0.93f, 0.95f, 1};
const Color kDim{0.55f, 0.57f, 0.6f, 1};
const Color kSelectedRow{0.18f, 0.36f, 0.75f, 0.75f};
const Color kSelectedOutline{1.0f, 0.6f, 0.1f, 1};
const Color kHoveredOutline{0.2f, 0.85f, 1.0f, 1};
// Counted in bytes, not in characters, and without the "..." that Shorten appends.
constexpr size_t kMaxValueChars = 80;

// The largest float has 39 digits before the point, so 64 bytes hold it with the one or two
// decimals asked for here.
std::string Fixed(float v, int decimals = 1) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

std::string Vec(Vector2 v) {
    return "(" + Fixed(v.x) + ", " + Fixed(v.y) + ")";
}
std::string Vec3(Vector3 v) {
    return "(" + Fixed(v.x, 2) + ", " + Fixed(v.y, 2) + ", " + Fixed(v.z, 2) + ")";
}

// Makes a value fit on one row: line breaks become spaces, since every row has a fixed height, and
// long text is cut.
std::string Shorten(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    if (s.size() <= kMaxValueChars) return s;
    size_t cut = kMaxValueChars;
    // Steps back while the first dropped byte is a continuation byte, so no character is split.
    // With a three-byte character at bytes 79 to 81, byte 80 is a continuation, the cut moves to
    // 79 and the whole character goes. Reading s[cut] is in range because the size is above 80
    // here.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80)
        --cut;  // UTF-8 start
    return s.substr(0, cut) + "...";
}

// Floats rounded to three decimals, everywhere in a JSON value: a colour reads
// [0.239,0.667,0.431,1.0] instead of the float's full decimal expansion.
void RoundFloats(nlohmann::json& j) {
    if (j.is_number_float()) {
        const double v = j.get<double>();
        // NaN and infinity stay as they are, and the JSON dump writes them as null. 0.23899999
        // becomes round(238.99999) / 1000 = 0.239.
        if (std::isfinite(v)) j = std::round(v * 1000) / 1000;
    } else if (j.is_structured()) {
        for (auto& element : j)
            RoundFloats(element);
    }
}

// A registered field's value as the details panel shows it.
std::string FieldText(const TypeInfo& type, const void* value) {
    // Enums are described by their type instead of going through JSON. Strings are returned bare,
    // because dump() would add quotes and escapes; everything else is rounded and dumped on one
    // line.
    if (type.kind == TypeKind::Enum) return DescribeValue(type, value);
    nlohmann::json j = WriteJson(type, value);
    if (j.is_string()) return j.get<std::string>();
    RoundFloats(j);
    return j.dump();
}

// The right and bottom edges are outside, so neighbouring panels do not share a pixel: in a 750
// wide output x = 375 belongs to the details and not to the tree.
bool Inside(const PixelRect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h;
}

}  // namespace

Inspector::Inspector(World& world) : world_(world) {
    world_.Service<CanvasSystem>().AddOverlay(this);
    world_.Service<EventSystem>().AddInterceptor(this);
}

Inspector::~Inspector() {
    // Takes back the pointers the constructor handed out, so neither system calls a destroyed
    // inspector. FindService is used with a null check because either system may be absent by now.
    if (auto* c = world_.FindService<CanvasSystem>()) c->RemoveOverlay(this);
    if (auto* e = world_.FindService<EventSystem>()) e->RemoveInterceptor(this);
}

// Scales the panels with the output height. At 750 x 1334 the unit is 1, the font 15, a row
// round(20.25) = 20 and the header 26; tree and details are 375 wide and run from 26 to 747, and
// the activity panel starts at 1067. The band from 747 to 1067 stays free, so the game can be seen
// and clicked there.
Inspector::Panels Inspector::Layout(float w, float h) const {
    Panels p;
    float unit = std::max(0.6f, h / 1334.0f);
    // Small outputs end at font size 10: a height of 600 gives the unit 0.6, hence 9, and the
    // lower limit lifts it to 10.
    p.fontSize = std::max(10, static_cast<int>(std::lround(15 * unit)));
    p.row = std::round(static_cast<float>(p.fontSize) * 1.35f);
    float headerH = p.row + 6;
    float mid = std::round(h * 0.56f);
    p.header = {0, 0, w, headerH};
    p.tree = {0, headerH, std::round(w * 0.5f), mid - headerH};
    p.details = {p.tree.w, headerH, w - p.tree.w, mid - headerH};
    float activityTop = std::round(h * 0.8f);
    p.activity = {0, activityTop, w, h - activityTop};
    return p;
}

// Panels for input, which has no renderer to ask for the size. DrawOverlay uses the renderer's
// width and height, so the two agree while the canvas system reports that same size; without a
// canvas system 750 x 1334 is assumed.
Inspector::Panels Inspector::CurrentPanels() const {
    Vector2 size{750, 1334};
    if (auto* c = world_.FindService<CanvasSystem>()) size = c->screenSize();
    return Layout(size.x, size.y);
}

// Lists the tree depth first, parents before children, which is the order on screen. A row's index
// is also its vertical position, so hit tests can divide by the row height. The recursion goes
// through std::function because a lambda cannot call itself by name.
std::vector<Inspector::TreeRow> Inspector::TreeRows() const {
    std::vector<TreeRow> rows;
    std::function<void(GameObject*, int)> visit = [&](GameObject* o, int depth) {
        // An object about to be destroyed is left out together with its whole subtree.
        if (o->destroyPending()) return;
        bool folded = folded_.count(o->GetInstanceID()) != 0;
        TreeRow row;
        row.object = o;
        row.depth = depth;
        // The three markers are equally long, so the flags and names of siblings start after the
        // same number of characters. A folded object with three children reads "+ [x] Menu  (3)".
        std::string marker = o->childCount() == 0 ? "  " : folded ? "+ " : "- ";
        row.text = marker + (o->activeSelf() ? "[x] " : "[ ] ") + o->name();
        if (folded) row.text += "  (" + std::to_string(o->childCount()) + ")";
        rows.push_back(std::move(row));
        if (folded) return;
        for (size_t i = 0; i < o->childCount(); ++i)
            visit(o->GetChild(i), depth + 1);
    };
    for (auto& r : world_.roots())
        visit(r.get(), 0);
    return rows;
}

// Builds the details text afresh on every call, so it shows current values. The indentation
// carries meaning: DrawLines colours a line as a heading when its first character is not a space,
// so field lines must keep their leading spaces.
std::vector<std::string> Inspector::DetailLines() const {
    std::vector<std::string> lines;
    GameObject* o = selected_.Get();
    if (!o) {
        lines.push_back("Click an object in the tree or on the screen.");
        return lines;
    }
    RectTransform* rt = o->rectTransform();
    lines.push_back(Shorten(o->Path()));
    lines.push_back("tag " + o->tag() + "   active " + (o->activeSelf() ? "yes" : "no") +
                    "   in hierarchy " + (o->activeInHierarchy() ? "yes" : "no"));
    Rect r = rt->WorldRect();
    lines.push_back("rect " + Vec({r.x, r.y}) + " size " + Vec(r.size()));
    lines.push_back("anchors " + Vec(rt->anchorMin()) + "-" + Vec(rt->anchorMax()) + " pivot " +
                    Vec(rt->pivot()));
    lines.push_back("anchoredPosition " + Vec(rt->anchoredPosition()) + " sizeDelta " +
                    Vec(rt->sizeDelta()));
    lines.push_back("localScale " + Vec3(rt->localScale()));
    for (auto& c : o->components()) {
        // The rect's values are already in the lines above.
        if (c.get() == rt) continue;
        std::string head(c->TypeName());
        if (!c->enabled()) head += "  (disabled)";
        lines.push_back(head);
        const ComponentClass* cls = ComponentRegistry::ClassOf(c.get());
        if (!cls || !cls->type) {
            lines.push_back("    (not registered)");
            continue;
        }
        // Field access works from the base pointer that the class entry derives from the
        // component; each field's Get is applied to that pointer, not to the component's own.
        void* base = cls->fields(c.get());
        for (const FieldInfo* f : cls->type->AllFields())
            lines.push_back("    " + f->name + " = " + Shorten(FieldText(*f->type, f->Get(base))));
    }
    return lines;
}

std::vector<std::string> Inspector::ActivityLines() const {
    std::vector<std::string> lines;
    if (auto* tweens = world_.FindService<TweenManager>()) {
        std::vector<TweenInfo> running = tweens->Running();
        lines.push_back("Tweens: " + std::to_string(running.size()));
        for (const TweenInfo& t : running) {
            // A negative loop count stands for a tween that repeats without end.
            std::string loops = t.loops < 0 ? "endless" : std::to_string(t.loops);
            lines.push_back("    " + t.kind + "  " + Shorten(t.target) + "  " +
                            Fixed(t.elapsed, 2) + " / " + Fixed(t.duration, 2) + " s  " +
                            std::string(t.ease) + "  loops " + loops);
        }
    } else {
        lines.push_back("Tweens: 0");
    }
    std::vector<PendingInvoke> pending = world_.scheduler().Pending();
    lines.push_back("Delayed calls: " + std::to_string(pending.size()) +
                    "   routines: " + std::to_string(world_.scheduler().routineCount()));
    double now = world_.frameTime().time;
    for (const PendingInvoke& p : pending)
        lines.push_back("    " + p.name + "  " + Shorten(p.owner) + "  in " +
                        Fixed(static_cast<float>(p.dueAt - now), 2) + " s");
    return lines;
}

// Walks the draw list backwards, because what is drawn last lies on top, and returns the first
// visible item that covers the pixel. Objects without a draw item cannot be found this way; they
// can still be picked in the tree.
GameObject* Inspector::ObjectAt(Vector2 pixel) const {
    auto* canvases = world_.FindService<CanvasSystem>();
    if (!canvases) return nullptr;
    const std::vector<DrawItem>& items = canvases->BuildDrawList();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->Visible() && it->ContainsPixel(pixel)) return it->object;
    return nullptr;
}

bool Inspector::InterceptInput(const InputEvent& event) {
    // The toggle key is the inspector's own, shown or not: the game never sees it.
    if (event.type == InputEventType::KeyDown || event.type == InputEventType::KeyUp) {
        if (event.key != static_cast<int>(kToggleKey)) return false;
        // Key repeats are taken but do not toggle, otherwise holding the key would make the panels
        // flicker.
        if (event.type == InputEventType::KeyDown && !event.repeat) Toggle();
        return true;
    }
    if (!visible_) return false;
    bool pointer = event.type == InputEventType::PointerDown ||
                   event.type == InputEventType::PointerMove ||
                   event.type == InputEventType::PointerUp || event.type == InputEventType::Scroll;
    if (!pointer) return false;
    Vector2 p{event.x, event.y};
    Panels panels = CurrentPanels();
    // Stored before the panel test, so hovering works over the game as well as over the panels.
    if (event.type == InputEventType::PointerMove || event.type == InputEventType::PointerDown)
        mousePixel_ = p;
    bool onPanel = Inside(panels.header, p) || Inside(panels.tree, p) ||
                   Inside(panels.details, p) || Inside(panels.activity, p);
    if (!onPanel) {
        // A press on empty space gives null and so clears the selection. The event is passed on
        // either way.
        if (event.type == InputEventType::PointerDown) selected_ = ObjectAt(p);
        return false;
    }
    if (event.type == InputEventType::Scroll) {
        // One wheel unit moves three rows. With a row of 20, scrollY = 1 gives -60, which moves
        // the content back towards its start; the offset stops at 0.
        float step = -event.scrollY * panels.row * 3;
        if (Inside(panels.tree, p))
            treeScroll_ = std::max(0.0f, treeScroll_ + step);
        else if (Inside(panels.details, p))
            detailScroll_ = std::max(0.0f, detailScroll_ + step);
        else if (Inside(panels.activity, p))
            activityScroll_ = std::max(0.0f, activityScroll_ + step);
        return true;
    }
    if (event.type == InputEventType::PointerDown && Inside(panels.tree, p)) {
        float y = p.y - panels.tree.y - 4 + treeScroll_;
        // Inverts the row position used by DrawTree. With the panel at 26, a row of 20 and a
        // scroll of 60, a press at y = 75 gives 105 / 20 = 5.25, so row 5. Floor matters in the 4
        // pixel top padding: -2 / 20 must become -1, no row, where a plain cast would give row 0.
        int index = static_cast<int>(std::floor(y / panels.row));
        std::vector<TreeRow> rows = TreeRows();
        if (index >= 0 && static_cast<size_t>(index) < rows.size()) {
            const TreeRow& row = rows[static_cast<size_t>(index)];
            GameObject* o = row.object.Get();
            // The fold area ends one row height after the indent and includes the indent itself.
            // At depth 2 with a row of 20 it ends at 6 + 32 + 20 = 58; a press further right
            // selects.
            float markerEnd =
                panels.tree.x + 6 + static_cast<float>(row.depth) * panels.row * 0.8f + panels.row;
            if (o && o->childCount() > 0 && p.x < markerEnd) {
                uint64_t id = o->GetInstanceID();
                // erase returns 0 when the id was not folded, so this one line switches the fold
                // either way.
                if (!folded_.erase(id)) folded_.insert(id);
            } else {
                selected_ = o;
                // The new object has its own list of lines, so the old offset would start it
                // somewhere in the middle.
                detailScroll_ = 0;
            }
        }
    }
    // Any other pointer event over a panel is taken too, including moves, releases and presses
    // that hit no row.
    return true;
}

// Draws one text line per row, without wrapping, so the fixed step holds. Rich text is off so that
// markup inside names and values shows as typed.
void Inspector::DrawLines(Renderer& r, const PixelRect& panel,
                          const std::vector<std::string>& lines, float scroll,
                          const Panels& p) const {
    TextStyle style;
    style.fontSize = p.fontSize;
    style.color = kText;
    style.wrap = false;
    style.richText = false;
    r.PushClip(panel);
    float y = panel.y + 4 - scroll;
    for (const std::string& line : lines) {
        // Only rows that touch the panel are laid out, and the clip cuts those that are partly
        // visible. y advances for skipped rows as well, or the later ones would move up.
        if (y + p.row >= panel.y && y <= panel.y + panel.h) {
            bool heading = !line.empty() && line[0] != ' ';
            auto block = LayoutText(line, style, 0);
            r.DrawText(*block, panel.x + 6, y, 1.0f, heading ? kText : Color{0.75f, 0.85f, 1, 1});
        }
        y += p.row;
    }
    r.PopClip();
}

void Inspector::DrawTree(Renderer& r, const Panels& p, const std::vector<TreeRow>& rows) const {
    TextStyle style;
    style.fontSize = p.fontSize;
    style.color = kText;
    style.wrap = false;
    style.richText = false;
    r.PushClip(p.tree);
    float y = p.tree.y + 4 - treeScroll_;
    for (const TreeRow& row : rows) {
        GameObject* o = row.object.Get();
        if (o && y + p.row >= p.tree.y && y <= p.tree.y + p.tree.h) {
            // The selection colour wins when the same row is selected and hovered.
            if (o == selected_.Get())
                r.FillRect({p.tree.x, y, p.tree.w, p.row}, kSelectedRow);
            else if (o == hovered_.Get())
                r.FillRect({p.tree.x, y, p.tree.w, p.row}, {0.2f, 0.5f, 0.6f, 0.35f});
            auto block = LayoutText(row.text, style, 0);
            float x = p.tree.x + 6 + static_cast<float>(row.depth) * p.row * 0.8f;
            r.DrawText(*block, x, y, 1.0f, o->activeInHierarchy() ? kText : kDim);
        }
        y += p.row;
    }
    r.PopClip();
}

// Accepts null, so callers can pass a reference's current target directly. Objects inactive in the
// hierarchy get no outline.
void Inspector::Outline(Renderer& r, GameObject* object, Color color, float thickness) const {
    if (!object || !object->activeInHierarchy()) return;
    RectTransform* rt = object->rectTransform();
    PixelRect px = RectTransformUtility::PixelTransform(rt).MapToPixels(rt->WorldRect());
    // An object with no width or height still gets a visible mark of at least one pixel.
    if (px.w < 1) px.w = 1;
    if (px.h < 1) px.h = 1;
    r.OutlineRect(px, color, thickness);
}

void Inspector::DrawOverlay(Renderer& r) {
    auto now = std::chrono::steady_clock::now();
    // The frame time is taken before the visibility test. If it were taken after, the first frame
    // shown would report the whole time the inspector was hidden. A zero time point means that
    // there is no earlier frame to measure from.
    if (lastFrame_.time_since_epoch().count() != 0)
        frameMs_ = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
    lastFrame_ = now;
    if (!visible_) return;

    Panels p = Layout(static_cast<float>(r.Width()), static_cast<float>(r.Height()));
    // Built once and used for both hover and drawing, so the highlighted row is the one under the
    // mouse.
    std::vector<TreeRow> rows = TreeRows();

    // Hover: the tree row under the mouse, else the object drawn under it.
    GameObject* hover = nullptr;
    if (Inside(p.tree, mousePixel_)) {
        int index =
            static_cast<int>(std::floor((mousePixel_.y - p.tree.y - 4 + treeScroll_) / p.row));
        if (index >= 0 && static_cast<size_t>(index) < rows.size())
            hover = rows[static_cast<size_t>(index)].object.Get();
    } else if (!Inside(p.details, mousePixel_) && !Inside(p.activity, mousePixel_) &&
               !Inside(p.header, mousePixel_) && mousePixel_.x >= 0) {
        hover = ObjectAt(mousePixel_);
    }
    hovered_ = hover;

    // Outlines go first so that the panels, filled afterwards, cover them and the text stays
    // readable.
    Outline(r, hovered_.Get(), kHoveredOutline, 1);
    Outline(r, selected_.Get(), kSelectedOutline, 2);

    for (const PixelRect& panel : {p.header, p.tree, p.details, p.activity})
        r.FillRect(panel, kPanel);
    r.FillRect({p.tree.x + p.tree.w - 1, p.tree.y, 1, p.tree.h}, {0.3f, 0.32f, 0.36f, 1});

    // Stays null without a canvas system, and the header then leaves out the render figures.
    const CanvasFrameStats* stats = nullptr;
    if (auto* c = world_.FindService<CanvasSystem>()) stats = &c->stats();
    size_t objects = rows.size();
    std::string header = "Inspector (F12)   frame " + Fixed(static_cast<float>(frameMs_)) +
                         " ms   dt " + Fixed(world_.frameTime().delta * 1000) + " ms";
    if (stats)
        header += "   render " + Fixed(static_cast<float>(stats->renderMs)) + " ms   graphics " +
                  std::to_string(stats->drawn) + "/" + std::to_string(stats->drawItems);
    header += "   objects " + std::to_string(objects);
    DrawLines(r, p.header, {header}, 0, p);
    DrawTree(r, p, rows);
    DrawLines(r, p.details, DetailLines(), detailScroll_, p);
    DrawLines(r, p.activity, ActivityLines(), activityScroll_, p);
}

}  // namespace Engine
