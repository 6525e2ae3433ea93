// The troop transfer model: the selected division's troops and those of up to two other
// divisions of its camp and type in its area, moved between them packed, and the dialog's
// selection state; written to the divisions only on OK.
#pragma once

#include <cstdint>
#include <functional>

#include "data/force_types.h"

inline constexpr int kTransferEntries = 3;  ///< the subject and at most two others
inline constexpr int kTransferOthers = kTransferEntries - 1;

/// Which list of the dialog was selected last.
enum TransferSide : int {
    kTransferLeft = 1,   ///< the subject
    kTransferRight = 2,  ///< the other division shown
};

struct TransferEntry {
    int division = 0;  ///< division number; 0 = none
    int count = 0;     ///< troops, packed from slot 0
    uint16_t troops[kDivisionTroops] = {};
};

class TroopTransferModel {
public:
    /// `LoadTroopTransfer`: 1 when at least one other division qualifies; the right side shows
    /// the first other and the left list's row 0 is selected, as the dialog opens.
    int LoadTroopTransfer(int divisionNo);
    /// `MoveTransferTroop`: the troop at the stored row of the active side's entry goes to the
    /// other side's first empty slot; 1 when moved, 0 when refused. `sourceCount` gets the
    /// source's new count.
    int MoveTransferTroop(int* sourceCount = nullptr);
    /// `WriteTroopTransfer`: the divisions that keep troops are written first (slots, troops'
    /// division numbers), then each emptied division is destroyed.
    void WriteTroopTransfer() const;

    // The dialog's steps 2 to 5, as the dialog's lists and buttons follow them.
    /// A selection change of the left list (row -1: none).
    void SelectLeftRow(int row);
    void SelectRightRow(int row);
    /// A selection change of the drop-down: other division `index` (0-based) is shown.
    void ShowOther(int index);
    /// ">>" or "<<": the move and the selection that follows it; answers the move's result.
    int PressMove();

    const TransferEntry& Entry(int index) const { return entries_[index]; }
    const TransferEntry& LeftEntry() const { return entries_[0]; }
    const TransferEntry& RightEntry() const { return entries_[shownOther_]; }
    int Subject() const { return entries_[0].division; }
    int AreaNo() const { return area_; }
    int OtherCount() const { return others_; }
    int ShownOther() const { return shownOther_; }
    int ActiveSide() const { return activeSide_; }
    int StoredRow() const { return storedRow_; }
    bool CanMoveRight() const { return moveRight_; }  ///< ">>" enabled
    bool CanMoveLeft() const { return moveLeft_; }    ///< "<<" enabled
    int LeftSelection() const { return leftSelection_; }    ///< -1 = none
    int RightSelection() const { return rightSelection_; }  ///< -1 = none

private:
    TransferEntry& Source() { return activeSide_ == kTransferLeft ? entries_[0] : entries_[shownOther_]; }
    TransferEntry& Destination() { return activeSide_ == kTransferLeft ? entries_[shownOther_] : entries_[0]; }
    void SelectRow(int side, int row);

    int area_ = 0;         ///< area index + 1
    int others_ = 0;
    int shownOther_ = 1;   ///< entry 1 or 2
    int activeSide_ = kTransferLeft;
    int storedRow_ = -1;
    bool moveRight_ = false;
    bool moveLeft_ = false;
    int leftSelection_ = -1;
    int rightSelection_ = -1;
    TransferEntry entries_[kTransferEntries];
};

/// `ShowTroopTransferDialog`'s steps around the player: nothing when no other division
/// qualifies; else `dialog` runs over the loaded model (answering 1 for OK, 0 for Cancel), OK
/// writes the moves, and after OK and Cancel alike the placed divisions and the areas' sight
/// are recounted and the subject's area is unmarked and redrawn. Answers 0.
int RunTroopTransfer(int divisionNo, const std::function<int(TroopTransferModel&)>& dialog);
