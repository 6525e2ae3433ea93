// The armament dialog "武装交換": the three packs of the troop's unit type side by side, a
// button per existing pack, the weapon names as drag sources for their data-info popup.
#pragma once

#include <QDialog>

#include "shell/qt/dialog_controls.h"
#include "windows/arm_change.h"

inline constexpr int kArmTroopNameId = 5017;
inline constexpr int kArmTypeNameId = 5018;
inline constexpr int kArmPackNameId = 5019;
inline constexpr int kArmPackButtonsHeadId = 5020;
inline constexpr int kArmFirstRowHeadId = 5021;  ///< 5021..5025
inline constexpr int kArmWeaponHeadId = 5026;
inline constexpr int kArmFirstWeaponId = 5027;   ///< 5027..5031, weapon slots 0..4
inline constexpr int kArmEcmHeadId = 5032;
inline constexpr int kArmFirstSpareId = 5033;    ///< 5033..5035, never shown
inline constexpr int kArmPackButtonIds[kUnitPacks] = {5036, 5048, 5060};
inline constexpr int kArmPackColumnIds[kUnitPacks] = {5037, 5049, 5061};

class ArmChangeDialogBox : public QDialog {
public:
    ArmChangeDialogBox(QWidget* owner, ArmChange& change);
    ~ArmChangeDialogBox() override;
    const DialogControls& Controls() const { return controls_; }
    /// `FillArmChangeDialog`: the names, the pack buttons and the columns; answers the troop's pack.
    int FillArmChangeDialog();
    /// `ShowPackColumn`: pack 0..2's eleven figures.
    void ShowPackColumn(int pack);
    /// `WeaponAtPoint`: the weapon of the slot whose name holds the screen point, edges
    /// included; 0 for none.
    int WeaponAtPoint(const QPoint& screen) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ChoosePack(int pack);

    ArmChange& change_;
    DialogControls controls_;
    int pressedWeapon_ = 0;  ///< the weapon under the last press; 0 = none
    bool armed_ = false;
};

/// `RunArmChangeDialog`: the dialog owned by `owner` over troop index `troop`; 1 after OK.
int RunArmChangeDialog(QWidget* owner, int troop);
