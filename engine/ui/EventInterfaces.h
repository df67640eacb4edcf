#pragma once
// The pointer-event handler interfaces. A component implements the ones it wants; the event
// system sends each event to the nearest object, from the raycast target up its parents, that has
// an active and enabled component implementing the interface (so a click on a button's label
// reaches the button). Every handler on that object gets it.
#include <cstdint>

#include "engine/ui/GuiEvent.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

// Each interface has a bit; a UIBehaviour finds the ones it implements once (see
// UIBehaviour::interfaces), so routing an event never casts to find its handlers.
template <class H>
inline constexpr uint32_t kHandlerBit = 0;

#define ENGINE_UI_HANDLER(Name, Method, Arg, Bit) \
    class Name {                                  \
    public:                                       \
        virtual void Method(Arg) = 0;             \
                                                  \
    protected:                                    \
        ~Name() = default;                        \
    };                                            \
    template <>                                   \
    inline constexpr uint32_t kHandlerBit<Name> = 1u << (Bit);

ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData& eventData, 0)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData& eventData, 1)
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData& eventData, 2)
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData& eventData, 3)
ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData& eventData, 4)
// Sent on press to the object that would handle a drag (before the threshold is crossed).
ENGINE_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag,
                  PointerEventData& eventData, 5)
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData& eventData, 6)
ENGINE_UI_HANDLER(IDragHandler, OnDrag, PointerEventData& eventData, 7)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData& eventData, 8)
// Sent to the object under the pointer where a drag ends.
ENGINE_UI_HANDLER(IDropHandler, OnDrop, PointerEventData& eventData, 9)
ENGINE_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData& eventData, 10)
// The GUI event stream: every active and enabled component implementing it gets every GUI event,
// wherever the pointer is, in tree order.
ENGINE_UI_HANDLER(IGuiEventHandler, OnGUI, const GuiEvent& event, 11)

#undef ENGINE_UI_HANDLER

}  // namespace Engine
