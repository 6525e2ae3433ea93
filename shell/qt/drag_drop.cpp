// Dragging game objects between windows, with the game's cursors.
#include "shell/qt/drag_drop.h"

#include <array>
#include <optional>

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QWidget>

#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "shell/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/startup.h"
#include "windows/qt/data_info_window.h"

namespace {

std::uint16_t dragKind = 0;   ///< the drag under way; 0 = none
bool lastAccepted = false;    ///< the answer at the last move
QCursor previousCursor;
constexpr int kPopupOffsetChars = 2;  ///< the popup opens two characters left of the drop

/// The cursors start-up loads, in its order: the drag cursors, then resource 119, which
/// nothing shows.
constexpr auto kProgramCursorNames = std::to_array<const char*>({
    "nocopycur", "dragdropcur", "areamapcur", "pointcur",    "unitcur",   "membercur",
    "campcur",   "hexcur",      "troopcur",   "divisioncur", "weaponcur", "119",
});
std::array<std::optional<QCursor>, kProgramCursorNames.size()> programCursors;

/// The kept cursor of that name, or null.
const QCursor* KeptCursor(std::string_view name)
{
    for (size_t i = 0; i < kProgramCursorNames.size(); ++i)
        if (name == kProgramCursorNames[i])
            return programCursors[i] ? &*programCursors[i] : nullptr;
    return nullptr;
}

/// The top-level widget under a point of the screen, or null (the desktop).
QWidget* WindowAt(QWidget* source, int x, int y, QPoint& global)
{
    global = source->mapToGlobal(QPoint(x, y));
    return QApplication::widgetAt(global);
}

/// The desktop (nothing of ours), the MDI client and the frame take workspace drops.
bool IsWorkspace(QWidget* w)
{
    if (!w)
        return true;
    if (!FrameWindow)
        return false;
    if (w == FrameWindow.data() || w == FrameWindow->Client() || w == FrameWindow->Client()->viewport())
        return true;
    return false;
}

/// The registered window that `w` belongs to (a child of a target counts as it).
QWidget* RegisteredAncestor(QWidget* w)
{
    for (QWidget* at = w; at; at = at->parentWidget())
        if (IsDropTarget(at))
            return at;
    return w;
}

bool TakesWorkspace(std::uint16_t kind) { return (kind & kDragToWorkspace) && (kind & kWorkspaceKinds); }

QWidget* FinishDrag(QWidget* source, int x, int y, bool sourceMayTake)
{
    ClearDragSource();
    QPoint global;
    QWidget* under = WindowAt(source, x, y, global);
    source->releaseMouse();
    source->setCursor(previousCursor);
    if (TakesWorkspace(dragKind) && IsWorkspace(under)) {
        if (QWidget* popup = OpenDataInfoWin(source, 0, 0)) {
            popup->move(global - QPoint(kPopupOffsetChars * SystemCharCell.width, SystemCharCell.height));
            dragKind &= ~kDragToWorkspace;
            return popup;
        }
        if (!sourceMayTake)
            return nullptr;
    }
    QWidget* target = RegisteredAncestor(under);
    if (!target || !FindDropTarget(target, dragKind, source, sourceMayTake))
        return nullptr;
    dragKind &= ~kDragToWorkspace;
    return target;
}

}  // namespace

void AddDropTarget(QWidget* window, std::uint16_t kinds) { AddDropTarget(static_cast<DropWindow>(window), kinds); }
void RemoveDropTarget(QWidget* window) { RemoveDropTarget(static_cast<DropWindow>(window)); }

QCursor DragBegin(QWidget* source, int, int, std::uint16_t kind)
{
    SetDragSource(source, kind);
    dragKind = kind;
    lastAccepted = true;
    previousCursor = source->cursor();
    source->grabMouse();
    source->setCursor(ProgramCursor(DragCursorName(kind)));
    return previousCursor;
}

int DragTrack(QWidget* source, int x, int y)
{
    QPoint global;
    QWidget* under = WindowAt(source, x, y, global);
    QWidget* target = RegisteredAncestor(under);
    const bool accepted = DragAcceptedBy(target, dragKind, IsWorkspace(under));
    if (accepted != lastAccepted)
        source->setCursor(ProgramCursor(accepted ? DragCursorName(dragKind) : kNoDropCursor));
    lastAccepted = accepted;
    return accepted ? 1 : 0;
}

QWidget* DragEnd(QWidget* source, int x, int y) { return FinishDrag(source, x, y, false); }
QWidget* DragEndOnSource(QWidget* source, int x, int y) { return FinishDrag(source, x, y, true); }
std::uint16_t DragKind() { return dragKind; }
void ClearDragKind() { dragKind = 0; }

void LoadProgramCursors()
{
    for (size_t i = 0; i < kProgramCursorNames.size(); ++i)
        programCursors[i] = LoadProgramCursor(kProgramCursorNames[i]);
}

void FreeProgramCursors()
{
    for (std::optional<QCursor>& cursor : programCursors)
        cursor.reset();
}

QCursor ProgramCursor(std::string_view name)
{
    const QCursor* kept = KeptCursor(name);
    return kept ? *kept : LoadProgramCursor(name);
}

bool IsProgramCursorKept(std::string_view name) { return KeptCursor(name) != nullptr; }
