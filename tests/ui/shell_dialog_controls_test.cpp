// Dialog controls by id: texts and numbers of each kind of control, rectangles,
// missing controls and dialog units.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "shell/qt/dialog_controls.h"

namespace {

// Checks how DialogControls reaches a dialog's widgets by number. AddControl names each widget
// with its decimal id, a test attaches the dialog, and texts, numbers, rectangles and positions
// then go through the id alone. An id without a widget, or a dialog already destroyed, must give
// null, an empty rectangle or no effect.
constexpr int kLabelId = 1000;
constexpr int kEditId = 1001;
constexpr int kButtonId = 1;
// No test creates a control with this id.
constexpr int kMissingId = 999;

// The dialog owns the control as its parent, so callers never delete it. Position and size are set
// by hand because no layout is used, which keeps the geometry predictable.
template <typename Control>
Control* AddControl(QDialog& dialog, int id, QPoint at)
{
    auto* control = new Control(&dialog);
    control->setObjectName(QString::number(id));
    control->move(at);
    control->resize(60, 20);
    return control;
}

}  // namespace

class DialogControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void SetsTextsAndNumbersOfEveryKind()
    {
        QDialog dialog;
        auto* label = AddControl<QLabel>(dialog, kLabelId, {0, 0});
        auto* edit = AddControl<QLineEdit>(dialog, kEditId, {0, 30});
        auto* button = AddControl<QPushButton>(dialog, kButtonId, {0, 60});
        DialogControls controls;
        // AttachDlgWnd hands back the controls object, so the first call can be chained to it.
        controls.AttachDlgWnd(&dialog).SetDlgItemStr(kLabelId, "部隊の補充を行います。");
        controls.SetDlgItemNum(kEditId, -12345);
        controls.SetDlgItemStr(kButtonId, "OK");
        controls.SetDlgItemStr(kMissingId, "ignored");
        QCOMPARE(label->text(), QStringLiteral("部隊の補充を行います。"));
        QCOMPARE(edit->text(), QStringLiteral("-12345"));
        QCOMPARE(button->text(), QStringLiteral("OK"));
        QCOMPARE(controls.GetDlgItemWnd(kEditId), edit);
        QVERIFY(controls.GetDlgItemWnd(kMissingId) == nullptr);
    }

    void RectanglesAreOnTheScreenAndDialogUnitsScale()
    {
        QDialog dialog;
        dialog.resize(200, 200);
        auto* edit = AddControl<QLineEdit>(dialog, kEditId, {40, 48});
        dialog.show();
        DialogControls controls;
        controls.AttachDlgWnd(&dialog);
        const QRect rect = controls.GetDlgItemRect(kEditId);
        // The rectangle is in screen coordinates, so the edit's own corner is mapped to the screen
        // before comparing.
        QCOMPARE(rect.topLeft(), edit->mapToGlobal(QPoint(0, 0)));
        QCOMPARE(rect.size(), edit->size());
        QVERIFY(controls.GetDlgItemRect(kMissingId).isEmpty());

        const QFontMetrics metrics(dialog.font());
        const QPoint units = GetDlgItemPosDU(&dialog, kEditId);
        // A horizontal unit is a quarter of the average character width and a vertical one an
        // eighth of the font height, with integer division. With a width of 8 and a height of 16,
        // position (40, 48) would give (20, 24).
        QCOMPARE(units.x(), 40 * 4 / metrics.averageCharWidth());
        QCOMPARE(units.y(), 48 * 8 / metrics.height());
    }

    void AClosedDialogLeavesNothingToReach()
    {
        DialogControls controls;
        {
            QDialog dialog;
            AddControl<QLabel>(dialog, kLabelId, {0, 0});
            controls.AttachDlgWnd(&dialog);
        }
        // Leaving the inner scope destroyed the dialog and its label while the controls object
        // lived on, so the lookup must notice that and give null.
        QVERIFY(controls.GetDlgItemWnd(kLabelId) == nullptr);
        controls.SetDlgItemStr(kLabelId, "no crash");
    }
};

QTEST_MAIN(DialogControlsTest)
#include "shell_dialog_controls_test.moc"
