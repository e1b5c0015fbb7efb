#include "core/gui/regional_sign.h"

#include <QLocale>
#include <QString>

namespace trell::gui {

char LocaleDecimalSign() {
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '.';
}

}  // namespace trell::gui
