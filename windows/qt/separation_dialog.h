// The separation dialog "編　　　　制": two troops of one unit type side by side, the second
// troop on the left, the first on the right; the scroll bar's arrows move one member.
#pragma once

#include <QDialog>

#include "shell/qt/dialog_controls.h"

class QScrollBar;
class TroopSeparation;

inline constexpr int kSepTypeHeadId = 5005;
inline constexpr int kSepTypeNameId = 5004;
inline constexpr int kSepLeftHeadId = 5006;
inline constexpr int kSepRightHeadId = 5007;
inline constexpr int kSepLeftMembersId = 5011;
inline constexpr int kSepArrowsId = 9001;
inline constexpr int kSepRightMembersId = 5012;
inline constexpr int kSepLeftLevelId = 5008;
inline constexpr int kSepLevelHeadId = 5009;
inline constexpr int kSepRightLevelId = 5010;
inline constexpr int kSepLeftAmmoId = 5013;
inline constexpr int kSepAmmoHeadId = 5014;
inline constexpr int kSepRightAmmoId = 5015;

/// `SeparationDialogBox` over a calculator that `SetSeparationPair` accepted.
class SeparationDialogBox : public QDialog {
public:
    SeparationDialogBox(QWidget* owner, TroopSeparation& separation);
    const DialogControls& Controls() const { return controls_; }
    QScrollBar* Arrows() const { return arrows_; }

private:
    void LayOut();
    void OnArrow(int action);

    TroopSeparation& separation_;
    DialogControls controls_;
    QScrollBar* arrows_ = nullptr;
};

/// `RunSeparationDialog`: the dialog owned by `owner` over troop indexes `first` and `second`;
/// the commit's result after OK, 0 when refused or cancelled.
int RunSeparationDialog(QWidget* owner, int first, int second);
