// The selected-troop panel.
#include "windows/qt/sub_troop_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "data/force_tables.h"
#include "data/master_tables.h"
#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "shell/notify.h"
#include "shell/qt/context_menu_substitute.h"
#include "shell/qt/drag_drop.h"
#include "shell/qt/frame.h"
#include "shell/settings.h"
#include "windows/battle_dialogs.h"
#include "windows/data_info_slots.h"
#include "windows/info_pages.h"
#include "windows/info_services.h"
#include "windows/list_services.h"
#include "windows/qt/data_info_window.h"
#include "windows/qt/info_renderer.h"

namespace {

// Keeps one tool window that shows the selected troop. ShowSubTroop and ClearSubTroop post a
// message to it; SendUser passes that to NotifySubTroop, which works on the shared state and
// answers what to do about caption, face and repaint. Painting goes through RenderPage, which
// builds a list of items for the current page from that state and renders them into an image. The
// state is a file-level object and outlives the window, so the constructor and destructor reset
// the parts that depend on the window's own pictures and view.
constexpr const char* kCaption = "選択部隊";
constexpr const char* kNoDataCaption = "No Data";
constexpr int kSubTroopCode = 0;
constexpr int kPageButtonX = 216, kPageButtonY = 212;
constexpr int kDragToWorkspace = 0x8000;
/// Shared pictures the panel holds while it exists: ammunition glyphs, carry marks, skills.
constexpr int kHeldSlots[] = {kSlotAmmoPips, kSlotCarryMarks, kSlotSkillIcons};

// The window deletes itself on close and QPointer then turns null, so testing this pointer is
// enough to tell whether the panel exists.
QPointer<SubTroopWin> panel;
SubTroopState state;

}  // namespace

SubTroopState& TheSubTroopState() { return state; }

SubTroopWin::SubTroopWin(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    setWindowIcon(LoadProgramIcon("listicon"));
    // Each slot acquired here is released once in the destructor; the two loops must run over the
    // same list.
    for (int slot : kHeldSlots)
        AcquireBitmap(slot);
    background_ = LoadResourceBitmap(ResourceModule::Program, "117");
    antiMissile_ = LoadResourceBitmap(ResourceModule::Program, "122");
    pips_ = LoadResourceBitmap(ResourceModule::Program, "161");
    face_ = QImage();
    // The face picture belongs to the window and starts empty, so the shared state must not go on
    // naming a pilot whose face an earlier panel had loaded.
    state.facePilot = -1;
    state.commanderView = false;
    pageButton_ = CreatePageButton(this, kPageButtonX, kPageButtonY);
    connect(pageButton_, &QPushButton::clicked, this, [this] { NextPage(); });
    // Qt offers no system menu: the commander view is the panel's context-menu item.
    menu_ = new ContextMenuSubstitute(
        this, kCaption, {{"隊長表示", kCommanderViewCommand}}, [this](int) { ToggleCommanderView(); },
        [] { return state.commanderView ? kCommanderViewCommand : 0; });
    // Only the position is taken from the saved rectangle; the size follows from the view in
    // FitClient.
    const WindowRect& saved = TheSettings.windows[kWinSelTroop];
    move(saved.left, saved.top);
    FitClient();
}

SubTroopWin::~SubTroopWin()
{
    for (int slot : kHeldSlots)
        ReleaseBitmap(slot);
    state.facePilot = -1;
}

// The width depends on state.commanderView, so this has to run after each change of that flag.
void SubTroopWin::FitClient()
{
    setFixedSize(state.commanderView ? kSubTroopCommanderWidth : kSubTroopWidth, kSubTroopHeight);
}

int SubTroopWin::SendUser(int code, std::intptr_t lParam)
{
    if (code != kSubTroopCode)
        return 0;
    // The low 16 bits carry the troop index plus 1, so index 5 arrives as 6 and 0 means no troop.
    const SubTroopNotice notice = NotifySubTroop(state, int(lParam & 0xFFFF));
    switch (notice.caption) {
    case SubTroopCaption::Default: setWindowTitle(kCaption); break;
    case SubTroopCaption::NoData: setWindowTitle(kNoDataCaption); break;
    case SubTroopCaption::TroopName:
        setWindowTitle(QString::fromStdString(InfoText(TroopCursor(state.word).GetTroopName())));
        break;
    case SubTroopCaption::Keep: break;
    }
    // A negative number asks for no load. Otherwise the state is also told whether the picture
    // could be loaded, a null image counting as failure.
    if (notice.loadFace >= 0) {
        face_ = LoadPilotFace(notice.loadFace);
        SetSubTroopFace(state, notice.loadFace, !face_.isNull());
    }
    if (notice.repaint)
        update();
    return notice.answer;
}

void SubTroopWin::CloseByProgram()
{
    // close() calls closeEvent before it returns, and closeEvent refuses unless this flag is
    // already set.
    closing_ = true;
    close();
}

