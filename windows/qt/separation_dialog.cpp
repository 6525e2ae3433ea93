// The separation dialog: its template, the run-time layout of its frames, their painting
// from the calculator, and the arrows of its scroll bar.
#include "windows/qt/separation_dialog.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "data/game_block.h"
#include "display/qt/bitmaps.h"
#include "display/qt/fight_dialogs.h"
#include "display/qt/shared_bitmaps.h"
#include "display/qt/view_map_window.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "windows/battle_dialogs.h"
#include "windows/troop_separation.h"

namespace {

// Runs a modal dialog over a TroopSeparation calculator and shows how members, level and
// ammunition divide between the two troops. The constructor creates the controls under their ids,
// sizes the dialog and then calls LayOut, which places the frames from that size and from the OK
// button. An arrow press reaches OnArrow, which has the calculator move one member and repaints.
// The frames hold a reference to the same calculator and ask it for their figures at each paint,
// so no figure is stored in a widget. RunSeparationDialog hands the dialog's result back to
// RunSeparation.
constexpr int kUnitNameBytes = 24;
constexpr int kIconSize = 16;
constexpr int kIconColumns = 5;
constexpr int kIconRows = 2;
constexpr int kAmmoRows = 5;
constexpr int kAmmoTextInset = 8;  ///< the figure is this much lower than its row
constexpr int kNarrowColumn = 122;
constexpr int kWideColumn = 152;
constexpr int kRowUnits = 8;       ///< the frames share the height below the heads in eighths
const QColor kLevelBlue(0, 0, 255);

enum class FrameKind { kMembers, kLevel, kAmmo };

/// One of the six frames; it paints one side's figure from the calculator.
class SeparationFrame : public QWidget {
public:
    SeparationFrame(QWidget* parent, const TroopSeparation& separation, FrameKind kind, int side)
        : QWidget(parent), separation_(separation), kind_(kind), side_(side)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QImage image = MakeDrawTarget(width(), height());
        image.fill(Qt::white);
        QPainter painter(&image);
        switch (kind_) {
        case FrameKind::kMembers: PaintMembers(image); break;
        case FrameKind::kLevel:
            DrawGauge(painter, rect(), separation_.SplitExperience(side_).level, kSeparationLevelMax, kLevelBlue);
            break;
        case FrameKind::kAmmo: PaintAmmo(painter); break;
        }
        // Painting on the image ends before the image itself is drawn onto the widget.
        painter.end();
        QPainter(this).drawImage(0, 0, image);
    }

private:
    // Fills a grid of five by two cells row by row, each mark centred in its cell. In a frame 122
    // wide a cell is 24 wide and the inset 4, so m = 7 lands in column 2 of row 1 at x = 52.
    void PaintMembers(QImage& image) const
    {
        DrawContext dc;
        dc.image = &image;
        const int camp = TheGameState.actingCamp != 0 ? TheGameState.actingCamp : TheGameState.playerCamp;
        // Type numbers count from 1, so type 1 is entry 0; a type number of 0 would read before
        // the table.
        const int mark = UnitTypes[separation_.UnitTypeNo() - 1].mark;
        const int cellW = width() / kIconColumns;
        const int cellH = height() / kIconRows;
        // A troop of more than ten members shows ten marks, and an empty one leaves the frame
        // white.
        for (int m = 0; m < std::min(separation_.Count(side_), kIconColumns * kIconRows); ++m) {
            const int x = m % kIconColumns * cellW + (cellW - kIconSize) / 2;
            const int y = m / kIconColumns * cellH + (cellH - kIconSize) / 2;
            DrawTroopMark(dc, camp, mark, x, y, kIconSize, kIconSize);
        }
    }
    void PaintAmmo(QPainter& painter) const
    {
        // In a frame 100 high a row is 20, so the figures stand at y 2, 22, 42 and so on with a
        // text height of 12. A row has to be higher than kAmmoTextInset for that height to stay
        // positive.
        const int rowH = height() / kAmmoRows;
        painter.setPen(Qt::black);
        for (int slot = 0; slot < kAmmoRows; ++slot)
            TextOutWithFont(painter, width() / 2, slot * rowH + 2, QString::number(separation_.SplitAmmo(side_, slot)),
                            rowH - kAmmoTextInset, false, true);
    }

    // Held by reference, so the calculator must outlive the frame.
    const TroopSeparation& separation_;
    FrameKind kind_;
    int side_;
};

/// The template, in dialog units: x, y, w, h.
struct TemplateItem {
    int id;
    const char* text;
    int x, y, w, h;
    bool centred;
};
constexpr TemplateItem kLabels[] = {
    {kSepTypeHeadId, "兵器名", 7, 7, 30, 10, false},
    {kSepTypeNameId, "", 40, 7, 150, 10, false},
    {kSepLeftHeadId, "編制先", 12, 22, 40, 10, false},
    {kSepRightHeadId, "編制元", 112, 22, 40, 10, false},
    {kSepLevelHeadId, "EXP", 0, 0, 0, 10, true},
    {kSepAmmoHeadId, "弾数", 0, 0, 0, 10, true},
};
constexpr int kButtonX = 205;
constexpr int kClientW = 262;
constexpr int kClientH = 150;

}  // namespace

