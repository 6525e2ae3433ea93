// The camp set-up dialog `JINEI_SELECT`.
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QVBoxLayout>

#include "data/game_block.h"
#include "display/game_colors.h"
#include "shell/notify.h"
#include "windows/qt/dialog_parts.h"
#include "windows/qt/setup_dialogs.h"
#include "windows/qt/sjis_limit.h"
#include "shell/qt/toolkit.h"

namespace {

constexpr int kEntryPrefixChars = 3;  ///< the colour word and the colon

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

/// Fills `rect` with the entry's camp colour and writes its text from the top left corner.
void PaintCampEntry(QPainter& painter, const QRect& rect, const CampSetupModel& model, int entry)
{
    painter.fillRect(rect, ToQColor(CampColor[std::size_t(model.EntryCamp(entry))]));
    painter.setPen(model.EntryTextWhite(entry) ? Qt::white : Qt::black);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, FromUtf8(model.EntryText(entry)));
}

/// The entries of the open list: the camp colour, one character line high.
class CampEntryDelegate : public QStyledItemDelegate {
public:
    // The model is kept by reference and asked at each paint, so a changed name or colour shows
    // after a plain update without touching the list items.
    CampEntryDelegate(const CampSetupModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        PaintCampEntry(*painter, option.rect, model_, index.row());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Keeps the style's width but cuts the height to one text line, so the coloured entries
        // join without gaps.
        return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height()};
    }

private:
    const CampSetupModel& model_;
};

}  // namespace

CampListBox::CampListBox(const CampSetupModel& model, QWidget* parent) : QComboBox(parent), model_(model)
{
    setItemDelegate(new CampEntryDelegate(model, this));
    // Wide enough for the colour word and a name of 20 bytes.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Comes to 20 + 3 = 23 characters.
    setMinimumContentsLength(kCampNameBytes + kEntryPrefixChars);
}

// Lets the style draw the frame and arrow with an empty text, then paints the current entry into
// the edit field just as the open list does. With no entry selected the field stays empty.
void CampListBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() >= 0)
        PaintCampEntry(painter, style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this),
                       model_, currentIndex());
}

CampSetupDialog::CampSetupDialog(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("陣営設定"));
    // Loaded before the list is built, since the entries and their count come from the model.
    model_.Load();
    camps_ = new CampListBox(model_, this);
    camps_->setObjectName(QString::number(kCampListId));
    name_ = new QLineEdit(this);
    name_->setObjectName(QString::number(kNameId));
    name_->setMaxLength(kCampNameBytes);
    // The length above counts characters, the validator counts bytes: a kanji takes two in
    // Shift-JIS, so ten of them already fill the 20 bytes.
    name_->setValidator(new SjisLimitValidator(kCampNameBytes, name_));
    budget_ = new QLineEdit(this);
    budget_->setObjectName(QString::number(kBudgetId));
    DigitEditProc(budget_, kBudgetDigits);
    series_ = new QComboBox(this);
    series_->setObjectName(QString::number(kSeriesId));
    for (int choice = 0; choice < kSeriesChoices; ++choice) series_->addItem(QString::fromUtf8(SeriesChoiceText(choice)));
    for (int entry = 0; entry < model_.EntryCount(); ++entry) camps_->addItem(FromUtf8(model_.EntryText(entry)));

    QPushButton* ok = nullptr;
    QVBoxLayout* buttons = OkCancelColumn(this, ok);
    auto* fields = new QFormLayout;
    fields->addRow(BuddyLabel("陣営(&J)", camps_, this), camps_);
    fields->addRow(BuddyLabel("国名変更(&N)", name_, this), name_);
    fields->addRow(BuddyLabel("初期予算(&Y)", budget_, this), budget_);
    fields->addRow(BuddyLabel("生産タイプ(&T)", series_, this), series_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Camp numbers start at 1 and the array at 0, hence the minus one.
    if (IsWorldMapOpen())
        MarkWorldMapArea(Camps[model_.SelectedCamp() - 1].capitalArea);
    camps_->setCurrentIndex(0);
    ShowFields();
    // Connected last on purpose. Filling the list and setting its index also change the selection,
    // and SelectionChanged would then store the still empty fields into the model.
    connect(camps_, &QComboBox::currentIndexChanged, this, &CampSetupDialog::SelectionChanged);
    // `activated` also comes when the user picks the entry already selected, where
    // currentIndexChanged stays silent; the map mark is then set again.
    connect(camps_, &QComboBox::activated, this, [this] { FollowSelection(); });
    connect(ok, &QPushButton::clicked, this, &CampSetupDialog::Ok);
}

// Writes the fields to the entry the model has selected at this moment, so it must run before any
// Select. Name and budget are stored only if the user typed in them; the series has no such flag
// and is stored each time.
void CampSetupDialog::StoreFields()
{
    if (name_->isModified()) {
        model_.StoreName(name_->text().toStdString());
        name_->setModified(false);
    }
    model_.StoreSeries(series_->currentIndex());
    if (budget_->isModified()) {
        model_.StoreBudget(budget_->text().toStdString());
        budget_->setModified(false);
    }
}

// Setting the texts also clears their modified flags, so values merely shown are not stored back
// as edits. The list is updated because its entry text may contain a new name.
void CampSetupDialog::ShowFields()
{
    name_->setText(FromUtf8(model_.Name()));
    series_->setCurrentIndex(model_.SeriesChoice());
    budget_->setText(QString::fromStdString(model_.BudgetText()));
    camps_->update();
}

// `entry` is the new selection while the model still holds the old one. Going from entry 0 to 2,
// StoreFields saves the typed values to 0, and only then does Select move on to 2.
void CampSetupDialog::SelectionChanged(int entry)
{
    StoreFields();
    model_.Select(entry);
    ShowFields();
    FollowSelection();
}

void CampSetupDialog::FollowSelection()
{
    model_.Select(model_.SelectedEntry());  // the player's camp follows the list at once
    if (IsWorldMapOpen()) {
        PostRedrawWorldMap();
        MarkWorldMapArea(Camps[model_.SelectedCamp() - 1].capitalArea);
    }
}

void CampSetupDialog::Ok()
{
    // Enter in the name only commits the selected camp's fields.
    if (focusWidget() == name_) {
        // Selecting the same entry again stores the fields and shows them as the model now holds
        // them; the dialog stays open.
        SelectionChanged(model_.SelectedEntry());
        camps_->setCurrentIndex(model_.SelectedEntry());
        return;
    }
    // Brings the last edits into the model before Apply uses it.
    StoreFields();
    model_.Apply();
    if (IsWorldMapOpen())
        MarkWorldMapArea(0);
    accept();
}

int ShowCampSetupDialog(QWidget* owner)
{
    CampSetupDialog dialog(owner);
    // A cancelled dialog answers 0 without having called Apply.
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}
