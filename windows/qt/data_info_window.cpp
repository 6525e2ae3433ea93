// The data-info popups: a tool window per slot that draws its object's page.
#include "windows/qt/data_info_window.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPainter>
#include <QPushButton>

#include <array>

#include "data/force_tables.h"
#include "data/master_tables.h"
#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "display/qt/world_drawing.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "windows/data_info_slots.h"
#include "windows/info_pages.h"
#include "windows/info_services.h"
#include "windows/qt/info_renderer.h"

namespace {

// Shows game objects in popup windows, each tied to one numbered slot. Opening reserves a slot,
// creates the window and posts the object to it as a drop, so a new popup and one that receives a
// dragged object both go through SendDrop. That method asks the slot table what to do, loads the
// picture and resizes the window. Painting reads kind, index and page back from the slot each
// time, so a change of content needs only a repaint. The popups array and the slot table must
// agree, and ReleaseSlot clears both together.
constexpr int kPageButtonSize = 20;
/// The page button sits 24 pixels in from the unit-type page's right and bottom.
constexpr int kPageButtonX = 216;
constexpr int kPageButtonY = 212;
const QColor kPopupBackground{192, 192, 192};

// Indexed by slot number. A null entry means no live window holds that slot.
std::array<QPointer<DataInfoWin>, kDataInfoSlots> popups;
QImage listGlyph;

/// The font's metrics, measured by each popup at its creation.
InfoMetrics infoMetrics;

void Raise(QWidget* window)
{
    // raise() alone does not restore a minimised window.
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

// Only the unit-type layout takes a page. A kind outside the list gives no items, so the popup
// shows just its background.
InfoItems LayoutFor(const DataInfoSlot& slot, InfoMetrics m)
{
    InfoItems items;
    switch (slot.kind) {
    case kDataInfoKindArea: PaintAreaInfo(items, m, slot.index); break;
    case kDataInfoKindCamp: PaintCampInfo(items, m, slot.index); break;
    case kDataInfoKindDivision: PaintDivisionInfo(items, m, slot.index); break;
    case kDataInfoKindPilot: PaintPilotInfo(items, m, slot.index); break;
    case kDataInfoKindWeapon: PaintWeaponInfo(items, m, slot.index); break;
    case kDataInfoKindUnitType: PaintUnitTypeInfo(items, m, slot.index, slot.page); break;
    default: break;
    }
    return items;
}

}  // namespace

// Before this runs, and again after FreeListGlyph, PageButton falls back to the ordinary push
// button painting with its "B" text.
void LoadListGlyph() { listGlyph = LoadResourceBitmap(ResourceModule::Program, "112"); }

void FreeListGlyph() { listGlyph = QImage(); }

// Paints straight onto the widget, which Qt allows only during that widget's paint event, so call
// it from there as PageButton does.
void DrawPageButton(QPushButton* button)
{
    if (!button || listGlyph.isNull())
        return;
    QImage face = MakeDrawTarget(kPageButtonSize, kPageButtonSize);
    DrawContext dc;
    dc.image = &face;
    // The two cells lie side by side: the source starts at x 0 for a raised button and at x 20 for
    // a pressed one.
    CopyBits(dc, 0, 0, kPageButtonSize, kPageButtonSize, listGlyph, button->isDown() ? kPageButtonSize : 0, 0,
             RasterOp::Copy);
    QPainter(button).drawImage(0, 0, face);
}

namespace {

/// The owner-drawn page button.
class PageButton : public QPushButton {
public:
    explicit PageButton(QWidget* owner) : QPushButton("B", owner) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (listGlyph.isNull())
            QPushButton::paintEvent(event);
        else
            DrawPageButton(this);
    }
};

}  // namespace

QPushButton* CreatePageButton(QWidget* owner, int x, int y)
{
    auto* button = new PageButton(owner);
    button->setObjectName("pageButton");
    button->setGeometry(x, y, kPageButtonSize, kPageButtonSize);
    button->setProperty("commandId", kPageButtonId);
    return button;
}

// Expects a slot already reserved with TakeDataInfoSlot. The window starts at the size and caption
// of kind 0 and takes its real ones in SendDrop.
DataInfoWin::DataInfoWin(int slot, QWidget* owner) : QWidget(owner, Qt::Tool), slot_(slot)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(DataInfoCaption(0));
    setWindowIcon(LoadProgramIcon("listicon"));
    setAutoFillBackground(false);
    infoMetrics = MeasureInfoFont(InfoFont());
    const InfoClientSize size = DataInfoClientSize(0, infoMetrics.cw, infoMetrics.lh);
    setFixedSize(size.width, size.height);
    AddDropTarget(this, kDataInfoDropMask);
}

// Covers a popup deleted without a close event, for instance together with its owner. After a
// normal close the slot is already released and this does nothing, even if a new popup has taken
// the slot since.
DataInfoWin::~DataInfoWin() { ReleaseSlot(); }

void DataInfoWin::ReleaseSlot()
{
    // A closed popup frees its slot at once; the deletion follows later.
    if (popups[slot_] != this)
        return;
    RemoveDropTarget(this);
    FreeDataInfoSlot(slot_);
    popups[slot_] = nullptr;
}

void DataInfoWin::closeEvent(QCloseEvent* event)
{
    ReleaseSlot();
    event->accept();
}

