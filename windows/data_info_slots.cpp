// The data-info popups' slot table and content rules.
#include "windows/data_info_slots.h"

#include <array>

#include "data/campaign_types.h"
#include "data/force_types.h"
#include "data/master_types.h"

namespace {

// Tracks the open popups in one table shared by all functions here and decides what each popup may
// show. A popup takes a slot, which starts blank, asks `DecideContentChange` about an object and
// applies the change only on `Show`, because applying checks nothing itself. Captions, index
// ranges and page counts come from one rule per kind, while client sizes are computed separately.
std::array<DataInfoSlot, kDataInfoSlots> slots;

struct KindRule {
    int kind;
    const char* caption;
    int first, last;  ///< the kind's numbering
    int pages;
};

// Numbering differs by kind: areas, commanders and weapons count from 0, unit types, camps and
// divisions from 1. Index 0 is therefore a real object for some kinds.
constexpr KindRule kKindRules[] = {
    {kDataInfoKindArea, "INFO:地域データ", 0, kAreaCount - 1, 0},
    {kDataInfoKindUnitType, "INFO:兵器データ", 1, kUnitTypeCount, 3},
    {kDataInfoKindPilot, "INFO:部隊長データ", 0, kPilotCount - 1, 0},
    {kDataInfoKindCamp, "INFO:陣営データ", 1, kCampCount, 0},
    {kDataInfoKindDivision, "INFO:軍団データ", 1, kDivisionCount, 0},
    {kDataInfoKindWeapon, "INFO:武装データ", 0, kWeaponCount - 1, 0},
};

// Null for a kind without a rule; the callers turn that into the general caption, an invalid
// object or 0 pages.
const KindRule* RuleOf(int kind)
{
    for (const KindRule& rule : kKindRules)
        if (rule.kind == kind)
            return &rule;
    return nullptr;
}

bool IsSlot(int slot) { return slot >= 0 && slot < kDataInfoSlots; }

}  // namespace

// A number outside the table yields slot 0, so a caller must test for -1 before writing through
// the reference.
DataInfoSlot& DataInfoSlotAt(int slot) { return slots[IsSlot(slot) ? slot : 0]; }

int TakeDataInfoSlot()
{
    for (int s = 0; s < kDataInfoSlots; ++s) {
        if (!slots[s].used) {
            slots[s] = DataInfoSlot{};
            slots[s].used = true;
            return s;
        }
    }
    return -1;
}

void FreeDataInfoSlot(int slot)
{
    if (IsSlot(slot))
        slots[slot] = DataInfoSlot{};
}

int FindDataInfoSlot(int kind, int index)
{
    for (int s = 0; s < kDataInfoSlots; ++s)
        if (slots[s].used && slots[s].kind == kind && slots[s].index == index)
            return s;
    return -1;
}

void ResetDataInfoSlots() { slots.fill(DataInfoSlot{}); }

const char* DataInfoCaption(int kind)
{
    const KindRule* rule = RuleOf(kind);
    return rule ? rule->caption : "汎用データ";
}

bool IsDataInfoObject(int kind, int index)
{
    const KindRule* rule = RuleOf(kind);
    return rule && index >= rule->first && index <= rule->last;
}

int DataInfoPages(int kind)
{
    const KindRule* rule = RuleOf(kind);
    return rule ? rule->pages : 0;
}

InfoClientSize DataInfoClientSize(int kind, int cw, int lh)
{
    // Half a line, rounded down: a line height of 17 gives 8, so an area popup is 128 pixels high.
    const int h = lh / 2;
    switch (kind) {
    case kDataInfoKindArea: return {30 * cw + 64, 16 * h};
    case kDataInfoKindCamp: return {34 * cw, 16 * h};
    case kDataInfoKindDivision: return {31 * cw, 25 * h};
    case kDataInfoKindPilot: return {38 * cw, 41 * h};
    case kDataInfoKindWeapon: return {33 * cw + 72, 5 * lh + 18};
    case kDataInfoKindUnitType: return {240, 236};
    default: return {170, lh + 142};
    }
}

ContentChange DecideContentChange(int slot, int kind, int index)
{
    // Slots hold valid objects only, so an invalid one is shown nowhere (and kind 0 never
    // matches a blank popup).
    if (!IsDataInfoObject(kind, index))
        return ContentChange::Ignored;
    // A blank popup whose object another shows gives way to that one.
    if (const int shown = FindDataInfoSlot(kind, index); shown >= 0) {
        const DataInfoSlot& self = DataInfoSlotAt(slot);
        // A popup that already shows the object itself also gets `ShownElsewhere`; only a blank
        // one is told to close.
        return shown != slot && self.kind == 0 && self.index == 0 ? ContentChange::CloseBlank
                                                                  : ContentChange::ShownElsewhere;
    }
    return ContentChange::Show;
}

bool ApplyContentChange(int slot, int kind, int index)
{
    DataInfoSlot& s = DataInfoSlotAt(slot);
    // Must be compared before `kind` is overwritten.
    const bool resized = s.kind != kind;
    s.kind = kind;
    s.index = index;
    s.pages = DataInfoPages(kind);
    s.page = 0;
    return resized;
}

bool NextDataInfoPage(int slot)
{
    DataInfoSlot& s = DataInfoSlotAt(slot);
    // Without this test a kind without pages would report a page change while staying on page 0.
    if (s.pages == 0)
        return false;
    s.page = s.page + 1 >= s.pages ? 0 : s.page + 1;
    return true;
}