void SubTroopWin::closeEvent(QCloseEvent* event)
{
    // The panel closes with the phase, never by the player. Its rectangle is stored at once:
    // the frame writes the settings before the deletion comes round.
    if (!closing_) {
        event->ignore();
        return;
    }
    // Position and size both include the window frame, matching what move() expects when the panel
    // is next opened. A panel at 100, 50 with a frame of 240 by 260 is stored as 100, 50, 340,
    // 310.
    const QPoint at = pos();
    TheSettings.windows[kWinSelTroop] = WindowRect{at.x(), at.y(), at.x() + frameGeometry().width(),
                                                   at.y() + frameGeometry().height()};
    event->accept();
}

void SubTroopWin::ToggleCommanderView()
{
    state.commanderView = !state.commanderView;
    FitClient();
    update();
}

void SubTroopWin::NextPage()
{
    // The step after the last page leads back to page 0.
    state.page = (state.page + 1) % kSubTroopPages;
    update();
}

QImage SubTroopWin::RenderPage()
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    const QFont font = InfoFont();
    InfoMetrics m = MeasureInfoFont(font);
    m.clientWidth = width();
    m.clientHeight = height();
    m.cellWidth = SystemCharCell.width;
    m.cellHeight = SystemCharCell.height;
    InfoItems items;
    // Declared outside the branches because pictures keeps its address until RenderInfoItems has
    // run; on page 0 it stays a null image.
    QImage unitPicture;
    InfoPictures pictures;
    // Page 0 is painted even with no troop selected, whereas the other pages need one and
    // otherwise stay black. Picture sizes go into the metrics before the page is composed, since
    // the page functions receive them there.
    if (state.page == 0) {
        m.faceWidth = face_.width();
        m.faceHeight = face_.height();
        PaintTroopMainPage(items, m, state);
    } else if (state.word != 0) {
        // The unit picture is loaded for this paint only.
        const TroopCursor troop(state.word);
        unitPicture = LoadUnitTypePicture(UnitTypeCursor(troop.GetTroopUnitTypeNo()).GetUnitTypePicture(), 0);
        m.pictureWidth = unitPicture.width();
        m.pictureHeight = unitPicture.height();
        PaintTroopTypePage(items, m, state.word, state.page);
    }
    // This reference must stay alive until RenderInfoItems is done, as pictures.ammo points to
    // what it holds.
    const SharedBitmapRef ammo(kSlotAmmoPips);
    pictures.face = &face_;
    pictures.unit = &unitPicture;
    pictures.panel = &background_;
    pictures.antiMissile = &antiMissile_;
    pictures.pips = &pips_;
    pictures.ammo = ammo ? ammo.get() : nullptr;
    RenderInfoItems(image, items, font, pictures);
    return image;
}

void SubTroopWin::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, RenderPage());
}

void SubTroopWin::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const SubTroopDrag drag = SubTroopDragAt(state, at.x(), at.y());
    if (drag.object == 0)
        return;
    DragBegin(this, at.x(), at.y(), uint16_t(drag.kind | kDragToWorkspace));
    // Remembered until the button is released, because the drop is posted with this object and not
    // with whatever lies under the pointer then.
    dragObject_ = drag.object;
}

void SubTroopWin::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || state.page != 0 || DragKind() == 0)
        return;
    const QPoint at = event->position().toPoint();
    // DragEnd answers null when there is no target, and then nothing is posted. The drop needs
    // DragKind(), so the kind is cleared after it, whether or not a target was found.
    if (QWidget* target = DragEnd(this, at.x(), at.y()))
        plat::PostDrop(target, DragKind(), dragObject_);
    ClearDragKind();
    dragObject_ = 0;
}

void SubTroopWin::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const SubTroopDrag drag = SubTroopDragAt(state, at.x(), at.y());
    if (drag.object != 0)
        OpenDataInfoWin(this, drag.kind, drag.object);
}

SubTroopWin* OpenSubTroopWin()
{
    // An open panel is brought back and raised, so a second one is not created.
    if (panel) {
        if (panel->isMinimized())
            panel->showNormal();
        panel->raise();
        return panel;
    }
    panel = new SubTroopWin(FrameWindow.data());
    panel->show();
    return panel;
}

void CloseSubTroopWin()
{
    if (panel)
        panel->CloseByProgram();
}

SubTroopWin* SubTroopWindow() { return panel.data(); }

void ShowSubTroop(int troop, int force)
{
    // The index is sent plus 1 because 0 is the message that clears the panel.
    if (panel && ShouldShowSubTroop(troop, force))
        plat::PostUser(panel, kSubTroopCode, troop + 1);
}

void ClearSubTroop()
{
    if (panel)
        plat::PostUser(panel, kSubTroopCode, 0);
}

void FrameOpenSubTroopWin() { OpenSubTroopWin(); }

void FrameCloseSubTroopWin() { CloseSubTroopWin(); }
