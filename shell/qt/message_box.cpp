// Questions over QMessageBox and the report dialog "報告".
// The game tables come before Qt, whose keyword macros would rename their fields.
#include "data/force_tables.h"
#include "data/force_types.h"
#include "data/game_block.h"

#include "shell/message_box.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "display/view_geometry.h"
#include "display/view_map_services.h"
#include "plat/qt/screen_overlay.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/report_dialog.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"
#include "shell/sound.h"

namespace {

// Read when a ReportDialog starts its timer, so a change does not affect a dialog already open.
int tickPeriod = kReportTickMs;
// Called from within the dialog's event loop after its first show, which lets the hook act on a
// dialog whose caller is blocked.
void (*reportHook)(ReportDialog*) = nullptr;
constexpr int kReportFontHeight = 12;  ///< the template's "ＭＳ 明朝" 12
constexpr int kReportWidth = 330;      ///< 220 dialog units of that font
constexpr int kTroopMessageTicks = 10; ///< the troop message closes itself after 10 s
constexpr int kTroopMessageTickMs = 1000;

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};
constexpr ButtonAnswer kAnswers[] = {
    {QMessageBox::Ok, kAnswerOk},       {QMessageBox::Cancel, kAnswerCancel},
    {QMessageBox::Abort, kAnswerAbort}, {QMessageBox::Retry, kAnswerRetry},
    {QMessageBox::Ignore, kAnswerIgnore}, {QMessageBox::Yes, kAnswerYes},
    {QMessageBox::No, kAnswerNo},
};

// A string_view need not end in a zero byte, so the length is passed along.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

void SetReportTickPeriod(int ms) { tickPeriod = ms; }
int ReportTickPeriod() { return tickPeriod; }
void SetReportDialogHook(void (*hook)(ReportDialog*)) { reportHook = hook; }

// Blocks until the box is answered. If both button flags are set, Retry/Cancel wins over
// OK/Cancel; with neither there is only OK.
int AskMessageBox(std::string_view text, std::string_view caption, int flags)
{
    const QMessageBox::StandardButtons buttons = flags & kAskRetryCancel ? QMessageBox::Retry | QMessageBox::Cancel
                                                 : flags & kAskOkCancel   ? QMessageBox::Ok | QMessageBox::Cancel
                                                                          : QMessageBox::Ok;
    QMessageBox box(flags & kAskExclamation ? QMessageBox::Warning : QMessageBox::NoIcon, FromView(caption),
                    FromView(text), buttons, FrameWindow.data());
    box.setWindowModality(Qt::ApplicationModal);
    const int pressed = RunModal(box);
    for (const ButtonAnswer& a : kAnswers)
        if (a.button == pressed)
            return a.answer;
    // Reached when the result matches no button in the table.
    return kAnswerNone;
}

ReportDialog::ReportDialog(QWidget* owner, int ticks, int sound, const QString& text)
    : QDialog(owner), ticker_(static_cast<std::int8_t>(ticks), static_cast<std::uint8_t>(sound)), sound_(sound)
{
    setWindowTitle(QStringLiteral("報告"));
    setFont(CreateJapaneseFont(kReportFontHeight, false));
    setFixedWidth(kReportWidth);
    // The text is split once, here; the labels keep the two parts, and Line1 and Line2 read them
    // back.
    const ReportLines lines = SplitReportText(text.toStdString());
    line1_ = new QLabel(QString::fromStdString(lines.first), this);
    line2_ = new QLabel(QString::fromStdString(lines.second), this);
    line1_->setObjectName(QString::number(kLine1Id));
    line2_->setObjectName(QString::number(kLine2Id));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QString::number(kOkId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    for (QLabel* label : {line1_, line2_}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // With a count of zero no timer starts: the dialog does not flash or close by itself and waits
    // for the user.
    if (ticker_.Ticks())
        timer_ = startTimer(tickPeriod);
}

QString ReportDialog::Line1() const { return line1_->text(); }
QString ReportDialog::Line2() const { return line2_->text(); }

// A dialog can be shown more than once; soundPlayed_ limits the sound and the hook to the first
// time.
void ReportDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (soundPlayed_)
        return;
    soundPlayed_ = true;
    // The sound plays once the dialog is on the screen.
    QTimer::singleShot(0, this, [this] {
        if (const char* wave = ReportSoundFile(sound_))
            PlayWave(wave);
        if (reportHook)
            reportHook(this);
    });
}

void ReportDialog::Flash()
{
    ++flashes_;
    QApplication::alert(this);
    if (FrameWindow)
        QApplication::alert(FrameWindow.data());
}

// Each tick flashes first, then lets the ticker decide on the bell and on closing. The
// notice-sounds bit is read afresh each time, so switching it takes effect while the dialog is
// open.
void ReportDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_) {
        QDialog::timerEvent(event);
        return;
    }
    Flash();
    const ReportTickResult tick = ticker_.Tick((TheSettings.gameMode1 & kGameNoticeSounds) != 0);
    if (tick.bell) {
        ++bells_;
        PlayWave(kBellWave);
    }
    if (tick.close)
        accept();
}

