// The division formation dialogs of the game.
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/alliances.h"

#include "windows/qt/division_formation_dialogs.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "display/qt/world_map_window.h"
#include "shell/drag_drop.h"
#include "shell/qt/dialog_controls.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "windows/info_services.h"
#include "windows/qt/dialog_template.h"
#include "windows/qt/owner_drawn_list.h"
#include "windows/qt/sjis_limit.h"

namespace {

constexpr int kDialogPoints = 9;
constexpr int kUnitRowMinimum = 16;   ///< rows of the unit list are at least this tall
constexpr int kTroopTypeColumnW = 17;  ///< the unit type (commander's job) starts 17 W in
constexpr int kUnitNameFieldW = 19;
constexpr int kPriceRightGap = 4;
constexpr int kTextLeft = 2;

using TC = TemplateControl;

// The ids of the kinds have to match those DivTypeButtonOf gives, because the constructor finds
// the buttons by them and passes silently over an id it cannot find.
constexpr TemplateItem kDivTypeItems[] = {
    {101, TC::DefaultButton, "陸軍軍団(&A)", 10, 8, 110, 14},
    {102, TC::Button, "空軍軍団(&I)", 10, 26, 110, 14},
    {103, TC::Button, "海軍軍団(&N)", 10, 44, 110, 14},
    {104, TC::Button, "海軍ヘリ軍団(&H)", 10, 62, 110, 14},
    {105, TC::Button, "海軍航空機軍団(&V)", 10, 80, 110, 14},
    {2, TC::Button, "Cancel", 10, 102, 110, 14},
};
constexpr int kDivTypeWidth = 130, kDivTypeHeight = 124;

// The texts with # and the budget's nines are placeholders that Refresh replaces while the dialog
// is being built. The three lists are not in the table, since TemplateControl has no kind for
// them; MakeLists adds them.
constexpr TemplateItem kMakeDivisionItems[] = {
    {kMakeDivDivisionBoxId, TC::GroupBox, "軍団No.##[XX,YY]", 7, 4, 250, 150},
    {kMakeDivNameLabelId, TC::Label, "軍団名設定(&N)", 14, 17, 56, 8},
    {kMakeDivNameId, TC::Edit, "", 72, 15, 100, 12},
    {kMakeDivTroopsLabelId, TC::Label, "部隊ﾘｽﾄ(&R)", 14, 32, 60, 8},
    {kMakeDivCountId, TC::RightText, "##/##", 194, 32, 52, 8},
    {kMakeDivTroopBoxId, TC::GroupBox, "部隊No.##", 7, 158, 250, 32},
    {kMakeDivTroopNameLabelId, TC::Label, "部隊名変更(&M)", 14, 173, 56, 8},
    {kMakeDivTroopNameId, TC::Edit, "", 72, 171, 100, 12},
    {kMakeDivPilotsLabelId, TC::Label, "部隊長ﾘｽﾄ(&L)", 264, 4, 80, 8},
    {kMakeDivUnitsLabelId, TC::Label, "ﾕﾆｯﾄﾘｽﾄ(&U)", 264, 98, 80, 8},
    {-1, TC::Label, "予算:", 264, 204, 24, 8},
    {kMakeDivBudgetId, TC::RightText, "99999999", 290, 204, 50, 8},
    {kMakeDivOkId, TC::DefaultButton, "OK", 362, 200, 46, 14},
    {kMakeDivCancelId, TC::Button, "Cancel", 414, 200, 46, 14},
    {kMakeDivAddId, TC::Button, "部隊追加(&A)", 7, 200, 62, 14},
    {kMakeDivDeleteId, TC::Button, "部隊削除(&D)", 75, 200, 62, 14},
};
struct ListPlace {
    int id, x, y, w, h;
};
constexpr ListPlace kTroopListPlace{kMakeDivTroopListId, 14, 42, 236, 106};
constexpr ListPlace kPilotListPlace{kMakeDivPilotListId, 264, 14, 170, 80};
constexpr ListPlace kUnitListPlace{kMakeDivUnitListId, 264, 108, 196, 90};
constexpr int kMakeDivisionWidth = 468, kMakeDivisionHeight = 222;

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

void SetTitle(const QWidget* dialog, int id, const std::string& text)
{
    // The lookup answers null for an unknown id and also for a control of another class, and the
    // text is then dropped. The two helpers below work the same way.
    if (auto* box = TemplateItemOf<QGroupBox>(dialog, id)) box->setTitle(Text(text));
}
void SetLabel(const QWidget* dialog, int id, const std::string& text)
{
    if (auto* label = TemplateItemOf<QLabel>(dialog, id)) label->setText(Text(text));
}
void Enable(const QWidget* dialog, int id, bool on)
{
    if (auto* button = TemplateItemOf<QPushButton>(dialog, id)) button->setEnabled(on);
}

/// The commands are the world map's and this dialog's only while the world map is open.
QWidget* Owner() { return WorldMapWindow.data(); }

}  // namespace

