#pragma once
#include <QPixmap>

namespace trell::gui {
// The product picture: a microcontroller package with the product's name
// (wide sizes) or alone (square sizes). Painted, so it is sharp at any size.
QPixmap ProductPicture(const QSize& size);
}  // namespace trell::gui
