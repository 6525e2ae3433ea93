// The dialog "他国処理" (BATTLE_AREA): one contested area resolved per 30 ms tick, its name
// shown while it resolves.
#pragma once

#include <QDialog>

inline constexpr int kAreaProcessingTextId = 106;  ///< the "%s 処理" line

class AreaProcessingDialog : public QDialog {
public:
    explicit AreaProcessingDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void Tick();
    void Stop();

    int timer_ = 0;
    int ownDepth_ = -1;  ///< the modal depth while only this dialog's loop runs
};
