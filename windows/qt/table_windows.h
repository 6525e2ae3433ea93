// The table windows of commands 40..49 behind the shell's IsTableWindowOpen, OpenTableWindow,
// CloseTableWindow and PostTableWindow: one entry per command with its window, opener and
// closer. An empty entry is a table not built yet: never open, opening does nothing.
#pragma once

class QMdiArea;
class QWidget;

struct TableWindowEntry {
    QWidget* (*window)() = nullptr;         ///< the window taking the table's codes; null while closed
    void (*open)(QMdiArea* client) = nullptr;  ///< opens it, or raises it when open
    void (*close)() = nullptr;              ///< closes it at once when open
};

/// The entry of command 40..49, or null for any other command.
const TableWindowEntry* TableWindowOf(int command);
