#include "core/gui/product_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace trell::gui {

namespace {

void PaintChip(QPainter& p, const QRectF& r) {
    const qreal pinCount = 6;
    const qreal bodyW = r.width() * 0.62;
    const qreal bodyH = r.height() * 0.86;
    const QRectF body(r.center().x() - bodyW / 2, r.center().y() - bodyH / 2, bodyW, bodyH);
    const qreal pinLen = (r.width() - bodyW) / 2 * 0.85;
    const qreal pitch = bodyH / pinCount;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(176, 180, 188));
    for (int i = 0; i < pinCount; ++i) {
        const qreal y = body.top() + pitch * (i + 0.3);
        p.drawRect(QRectF(body.left() - pinLen, y, pinLen, pitch * 0.4));
        p.drawRect(QRectF(body.right(), y, pinLen, pitch * 0.4));
    }
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, QColor(70, 76, 86));
    g.setColorAt(1, QColor(30, 33, 38));
    p.setBrush(g);
    p.drawRoundedRect(body, bodyW * 0.06, bodyW * 0.06);
    p.setBrush(QColor(96, 179, 145));  // the statement buttons' green
    const qreal notch = bodyW * 0.22;
    p.drawPie(QRectF(body.center().x() - notch / 2, body.top() - notch / 2, notch, notch), 180 * 16, 180 * 16);
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(static_cast<int>(bodyW * 0.34));
    p.setFont(f);
    p.setPen(QColor(230, 236, 240));
    p.drawText(body, Qt::AlignCenter, "TB");
}

}  // namespace

QPixmap ProductPicture(const QSize& size) {
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();
    if (size.width() < size.height() * 1.5) {
        const qreal s = std::min(size.width(), size.height()) * 0.9;
        PaintChip(p, QRectF((size.width() - s) / 2, (h - s) / 2, s, s));
        return pm;
    }
    const qreal s = h * 0.8;
    PaintChip(p, QRectF(h * 0.1, h * 0.1, s, s));
    const QRectF text(h, h * 0.1, size.width() - h * 1.05, h * 0.8);
    QFont title("DejaVu Sans");
    title.setBold(true);
    title.setPixelSize(static_cast<int>(h * 0.2));
    p.setFont(title);
    p.setPen(QColor(32, 64, 96));
    p.drawText(text.adjusted(0, 0, 0, -h * 0.4), Qt::AlignLeft | Qt::AlignBottom, "Qorvane Basic");
    QFont sub("DejaVu Sans");
    sub.setPixelSize(static_cast<int>(h * 0.14));
    p.setFont(sub);
    p.setPen(QColor(60, 120, 96));
    p.drawText(text.adjusted(0, h * 0.42, 0, 0), Qt::AlignLeft | Qt::AlignTop, "Trell Edition");
    return pm;
}

}  // namespace trell::gui
