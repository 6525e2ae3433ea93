// The opener and closer every single-window table shares: raise the open window, or open a new
// one in the MDI client; close it at once.
#pragma once

#include <QPointer>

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
