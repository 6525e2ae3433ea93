// The status window of a computer run in the program, for the program's own code and tests.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

/// The window of class `ThinkClass`.
class ThinkWindow : public QWidget {
    Q_OBJECT
public:
    explicit ThinkWindow(QWidget* owner);
    /// Makes the outer size 232 × 136 at (0, 0) once the frame around it is known.
    void FitOuterSize();
    /// The client area as painted: the background picture, then the status.
    QImage Render() const;
    /// A command to the window: 2 closes it alone.
    void OnCommand(int command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QImage background_;
    QFont font_;
};

/// `PaintThinkStatus`: the acting troop's flag, name, icon, action and target onto `image`.
void PaintThinkStatus(QImage& image, const QFont& font);
/// The open status window; null while closed.
ThinkWindow* CurrentThinkWindow();