SeparationDialogBox::SeparationDialogBox(QWidget* owner, TroopSeparation& separation)
    : QDialog(owner), separation_(separation)
{
    setWindowTitle(QStringLiteral("編　　　　制"));
    // Dialog units scale with the font, so the font is set before anything is placed or sized in
    // them.
    setFont(CreateDialogFont(kGothicFace, 12));
    controls_.AttachDlgWnd(this);
    for (const TemplateItem& item : kLabels) {
        auto* label = NameDlgItem(new QLabel(QString::fromUtf8(item.text), this), item.id);
        if (item.centred) label->setAlignment(Qt::AlignCenter);
        PlaceDlgItemDU(this, label, item.x, item.y, item.w, item.h);
    }
    const struct {
        int id;
        FrameKind kind;
        int side;
    } frames[] = {
        {kSepLeftMembersId, FrameKind::kMembers, kSeparationSecond}, {kSepRightMembersId, FrameKind::kMembers, kSeparationFirst},
        {kSepLeftLevelId, FrameKind::kLevel, kSeparationSecond},     {kSepRightLevelId, FrameKind::kLevel, kSeparationFirst},
        {kSepLeftAmmoId, FrameKind::kAmmo, kSeparationSecond},       {kSepRightAmmoId, FrameKind::kAmmo, kSeparationFirst},
    };
    for (const auto& f : frames) NameDlgItem(new SeparationFrame(this, separation_, f.kind, f.side), f.id);
    arrows_ = NameDlgItem(new QScrollBar(Qt::Horizontal, this), kSepArrowsId);
    // The thumb rests at 1 in 0..2, which leaves one step free for either arrow.
    arrows_->setRange(0, 2);
    arrows_->setValue(1);
    connect(arrows_, &QAbstractSlider::actionTriggered, this, &SeparationDialogBox::OnArrow);

    auto* ok = NameDlgItem(new QPushButton(QStringLiteral("OK"), this), 1);
    ok->setDefault(true);
    PlaceDlgItemDU(this, ok, kButtonX, 7, 50, 14);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = NameDlgItem(new QPushButton(QStringLiteral("Cancel"), this), 2);
    PlaceDlgItemDU(this, cancel, kButtonX, 24, 50, 14);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The size is fixed before LayOut runs, because LayOut divides up height().
    setFixedSize(DialogUnitsToPixels(this, kClientW, kClientH));

    const ::UnitType& type = UnitTypes[separation_.UnitTypeNo() - 1];
    controls_.SetDlgItemStr(kSepTypeNameId, FieldText(type.name, kUnitNameBytes).toStdString());
    LayOut();
}

void SeparationDialogBox::LayOut()
{
    // QRect::bottom() is the last pixel row inside the rectangle, so 1 is added to reach the edge
    // and 2 more for the gap.
    const int y0 = controls_.GetDlgItemWnd(kSepLeftHeadId)->geometry().bottom() + 1 + 2;
    // With a height of 300 and heads ending at 64, y0 is 66 and u is (300 - 64 - 10) / 8 = 28. The
    // rows take 2, 1 and 5 units at y 66, 123 and 152 and end at 292.
    const int u = (height() - (y0 - 2) - 10) / kRowUnits;
    QStyle* st = arrows_->style();
    const int w = 2 * st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, arrows_) +
                  st->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, arrows_);
    const int x = controls_.GetDlgItemWnd(1)->x();
    // The wide column is taken when two of them fit left of the OK button. With w = 50, x = 400
    // gives 172 and so 152 wide with a margin m of 20, while x = 340 gives 142 and falls back to
    // 122.
    const int c = (x - w - 6) / 2 < kWideColumn ? kNarrowColumn : kWideColumn;
    const int m = (x - 2 * c - w - 6) / 2;
    const int columns[3] = {m, m + c + 1, m + c + w + 2};
    const int widths[3] = {c, w, c};
    const int y1 = y0 + 2 * u + 1;
    const struct {
        int ids[3];
        int y, h;
    } rows[] = {
        {{kSepLeftMembersId, kSepArrowsId, kSepRightMembersId}, y0, 2 * u},
        {{kSepLeftLevelId, kSepLevelHeadId, kSepRightLevelId}, y1, u},
        {{kSepLeftAmmoId, kSepAmmoHeadId, kSepRightAmmoId}, y1 + u + 1, 5 * u},
    };
    for (const auto& row : rows)
        for (int k = 0; k < 3; ++k)
            controls_.GetDlgItemWnd(row.ids[k])->setGeometry(columns[k], row.y, widths[k], row.h);
    // The heads stand over their columns.
    for (const auto& [id, column] : {std::pair{kSepLeftHeadId, 0}, std::pair{kSepRightHeadId, 2}}) {
        QWidget* head = controls_.GetDlgItemWnd(id);
        head->move(columns[column], head->y());
    }
}

// The left arrow moves a member to the second troop, which stands on the left. Other actions, such
// as a page step or a dragged thumb, move no member but still pass through the reset below.
void SeparationDialogBox::OnArrow(int action)
{
    int moved = 0;
    if (action == QAbstractSlider::SliderSingleStepSub)
        moved = separation_.MoveMemberToSecond();
    else if (action == QAbstractSlider::SliderSingleStepAdd)
        moved = separation_.MoveMemberToFirst();
    // Qt emits actionTriggered after moving the slider position but before setting the value from
    // it, so putting the position back here keeps the value at 1.
    arrows_->setSliderPosition(1);  // the thumb stays in the middle
    if (moved) repaint();
}

int RunSeparationDialog(QWidget* owner, int first, int second)
{
    // The dialog lives on the callback's stack, so it and its frames are gone before RunSeparation
    // carries on with the calculator they refer to.
    return RunSeparation(first, second, [owner](TroopSeparation& separation) {
        SeparationDialogBox box(owner, separation);
        return RunModal(box);
    });
}

int ShowSeparationDialog(int troopA, int troopB) { return RunSeparationDialog(ViewMapWindow.data(), troopA, troopB); }
