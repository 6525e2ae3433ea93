// The battle menu "戦闘選択" (dialog BATTLE_MENU): the battle's divisions in nine lists laid
// out like the keypad, the selected division's troop strip, and the reinforcement choice.
#pragma once

#include <QDialog>

#include "rules/battle_menu.h"
#include "shell/qt/dialog_controls.h"

class QListWidget;

// Control ids.
inline constexpr int kBattleMenuCancelId = 101;    ///< "中止"
inline constexpr int kBattleMenuStartId = 102;     ///< "戦闘開始"
inline constexpr int kBattleMenuAreaDataId = 103;  ///< "ｴﾘｱﾃﾞｰﾀ"
inline constexpr int kBattleMenuTitleId = 104;     ///< the battle title
inline constexpr int kBattleMenuStripId = 105;     ///< the selected division's troops
inline constexpr int kBattleMenuReinforceId = 106; ///< "援軍拒否" / "援軍"
inline constexpr int kBattleMenuFirstListId = 110; ///< list of origin k is 110 + k (0 → 115)

class BattleMenuDialog : public QDialog {
public:
    explicit BattleMenuDialog(QWidget* parent = nullptr);

    /// The list control of origin keypad code 0..9 (origin 0 is the centre list 115).
    static int ListIdOfOrigin(int origin) { return kBattleMenuFirstListId + (origin == 0 ? 5 : origin); }
    const BattleMenuState& State() const { return state_; }
    const DialogControls& Controls() const { return controls_; }

private:
    void FillLists();
    void PaintListItems(int origin);
    void SelectItem(int origin, int row);
    void UpdateReinforceButton();
    void ToggleSelected();
    void Start();

    BattleMenuState state_;
    DialogControls controls_;
};
