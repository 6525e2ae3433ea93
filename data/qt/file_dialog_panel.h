// The panel below the file dialog's own controls: the selected file's map name, date,
// saved phase and a 128 x 128 picture of its world map.
#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

class FileDialogPanel : public QWidget {
public:
    static constexpr int kMapNameId = 1046;  ///< control ids of the panel
    static constexpr int kInfoId = 1047;
    static constexpr int kPictureId = 1048;

    explicit FileDialogPanel(QWidget* parent = nullptr);

    /// `UpdateFilePreview`: previews the file; false when it is no readable map or game
    /// file (the texts stay, the picture goes).
    bool ShowFile(const QString& path);
    /// The folder shown changed: the picture goes until a file is selected.
    void FolderChanged();

    bool HasPicture() const { return valid_; }
    const QImage& Picture() const { return picture_; }

private:
    void ShowPicture();

    QLabel* mapName_;
    QLabel* info_;
    QLabel* pictureLabel_;
    QImage picture_;      ///< the last preview read
    bool valid_ = false;  ///< the selection has a preview
};