// ---------------------------------------------------------------------------------------------

void ShowFormationMessage(const FormationMessage& message)
{
    if (!Owner()) return;
    QMessageBox box(message.error ? QMessageBox::Critical : QMessageBox::Information, QString::fromUtf8(kFormationCaption),
                    Text(message.text), QMessageBox::Ok, Owner());
    RunModal(box);
}

DivTypeSelectDialog::DivTypeSelectDialog(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QString::fromUtf8(kDivTypeCaption));
    setFont(CreateDialogFont(kPGothicFace, kDialogPoints));
    AddTemplateItems(this, kDivTypeItems);
    setFixedSize(DialogUnitsToPixels(this, kDivTypeWidth, kDivTypeHeight));
    // The selection is opened before the loop asks it which kinds are enabled.
    selection_.Open();
    for (int i = 0; i < kDivTypeButtonCount; ++i) {
        const int id = DivTypeButtonOf(i).id;
        Enable(this, id, selection_.IsEnabled(id));
        // The id is captured by value, as the loop variable is gone by the time a click arrives.
        OnTemplateClick(this, id, [this, id] { Click(id); });
    }
    OnTemplateClick(this, 2, [this] { reject(); });
}

void DivTypeSelectDialog::Click(int id)
{
    std::optional<FormationMessage> message;
    // A choice that is accepted closes the dialog with 1. One that is refused leaves it open, with
    // a message if the selection supplied one, so the user can pick another kind.
    if (selection_.Choose(id, message)) {
        done(1);
        return;
    }
    if (message) ShowFormationMessage(*message);
}

// ---------------------------------------------------------------------------------------------

MakeDivisionDialog::MakeDivisionDialog(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QString::fromUtf8(kMakeDivisionCaption));
    setFont(CreateDialogFont(kPGothicFace, kDialogPoints));
    AddTemplateItems(this, kMakeDivisionItems);
    // The lists must exist before the labels are tied to them below, and the font must be set
    // before MakeLists measures its rows.
    MakeLists();
    divisionName_ = TemplateItemOf<QLineEdit>(this, kMakeDivNameId);
    troopName_ = TemplateItemOf<QLineEdit>(this, kMakeDivTroopNameId);
    ok_ = TemplateItemOf<QPushButton>(this, kMakeDivOkId);
    for (QLineEdit* edit : {divisionName_, troopName_}) {
        // setMaxLength counts UTF-16 units and knows nothing of the encoded length, so the
        // validator is given the limit too.
        edit->setMaxLength(kMakeDivNameChars);
        edit->setValidator(new SjisLimitValidator(kMakeDivNameChars, edit));
    }
    // A label's & shortcut works through its buddy: Alt+N moves to the division name, Alt+R to the
    // troop list. The cast in the first pair fixes the type for the others, whose pointers are of
    // different classes.
    for (const auto& [label, buddy] : {std::pair{kMakeDivNameLabelId, static_cast<QWidget*>(divisionName_)},
                                       {kMakeDivTroopsLabelId, troops_},
                                       {kMakeDivTroopNameLabelId, troopName_},
                                       {kMakeDivPilotsLabelId, pilots_},
                                       {kMakeDivUnitsLabelId, units_}})
        TemplateItemOf<QLabel>(this, label)->setBuddy(buddy);
    setFixedSize(DialogUnitsToPixels(this, kMakeDivisionWidth, kMakeDivisionHeight));

    // The controller is opened before anything is read from it, and Connect comes last, so that
    // filling the controls does not reach the controller as if the user had chosen something.
    controller_.Open();
    divisionName_->setText(Text(controller_.DivisionName()));
    ShowTroopName();
    Refresh();
    Connect();
}

