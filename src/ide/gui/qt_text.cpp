#include "ide/gui/qt_text.h"

#include <QStringDecoder>

#include "ide/main_commands.h"

namespace trell::gui {

QString ToQString(const std::string& bytes) {
    bool ascii = true;
    for (unsigned char c : bytes)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError()) return s;
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text) { return text.toStdString(); }

QColor ToQColor(int v) { return QColor(RedOf(v), GreenOf(v), BlueOf(v)); }

int ToColourValue(const QColor& c) { return ColourValue(c.red(), c.green(), c.blue()); }

QFont ToQFont(const PaneFont& f) {
    QFont font(ToQString(f.Name));
    font.setPointSizeF(f.Size > 0 ? f.Size : 8.25);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    return font;
}

PaneFont ToPaneFont(const QFont& f) {
    return PaneFont{ToBytes(f.family()), f.pointSizeF(), f.bold(), f.italic()};
}

}  // namespace trell::gui
