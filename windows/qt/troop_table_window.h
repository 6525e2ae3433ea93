// The troop table "戦闘部隊表" (command 47): the player's troops on the battle map, sorted by
// the header buttons; a double click makes the troop current.
#pragma once

#include <QPointer>

#include "windows/qt/list_window.h"
#include "windows/troop_table.h"

class QMdiArea;
class QMenu;

// Codes of the troop table.
inline constexpr int kTroopListRepaint = 0;
inline constexpr int kTroopListResort = 1;
inline constexpr int kTroopListRebuild = 2;
inline constexpr int kTroopListLayout = 3;

inline constexpr int kTroopButtonFirst = 100;  ///< header buttons 100..110
inline constexpr int kTroopNameButton = 101;   ///< opens the name-kind popup
inline constexpr int kTroopNameKindFirst = 110;  ///< popup items 110..112; 110 also "搭載"

class TroopListWin : public ListWindow {
    Q_OBJECT
public:
    TroopListWin();
    ~TroopListWin() override;
    ListHeaderButton* Button(int column) const { return buttons_[size_t(column)]; }
    QMenu* NameMenu() const { return menu_; }
    /// A header button's click or a popup item, as the window takes it.
    void Command(int id) { OnCommand(id); }

protected:
    void Layout(InfoItems& items) override;
    void OnRowScroll(int code, int thumb) override;
    void OnColumnScroll(int code, int thumb) override;
    void OnDoubleClick(QPoint at) override;
    void OnCommand(int id) override;
    int OnUser(int code, std::intptr_t lParam) override;
    void OnResize() override;

private:
    void PlaceButtons();
    void RepaintRows();
    void SortBy(int key);
    void SetBars();

    std::array<ListHeaderButton*, kTroopColumnCount> buttons_{};
    QMenu* menu_ = nullptr;
};

/// The open troop table, or null.
QWidget* TroopListWindow();
/// `OpenTroopList`, `CloseTroopList`.
void OpenTroopList(QMdiArea* client);
void CloseTroopList();
