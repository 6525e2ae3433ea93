// Dragging game objects from one window to another, or onto the workspace where the
// drop opens a data-info popup. The source posts the drop to the window answered.
#pragma once

#include <cstdint>
#include <string_view>

#include <QCursor>

class QWidget;

/// Registers a window that takes the kinds in `kinds`.
void AddDropTarget(QWidget* window, std::uint16_t kinds);
void RemoveDropTarget(QWidget* window);
/// Starts a drag of `kind` at (x, y) in `source`; answers the cursor it replaced.
QCursor DragBegin(QWidget* source, int x, int y, std::uint16_t kind);
/// 1 when the window under (x, y) takes the drag, else 0; the cursor follows.
int DragTrack(QWidget* source, int x, int y);
/// Ends the drag; the window the object is dropped on, or null.
QWidget* DragEnd(QWidget* source, int x, int y);
/// As DragEnd, but the source itself may take the drop.
QWidget* DragEndOnSource(QWidget* source, int x, int y);
/// The kind of the drag under way (0 when none; bit 15 cleared once dropped).
std::uint16_t DragKind();
void ClearDragKind();

/// The program's cursor `name` as start-up loaded it, or read now when it is not kept
/// (before start-up or after exit).
QCursor ProgramCursor(std::string_view name);
/// Whether start-up's copy of cursor `name` is kept now.
bool IsProgramCursorKept(std::string_view name);
