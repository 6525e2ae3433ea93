// The one renderer of the information pages: panels and labels with a painter, marks,
// flags and pictures through the bitmap layer.
#include "windows/qt/info_renderer.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "display/game_colors.h"
#include "display/qt/bitmaps.h"
#include "display/qt/shared_bitmaps.h"
#include "shell/qt/toolkit.h"

namespace {

constexpr int kInfoFontHeight = 12;

// An id without a picture gives null. DrawPictureItem skips that, as well as a picture not
// supplied or an empty image, so a page can be drawn with some pictures absent.
const QImage* PictureOf(const InfoPictures& pictures, int id)
{
    switch (id) {
    case kInfoPictureWorld: return pictures.world;
    case kInfoPictureFace: return pictures.face;
    case kInfoPictureUnit: return pictures.unit;
    case kInfoPicturePanel: return pictures.panel;
    case kInfoPictureAntiMissile: return pictures.antiMissile;
    case kInfoPicturePips: return pictures.pips;
    case kInfoPictureAmmo: return pictures.ammo;
    case kInfoPictureClassMarks: return pictures.classMarks;
    case kInfoPictureHexIcons: return pictures.hexIcons;
    default: return nullptr;
    }
}

QPainter::CompositionMode PictureMode(int mode)
{
    // With AND, white in the picture keeps the destination and black clears it; with OR, black
    // keeps it and white covers it. An AND mask followed by an OR picture thus draws a shape with
    // a transparent surround. Other values copy the picture.
    switch (mode) {
    case kPictureAnd: return QPainter::RasterOp_SourceAndDestination;
    case kPictureOr: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_Source;
    }
}

// Right and bottom lie outside the item: left 10 and right 50 give a width of 40.
QRect ItemRect(const InfoItem& item)
{
    return QRect(item.left, item.top, item.right - item.left, item.bottom - item.top);
}

/// Draws panels and labels; bitmap items need the image without an active painter.
class ItemRenderer {
public:
    // The image, font and pictures are kept as references and must outlive the renderer. The
    // ascent is measured once, as each text item needs it.
    ItemRenderer(QImage& image, const QFont& font, const InfoPictures& pictures)
        : image_(image), font_(font), pictures_(pictures), ascent_(QFontMetrics(font).ascent())
    {
        // The bitmap calls draw on the same image as the painter, which is why the two must take
        // turns.
        dc_.image = &image_;
    }

    void Draw(const InfoItem& item)
    {
        switch (item.kind) {
        case InfoItemKind::Panel: DrawPanelItem(item); break;
        case InfoItemKind::CampPanel:
            DrawCampPanel(Painter(), ItemRect(item), item.flags, QString::fromStdString(item.text), item.camp);
            break;
        case InfoItemKind::Label: DrawLabelItem(item); break;
        case InfoItemKind::Gauge: DrawGaugeItem(item); break;
        case InfoItemKind::Picture: DrawPictureItem(item); break;
        default: DrawBitmapItem(item); break;
        }
    }

private:
    QPainter& Painter()
    {
        // The painter starts on first use and again after a bitmap item has ended it. begin()
        // resets its state, so the font is set each time. Between items it stays active and keeps
        // its pen, so an item that needs a certain pen has to set it.
        if (!painter_.isActive()) {
            painter_.begin(&image_);
            painter_.setFont(font_);
        }
        return painter_;
    }

    void DrawPanelItem(const InfoItem& item)
    {
        QPainter& p = Painter();
        const QRect rect(item.left, item.top, item.right - item.left, item.bottom - item.top);
        const QString text = QString::fromStdString(item.text);
        // A negative textRgb means the panel has no text colour of its own.
        if (item.textRgb >= 0)
            DrawPanelInColour(p, rect, item.flags, text, QColor::fromRgb(QRgb(item.textRgb)));
        else
            DrawPanel(p, rect, item.flags, text);
        if (item.camp != 0 && !text.isEmpty()) {
            // The text again in the camp's colour, as the coloured panels read.
            p.setPen(CampQColor(item.camp));
            // drawText at a point takes the baseline, not the top: an item at top 100 with an
            // ascent of 10 has its text at y = 112.
            p.drawText(QPoint(item.left + 2, item.top + 2 + ascent_), text);
        }
    }

    void DrawLabelItem(const InfoItem& item)
    {
        QPainter& p = Painter();
        p.setPen(Qt::black);
        p.drawText(QPoint(item.left, item.top + ascent_), QString::fromStdString(item.text));
    }

    /// Pictures go through the painter's raster operations: the panel repaints at every
    /// computer action, and leaving the painter for each would cost more than the drawing.
    void DrawPictureItem(const InfoItem& item)
    {
        const QImage* picture = PictureOf(pictures_, item.id);
        if (!picture || picture->isNull())
            return;
        QPainter& p = Painter();
        p.setCompositionMode(PictureMode(item.value));
        // Source and target have the same size, so nothing is scaled; sx and sy pick the part of a
        // larger picture.
        p.drawImage(QPoint(item.left, item.top), *picture,
                    QRect(item.sx, item.sy, item.right - item.left, item.bottom - item.top));
        // The next item shares this painter, and its text or panel would otherwise be combined by
        // the raster operation.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    void DrawGaugeItem(const InfoItem& item)
    {
        static const QColor kGaugeBlue{0, 128, 255};
        // For a gauge `id` names nothing: it is the second number handed to DrawGauge, after the
        // value.
        DrawGauge(Painter(), QRect(item.left, item.top, item.right - item.left, item.bottom - item.top), item.value,
                  item.id, kGaugeBlue);
    }

    void DrawBitmapItem(const InfoItem& item)
    {
        // The painter must let go of the image before the bitmap layer draws on it. In a row of
        // bitmap items just the first has to end it, and the next panel or label starts it again.
        if (painter_.isActive())
            painter_.end();
        const int w = item.right - item.left, h = item.bottom - item.top;
        // The fields change their role with the kind: a mark passes value before id, a flag id
        // before value. A kind not listed draws nothing.
        switch (item.kind) {
        case InfoItemKind::Mark: DrawTroopMark(dc_, item.value, item.id, item.left, item.top, w, h); break;
        case InfoItemKind::Flag: DrawCampFlag(dc_, item.left, item.top, item.id, item.value); break;
        case InfoItemKind::CarryMark: DrawCarryMark(dc_, item.id, item.left, item.top, 0, 0); break;
        case InfoItemKind::SkillIcon: DrawSkillIcon(dc_, item.id, item.left, item.top, w, h); break;
        default: break;
        }
    }

    QImage& image_;
    const QFont& font_;
    const InfoPictures& pictures_;
    DrawContext dc_;
    int ascent_;
    QPainter painter_;
};

}  // namespace

QFont InfoFont() { return CreateJapaneseFont(kInfoFontHeight, false); }

InfoMetrics MeasureInfoFont(const QFont& font)
{
    const QFontMetrics metrics(font);
    InfoMetrics m;
    // A font that reports a width of 0 still gives 1, so the column unit cannot vanish.
    m.cw = std::max(1, metrics.averageCharWidth());
    // The line height includes the gap between lines: a height of 12 and a leading of 2 give 14.
    m.lh = metrics.height() + metrics.leading();
    return m;
}

void RenderInfoItems(QImage& image, const InfoItems& items, const QFont& font, const InfoPictures& pictures)
{
    // Items are drawn in list order, so a later one covers an earlier one. The painter, if still
    // active, ends with the renderer, so the image is free again on return.
    ItemRenderer renderer(image, font, pictures);
    for (const InfoItem& item : items)
        renderer.Draw(item);
}
