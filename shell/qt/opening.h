// The opening (film and title logo on a black screen before the first frame shows) and the
// about box; both are the frameless template `Q7ABOUT` resized by their procedures.
#pragma once

#include <QDialog>
#include <QImage>

#include "plat/qt/user_messages.h"

class QWidget;

/// One black screen covering the primary screen: the first plays the film (when there is
/// one) and shows the logo after it, the second shows the logo alone.
class OpeningScreen : public QDialog, public plat::UserReceiver {
    Q_OBJECT
public:
    enum class Kind { Film, Logo };  ///< `OpeningDlgProc`, `LogoDlgProc`
    OpeningScreen(QWidget* owner, QImage logo, Kind kind);
    ~OpeningScreen() override;

    /// The initialisation; false when the screen ends at once with 1 (no film to play).
    bool Start();
    /// 1 while the film plays, 0 when none plays: what a click ends the first screen with.
    int MovieRunning() const { return movieRunning_; }
    /// The logo's place on the screen (640 × 400, centred).
    QRect LogoRect() const;

    int SendUser(int code, std::intptr_t lParam) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

public Q_SLOTS:
    /// Escape does not end the opening; only a click does.
    void reject() override {}

private:
    void StopFilm();

    QImage logo_;
    Kind kind_;
    int movieRunning_ = 0;
};

/// `RunOpening` is declared with the program (shell/qt/app.h).

/// The screens of the opening while they show, for tests: the one on the screen, or null.
OpeningScreen* CurrentOpeningScreen();

/// `ShowAboutBox`: picture 160 of the program in a frameless box centred on the desktop, until
/// a click, Enter or Escape; nothing when the picture cannot be loaded.
void ShowAboutBox(QWidget* owner);
