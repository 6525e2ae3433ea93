// The replenishment question (dialog 109) and the weekly report (dialog 103), both owned by
// the frame.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/game_block.h"
#include "rules/weekly_turn.h"

#include "windows/battle_dialogs.h"
#include "windows/info_services.h"

#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "display/qt/fight_dialogs.h"
#include "display/qt/shared_bitmaps.h"
#include "shell/qt/dialog_controls.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "windows/qt/dialog_parts.h"
#include "windows/report_texts.h"

namespace {

constexpr int kReplenishFontPoints = 9;
constexpr int kWeekFontPoints = 11;
constexpr int kMarkPixels = 16;
constexpr int kSmallFlags = 1;  ///< DrawCampFlag's small set
constexpr int kTroopNameBytes = 16;
constexpr int kTypeNameBytes = 24;

// `x` and `y` are in dialog units, and the size is fixed at 50 × 14. With auto-default off, a
// focused button does not take over Enter, which stays with the button the dialog makes its
// default.
QPushButton* AddButton(QDialog* dialog, int id, const QString& text, int x, int y)
{
    auto* button = static_cast<QPushButton*>(NameDlgItem(new QPushButton(text, dialog), id));
    button->setAutoDefault(false);
    PlaceDlgItemDU(dialog, button, x, y, 50, 14);
    return button;
}

/// A frame control that draws a picture at its top left.
class PictureControl : public QWidget {
public:
    using Paint = void (*)(QPainter&, const ReplenishRecord&);
    // The record is held by reference, not copied, so it must live as long as the control.
    // AskReplenish ensures this by running the dialog modally while its caller's record exists.
    PictureControl(QWidget* parent, const ReplenishRecord& record, Paint paint)
        : QWidget(parent), record_(record), paint_(paint)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paint_(painter, record_);
    }

private:
    const ReplenishRecord& record_;
    Paint paint_;
};

void PaintReplenishFlag(QPainter& painter, const ReplenishRecord& record)
{
    // Held in a local so that the reference lasts until the flag has been drawn.
    const SharedBitmapRef flags(kSlotFlagsSmall);
    const QSize size = painter.device() ? QSize(painter.device()->width(), painter.device()->height()) : QSize();
    // DrawCampFlag draws into a DrawContext's image and not through a QPainter, so the flag is
    // made in a temporary picture of the control's size and then copied. Filling with the panel
    // colour first makes the uncovered part match the dialog.
    QImage image = MakeDrawTarget(size.width(), size.height());
    image.fill(kPanelFace);
    DrawContext dc;
    dc.image = &image;
    DrawCampFlag(dc, 0, 0, record.series, kSmallFlags);
    painter.drawImage(0, 0, image);
}

void PaintReplenishMark(QPainter& painter, const ReplenishRecord& record)
{
    const SharedBitmapRef marks(kSlotTroopMarks);
    // The mark's shape comes from `mark` and its colour from `camp`, whereas the flag above is
    // chosen by `series`. The square is in pixels, unlike the control's own size, which is in
    // dialog units.
    PaintTroopMark(painter, QRect(0, 0, kMarkPixels, kMarkPixels), record.camp, record.mark, kPanelFace);
}

/// Dialog 109: no caption bar, a raised border of its own, centred on the frame.
class ReplenishDialog : public QDialog {
public:
    ReplenishDialog(QWidget* owner, const ReplenishRecord& record);

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        DrawBevelFrame(painter, rect(), kBevelRaised);
    }
};

// Builds the controls first and fills them by id afterwards, since a text can only be set on a
// control that exists. The font is set before anything is placed because dialog units are measured
// from it.
ReplenishDialog::ReplenishDialog(QWidget* owner, const ReplenishRecord& record)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFont(CreateDialogFont(kPGothicFace, kReplenishFontPoints));
    DialogControls controls;
    controls.AttachDlgWnd(this);
    PlaceDlgItemDU(this, NameDlgItem(new PictureControl(this, record, &PaintReplenishFlag), kReplenishFlagId), 8, 6,
                   24, 16);
    AddDlgText(this, kReplenishTroopId, {}, 38, 10, 110);
    AddDlgText(this, 0, QStringLiteral("種類"), 8, 28, 22);
    PlaceDlgItemDU(this, NameDlgItem(new PictureControl(this, record, &PaintReplenishMark), kReplenishMarkId), 34, 27,
                   12, 10);
    AddDlgText(this, kReplenishTypeId, {}, 50, 28, 110);
    AddDlgText(this, 0, QStringLiteral("部隊の補充を行います。"), 8, 44, 150);
    AddDlgText(this, 1036, QStringLiteral("機数"), 8, 58, 22);
    AddDlgText(this, kReplenishCountId, {}, 34, 58, 60);
    QPushButton* ok = AddButton(this, 1, QStringLiteral("OK"), 28, 74);
    ok->setDefault(true);
    QPushButton* cancel = AddButton(this, 2, QStringLiteral("ｷｬﾝｾﾙ"), 88, 74);
    // The codes given to done() become AskReplenish's answer: 1 to go ahead, 0 to leave it. Escape
    // goes through QDialog's own reject, which also ends with 0.
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
    // The names are fixed-size byte fields, so FieldText is given each one's length as its limit.
    controls.SetDlgItemStr(kReplenishTroopId, FieldText(record.troopName, kTroopNameBytes).toStdString());
    controls.SetDlgItemStr(kReplenishTypeId, FieldText(record.unitTypeName, kTypeNameBytes).toStdString());
    controls.SetDlgItemStr(kReplenishCountId, ReplenishCountText(record.membersBefore, record.membersAfter));
    setFixedSize(DialogUnitsToPixels(this, 166, 96));
    // Runs after setFixedSize, because centring needs the final width and height. With an owner
    // frame of 1000 × 700 at (0, 0) the centre is (499, 349), so a 300 × 180 dialog lands at (349,
    // 259). Without an owner the position is left to Qt.
    if (owner) {
        const QRect frame = owner->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
}

