// The own-commander dialog `MAKE_USER_CHAR`.
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "display/qt/shared_bitmaps.h"
#include "windows/qt/dialog_parts.h"
#include "windows/qt/setup_dialogs.h"
#include "windows/qt/sjis_limit.h"

namespace {

constexpr int kScrollBaseUnits = 2;  ///< the portrait's scroll bar: two base units wide

// Translates Qt's slider actions into the model's own scroll steps. Actions without a case, such
// as the jumps to either end, become Other.
PortraitScroll ScrollOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return PortraitScroll::LineUp;
    case QAbstractSlider::SliderSingleStepAdd: return PortraitScroll::LineDown;
    case QAbstractSlider::SliderPageStepSub: return PortraitScroll::PageUp;
    case QAbstractSlider::SliderPageStepAdd: return PortraitScroll::PageDown;
    case QAbstractSlider::SliderMove: return PortraitScroll::Thumb;
    default: return PortraitScroll::Other;
    }
}

}  // namespace

FaceButton::FaceButton(QWidget* parent) : QPushButton(parent)
{
    setFixedSize(UserCharDialog::kFaceWidth, UserCharDialog::kFaceHeight);
}

void FaceButton::SetFace(const QImage& face)
{
    face_ = face;
    // repaint() draws at once instead of queuing an update, so the picture keeps up while the
    // thumb is being dragged.
    repaint();
}

void FaceButton::paintEvent(QPaintEvent*)
{
    if (face_.isNull())
        return;  // a face that could not be loaded shows nothing
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), face_);
}

UserCharDialog::UserCharDialog(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("ユーザーキャラクター作成"));
    // The pictures are loaded up front, so scrolling merely picks one by index: slot i holds
    // picture kFirstUserFace + i.
    for (int i = 0; i < kUserFaceCount; ++i) faces_[i] = LoadFacePicture(kFirstUserFace + i);

    name_ = new QLineEdit(QString::fromUtf8(kDefaultUserName.data(), qsizetype(kDefaultUserName.size())), this);
    name_->setObjectName(QString::number(kNameId));
    // setMaxLength counts UTF-16 units, not bytes, so the same limit is also handed to a
    // validator.
    name_->setMaxLength(kUserNameBytes);
    name_->setValidator(new SjisLimitValidator(kUserNameBytes, name_));
    skills_ = new QListWidget(this);
    skills_->setObjectName(QString::number(kSkillListId));
    skills_->setSelectionMode(QAbstractItemView::MultiSelection);
    // Rows are added in entry order, so a row number is also the entry number that SkillsChanged
    // passes to the model.
    for (int entry = 0; entry < kUserSkillChoices; ++entry) skills_->addItem(QString::fromUtf8(UserSkillText(entry)));

    auto* jobs = new QGroupBox(QStringLiteral("職業"), this);
    jobs->setObjectName(QString::number(kJobGroupId));
    auto* jobLayout = new QVBoxLayout(jobs);
    for (int j = 0; j < kUserJobCount; ++j) {
        jobs_[j] = new QRadioButton(QString::fromUtf8(kUserJobLabels[j]), jobs);
        jobs_[j]->setObjectName(QString::number(kFirstJobId + j));
        jobLayout->addWidget(jobs_[j]);
    }
    // One job is checked from the start, so Ok finds a choice even if the user never touches the
    // group.
    jobs_[0]->setChecked(true);

    face_ = new FaceButton(this);
    face_->setObjectName(QString::number(kFaceButtonId));
    face_->SetFace(faces_[0]);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName(QString::number(kFaceScrollId));
    // The scroll position is used as an index into faces_, so the range has to end at
    // kUserFaceCount - 1.
    scroll_->setRange(0, kUserFaceCount - 1);
    scroll_->setPageStep(1);
    scroll_->setValue(model_.Portrait());
    scroll_->setFixedSize(kScrollBaseUnits * QFontMetrics(font()).averageCharWidth(), kFaceHeight);

    QPushButton* ok = nullptr;
    QVBoxLayout* buttons = OkCancelColumn(this, ok);

    auto* left = new QVBoxLayout;
    left->addWidget(BuddyLabel("名前(&N)", name_, this));
    left->addWidget(name_);
    left->addWidget(BuddyLabel("技能(&S)", skills_, this));
    left->addWidget(skills_);
    auto* portrait = new QHBoxLayout;
    portrait->setSpacing(0);
    portrait->addWidget(face_);
    portrait->addWidget(scroll_);
    portrait->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(BuddyLabel("顔選択(&F)", face_, this));
    middle->addLayout(portrait);
    middle->addWidget(jobs);
    middle->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    connect(skills_, &QListWidget::itemSelectionChanged, this, &UserCharDialog::SkillsChanged);
    connect(scroll_, &QScrollBar::actionTriggered, this, &UserCharDialog::Scrolled);
    connect(ok, &QPushButton::clicked, this, &UserCharDialog::Ok);
}

// Collects the selected rows afresh on each change and lets the model judge the whole selection. A
// result of 0 or more is the row to deselect again; a negative one leaves the selection as it is.
void UserCharDialog::SkillsChanged()
{
    std::vector<int> selected;
    for (int row = 0; row < skills_->count(); ++row)
        if (skills_->item(row)->isSelected())
            selected.push_back(row);
    if (const int undo = model_.SkillSelectionChanged(selected); undo >= 0) {
        // Deselecting would emit itemSelectionChanged and enter this handler a second time; the
        // blocker keeps the list silent until the end of the block.
        const QSignalBlocker quiet(skills_);
        skills_->item(undo)->setSelected(false);
    }
}

// Runs on actionTriggered, which Qt emits after moving the slider position but before the value
// follows it. The position set here is therefore the one the bar ends up with.
void UserCharDialog::Scrolled(int action)
{
    // The slider has moved its position already; the portrait's rule decides where it ends.
    scroll_->setSliderPosition(model_.ScrollPortrait(ScrollOf(action), scroll_->sliderPosition()));
    // Read after ScrollPortrait has run, so the picture shown is the portrait the model settled
    // on.
    face_->SetFace(faces_[model_.Portrait()]);
}

void UserCharDialog::Ok()
{
    model_.name = name_->text().toStdString();
    // Jobs are numbered from 1, and 0 means that none has been found yet, which also keeps the
    // loop going. With the third button checked, j is 2 and the job becomes 3.
    model_.job = 0;
    for (int j = 0; j < kUserJobCount && model_.job == 0; ++j)
        if (jobs_[j]->isChecked())
            model_.job = j + 1;
    // Name and job must be in the model before this call. Skills and portrait were passed to it
    // earlier, by the two change handlers.
    model_.Apply();
    accept();
}

int ShowUserCharDialog(QWidget* owner)
{
    UserCharDialog dialog(owner);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}
