// Dragging game objects between windows: the drop-target table and its rules.
#pragma once

#include <cstdint>

/// A window as the table knows it (the toolkit passes its widgets).
using DropWindow = const void*;

// Object kinds, one bit each.
inline constexpr std::uint16_t kDragArea = 1;
inline constexpr std::uint16_t kDragHex = 2;
inline constexpr std::uint16_t kDragUnitType = 4;
inline constexpr std::uint16_t kDragPilot = 8;
inline constexpr std::uint16_t kDragCamp = 16;
inline constexpr std::uint16_t kDragViewHex = 64;
inline constexpr std::uint16_t kDragDivision = 128;
inline constexpr std::uint16_t kDragDeployTroop = 256;
inline constexpr std::uint16_t kDragWeapon = 2048;
inline constexpr std::uint16_t kDragToWorkspace = 0x8000;  ///< may also be dropped on the workspace
inline constexpr std::uint16_t kWorkspaceKinds = 0x089F;   ///< what the workspace takes

inline constexpr int kDropSlots = 32;  ///< slot 0 the source, 1..31 the targets

void AddDropTarget(DropWindow window, std::uint16_t kinds);
void RemoveDropTarget(DropWindow window);
/// Slot 0: the source of the drag under way and its kind.
void SetDragSource(DropWindow window, std::uint16_t kind);
void ClearDragSource();
/// Whether the window stands in one of the slots 0..31.
bool IsDropTarget(DropWindow window);
/// Whether a drag of `kind` over `window` is accepted; `workspace` says the window is
/// the desktop, the MDI client or the frame.
bool DragAcceptedBy(DropWindow window, std::uint16_t kind, bool workspace);
/// The registered target (slots 1..31) that takes `kind`, or null; the source itself
/// only when `sourceMayTake`.
DropWindow FindDropTarget(DropWindow window, std::uint16_t kind, DropWindow source, bool sourceMayTake);
/// The cursor shown while dragging `kind` over a place that takes it.
const char* DragCursorName(std::uint16_t kind);
inline constexpr const char* kNoDropCursor = "nocopycur";