/// Dialog 103: the week's figures of the player's camp under the report's week title.
class WeekReportDialog : public QDialog {
public:
    explicit WeekReportDialog(QWidget* owner);
    /// Escape ends it as OK does.
    void reject() override { done(1); }

private:
    void AddSum(const char* label, int y, int before, int income, int after);
    /// `FillWeekReport`.
    void FillWeekReport();

    DialogControls controls_;
};

constexpr int kNumberWidth = 40;

// Lays out one line reading before + income = after. The parameters are control ids, not amounts,
// and the numbers are filled in later. An id of 0 leaves its field out, and an income of 0 also
// drops both signs. The columns fit the 40-unit fields: one from 40 ends at 80, before the plus at
// 84, and one from 94 ends at 134, before the equals sign at 138.
void WeekReportDialog::AddSum(const char* label, int y, int before, int income, int after)
{
    AddDlgText(this, 0, QString::fromUtf8(label), 8, y, 30);
    const auto number = [this, y](int id, int x) {
        if (id != 0)
            AddDlgText(this, id, {}, x, y, kNumberWidth)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    number(before, 40);
    if (income != 0) {
        AddDlgText(this, 0, QStringLiteral("+"), 84, y, 8);
        AddDlgText(this, 0, QStringLiteral("="), 138, y, 8);
    }
    number(income, 94);
    number(after, 148);
}

WeekReportDialog::WeekReportDialog(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("週更新"));
    setFont(CreateDialogFont(kPGothicFace, kWeekFontPoints));
    controls_.AttachDlgWnd(this);
    AddDlgText(this, 0, QStringLiteral("領土エリア数"), 8, 8, 60);
    AddDlgText(this, kWeekAreasId, {}, 70, 8, 30)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddDlgText(this, 0, QStringLiteral("軍団数"), 8, 22, 60);
    AddDlgText(this, kWeekDivisionsId, {}, 70, 22, 30)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddDlgText(this, kWeekTroopsId, {}, 106, 22, 80);
    AddSum("予算", 42, kWeekBudgetBeforeId, kWeekBudgetIncomeId, kWeekBudgetAfterId);
    AddSum("燃料", 56, kWeekFuelBeforeId, kWeekFuelIncomeId, kWeekFuelAfterId);
    // Industry has no before or income field, so only its result is shown, in the same right-hand
    // column as the other totals.
    AddSum("工業力", 70, 0, 0, kWeekIndustryAfterId);
    QPushButton* ok = AddButton(this, 1, QStringLiteral("OK"), 70, 90);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(1); });
    // Must follow the creation of the controls, as it finds them by id. It also replaces the title
    // set above with the report's own caption.
    FillWeekReport();
    setFixedSize(DialogUnitsToPixels(this, 196, 112));
}

// Reads the shared report once, while the dialog is being built, so TheWeekReport must be complete
// before the dialog opens; later changes do not show.
void WeekReportDialog::FillWeekReport()
{
    setWindowTitle(FieldText(TheWeekReport.caption, kWeekCaptionBytes));
    WeekReportField fields[kWeekReportFields];
    WeekReportFields(fields);
    for (const WeekReportField& f : fields)
        controls_.SetDlgItemNum(f.id, f.value);
    // The troop entry is composed text and not a plain number, so it is set apart from the loop.
    controls_.SetDlgItemStr(kWeekTroopsId, WeekTroopsText(TheWeekReport.troops));
}

}  // namespace

// Blocks until the dialog ends, which lets both the dialog and the borrowed record stay on the
// stack.
int AskReplenish(const ReplenishRecord& record)
{
    ReplenishDialog dialog(FrameWindow.data(), record);
    return RunModal(dialog);
}

// The dialog's result is ignored because each way of ending it means the same; the answer is
// always 1.
int ShowWeekReport()
{
    WeekReportDialog dialog(FrameWindow.data());
    RunModal(dialog);
    return 1;
}
