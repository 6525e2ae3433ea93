// Dialogs 114 and 121 of the program, and the three world-map services that run them.
#include "windows/qt/division_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "data/game_block.h"
#include "display/qt/fight_dialogs.h"
#include "display/qt/world_map_window.h"
#include "plat/sjis.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "windows/division_candidates.h"
#include "windows/info_services.h"
#include "windows/troop_transfer.h"

namespace {

// Byte length of the name fields, for divisions and troops alike: room for eight two-byte
// Shift-JIS characters.
constexpr int kNameBytes = 16;

QListWidget* AddList(QDialog* dialog, int id, int x, int y, int w, int h)
{
    auto* list = NameDlgItem(new QListWidget(dialog), id);
    // Row numbers are handed back as indexes into the candidates or the model's troops, so the
    // rows must stay in the order they were added.
    list->setSortingEnabled(false);
    PlaceDlgItemDU(dialog, list, x, y, w, h);
    return list;
}

QPushButton* AddButton(QDialog* dialog, int id, const QString& text, int x, int y, int w = 50)
{
    auto* button = NameDlgItem(new QPushButton(text, dialog), id);
    // Qt makes push buttons in a dialog auto-default, and a focused one would then take the Enter
    // key from OK.
    button->setAutoDefault(false);
    PlaceDlgItemDU(dialog, button, x, y, w, 14);
    return button;
}

/// OK (the default button) and "ｷｬﾝｾﾙ", which rejects.
QPushButton* AddOkCancel(QDialog* dialog, int x, int y, int dx, int dy)
{
    QPushButton* ok = AddButton(dialog, 1, QStringLiteral("OK"), x, y, 45);
    ok->setDefault(true);
    QPushButton* cancel = AddButton(dialog, 2, QStringLiteral("ｷｬﾝｾﾙ"), x + dx, y + dy, 45);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

QString SjisText(const std::string& sjis) { return FieldText(sjis.c_str(), sjis.size()); }

/// The row selected in `list`, -1 for none.
int SelectedRow(const QListWidget* list)
{
    // Asks for the selection and not the current row, because a Qt list can keep a current row
    // after its selection has been cleared.
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

/// Selects `row` without telling anyone; -1 or a row past the list clears the selection.
void SetSelection(QListWidget* list, int row)
{
    // In the transfer dialog the selection handlers call ShowSelection, which comes back here;
    // without the blocker each selection set by code would start the handlers again.
    const QSignalBlocker blocker(list);
    list->clearSelection();
    if (row >= 0 && row < list->count()) list->setCurrentRow(row);
}

int RunListDialog(int divisionNo, DivisionListUse use)
{
    // The dialog lives on the stack inside the callback, so the chosen row has to be read before
    // the callback returns. Any result but 1 becomes -1, meaning no choice.
    return RunDivisionList(divisionNo, use, [](const DivisionCandidateList& list) {
        DivisionListDialog dialog(FrameWindow.data(), list);
        return RunModal(dialog) == 1 ? dialog.ChosenRow() : -1;
    });
}

}  // namespace

// ---- 114

DivisionListDialog::DivisionListDialog(QWidget* owner, const DivisionCandidateList& list) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("ﾀﾞｲｱﾛｸﾞ"));
    // The font is set before anything is placed, because dialog units are converted to pixels by
    // the dialog's font.
    setFont(CreateDialogFont(kPGothicFace, 10));
    controls_.AttachDlgWnd(this);
    list_ = AddList(this, kDivListId, 7, 7, 110, 96);
    for (int row = 0; row < list.GetDivisionListCount(); ++row) list_->addItem(SjisText(list.GetDivisionListName(row)));
    // With no candidates row 0 is past the end, so nothing is selected and OK ends like Cancel.
    SetSelection(list_, 0);
    QPushButton* ok = AddOkCancel(this, 125, 7, 0, 18);
    connect(ok, &QPushButton::clicked, this, &DivisionListDialog::OnOk);
    setFixedSize(DialogUnitsToPixels(this, 177, 110));
}

void DivisionListDialog::OnOk()
{
    // The row is kept before done() ends the modal loop, as the caller reads it afterwards. Row 2
    // gives chosen_ 2 and result 1; no selection gives -1 and result 0.
    chosen_ = SelectedRow(list_);
    done(chosen_ >= 0 ? 1 : 0);
}

int ShowBoardDivisionDialog(int divisionNo) { return RunListDialog(divisionNo, DivisionListUse::kBoard); }

int ShowUnloadDivisionDialog(int divisionNo) { return RunListDialog(divisionNo, DivisionListUse::kUnload); }

// ---- 121

