// The computer player's two developer windows in the program, for the program's own code and
// tests: the strategy evaluation map and the tactics evaluation map.
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QWidget>

#include "think/strategy_eval_map.h"

class QAction;
class QMenuBar;
class QPainter;

/// The client area under a window's menu bar; its paint and mouse events go to the window.
class ThinkMapCanvas : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

Q_SIGNALS:
    void painting(QPainter& painter);
    void pressed(Qt::MouseButton button, QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

/// The window of class `WMTtest`, "戦略評価マップ".
class StrategyEvalWindow : public QWidget {
    Q_OBJECT
public:
    explicit StrategyEvalWindow(QWidget* owner);
    /// `EvalMapWndProc`: a menu command (100..123 a layer, 200 "更新").
    void EvalMapWndProc(int command);
    QMenuBar* MenuBar() const { return menuBar_; }
    ThinkMapCanvas* Canvas() const { return canvas_; }
    const EvalLayerSlots& Layers() const { return layers_; }
    QAction* Action(int id) const;
    int CharWidth() const { return cw_; }
    int LineHeight() const { return lh_; }

private:
    /// The check marks show the selection: a layer that left it loses its mark.
    void SetChecks();

    QMenuBar* menuBar_ = nullptr;
    ThinkMapCanvas* canvas_ = nullptr;
    QHash<int, QAction*> actions_;
    QFont font_;
    int cw_ = 1, lh_ = 1;
    EvalLayerSlots layers_ = kFirstEvalLayers;
};

/// The window of class `Stratrgy1`, "戦術思考マップ".
class TacticsThinkWindow : public QWidget {
    Q_OBJECT
public:
    TacticsThinkWindow();
    /// `ThinkMapWndProc`: a menu command (680..711, 650..660, 671..678, 800, 801).
    void ThinkMapWndProc(int command);
    QMenuBar* MenuBar() const { return menuBar_; }
    ThinkMapCanvas* Canvas() const { return canvas_; }
    QAction* Action(int id) const;
    int CharWidth() const { return cw_; }
    int LineHeight() const { return lh_; }

private:
    void SetCheck(int id, bool checked);
    void OnPress(Qt::MouseButton button, QPoint at);

    QMenuBar* menuBar_ = nullptr;
    ThinkMapCanvas* canvas_ = nullptr;
    QHash<int, QAction*> actions_;
    QFont font_;
    int cw_ = 1, lh_ = 1;
    int camp_ = 0;  ///< the camp whose entry is checked
};

/// The open windows; null while closed.
StrategyEvalWindow* CurrentStrategyEvalWindow();
TacticsThinkWindow* CurrentTacticsThinkWindow();

/// `PaintEvalMap`: the selected layers' lines in every area cell.
void PaintEvalMap(QPainter& painter, const EvalLayerSlots& layers, int cw, int lh);
/// `PaintThinkMap`: the selected items of every block cell over their block's colour.
void PaintThinkMap(QPainter& painter, int cw, int lh);
/// `SetCampCellColours`: background camp colour n, text white or black by its brightness;
/// answers the previous background colour.
QColor SetCampCellColours(QPainter& painter, int n);
/// `ShowThinkLegend`: the legend box "項目内容" owned by `owner`.
void ShowThinkLegend(QWidget* owner);
