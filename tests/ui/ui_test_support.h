// What the window tests share: the folder their pictures are kept in for review, and a window
// that takes drops of every kind.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <utility>
#include <vector>

#include "plat/qt/user_messages.h"

/// build/test_output/, made on first use.
inline QString OutputDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + "/test_output";
    QDir().mkpath(dir);
    return dir;
}

/// Takes drops of every kind, as another window would, and keeps them in order.
class DropRecorder : public QWidget, public plat::UserReceiver {
public:
    int SendUser(int, std::intptr_t) override { return 0; }
    int SendDrop(int kind, std::intptr_t object) override
    {
        drops.push_back({kind, int(object)});
        return 1;
    }
    std::vector<std::pair<int, int>> drops;
};
