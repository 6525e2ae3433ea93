// The dialog "他国処理" of the program.
#include "rules/qt/area_processing_dialog.h"

#include <QLabel>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "rules/area_resolution.h"
#include "shell/modal_depth.h"
#include "shell/qt/dialog_controls.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"

AreaProcessingDialog::AreaProcessingDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // A top-level window without a minimise button: the run stays in view.
    setWindowTitle(QStringLiteral("他国処理"));
    auto* text = new QLabel(this);
    text->setObjectName(QString::number(kAreaProcessingTextId));
    text->setMinimumWidth(fontMetrics().averageCharWidth() * 28);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    BeginAreaProcessing();
}

void AreaProcessingDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ownDepth_ < 0) {
        ownDepth_ = ModalDepth();
        timer_ = startTimer(kAreaProcessingTickMs);
    }
}

void AreaProcessingDialog::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_) {
        QDialog::timerEvent(event);
        return;
    }
    // Idle while another modal loop (a notice of the resolution) runs above this one.
    if (ModalDepth() != ownDepth_) return;
    Tick();
}

void AreaProcessingDialog::Tick()
{
    bool resolving = false;
    const bool done = StepAreaProcessing([this, &resolving](const std::string& line) {
        // The timer stays stopped while the area resolves, so no tick comes in between.
        Stop();
        resolving = true;
        DialogControls controls;
        controls.AttachDlgWnd(this).SetDlgItemStr(kAreaProcessingTextId, line);
        controls.GetDlgItemWnd(kAreaProcessingTextId)->repaint();
    });
    if (done) {
        Stop();
        FinishAreaProcessing();
        accept();
        return;
    }
    if (resolving) timer_ = startTimer(kAreaProcessingTickMs);
}

void AreaProcessingDialog::Stop()
{
    if (timer_ != 0) killTimer(timer_);
    timer_ = 0;
}

void RunAreaProcessingDialog()
{
    AreaProcessingDialog dialog(FrameWindow);
    RunModal(dialog);
}
