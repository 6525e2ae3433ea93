// The drop-target table and the rules of what each place takes.
#include "shell/drag_drop.h"

namespace {

// Keeps a fixed table of windows with the kind bits they take, and answers whether a drag may land
// on one. Slot 0 holds the source of the drag and has its own set and clear calls, while adding
// and removing work on the other slots. The acceptance test scans slot 0 as well, but the target
// search skips it. A null window marks a free slot.
struct DropSlot {
    DropWindow window = nullptr;
    std::uint16_t kinds = 0;
};
DropSlot slotTable[kDropSlots];

struct KindCursor {
    std::uint16_t kind;
    const char* cursor;
};
constexpr KindCursor kCursors[] = {
    {kDragArea, "areamapcur"},   {kDragHex, "pointcur"},         {kDragUnitType, "unitcur"},
    {kDragPilot, "membercur"},   {kDragCamp, "campcur"},         {32, "hexcur"},
    {kDragViewHex, "troopcur"},  {kDragDivision, "divisioncur"}, {kDragDeployTroop, "troopcur"},
    {kDragWeapon, "weaponcur"},
};

// Both tests must pass: 0x8008 carries the flag and kind 8, so it is taken, while 0x8040 is
// refused because 0x089F lacks 64.
bool TakesWorkspaceDrop(std::uint16_t kind, bool workspace)
{
    return workspace && (kind & kDragToWorkspace) && (kind & kWorkspaceKinds);
}

}  // namespace

void AddDropTarget(DropWindow window, std::uint16_t kinds)
{
    // The lowest free slot is used; with all 31 taken, the window is not registered.
    for (int i = 1; i < kDropSlots; ++i)
        if (!slotTable[i].window) {
            slotTable[i] = {window, kinds};
            return;
        }
}

void RemoveDropTarget(DropWindow window)
{
    for (int i = 1; i < kDropSlots; ++i)
        if (slotTable[i].window == window) {
            slotTable[i] = {};
            return;
        }
}

void SetDragSource(DropWindow window, std::uint16_t kind) { slotTable[0] = {window, kind}; }
void ClearDragSource() { slotTable[0] = {}; }

bool IsDropTarget(DropWindow window)
{
    for (const DropSlot& slot : slotTable)
        if (window && slot.window == window)
            return true;
    return false;
}

bool DragAcceptedBy(DropWindow window, std::uint16_t kind, bool workspace)
{
    if (TakesWorkspaceDrop(kind, workspace))
        return true;
    for (const DropSlot& slot : slotTable)
        if (slot.window && slot.window == window)
            return (slot.kinds & kind) != 0;  // the first slot that holds it decides
    return false;
}

DropWindow FindDropTarget(DropWindow window, std::uint16_t kind, DropWindow source, bool sourceMayTake)
{
    for (int i = 1; i < kDropSlots; ++i) {
        const DropSlot& slot = slotTable[i];
        if (!slot.window || slot.window != window)
            continue;
        // A refusal ends the search, so later slots are not consulted.
        if ((window == source && !sourceMayTake) || !(slot.kinds & kind))
            return nullptr;
        return window;
    }
    return nullptr;
}

const char* DragCursorName(std::uint16_t kind)
{
    // The table is matched by equality, so the flag must go first: 0x8008 becomes 8 and gives
    // "membercur".
    const std::uint16_t bare = kind & ~kDragToWorkspace;
    for (const KindCursor& c : kCursors)
        if (c.kind == bare)
            return c.cursor;
    return "dragdropcur";
}