void MakeDivisionDialog::MakeLists()
{
    // Eight vertical dialog units are one character height of the dialog's font.
    const int baseHeight = DialogUnitsToPixels(this, 0, 8).height();
    // `list` is a reference to the member pointer, so the assignment in the loop sets troops_,
    // pilots_ and units_ themselves. The unit rows take the larger height: a base of 12 gives 16,
    // a base of 20 stays 20.
    const struct {
        OwnerDrawnList*& list;
        const ListPlace& place;
        int rowHeight;
    } lists[] = {
        {troops_, kTroopListPlace, baseHeight},
        {pilots_, kPilotListPlace, QFontMetrics(font()).height()},
        {units_, kUnitListPlace, std::max(baseHeight, kUnitRowMinimum)},
    };
    for (const auto& l : lists) {
        l.list = new OwnerDrawnList(l.place.id, l.rowHeight, this);
        PlaceDlgItemDU(this, l.list, l.place.x, l.place.y, l.place.w, l.place.h);
    }
    // The painters ask the controller for a row's contents at each paint, so the lists hold no
    // texts of their own and a changed row needs just a repaint.
    troops_->SetRowPainter([this](QPainter& p, const QRect& r, int row, bool) {
        const TroopRowView view = controller_.TroopRow(row);
        PaintTwoColumns(p, r, view.name, view.unitType);
    });
    pilots_->SetRowPainter([this](QPainter& p, const QRect& r, int row, bool) {
        const PilotRowView view = controller_.PilotRow(row);
        PaintTwoColumns(p, r, view.name, view.job);
    });
    units_->SetRowPainter([this](QPainter& p, const QRect& r, int row, bool s) { PaintUnitRow(p, r, row, s); });
    // A drag carries what the row stands for, a unit type here and a pilot below, and not the row
    // number. The controller translates it when asked, so the result follows the rows it holds at
    // that moment.
    units_->SetDragSource(kDragUnitType | kDragToWorkspace, [this](int row) { return controller_.UnitRow(row).unitType; });
    pilots_->SetDragSource(kDragPilot | kDragToWorkspace, [this](int row) { return controller_.PilotOfRow(row); });
    units_->installEventFilter(this);
}

void MakeDivisionDialog::Connect()
{
    // The typed name is stored while the controller still has the old troop selected. After
    // SelectTroop it would go to the newly selected one.
    connect(troops_, &QListWidget::currentRowChanged, this, [this](int row) {
        StoreTroopNameEdit();
        controller_.SelectTroop(row);
        ShowTroopName();
        Refresh();
    });
    connect(units_, &QListWidget::currentRowChanged, this, [this](int row) {
        controller_.SelectUnit(row);
        Refresh();
    });
    connect(pilots_, &QListWidget::currentRowChanged, this, [this](int row) {
        controller_.SelectPilot(row);
        Refresh();
    });
    // A name still in the edit is handed over before Add, so the controller has it when it forms
    // the troop.
    OnTemplateClick(this, kMakeDivAddId, [this] {
        StoreTroopNameEdit();
        controller_.Add();
        ShowTroopName();
        Refresh();
    });
    // Delete does not hand over the typed name first; ShowTroopName then replaces the text unless
    // the controller reports the name as modified.
    OnTemplateClick(this, kMakeDivDeleteId, [this] {
        controller_.Delete();
        ShowTroopName();
        Refresh();
    });
    OnTemplateClick(this, kMakeDivOkId, [this] {
        // The troop name has to be stored before Ok runs; the division name is passed along with
        // the call. The controller's answer becomes the dialog's result, and RunMakeDivision
        // counts 1 alone as success.
        StoreTroopNameEdit();
        done(controller_.Ok(divisionName_->text().toStdString()));
    });
    OnTemplateClick(this, kMakeDivCancelId, [this] { reject(); });
}

OwnerDrawnList* MakeDivisionDialog::List(int id) const { return TemplateItemOf<OwnerDrawnList>(this, id); }

// Qt sends Escape and the window's close button through reject() as well, so they reach the
// controller's Cancel just as the Cancel button does, and its answer becomes the result.
void MakeDivisionDialog::reject() { done(controller_.Cancel()); }

bool MakeDivisionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Focus on the unit list rebuilds the commanders for its row once the focus has moved.
    if (watched == units_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, this, [this] {
            // The row is read when the timer fires, so a click that brings the focus and also
            // moves the row is seen with its new row. This also covers a click on the row already
            // current, for which currentRowChanged stays silent. With the dialog as context, the
            // call is dropped if the dialog is gone by then.
            controller_.SelectUnit(units_->currentRow());
            Refresh();
        });
    // The event is still passed on, so the list handles its focus as usual.
    return QDialog::eventFilter(watched, event);
}

void MakeDivisionDialog::StoreTroopNameEdit()
{
    // Qt sets this flag on user edits and clears it in setText, so a name merely shown is not sent
    // back as typed. Clearing it after the store keeps the same text from being stored twice.
    if (!troopName_->isModified()) return;
    controller_.TypeTroopName(troopName_->text().toStdString());
    troopName_->setModified(false);
}

