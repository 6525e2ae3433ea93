// The world map's division dialogs: 114 (the carriers to board, or the carried divisions to
// unload) and 121 "軍団間部隊移動" (troops moved between divisions of one area).
#pragma once

#include <QDialog>

#include "shell/qt/dialog_controls.h"

class DivisionCandidateList;
class QComboBox;
class QListWidget;
class TroopTransferModel;

inline constexpr int kDivListId = 1040;
inline constexpr int kTransferSubjectNameId = 1057;
inline constexpr int kTransferLeftListId = 1054;
inline constexpr int kTransferOthersId = 1052;
inline constexpr int kTransferRightListId = 1053;
inline constexpr int kTransferMoveRightId = 1055;
inline constexpr int kTransferMoveLeftId = 1056;

/// Dialog 114: the candidates by name, row 0 selected; its result is the row OK was pressed
/// on (`ChosenRow`), -1 after Cancel or OK without a selection.
class DivisionListDialog : public QDialog {
public:
    DivisionListDialog(QWidget* owner, const DivisionCandidateList& list);
    const DialogControls& Controls() const { return controls_; }
    int ChosenRow() const { return chosen_; }

private:
    void OnOk();

    DialogControls controls_;
    QListWidget* list_ = nullptr;
    int chosen_ = -1;
};

/// Dialog 121 over a loaded transfer model.
class TroopTransferDialog : public QDialog {
public:
    TroopTransferDialog(QWidget* owner, TroopTransferModel& model);
    const DialogControls& Controls() const { return controls_; }

private:
    void FillList(QListWidget* list, int entry);
    void ShowSelection();
    void OnLeftSelection();
    void OnRightSelection();
    void OnOther(int index);
    void OnMove();

    TroopTransferModel& model_;
    DialogControls controls_;
    QListWidget* left_ = nullptr;
    QListWidget* right_ = nullptr;
    QComboBox* others_ = nullptr;
};
