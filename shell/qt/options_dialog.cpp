// The options dialog `Q7OPTION`: six groups of radio buttons side by side and "終了". Each
// choice takes effect when it is clicked; the wallpaper changes when the dialog closes.
#include "shell/options.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "shell/qt/dialog_controls.h"
#include "shell/qt/frame.h"
#include "shell/qt/modal_loop.h"
#include "shell/qt/toolkit.h"
#include "shell/settings.h"
#include "shell/sound.h"

namespace {

// The template in dialog units.
constexpr int kDialogW = 276, kDialogH = 78;
constexpr int kFontPoints = 9;
constexpr int kGroupX = 4, kGroupY = 4, kGroupStep = 45, kGroupW = 42, kGroupH = 50;
constexpr int kButtonX = 4, kButtonY = 12, kButtonStep = 12, kButtonW = 36, kButtonH = 10;
constexpr int kCloseX = 232, kCloseY = 60, kCloseW = 40, kCloseH = 14;

/// `OptionsDlgProc`.
class OptionsDialog : public QDialog {
public:
    explicit OptionsDialog(QWidget* owner) : QDialog(owner), wallModeAtOpen_(TheSettings.wallMode)
    {
        setObjectName(QStringLiteral("Q7OPTION"));
        setWindowTitle(QStringLiteral("オプション"));
        setFont(CreateDialogFont(kPGothicFace, kFontPoints));
        setFixedSize(DialogUnitsToPixels(this, kDialogW, kDialogH));
        for (int g = 0; g < kOptionGroupCount; ++g)
            AddGroup(g);
        auto* close = new QPushButton(QStringLiteral("終了"), this);
        close->setObjectName(QString::number(kOptionsCloseId));
        close->setDefault(true);
        PlaceDlgItemDU(this, close, kCloseX, kCloseY, kCloseW, kCloseH);
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
    }

    /// Closing by "終了", Enter, Escape or the close box: the wallpaper follows its setting.
    void done(int result) override
    {
        if (!closed_ && WallpaperChanged(wallModeAtOpen_) && FrameWindow)
            FrameWindow->ReloadWallpaper(TheSettings.wallMode != 0);
        closed_ = true;
        QDialog::done(result);
    }

private:
    void AddGroup(int g)
    {
        const OptionGroup& group = OptionGroups()[size_t(g)];
        const int x = kGroupX + kGroupStep * g;
        auto* box = new QGroupBox(QString::fromUtf8(group.caption), this);
        box->setObjectName(QString::number(group.id));
        PlaceDlgItemDU(this, box, x, kGroupY, kGroupW, kGroupH);
        auto* buttons = new QButtonGroup(this);
        groups_[size_t(g)] = buttons;
        int row = 0;
        for (const OptionButton& b : group.buttons) {
            if (b.id == 0)
                continue;
            auto* radio = new QRadioButton(QString::fromUtf8(b.text), this);
            radio->setObjectName(QString::number(b.id));
            radio->setEnabled(g != kOptionMusicGroup || MidiPresent());
            PlaceDlgItemDU(this, radio, x + kButtonX, kGroupY + kButtonY + kButtonStep * row++, kButtonW, kButtonH);
            buttons->addButton(radio, b.id);
        }
        ShowValue(g);
        connect(buttons, &QButtonGroup::idClicked, this, [this, g](int id) {
            ChooseOption(OptionGroups()[size_t(g)], id);
            ShowValue(g);  // what the setting now is: music that cannot start stays off
        });
    }

    /// Checks the button of the group's setting, or none when the value has no button.
    void ShowValue(int g)
    {
        QButtonGroup* buttons = groups_[size_t(g)];
        const int id = OptionCheckedButton(OptionGroups()[size_t(g)]);
        buttons->setExclusive(false);
        for (QAbstractButton* b : buttons->buttons())
            b->setChecked(buttons->id(b) == id);
        buttons->setExclusive(true);
    }

    std::array<QButtonGroup*, kOptionGroupCount> groups_{};
    int wallModeAtOpen_;
    bool closed_ = false;
};

}  // namespace

void ShowOptionsDialog()
{
    OptionsDialog dialog(FrameWindow);
    RunModal(dialog);
}
