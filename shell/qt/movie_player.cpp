// The film player over the checked AVI reader and a QTimer.
#include "shell/qt/movie_player.h"

#include <memory>

#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "display/avi_file.h"
#include "display/qt/bitmaps.h"
#include "plat/qt/user_messages.h"
#include "shell/qt/modal_loop.h"

namespace {

/// The child window the frames are drawn in.
class MovieScreen : public QWidget {
public:
    // The attribute tells Qt not to erase the background before painting, so paintEvent must cover
    // the whole widget itself.
    explicit MovieScreen(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    void Show(QImage frame)
    {
        frame_ = std::move(frame);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Black first, so that any area the frame leaves uncovered is still painted.
        p.fillRect(rect(), Qt::black);
        p.drawImage(0, 0, frame_);
    }

private:
    QImage frame_;
};

struct MovieState {
    AviMovie film;
    // The parent owns this window and may delete it first; the pointer then turns null, which is
    // why its users test it.
    QPointer<MovieScreen> window;
    QPointer<QObject> notify;  ///< where the end of play is posted
    std::unique_ptr<QTimer> timer;
    bool open = false;
    bool playing = false;
    int frame = 0;
    int step = 1;              ///< +1 forward, −1 backwards
};

MovieState& State()
{
    static MovieState state;
    return state;
}

void ShowFrame(MovieState& s)
{
    if (s.window)
        s.window->Show(ImageFromDib(s.film.FrameDib(size_t(s.frame))));
}

void StopTimer(MovieState& s)
{
    if (s.timer)
        s.timer->stop();
}

void ShowOpenError(QWidget* parent, const std::filesystem::path& path)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("エラー"),
                    QStringLiteral("Unable to open Movie = %1").arg(QString::fromStdString(path.string())),
                    QMessageBox::Ok, parent);
    RunModal(box);
}

}  // namespace

int InitAviDevice() { return 1; }

void CloseAviDevice()
{
    // The timer goes with the device, so none outlives the application.
    StopTimer(State());
    State().timer.reset();
}

int OpenMovie(QWidget* parent, const std::filesystem::path& path)
{
    MovieState& s = State();
    // Done before the new file is read, so after a failed open no film is left, not even the
    // earlier one.
    if (s.open)
        CloseMovie(nullptr);
    // Read into a local, so the shared state takes the film over only once the read has succeeded.
    AviMovie film;
    if (ReadAviFile(path, film) != AviFault::None) {
        ShowOpenError(parent, path);
        return 0;
    }
    s.film = std::move(film);
    s.frame = 0;
    s.open = true;
    s.window = new MovieScreen(parent);
    s.window->setGeometry(0, 0, s.film.width, s.film.height);
    // The first frame is handed over before the window is shown, so its first paint already has a
    // picture.
    ShowFrame(s);
    s.window->show();
    return 1;
}

void PositionMovie(int x, int y)
{
    MovieState& s = State();
    if (s.open && s.window)
        s.window->setGeometry(x, y, s.film.width, s.film.height);
}

void PlayMovie(QObject* window, int mode)
{
    MovieState& s = State();
    // A nonzero mode flips the flag: mode 1 while playing gives false and pauses. The frame number
    // is kept, so the next call goes on from there.
    s.playing = mode != 0 && !s.playing;
    if (!s.playing || !s.open) {
        s.playing = false;
        StopTimer(s);
        return;
    }
    s.notify = window;
    // Backwards starts from the current frame, not the last one: at frame 0 the first tick
    // computes -1 and ends the play at once.
    s.step = mode == 2 ? -1 : 1;
    // Created and connected only once, then reused until CloseAviDevice drops it; connecting on
    // each play would make one tick step several frames.
    if (!s.timer) {
        s.timer = std::make_unique<QTimer>();
        QObject::connect(s.timer.get(), &QTimer::timeout, [] { StepMovie(); });
    }
    s.timer->start(s.film.FramePeriodMs());
}

void CloseMovie(QWidget* window)
{
    MovieState& s = State();
    StopTimer(s);
    // Deleting null does nothing, so this also works when the parent has already destroyed the
    // window; the pointer clears itself.
    delete s.window.data();
    s.film = AviMovie{};
    s.open = false;
    s.playing = false;
    s.frame = 0;
    if (window)
        window->update();
}

void StepMovie()
{
    MovieState& s = State();
    if (!s.open || !s.playing)
        return;
    const int next = s.frame + s.step;
    // With 10 frames played forward, frame 9 gives next = 10: play stops, frame stays 9 and the
    // last picture remains. Clearing the flag keeps a further step from posting the notice twice.
    if (next < 0 || next >= MovieFrameCount()) {
        s.playing = false;
        StopTimer(s);
        // Posted, not called directly: the opening screen answers by closing the film and
        // destroying the timer whose tick may be running here.
        plat::PostUser(s.notify, kMoviePlayCompleted, 0);
        return;
    }
    s.frame = next;
    ShowFrame(s);
}

bool MovieOpen() { return State().open; }
bool MoviePlaying() { return State().playing; }
int MovieFrame() { return State().frame; }
int MovieFrameCount() { return int(State().film.FrameCount()); }
int MoviePeriodMs() { return State().open ? State().film.FramePeriodMs() : 0; }
QWidget* MovieWindow() { return State().window; }
