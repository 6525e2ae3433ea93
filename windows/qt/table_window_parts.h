// What the single-window tables share: the opener that raises the open window or opens a new
// one in the MDI client, the closer, the step of a scroll position by a bar's code, and the
// list whose drag starts only over a row that holds an object.
#pragma once

#include <QPointer>

#include "shell/window_rules.h"
#include "windows/qt/list_window.h"

class QMdiArea;

template <typename Window>
void OpenTable(QPointer<Window>& window, QMdiArea* client, const TableWindowSpec& spec)
{
    if (window) {
        RaiseTableWindow(window);
        return;
    }
    if (client)
        OpenTableSubWindow(client, new Window, spec);
}

template <typename Window>
void CloseTable(QPointer<Window>& window)
{
    if (window)
        CloseTableSubWindow(window);
}

/// Moves `position` by scroll code `code` (ClampScrollPos within 0..limit); answers whether it
/// moved, the window then repainting what it shows.
inline bool StepScroll(int& position, int code, int thumb, int step, int limit, int page)
{
    const int next = ClampScrollPos(code, thumb, position, step, limit, page);
    if (next == position)
        return false;
    position = next;
    return true;
}

/// A list whose drag starts only where the row under the moving point holds an object (the
/// weapon, area and camp tables).
class ObjectDragList : public ListWindow {
public:
    using ListWindow::ListWindow;

protected:
    bool MayStartDrag(QPoint at) const override { return ObjectAt(at).found; }
};
