// The troop editing dialogs of the game.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/alliances.h"
#include "data/name_tables.h"

#include "windows/qt/troop_editing_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/qt/world_map_window.h"
#include "shell/qt/dialog_controls.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "windows/info_services.h"
#include "windows/qt/dialog_template.h"
#include "windows/qt/owner_drawn_list.h"
#include "windows/qt/sjis_limit.h"

namespace {

constexpr int kDialogPoints = 9;
// Pixels, not dialog units: the floor for a list row when eight dialog units come out smaller.
constexpr int kRowMinimum = 16;
constexpr int kPilotFieldW = 19;  ///< the commander's field begins 19 W after the troop name
constexpr int kPilotRightGap = 4;
constexpr int kBlankAbilitySpaces = 22;

using TC = TemplateControl;

// Positions and sizes are in dialog units. The list is not in the table because the constructor
// creates it itself and places it with the constants below.
constexpr TemplateItem kEditTroopsItems[] = {
    {kEditTroopsNameId, TC::Label, "################", 7, 7, 240, 8},
    {kEditTroopsRenameId, TC::Button, "名称変更", 254, 18, 60, 14},
    {kEditTroopsCommanderId, TC::Button, "部隊長変更", 254, 36, 60, 14},
    {1, TC::DefaultButton, "OK", 254, 96, 60, 14},
    {2, TC::Button, "ｷｬﾝｾﾙ", 254, 114, 60, 14},
};
// The list ends at 18 + 110 = 128, level with the bottom of the lowest button at 114 + 14.
constexpr int kEditListX = 7, kEditListY = 18, kEditListW = 240, kEditListH = 110;
constexpr int kEditTroopsWidth = 322, kEditTroopsHeight = 136;

constexpr TemplateItem kTroopNameItems[] = {
    {-1, TC::Label, "部隊名称を設定してください。", 7, 7, 120, 8},
    {kTroopNameEditId, TC::Edit, "", 7, 20, 120, 12},
    {1, TC::DefaultButton, "OK", 136, 6, 46, 14},
    {2, TC::Button, "ｷｬﾝｾﾙ", 136, 24, 46, 14},
};
constexpr int kTroopNameWidth = 190, kTroopNameHeight = 42;
constexpr int kTroopNameBytes = 16;

constexpr TemplateItem kNewCommanderItems[] = {
    {-1, TC::Label, "新しい部隊長を設定してください。", 7, 7, 160, 8},
    {-1, TC::Label, "特殊能力", 116, 20, 60, 8},
    {1, TC::DefaultButton, "OK", 150, 142, 50, 14},
    {2, TC::Button, "ｷｬﾝｾﾙ", 206, 142, 50, 14},
};
constexpr int kCandidateListX = 7, kCandidateListY = 20, kCandidateListW = 102, kCandidateListH = 136;
// Cell tops step from 31 by 18, so the sixth is at 121 and ends at 136, above the buttons at 142.
// The texts start at 135, four units right of the cells.
constexpr int kCellX = 116, kCellY = 31, kCellSide = 15, kCellStep = 18;
constexpr int kAbilityTextX = 135, kAbilityTextW = 122;
constexpr int kNewCommanderWidth = 264, kNewCommanderHeight = 162;

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// Each dialog here calls this first, so the font is set before any dialog units are turned into
// pixels, which are measured from it.
void SetUpDialog(QDialog* dialog, const char* caption)
{
    dialog->setWindowTitle(QString::fromUtf8(caption));
    dialog->setFont(CreateDialogFont(kPGothicFace, kDialogPoints));
}

/// One ability cell: the skill icon stretched over it, or white.
class AbilityCell : public QWidget {
public:
    AbilityCell(QWidget* parent, const std::vector<int>& shown, int index)
        : QWidget(parent), shown_(shown), index_(index)
    {
        setObjectName(QString::number(kAbilityCellId + index));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The icon is drawn through a DrawContext, which needs an image, so the cell is composed
        // off screen and then copied to the widget.
        QImage image = MakeDrawTarget(width(), height());
        image.fill(Qt::white);
        // With two abilities, cells 0 and 1 get icons and the others stay white.
        if (index_ < int(shown_.size())) {
            DrawContext dc;
            dc.image = &image;
            DrawSkillIcon(dc, shown_[size_t(index_)], 0, 0, width(), height());
        }
        QPainter(this).drawImage(0, 0, image);
    }

private:
    // A reference, not a copy: the cell shows a changed list at its next paint, but nothing tells
    // it to repaint. The list belongs to the parent dialog and must stay there as long as the
    // cells can paint.
    const std::vector<int>& shown_;
    int index_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

EditTroopsDialog::EditTroopsDialog(QWidget* owner, TroopEditing& run) : QDialog(owner), run_(run)
{
    SetUpDialog(this, "部隊編集");
    AddTemplateItems(this, kEditTroopsItems);
    name_ = TemplateItemOf<QLabel>(this, kEditTroopsNameId);
    const int rowHeight = std::max(DialogUnitsToPixels(this, 0, 8).height(), kRowMinimum);
    list_ = new OwnerDrawnList(kEditTroopsListId, rowHeight, this);
    PlaceDlgItemDU(this, list_, kEditListX, kEditListY, kEditListW, kEditListH);
    // The rows hold no text of their own; the painter reads the run each time, so a changed troop
    // needs only a repaint.
    list_->SetRowPainter([this](QPainter& p, const QRect& r, int row, bool) { PaintRow(p, r, row); });
    list_->SetRowCount(run_.troops.Count());
    setFixedSize(DialogUnitsToPixels(this, kEditTroopsWidth, kEditTroopsHeight));
    list_->SelectRowQuietly(0);
    list_->setFocus();  // the template's first tab stop
    // The signal is connected only afterwards, so the first selection is passed on by hand. In an
    // empty list the current row is -1.
    Select(list_->currentRow());
    connect(list_, &QListWidget::currentRowChanged, this, &EditTroopsDialog::Select);
    OnTemplateClick(this, kEditTroopsRenameId, [this] { Rename(); });
    OnTemplateClick(this, kEditTroopsCommanderId, [this] { ChangeCommander(); });
    // OK ends with 1 and Cancel with 0. The callers test for 1, so closing the dialog any other
    // way counts as Cancel.
    OnTemplateClick(this, 1, [this] { done(1); });
    OnTemplateClick(this, 2, [this] { reject(); });
}

void EditTroopsDialog::Select(int entry)
{
    run_.Select(entry);
    // The name is read for the run's own selection, not for the row passed in, so the label
    // follows what the run holds.
    name_->setText(Text(run_.troops.TroopName(run_.selected)));
}

void EditTroopsDialog::Rename()
{
    if (run_.selected < 0) return;
    std::string name = run_.troops.TroopName(run_.selected);
    // The dialog works on a local copy; the run is changed only after OK.
    if (AskTroopName(this, name) == 1) run_.troops.Rename(run_.selected, name);
    // The viewport is what the rows are painted on, so it is updated rather than the list widget.
    list_->viewport()->update();
}

void EditTroopsDialog::ChangeCommander()
{
    if (run_.selected < 0) return;
    ChangeTroopCommander(this, run_);
    list_->viewport()->update();
}

void EditTroopsDialog::PaintRow(QPainter& painter, const QRect& rect, int row) const
{
    const TroopEditEntry* e = run_.troops.Entry(row);
    // A row without an entry stays blank.
    if (e == nullptr) return;
    const int nameLeft = DrawRowTroopMark(painter, rect, PlayerCampWork, e->mark);
    painter.drawText(QRect(nameLeft, rect.top(), rect.right() - nameLeft, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     Text(run_.troops.TroopName(row)));
    // With a W of 12 pixels the commander's field starts 19 * 12 = 228 pixels after the troop
    // name. The width is taken from the dialog's font, so the columns line up whatever the names
    // are.
    const int pilotLeft = nameLeft + kPilotFieldW * QFontMetrics(font()).horizontalAdvance(QLatin1Char('W'));
    // The name is aligned to the right, ending four pixels short of the row's edge.
    painter.drawText(QRect(pilotLeft, rect.top(), rect.right() - kPilotRightGap - pilotLeft, rect.height()),
                     Qt::AlignRight | Qt::AlignVCenter, Text(run_.troops.PilotName(row)));
}

// ---------------------------------------------------------------------------------------------

TroopNameDialog::TroopNameDialog(QWidget* owner, const std::string& name) : QDialog(owner)
{
    SetUpDialog(this, name.c_str());
    AddTemplateItems(this, kTroopNameItems);
    edit_ = TemplateItemOf<QLineEdit>(this, kTroopNameEditId);
    // This limit counts characters, and sixteen full-width ones take more than sixteen bytes in
    // Shift-JIS; the validator is added for the byte limit.
    edit_->setMaxLength(kTroopNameBytes);
    edit_->setValidator(new SjisLimitValidator(kTroopNameBytes, edit_));
    edit_->setText(Text(name));
    setFixedSize(DialogUnitsToPixels(this, kTroopNameWidth, kTroopNameHeight));
    OnTemplateClick(this, 1, [this] { done(1); });
    OnTemplateClick(this, 2, [this] { reject(); });
}

std::string TroopNameDialog::Name() const { return edit_->text().toStdString(); }

int AskTroopName(QWidget* owner, std::string& name)
{
    TroopNameDialog dialog(owner, name);
    // The text is read only after OK, while the dialog still exists; otherwise the caller's name
    // is left alone.
    if (RunModal(dialog) != 1) return 0;
    name = dialog.Name();
    return 1;
}

// ---------------------------------------------------------------------------------------------

NewCommanderDialog::NewCommanderDialog(QWidget* owner, CommanderCandidates& candidates)
    : QDialog(owner), candidates_(candidates)
{
    SetUpDialog(this, "ﾀﾞｲｱﾛｸﾞ");
    AddTemplateItems(this, kNewCommanderItems);
    list_ = new QListWidget(this);
    list_->setObjectName(QString::number(kNewCommanderListId));
    PlaceDlgItemDU(this, list_, kCandidateListX, kCandidateListY, kCandidateListW, kCandidateListH);
    for (int k = 0; k < kShownAbilities; ++k) {
        const int y = kCellY + kCellStep * k;
        // The cells are bound to the list while it is still empty; ShowAbilities fills it before
        // the dialog is first shown.
        PlaceDlgItemDU(this, new AbilityCell(this, shown_, k), kCellX, y, kCellSide, kCellSide);
        auto* label = new QLabel(this);
        label->setObjectName(QString::number(kAbilityLabelId + k));
        // The eight-unit text is centred on the 15-unit cell: (15 - 8) / 2 gives 3, so the first
        // label is at 34.
        PlaceDlgItemDU(this, label, kAbilityTextX, y + (kCellSide - 8) / 2, kAbilityTextW, 8);
    }
    setFixedSize(DialogUnitsToPixels(this, kNewCommanderWidth, kNewCommanderHeight));
    for (int row = 0; row < candidates_.Count(); ++row) list_->addItem(Text(candidates_.At(row).name));
    // Set before the signal is connected, so the handler does not run for it; that is why
    // ShowAbilities is called directly below.
    list_->setCurrentRow(candidates_.SelectedRow());
    list_->setFocus();  // the template's first tab stop
    // Replaces the caption given to SetUpDialog above.
    setWindowTitle(Text(candidates_.Caption()));
    ShowAbilities();
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        candidates_.SelectRow(row);
        ShowAbilities();
        // The labels redraw when their text is set, but the cells see the new list only when
        // painted.
        repaint();
    });
    OnTemplateClick(this, 1, [this] {
        // The choice is made only on OK; until then moving through the list changes just the
        // selected row.
        candidates_.Choose(candidates_.SelectedRow());
        done(1);
    });
    OnTemplateClick(this, 2, [this] { reject(); });
}

void NewCommanderDialog::ShowAbilities()
{
    const int row = candidates_.SelectedRow();
    // A row outside the candidates gives an empty list, which turns the cells white and blanks the
    // labels.
    shown_ = row >= 0 && row < candidates_.Count() ? ShownAbilities(candidates_.At(row).skills) : std::vector<int>{};
    for (int k = 0; k < kShownAbilities; ++k) {
        // Labels past the last ability are overwritten with spaces, or they would keep the text of
        // the candidate shown before.
        const QString text = k < int(shown_.size()) ? QString::fromUtf8(SkillText(shown_[size_t(k)]))
                                                    : QString(kBlankAbilitySpaces, QLatin1Char(' '));
        TemplateItemOf<QLabel>(this, kAbilityLabelId + k)->setText(text);
    }
}

int ChangeTroopCommander(QWidget* owner, TroopEditing& run)
{
    // This must come before the dialog, which reads the run's candidates as it is built. A refusal
    // returns 0 just as Cancel does, so the caller cannot tell them apart.
    if (!run.PrepareCommanderChoice()) return 0;
    NewCommanderDialog dialog(owner, run.candidates);
    if (RunModal(dialog) != 1) return 0;
    // The dialog keeps its selected row in the candidates, so the row can be read from the run
    // here.
    run.ConfirmCommander(run.candidates.SelectedRow());
    return 1;
}

int EditDivisionTroops(int divisionNo)
{
    // The dialog lives only inside the callback, and its result, 1 after OK, is handed back to
    // RunEditDivisionTroops.
    return RunEditDivisionTroops(divisionNo, [](TroopEditing& run) {
        EditTroopsDialog dialog(WorldMapWindow.data(), run);
        return RunModal(dialog);
    });
}
