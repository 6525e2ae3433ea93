// The report dialog `UNIT_MESSAGE` ("報告") and its tick period, which tests shorten.
#pragma once

#include <QDialog>

#include "shell/report.h"

class QLabel;

class ReportDialog : public QDialog {
public:
    static constexpr int kLine1Id = 102;  ///< control ids of the template
    static constexpr int kLine2Id = 103;
    static constexpr int kOkId = 101;

    ReportDialog(QWidget* owner, int ticks, int sound, const QString& text);
    QString Line1() const;
    QString Line2() const;
    int Flashes() const { return flashes_; }
    int TicksDone() const { return ticker_.TicksDone(); }
    int Bells() const { return bells_; }

protected:
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void done(int result) override;

private:
    void Flash();

    ReportTicker ticker_;
    int sound_;
    QLabel* line1_;
    QLabel* line2_;
    int timer_ = 0;
    int flashes_ = 0;
    int bells_ = 0;
    bool soundPlayed_ = false;
};

/// The period of the report's ticks (3000 ms; tests shorten it).
void SetReportTickPeriod(int ms);
int ReportTickPeriod();
/// Called with each report dialog once it is on the screen (tests read it there).
void SetReportDialogHook(void (*hook)(ReportDialog*));
