// Dialog 102 "予算・燃料": the budget and fuel the player's camp brings into a battle.
#include "windows/battle_funds.h"

#include <algorithm>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "shell/qt/dialog_controls.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "windows/qt/dialog_parts.h"

namespace {

constexpr int kFundsFontPoints = 10;

QString FromUtf8(const char* text) { return QString::fromUtf8(text); }

/// `SetDlgNumber`: the control shows the value right-aligned in six places.
void SetDlgNumber(const DialogControls& controls, int id, int32_t value)
{
    controls.SetDlgItemStr(id, FundsAmountText(value));
}

// Edits a FundsRecord held by reference and stays open until both amounts are accepted. With
// reject() emptied, Ok() calling done(1) is the way out.
class FundsDialog : public QDialog {
public:
    FundsDialog(QWidget* owner, FundsRecord& record);

    /// Escape and the close box do nothing: the dialog has no cancel.
    void reject() override {}

private:
    QLineEdit* AddEdit(int id, int y);
    void AddRow(const char* label, int editId, int maxId, int y);
    /// An edit's text, its modified flag cleared.
    QString TakeText(int id);
    void Ok();

    FundsRecord& record_;
    DialogControls controls_;
};

FundsDialog::FundsDialog(QWidget* owner, FundsRecord& record) : QDialog(owner), record_(record)
{
    setWindowTitle(QStringLiteral("予算・燃料"));
    setFont(CreateDialogFont(kPGothicFace, kFundsFontPoints));
    controls_.AttachDlgWnd(this);
    QLabel* prompt = AddDlgText(this, 0, QStringLiteral("持ち込む予算と燃料の量を設定して下さい。"), 8, 7, 150);
    AddRow("予算", kFundsBudgetId, kFundsMaxBudgetId, 24);
    AddRow("燃料", kFundsFuelId, kFundsMaxFuelId, 42);
    auto* ok = static_cast<QPushButton*>(NameDlgItem(new QPushButton(QStringLiteral("OK"), this), 1));
    ok->setDefault(true);
    PlaceDlgItemDU(this, ok, 58, 62, 50, 14);
    connect(ok, &QPushButton::clicked, this, &FundsDialog::Ok);
    // The figures go in by id, so the rows must have been added before this point.
    SetDlgNumber(controls_, kFundsBudgetId, record_.budget);
    SetDlgNumber(controls_, kFundsFuelId, record_.fuel);
    SetDlgNumber(controls_, kFundsMaxBudgetId, record_.maxBudget);
    SetDlgNumber(controls_, kFundsMaxFuelId, record_.maxFuel);
    // The game's proportional font gives narrow dialog units for its wide Japanese letters: the
    // prompt and the dialog grow to show the whole sentence, the OK button kept in the middle.
    const int promptWidth = std::max(prompt->width(), prompt->fontMetrics().horizontalAdvance(prompt->text()));
    // The prompt starts at x = 8 and is 150 units wide in a 166-unit dialog, which leaves 8 on
    // either side. Using twice its x keeps these margins equal when the text needs more width; a
    // text that already fits changes nothing.
    prompt->resize(promptWidth, prompt->height());
    QSize size = DialogUnitsToPixels(this, 166, 84);
    size.setWidth(std::max(size.width(), 2 * prompt->x() + promptWidth));
    // OK is centred only now, since its place depends on the final width.
    ok->move((size.width() - ok->width()) / 2, ok->y());
    setFixedSize(size);
}

QLineEdit* FundsDialog::AddEdit(int id, int y)
{
    auto* edit = new QLineEdit(this);
    NameDlgItem(edit, id);
    edit->setAlignment(Qt::AlignRight);
    DigitEditProc(edit, kFundsAmountChars);
    // The box sits two units above the row's y, so that its text lines up with the plain labels
    // beside it.
    PlaceDlgItemDU(this, edit, 34, y - 2, 44, 12);
    return edit;
}

void FundsDialog::AddRow(const char* label, int editId, int maxId, int y)
{
    AddDlgText(this, 0, FromUtf8(label), 12, y, 20);
    AddEdit(editId, y);
    AddDlgText(this, 0, QStringLiteral("/"), 84, y, 6);
    AddDlgText(this, maxId, {}, 94, y, 44)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString FundsDialog::TakeText(int id)
{
    // The cast is unchecked: `id` must name an edit made by AddEdit.
    auto* edit = static_cast<QLineEdit*>(controls_.GetDlgItemWnd(id));
    edit->setModified(false);
    return edit->text();
}

// Hands both texts to AcceptFunds together. Zero means they were accepted and closes the dialog;
// any other answer picks the message to show, and the dialog stays open with the typed text for
// correction.
void FundsDialog::Ok()
{
    const int refused = AcceptFunds(record_, TakeText(kFundsBudgetId).toStdString(),
                                    TakeText(kFundsFuelId).toStdString());
    if (refused == 0) {
        done(1);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, FromUtf8(kFundsInputErrorCaption), FromUtf8(FundsOverText(refused)),
                    QMessageBox::Ok, this);
    RunModal(box);
}

}  // namespace

// `budget` and `fuel` are both input and output, while the two limits are only read. Answers 1
// after OK and 0 otherwise.
int ShowBattleFundsDialog(int32_t& budget, int32_t& fuel, int32_t maxBudget, int32_t maxFuel)
{
    // The dialog works on this copy, so the caller's amounts change only after a result of 1.
    FundsRecord record{budget, fuel, maxBudget, maxFuel};
    FundsDialog dialog(FrameWindow.data(), record);
    const int result = RunModal(dialog);
    if (result != 1)
        return 0;
    budget = record.budget;
    fuel = record.fuel;
    return 1;
}