// Both accept and reject end here, so the timer stops however the dialog is closed. Zeroing timer_
// keeps a second call from killing it again.
void ReportDialog::done(int result)
{
    if (timer_)
        killTimer(timer_);
    timer_ = 0;
    QDialog::done(result);
}

void ShowReport(int ticks, int sound, const char* text)
{
    // Recorded before the text is checked, so a call without text still updates LastReport but
    // opens no dialog.
    LastReport = {static_cast<std::int8_t>(ticks), static_cast<std::uint8_t>(sound)};
    if (!text)
        return;
    ReportDialog dialog(FrameWindow.data(), ticks, sound, QString::fromUtf8(text));
    RunModal(dialog);
}

namespace {

/// The owner of the troop message's zoom frames on the screen overlay.
constexpr int kZoomFrameOwner = 0;
constexpr int kZoomSteps = 20;
constexpr int kZoomSound = 5;

/// The 21 frames from step 20 down to 0 between the point and the dialog, toggled.
void DrawZoomFrames(ScreenPoint target, const QRect& dialog)
{
    // QRect's right and bottom are the last pixels inside; DrawZoomFrame rebuilds its QRect from
    // corner points, so the convention matches.
    const ScreenRect rect{dialog.left(), dialog.top(), dialog.right(), dialog.bottom()};
    for (int step = kZoomSteps; step >= 0; --step)
        DrawZoomFrame(target, rect, step, kZoomSteps);
}

/// The screen point of the troop's hex centre, with the hex brought into the view map.
ScreenPoint ZoomTarget(int troop)
{
    if (!Troops || !IsTroopIndex(troop))
        return {};
    const Troop& t = Troops[troop];
    // The view must be moved first, because the screen point asked for next depends on where the
    // map is scrolled.
    CenterViewOnHex(t.x, t.y, 0);
    const unsigned point = GetViewHexPoint(t.x, t.y, kHexPointCentre | kHexPointScreen);
    // x is in the low 16 bits and y in the high ones: 0x00C80140 gives x = 320 and y = 200.
    return ScreenPoint{int(point & 0xFFFF), int(point >> 16)};
}

}  // namespace

// An unknown message number shows nothing. The call blocks until the user or the tenth tick closes
// the dialog.
void ShowTroopMessage(int troop, int message)
{
    static constexpr const char* kMessages[] = {"燃料切れで墜落しました"};
    if (message < 0 || message >= int(std::size(kMessages)))
        return;
    // Zero ticks keep the dialog's own timer off; the zoom timer below does the closing.
    ReportDialog dialog(FrameWindow.data(), 0, 0, QString::fromUtf8(kMessages[message]));
    const ScreenPoint target = ZoomTarget(troop);
    // Each tick the frames flash from the dialog onto the hex while the sound plays.
    QTimer zoom;
    int ticks = 1;
    // The lambda refers to locals of this function. They stay valid because RunModal returns only
    // after the dialog ends, and zoom is destroyed before the dialog.
    QObject::connect(&zoom, &QTimer::timeout, &dialog, [&] {
        plat::ScreenOverlay& overlay = plat::ScreenOverlay::Instance();
        DrawZoomFrames(target, dialog.frameGeometry());
        overlay.Flush();
        PlaySoundEffect(kZoomSound);
        // The second pass toggles the same frames off again; the flush between the passes is what
        // makes them visible.
        DrawZoomFrames(target, dialog.frameGeometry());
        overlay.Flush();
        // Counting starts at 1 and compares before incrementing, so the tenth timeout closes the
        // dialog, after 10 x 1000 ms.
        if (ticks++ == kTroopMessageTicks)
            dialog.accept();
    });
    zoom.start(kTroopMessageTickMs);
    RunModal(dialog);
    // The owner's address is the key to its frames, not its value. Clearing here keeps frames from
    // outlasting the dialog.
    plat::ScreenOverlay::Instance().Clear(&kZoomFrameOwner);
    plat::ScreenOverlay::Instance().Flush();
}

// When ZoomFrameRect yields no rectangle the overlay stays as it is. Nothing appears until the
// caller flushes the overlay.
void DrawZoomFrame(ScreenPoint point, ScreenRect rect, int step, int steps)
{
    ScreenRect r;
    if (!ZoomFrameRect(point, rect, step, steps, r))
        return;
    // Drawing the same frame twice erases it, as an exclusive-or pen does.
    plat::ScreenOverlay& overlay = plat::ScreenOverlay::Instance();
    std::vector<QRect> frames = overlay.Frames(&kZoomFrameOwner);
    const QRect frame(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    // Frames are matched by rectangle alone, so two steps that give equal rectangles within one
    // pass also cancel each other.
    const auto found = std::find(frames.begin(), frames.end(), frame);
    if (found != frames.end())
        frames.erase(found);
    else
        frames.push_back(frame);
    // Hands back the whole edited list, since the change was made on a local copy of the owner's
    // frames.
    overlay.Show(&kZoomFrameOwner, std::move(frames));
}

