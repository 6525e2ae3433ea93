// Codes between windows, and the wait loop that holds them.
#include "plat/qt/user_messages.h"

#include <chrono>
#include <deque>
#include <set>
#include <thread>
#include <utility>

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QTimerEvent>

namespace plat {

namespace {

struct Post {
    // Turns null when the window is destroyed, so a late delivery ends in the null check of
    // ReceiverOf.
    QPointer<QObject> window;
    bool drop;
    int code;
    std::intptr_t lParam;
};

std::deque<Post> posts;
// True while a Flush call sits in the event queue, so a burst of posts queues just one.
bool flushScheduled = false;
// Counts nested waits; posts are delivered only at 0.
int waitDepth = 0;

// UserReceiver is not a QObject, so this casts across to the window's other base and gives null
// for a window without it.
UserReceiver* ReceiverOf(QObject* window) { return window ? dynamic_cast<UserReceiver*>(window) : nullptr; }

void Deliver(const Post& post)
{
    if (post.drop)
        SendDrop(post.window.data(), post.code, post.lParam);
    else
        SendUser(post.window.data(), post.code, post.lParam);
}

void Flush()
{
    // Cleared before delivering, so a handler that runs its own event loop can schedule another
    // Flush for the posts still queued.
    flushScheduled = false;
    // The depth is checked before each post: a Flush that runs inside a wait leaves the queue
    // alone, and RunWaitLoop schedules a new one at its end.
    while (!posts.empty() && waitDepth == 0) {
        // Copied and removed before the call, since the handler may post more or re-enter Flush;
        // left at the front, the post could be delivered twice.
        const Post post = posts.front();
        posts.pop_front();
        Deliver(post);
    }
}

void ScheduleFlush()
{
    // Without an application the posts stay queued until a later post or wait schedules them.
    if (flushScheduled || posts.empty() || !QCoreApplication::instance())
        return;
    flushScheduled = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &Flush, Qt::QueuedConnection);
}

void Queue(QObject* window, bool drop, int code, std::intptr_t lParam)
{
    if (!window)
        return;
    posts.push_back(Post{window, drop, code, lParam});
    ScheduleFlush();
}

/// Holds timer ticks while a wait runs; one tick per timer is given back afterwards.
class TimerHold : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Timer)
            return false;
        // The set keeps one entry per receiver and timer id, so five ticks of one timer during a
        // wait come back as one.
        held_.insert({QPointer<QObject>(receiver), static_cast<QTimerEvent*>(event)->timerId()});
        return true;
    }

    void Release()
    {
        auto held = std::move(held_);
        // Posted, so they arrive once the waiting caller has gone on.
        for (const auto& [receiver, id] : held)
            if (receiver)
                QCoreApplication::postEvent(receiver.data(), new QTimerEvent(id));
    }

private:
    struct Less {
        bool operator()(const std::pair<QPointer<QObject>, int>& a, const std::pair<QPointer<QObject>, int>& b) const
        {
            return std::pair(a.first.data(), a.second) < std::pair(b.first.data(), b.second);
        }
    };
    std::set<std::pair<QPointer<QObject>, int>, Less> held_;
};

}  // namespace

int SendUser(QObject* window, int code, std::intptr_t lParam)
{
    UserReceiver* receiver = ReceiverOf(window);
    return receiver ? receiver->SendUser(code, lParam) : 0;
}

int SendDrop(QObject* window, int kind, std::intptr_t object)
{
    UserReceiver* receiver = ReceiverOf(window);
    return receiver ? receiver->SendDrop(kind, object) : 0;
}

void PostUser(QObject* window, int code, std::intptr_t lParam) { Queue(window, false, code, lParam); }
void PostDrop(QObject* window, int kind, std::intptr_t object) { Queue(window, true, kind, object); }
int PendingPosts() { return int(posts.size()); }

std::uint32_t TickCount()
{
    using namespace std::chrono;
    // Cutting to 32 bits makes the count wrap after about 49.7 days, so compare two counts by
    // their difference.
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool IsWaiting() { return waitDepth > 0; }

std::uint32_t RunWaitLoop(int ms)
{
    const std::uint32_t start = TickCount();
    QCoreApplication* app = QCoreApplication::instance();
    TimerHold hold;
    if (app)
        app->installEventFilter(&hold);
    ++waitDepth;
    std::uint32_t now = start;
    // Unsigned subtraction survives the wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms. With `ms` at 0
    // or below the body is skipped and the start count is returned.
    while (int(now - start) < ms) {
        if (app)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, ms - int(now - start));
        // Keeps the loop from spinning when no events are pending.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        now = TickCount();
    }
    --waitDepth;
    if (app) {
        app->removeEventFilter(&hold);
        hold.Release();  // an outer wait holds them again
    }
    // Picks up what was posted during the wait. After an inner wait this Flush finds the depth
    // still above 0, and the outer wait schedules again.
    ScheduleFlush();
    return now;
}

}  // namespace plat
