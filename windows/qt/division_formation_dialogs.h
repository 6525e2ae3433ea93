// The division formation dialogs: the kind of a new division and the formation itself. They
// map the controls' events to the formation controller and show what it holds.
#pragma once

#include <QDialog>

#include "windows/division_formation.h"

class OwnerDrawnList;
class QLineEdit;
class QPushButton;

/// `DIV_TYPE_SELECT` "軍団の種類".
class DivTypeSelectDialog : public QDialog {
public:
    explicit DivTypeSelectDialog(QWidget* owner);

private:
    void Click(int id);
    DivTypeSelection selection_;
};

/// `MAKE_DIVISION` "軍団編制".
class MakeDivisionDialog : public QDialog {
public:
    explicit MakeDivisionDialog(QWidget* owner);
    const MakeDivisionController& Controller() const { return controller_; }
    OwnerDrawnList* List(int id) const;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeLists();
    void Connect();
    void StoreTroopNameEdit();
    void ShowTroopName();
    void Refresh();
    /// A troop or commander row: the name at the left, the second text from 17 W.
    void PaintTwoColumns(QPainter& painter, const QRect& rect, const std::string& left, const std::string& right) const;
    void PaintUnitRow(QPainter& painter, const QRect& rect, int row, bool selected) const;
    int LetterW() const;

    MakeDivisionController controller_;
    OwnerDrawnList* troops_ = nullptr;
    OwnerDrawnList* pilots_ = nullptr;
    OwnerDrawnList* units_ = nullptr;
    QLineEdit* divisionName_ = nullptr;
    QLineEdit* troopName_ = nullptr;
    QPushButton* ok_ = nullptr;
};

/// A formation message box, owned by the world map; nothing while it is closed.
void ShowFormationMessage(const FormationMessage& message);
