// The dialogs of a new game's set-up: the camps (`JINEI_SELECT`, "陣営設定") and the
// player's own commander (`MAKE_USER_CHAR`, "ユーザーキャラクター作成").
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QPushButton>

#include "windows/camp_setup.h"
#include "windows/user_char.h"

class QLineEdit;
class QListWidget;
class QRadioButton;
class QScrollBar;

/// `ShowCampSetupDialog`: runs the camp set-up; 1 after OK, 0 after Cancel.
int ShowCampSetupDialog(QWidget* owner);
/// `ShowUserCharDialog`: runs the own-commander dialog; 1 after OK, 0 after Cancel.
int ShowUserCharDialog(QWidget* owner);

/// The camp list: each entry on its camp's colour, the chosen one as well.
class CampListBox : public QComboBox {
public:
    explicit CampListBox(const CampSetupModel& model, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CampSetupModel& model_;
};

class CampSetupDialog : public QDialog {
public:
    static constexpr int kCampListId = 200;  ///< control ids of the template
    static constexpr int kNameId = 201;
    static constexpr int kSeriesId = 202;
    static constexpr int kBudgetId = 203;

    explicit CampSetupDialog(QWidget* owner);
    const CampSetupModel& Model() const { return model_; }

private:
    void StoreFields();
    void ShowFields();
    void SelectionChanged(int entry);
    void FollowSelection();
    void Ok();

    CampSetupModel model_;
    CampListBox* camps_;
    QLineEdit* name_;
    QLineEdit* budget_;
    QComboBox* series_;
};

/// The portrait button: the chosen face at its own size from the top left corner.
class FaceButton : public QPushButton {
public:
    explicit FaceButton(QWidget* parent);
    void SetFace(const QImage& face);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage face_;
};

class UserCharDialog : public QDialog {
public:
    static constexpr int kNameId = 100;  ///< control ids of the template
    static constexpr int kSkillListId = 101;
    static constexpr int kFaceButtonId = 102;
    static constexpr int kFaceScrollId = 103;
    static constexpr int kFirstJobId = 105;
    static constexpr int kJobGroupId = 109;
    static constexpr int kFaceWidth = 80;
    static constexpr int kFaceHeight = 100;

    explicit UserCharDialog(QWidget* owner);
    const UserCharModel& Model() const { return model_; }

private:
    void SkillsChanged();
    void Scrolled(int action);
    void Ok();

    UserCharModel model_;
    QImage faces_[kUserFaceCount];
    QLineEdit* name_;
    QListWidget* skills_;
    FaceButton* face_;
    QScrollBar* scroll_;
    QRadioButton* jobs_[kUserJobCount];
};