void MakeDivisionDialog::ShowTroopName()
{
    // While the controller reports the name as modified, the edit keeps its text, even when
    // another troop is selected.
    if (!controller_.TroopNameModified()) troopName_->setText(Text(controller_.TroopName()));
}

void MakeDivisionDialog::Refresh()
{
    // Brings all controls in line with the controller and is run after each change to it. The row
    // count goes in before the selection: after an addition that makes four rows, row 3 can be
    // selected only once the list has it. The selection is set quietly, because currentRowChanged
    // would lead back into Refresh.
    const struct {
        OwnerDrawnList* list;
        int rows, selected;
    } lists[] = {{troops_, controller_.TroopRows(), controller_.SelectedTroop()},
                 {units_, controller_.UnitRows(), controller_.SelectedUnit()},
                 {pilots_, controller_.PilotRows(), controller_.SelectedPilot()}};
    for (const auto& l : lists) {
        l.list->SetRowCount(l.rows);
        if (l.list->currentRow() != l.selected) l.list->SelectRowQuietly(l.selected);  // else the scroll stays
        l.list->viewport()->update();
    }
    SetTitle(this, kMakeDivDivisionBoxId, controller_.Caption());
    SetTitle(this, kMakeDivTroopBoxId, controller_.NextTroopName());
    SetLabel(this, kMakeDivBudgetId, controller_.BudgetText());
    SetLabel(this, kMakeDivCountId, controller_.CountText());
    Enable(this, kMakeDivAddId, controller_.AddEnabled());
    Enable(this, kMakeDivDeleteId, controller_.DeleteEnabled());
    // Asked after the buttons have their states. Making OK the default lets Enter press it even if
    // another button had become the default.
    if (controller_.TakeFocusToOk()) {
        ok_->setFocus();
        ok_->setDefault(true);
    }
}

int MakeDivisionDialog::LetterW() const { return QFontMetrics(font()).horizontalAdvance(QLatin1Char('W')); }

void MakeDivisionDialog::PaintTwoColumns(QPainter& painter, const QRect& rect, const std::string& left,
                                         const std::string& right) const
{
    const QRect text = rect.adjusted(kTextLeft, 0, 0, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, Text(left));
    // Both columns scale with the font. If W is 9 pixels wide, the second text starts 2 + 17 * 9 =
    // 155 pixels from the row's left edge.
    painter.drawText(text.adjusted(kTroopTypeColumnW * LetterW(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Text(right));
}

void MakeDivisionDialog::PaintUnitRow(QPainter& painter, const QRect& rect, int row, bool selected) const
{
    const UnitRowView view = controller_.UnitRow(row);
    // A unit that is too dear is greyed, and if selected its highlight is painted over with the
    // base colour, so it does not look chosen. The pen set here also serves the name and the price
    // below; other rows keep the pen the painter came with.
    if (view.tooDear) {
        if (selected) painter.fillRect(rect, palette().base());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    }
    // The mark is drawn first, because its call answers where the name begins.
    const int nameLeft = DrawRowTroopMark(painter, rect, PlayerCampWork, view.mark);
    const QRect name(nameLeft, rect.top(), kUnitNameFieldW * LetterW(), rect.height());
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, Text(view.name));
    // The price takes what the name field leaves. For a row from x = 0 to 299, with the name at 20
    // and W 9 wide, the name field ends at 190 and the price gets 299 - 4 - 190 = 105 pixels, up
    // to x = 294.
    const QRect price(name.right(), rect.top(), rect.right() - kPriceRightGap - name.right(), rect.height());
    painter.drawText(price, Qt::AlignRight | Qt::AlignVCenter, QString::number(view.price));
}

// ---------------------------------------------------------------------------------------------

namespace {

// Lets the formation sequence run its steps without knowing the dialogs. Each call builds a new
// dialog, so nothing typed or selected in one carries over through the widgets, and any result but
// 1 is turned into 0.
class WindowFormation : public FormationUi {
public:
    int RunDivTypeSelect() override
    {
        DivTypeSelectDialog dialog(Owner());
        return RunModal(dialog) == 1 ? 1 : 0;
    }
    int RunMakeDivision() override
    {
        MakeDivisionDialog dialog(Owner());
        return RunModal(dialog) == 1 ? 1 : 0;
    }
    void ShowMessage(const FormationMessage& message) override { ShowFormationMessage(message); }
};

}  // namespace

int FormDivision(int divisionNo)
{
    // The object can live on the stack, since the dialogs it opens are modal and end within this
    // call.
    WindowFormation ui;
    return RunFormDivision(divisionNo, ui);
}
