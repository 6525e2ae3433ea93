// The troop editing dialogs: the division's troops (107 "部隊編集"), a troop's name (104) and
// its new commander (108). They map the controls' events to the run's working lists.
#pragma once

#include <QDialog>

#include "windows/troop_editing.h"

class OwnerDrawnList;
class QLabel;
class QLineEdit;
class QListWidget;

inline constexpr int kEditTroopsNameId = 1018;
inline constexpr int kEditTroopsListId = 1017;
inline constexpr int kEditTroopsRenameId = 3;
inline constexpr int kEditTroopsCommanderId = 4;
inline constexpr int kTroopNameEditId = 1016;
inline constexpr int kNewCommanderListId = 1019;
inline constexpr int kAbilityCellId = 1171;   ///< cells 1171..1176
inline constexpr int kAbilityLabelId = 1177;  ///< labels 1177..1182

/// Dialog 107 "部隊編集" over one run.
class EditTroopsDialog : public QDialog {
public:
    EditTroopsDialog(QWidget* owner, TroopEditing& run);
    OwnerDrawnList* List() const { return list_; }

private:
    void Select(int entry);
    void Rename();
    void ChangeCommander();
    void PaintRow(QPainter& painter, const QRect& rect, int row) const;

    TroopEditing& run_;
    OwnerDrawnList* list_ = nullptr;
    QLabel* name_ = nullptr;
};

/// Dialog 104: the troop name, captioned with it.
class TroopNameDialog : public QDialog {
public:
    TroopNameDialog(QWidget* owner, const std::string& name);
    std::string Name() const;

private:
    QLineEdit* edit_ = nullptr;
};

/// Dialog 108: the candidates and the selected one's first six abilities.
class NewCommanderDialog : public QDialog {
public:
    NewCommanderDialog(QWidget* owner, CommanderCandidates& candidates);
    QListWidget* List() const { return list_; }

private:
    void ShowAbilities();

    CommanderCandidates& candidates_;
    QListWidget* list_ = nullptr;
    std::vector<int> shown_;  ///< the abilities the cells show, in order
};

/// `AskTroopName`: 1 with `name` (UTF-8) replaced after OK, else 0 with it unchanged.
int AskTroopName(QWidget* owner, std::string& name);
/// `ChangeTroopCommander`: dialog 108 for the run's selected entry; 1 after OK.
int ChangeTroopCommander(QWidget* owner, TroopEditing& run);
