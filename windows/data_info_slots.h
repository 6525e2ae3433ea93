// The data-info popups' slot table and the rules of what a popup may show: kinds,
// captions, pages, index ranges and client sizes.
#pragma once

#include <string>

#include "windows/info_services.h"  // the kinds

inline constexpr int kDataInfoSlots = 16;

/// Kinds a popup takes as drops.
inline constexpr int kDataInfoDropMask = 0x89f;

/// One popup's slot: free, blank (kind 0) or showing one object on one of its pages.
struct DataInfoSlot {
    bool used = false;
    int kind = 0;
    int index = 0;
    int pages = 0;  ///< 0: one page without the page button
    int page = 0;
};

/// The slot `slot` (0..15).
DataInfoSlot& DataInfoSlotAt(int slot);
/// Takes the first free slot; -1 when all 16 are taken.
int TakeDataInfoSlot();
void FreeDataInfoSlot(int slot);
/// The slot showing object `index` of `kind`; -1 when none does.
int FindDataInfoSlot(int kind, int index);
/// Frees every slot (tests start from here).
void ResetDataInfoSlots();

/// The caption of a kind, "汎用データ" for a blank popup.
const char* DataInfoCaption(int kind);
/// Whether a popup shows object `index` of `kind`: the kind is known and the index inside
/// its numbering.
bool IsDataInfoObject(int kind, int index);
/// Pages of a kind: 3 for unit types, else 0.
int DataInfoPages(int kind);

/// A client size in pixels.
struct InfoClientSize {
    int width;
    int height;
};
/// The client area of a kind for the font's cw and lh; the blank popup's for kind 0.
InfoClientSize DataInfoClientSize(int kind, int cw, int lh);

/// What a content change does.
enum class ContentChange {
    Ignored,         ///< nothing changes
    ShownElsewhere,  ///< another popup shows it: that one is raised
    CloseBlank,      ///< as ShownElsewhere, and this still blank popup closes itself
    Show,            ///< the slot takes the object
};
/// Decides the content change of slot `slot` to object `index` of `kind`.
ContentChange DecideContentChange(int slot, int kind, int index);
/// The slot takes the object on page 0; answers whether the kind changed (the popup resizes).
bool ApplyContentChange(int slot, int kind, int index);
/// Page button: the next page, back to 0 after the last; false when the slot has no pages.
bool NextDataInfoPage(int slot);