// Answers 1 only when this popup now shows the object. The other outcomes answer 0, including
// those that bring another popup to the front.
int DataInfoWin::SendDrop(int kind, std::intptr_t object)
{
    const int index = int(object);
    switch (DecideContentChange(slot_, kind, index)) {
    case ContentChange::Ignored: return 0;
    // Called for its side effect: FindDataInfoWin raises the popup that already shows the object.
    case ContentChange::ShownElsewhere: FindDataInfoWin(kind, index); return 0;
    case ContentChange::CloseBlank:
        FindDataInfoWin(kind, index);
        // Queued so that the window does not close while the sender of the drop is still inside
        // this call.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return 0;
    case ContentChange::Show: break;
    }
    // The picture must be in place before the repaint, because RenderPage takes the layout's
    // picture sizes from it.
    LoadHeldPicture(kind, index);
    setWindowTitle(DataInfoCaption(kind));
    if (ApplyContentChange(slot_, kind, index))
        ResizeForKind(kind);
    update();
    return 1;
}

// Other kinds leave the previous picture in place. That does not disturb their layout, since
// RenderPage passes zero sizes for them.
void DataInfoWin::LoadHeldPicture(int kind, int index)
{
    if (kind == kDataInfoKindPilot)
        heldPicture_ = LoadPilotFace(index);
    else if (kind == kDataInfoKindUnitType)
        heldPicture_ = LoadUnitTypePicture(UnitTypeCursor(index).GetUnitTypePicture(), 0);
}

void DataInfoWin::ResizeForKind(int kind)
{
    // Qt sizes the client; the top-left corner stays.
    const QPoint corner = pos();
    const InfoClientSize size = DataInfoClientSize(kind, infoMetrics.cw, infoMetrics.lh);
    setFixedSize(size.width, size.height);
    move(corner);
    if (kind == kDataInfoKindUnitType && !pageButton_) {
        // Created once, on the first unit type shown, and then only hidden or shown. A child added
        // to a visible window stays hidden until it is told to show, which setVisible below does.
        pageButton_ = CreatePageButton(this, kPageButtonX, kPageButtonY);
        connect(pageButton_, &QPushButton::clicked, this, [this] { NextPage(); });
    }
    // The button belongs to the unit-type pages; other kinds' pages lie under it.
    if (pageButton_)
        pageButton_->setVisible(kind == kDataInfoKindUnitType);
}

void DataInfoWin::NextPage()
{
    if (NextDataInfoPage(slot_))
        update();
}

QImage DataInfoWin::RenderPage() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(kPopupBackground);
    const DataInfoSlot& slot = DataInfoSlotAt(slot_);
    if (slot.kind == 0)
        return image;
    // A copy, because the font metrics are shared by the popups while client and picture sizes
    // belong to this one.
    InfoMetrics m = infoMetrics;
    m.clientWidth = width();
    m.clientHeight = height();
    m.faceWidth = slot.kind == kDataInfoKindPilot ? heldPicture_.width() : 0;
    m.faceHeight = slot.kind == kDataInfoKindPilot ? heldPicture_.height() : 0;
    m.pictureWidth = slot.kind == kDataInfoKindUnitType ? heldPicture_.width() : 0;
    m.pictureHeight = slot.kind == kDataInfoKindUnitType ? heldPicture_.height() : 0;
    InfoPictures pictures;
    pictures.world = slot.kind == kDataInfoKindArea ? &WorldOverviewBitmap() : nullptr;
    // One held picture serves both roles. The sizes set above are nonzero for at most one of them,
    // depending on the slot's kind.
    pictures.face = &heldPicture_;
    pictures.unit = &heldPicture_;
    RenderInfoItems(image, LayoutFor(slot, m), InfoFont(), pictures);
    return image;
}

void DataInfoWin::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, RenderPage());
}

DataInfoWin* FindDataInfoWin(int kind, int index)
{
    const int slot = FindDataInfoSlot(kind, index);
    DataInfoWin* popup = slot >= 0 ? popups[slot].data() : nullptr;
    if (popup)
        Raise(popup);
    return popup;
}

DataInfoWin* DataInfoWinAt(int slot) { return slot >= 0 && slot < kDataInfoSlots ? popups[slot].data() : nullptr; }

DataInfoWin* OpenDataInfoWin(QWidget*, int kind, int index)
{
    // A pair that names an object is looked up first, so the same object is raised instead of
    // opened twice.
    if (IsDataInfoObject(kind, index))
        if (DataInfoWin* shown = FindDataInfoWin(kind, index))
            return shown;
    const int slot = TakeDataInfoSlot();
    if (slot < 0)
        return nullptr;
    auto* popup = new DataInfoWin(slot, FrameWindow.data());
    // Must be stored before the popup can close: ReleaseSlot frees the slot only if this entry
    // points to the closing window.
    popups[slot] = popup;
    const CharacterCell cell = SystemCharCell;
    // Cascades the popups by slot. With an 8 x 16 cell, slot 3 opens at x 2 * 8 * 3 = 48 and y 16
    // * 3 = 48.
    popup->move(2 * cell.width * slot, cell.height * slot);
    popup->show();
    if (kind != 0 || index != 0)
        plat::PostDrop(popup, kind, index);
    return popup;
}

void OpenDataInfoWin(int kind, int index) { OpenDataInfoWin(nullptr, kind, index); }

void CloseAllDataInfo()
{
    // Closing nulls the entry through ReleaseSlot during the loop. The array keeps its size, so
    // the iteration is not disturbed.
    for (QPointer<DataInfoWin>& popup : popups)
        if (popup)
            popup->close();
}
