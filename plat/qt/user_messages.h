// Codes between windows: a send calls the window's handler at once and answers its answer; a
// post queues the call. While a wait loop runs, posted codes and the game's timer ticks are
// held until it returns.
#pragma once

#include <cstdint>

class QObject;

namespace plat {

/// A window that takes the game's codes (`WM_USER` + code and the drops of `WM_USER` + 1).
class UserReceiver {
public:
    virtual ~UserReceiver() = default;
    /// `WM_USER` with `code` in wParam.
    virtual int SendUser(int code, std::intptr_t lParam) = 0;
    /// `WM_USER` + 1: an object of `kind` dropped (or the hex under the cursor).
    virtual int SendDrop(int /*kind*/, std::intptr_t /*object*/) { return 0; }
};

/// Calls the window's handler; 0 when the window is null or takes no codes.
int SendUser(QObject* window, int code, std::intptr_t lParam);
int SendDrop(QObject* window, int kind, std::intptr_t object);
/// Queues the call; a window gone by then gets nothing.
void PostUser(QObject* window, int code, std::intptr_t lParam);
void PostDrop(QObject* window, int kind, std::intptr_t object);
/// Posted calls not delivered yet.
int PendingPosts();

/// Runs the event loop without user input for `ms` milliseconds, holding posted codes and
/// timer ticks until it returns; answers the tick count reached.
std::uint32_t RunWaitLoop(int ms);
/// Whether a wait loop runs now.
bool IsWaiting();
/// The system tick count in milliseconds.
std::uint32_t TickCount();

}  // namespace plat
