// The file dialog of the game: Qt's own (non-native) dialog with the preview panel.
#include "data/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "data/file_preview.h"
#include "data/game_files.h"
#include "data/qt/file_dialog_panel.h"
#include "display/game_colors.h"
#include "shell/qt/frame.h"
#include "shell/qt/toolkit.h"

namespace {

// Runs the game's modal file dialog with a preview panel fitted below Qt's own controls.
// RunFileDialog connects the dialog's signals to the panel: a selected file goes to ShowFile,
// which reads it, fills the texts and draws the picture, while entering a folder only drops the
// picture. Both paths set valid_ before calling ShowPicture, which shows or clears the picture by
// it. An accepted path goes to TakeFileDialogChoice, whose answer is returned; cancelling gives 0.
constexpr int kPanelFontPoints = 9;     ///< "ＭＳ Ｐゴシック" 9
constexpr int kMapNameWidth = 240;      ///< 160 dialog units of that font
constexpr int kInfoWidth = 243;         ///< 162 dialog units
constexpr int kInfoLines = 2;

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QLabel* AddControl(QWidget* panel, int id)
{
    auto* label = new QLabel(panel);
    // The id becomes the object name, so the map name label can be looked up as "1046".
    label->setObjectName(QString::number(id));
    return label;
}

QImage DrawPreviewPicture(const FilePreview& preview)
{
    QImage image(kPreviewPictureSize, kPreviewPictureSize, QImage::Format_RGB32);
    // Each pixel takes the colour of the terrain at its spot; 0xFF000000 fills the top byte, which
    // Format_RGB32 expects to be 0xFF.
    for (int y = 0; y < kPreviewPictureSize; ++y)
        for (int x = 0; x < kPreviewPictureSize; ++x)
            image.setPixel(x, y, 0xFF000000u | TerrainColor[std::size_t(PreviewTerrainAt(preview, x, y))]);
    return image;
}

/// Qt separates the patterns of a filter by blanks, the game by semicolons.
QString QtFilter(std::string_view filterLabel, std::string_view pattern)
{
    // "*.a;*.b" becomes "*.a *.b". The replacement covers the whole filter text, so a semicolon in
    // the label turns into a blank as well.
    return FromUtf8(FileDialogFilter(filterLabel, pattern)).replace(QLatin1Char(';'), QLatin1Char(' '));
}

bool IsPreviewable(const QString& path)
{
    static FilePreview scratch;
    return ReadFilePreview(path.toStdString(), scratch) != 0;
}

}  // namespace

FileDialogPanel::FileDialogPanel(QWidget* parent) : QWidget(parent)
{
    QFont font(QString::fromUtf8(kPGothicFace));
    font.setPointSize(kPanelFontPoints);
    setFont(font);
    mapName_ = AddControl(this, kMapNameId);
    mapName_->setFixedWidth(kMapNameWidth);
    info_ = AddControl(this, kInfoId);
    info_->setAlignment(Qt::AlignCenter);
    info_->setFixedWidth(kInfoWidth);
    // Two lines are reserved at once because ShowFile writes the date and the phase with a line
    // break between them.
    info_->setMinimumHeight(info_->fontMetrics().lineSpacing() * kInfoLines);
    pictureLabel_ = AddControl(this, kPictureId);
    pictureLabel_->setFixedSize(kPreviewPictureSize, kPreviewPictureSize);

    auto* texts = new QVBoxLayout;
    texts->addWidget(new QLabel(QStringLiteral("マップ名"), this));
    texts->addWidget(mapName_);
    texts->addSpacing(mapName_->fontMetrics().height());
    texts->addWidget(new QLabel(QStringLiteral("ファイル情報"), this));
    texts->addWidget(info_);
    texts->addStretch();
    auto* image = new QVBoxLayout;
    image->addWidget(new QLabel(QStringLiteral("イメージ"), this));
    image->addWidget(pictureLabel_);
    image->addStretch();
    // Passing the panel installs the row as its layout; the row then takes ownership of both
    // columns added to it.
    auto* row = new QHBoxLayout(this);
    row->addLayout(texts);
    row->addStretch();
    row->addLayout(image);
}

bool FileDialogPanel::ShowFile(const QString& path)
{
    static FilePreview preview;
    // An empty path is settled before any read. On failure picture_ keeps the last good image, so
    // HasPicture tells whether Picture belongs to the current selection.
    valid_ = !path.isEmpty() && ReadFilePreview(path.toStdString(), preview) != 0;
    if (valid_) {
        const PreviewTexts texts = DescribeGameFile(preview);
        mapName_->setText(FromUtf8(texts.mapName));
        info_->setText(FromUtf8(texts.date + "\n" + texts.phase));
        picture_ = DrawPreviewPicture(preview);
    }
    ShowPicture();
    return valid_;
}

void FileDialogPanel::FolderChanged()
{
    valid_ = false;
    ShowPicture();
}

void FileDialogPanel::ShowPicture()
{
    if (valid_)
        pictureLabel_->setPixmap(QPixmap::fromImage(picture_));
    else
        pictureLabel_->clear();
}

int RunFileDialog(std::string_view title, std::string_view filterLabel, std::string_view pattern,
                  const std::filesystem::path& startFolder, int mode)
{
    QFileDialog dialog(FrameWindow.data(), FromUtf8(std::string(title)), QString::fromStdString(startFolder.string()),
                       QtFilter(filterLabel, pattern));
    // The panel needs the widget dialog's grid layout, so this option has to be set before
    // layout() is asked for below.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    const bool saving = mode == kFileDialogSave;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    auto* panel = new FileDialogPanel(&dialog);
    // The panel goes into a new row after the last one and spans all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
    // Highlighting a folder is ignored here, so the previous preview stays until the folder is
    // entered or another file is selected.
    QObject::connect(&dialog, &QFileDialog::currentChanged, panel, [panel](const QString& path) {
        if (QFileInfo(path).isFile())
            panel->ShowFile(path);
    });
    QObject::connect(&dialog, &QFileDialog::directoryEntered, panel, [panel] { panel->FolderChanged(); });
    // Only a refused file on opening comes round again. Saving takes any name, since the file need
    // not exist yet.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return 0;
        const QString chosen = dialog.selectedFiles().constFirst();
        // A file opened must be a map or a game file; another choice shows the dialog again.
        if (saving || IsPreviewable(chosen))
            return TakeFileDialogChoice(chosen.toStdString(), mode);
    }
}