TroopTransferDialog::TroopTransferDialog(QWidget* owner, TroopTransferModel& model) : QDialog(owner), model_(model)
{
    setWindowTitle(QStringLiteral("軍団間部隊移動"));
    setFont(CreateDialogFont(kPGothicFace, 10));
    controls_.AttachDlgWnd(this);
    auto* subject = NameDlgItem(new QLabel(QStringLiteral("######################"), this), kTransferSubjectNameId);
    PlaceDlgItemDU(this, subject, 7, 9, 100, 10);
    left_ = AddList(this, kTransferLeftListId, 7, 22, 100, 110);
    others_ = NameDlgItem(new QComboBox(this), kTransferOthersId);
    PlaceDlgItemDU(this, others_, 145, 6, 100, 0);
    right_ = AddList(this, kTransferRightListId, 145, 22, 100, 110);
    QPushButton* moveRight = AddButton(this, kTransferMoveRightId, QStringLiteral(">>"), 112, 60, 28);
    QPushButton* moveLeft = AddButton(this, kTransferMoveLeftId, QStringLiteral("<<"), 112, 80, 28);
    QPushButton* ok = AddOkCancel(this, 150, 138, 50, 0);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(DialogUnitsToPixels(this, 252, 159));

    // Division numbers count from 1 and the table from 0: subject 3 is Divisions[2].
    const Division& d = Divisions[model_.Subject() - 1];
    controls_.SetDlgItemStr(kTransferSubjectNameId, plat::SjisFieldToUtf8(d.name, kNameBytes));
    {
        // Entry 0 fills the left list, so the box starts at entry 1: its index 0 stands for entry
        // 1, index 1 for entry 2.
        const QSignalBlocker blocker(others_);
        for (int e = 1; e <= model_.OtherCount(); ++e)
            others_->addItem(FieldText(Divisions[model_.Entry(e).division - 1].name, kNameBytes));
        others_->setCurrentIndex(0);
    }
    FillList(left_, 0);
    FillList(right_, model_.ShownOther());
    ShowSelection();
    // The handlers are connected last, when lists, selections and buttons already agree with the
    // model.
    connect(left_, &QListWidget::itemSelectionChanged, this, &TroopTransferDialog::OnLeftSelection);
    connect(right_, &QListWidget::itemSelectionChanged, this, &TroopTransferDialog::OnRightSelection);
    connect(others_, &QComboBox::currentIndexChanged, this, &TroopTransferDialog::OnOther);
    connect(moveRight, &QPushButton::clicked, this, &TroopTransferDialog::OnMove);
    connect(moveLeft, &QPushButton::clicked, this, &TroopTransferDialog::OnMove);
}

void TroopTransferDialog::FillList(QListWidget* list, int entry)
{
    // Signals are held while the rows are replaced, so that the model cannot take the change for a
    // user's choice.
    const QSignalBlocker blocker(list);
    list->clear();
    // Troop numbers count from 1 as well: troop 12 has its name in TroopNames[11].
    const TransferEntry& e = model_.Entry(entry);
    for (int i = 0; i < e.count; ++i) list->addItem(FieldText(TroopNames[e.troops[i] - 1].name, kNameBytes));
}

/// The lists' selections and the move buttons as the model has them.
void TroopTransferDialog::ShowSelection()
{
    SetSelection(left_, model_.LeftSelection());
    SetSelection(right_, model_.RightSelection());
    controls_.GetDlgItemWnd(kTransferMoveRightId)->setEnabled(model_.CanMoveRight());
    controls_.GetDlgItemWnd(kTransferMoveLeftId)->setEnabled(model_.CanMoveLeft());
}

void TroopTransferDialog::OnLeftSelection()
{
    // The model gets the row, or -1 when the selection was cleared. Both lists and both buttons
    // are then set from the model, so whatever it changed on the other side shows too.
    model_.SelectLeftRow(SelectedRow(left_));
    ShowSelection();
}

void TroopTransferDialog::OnRightSelection()
{
    model_.SelectRightRow(SelectedRow(right_));
    ShowSelection();
}

void TroopTransferDialog::OnOther(int index)
{
    // ShowOther takes the box's index, while FillList needs an entry number; ShownOther supplies
    // that once the model has switched.
    model_.ShowOther(index);
    FillList(right_, model_.ShownOther());
    ShowSelection();
}

void TroopTransferDialog::OnMove()
{
    // Both move buttons end here and no direction is passed, so the model settles it from its own
    // state. Either list may have gained or lost a troop, so both are filled again before the
    // selection is shown.
    model_.PressMove();
    FillList(left_, 0);
    FillList(right_, model_.ShownOther());
    ShowSelection();
}

int ShowTroopTransferDialog(int divisionNo)
{
    return RunTroopTransfer(divisionNo, [](TroopTransferModel& model) {
        // The world map owns the dialog while it is open, otherwise the frame does. The cast gives
        // both branches of the conditional a common pointer type.
        TroopTransferDialog dialog(WorldMapWindow ? static_cast<QWidget*>(WorldMapWindow.data()) : FrameWindow.data(), model);
        return RunModal(dialog);
    });
}
