#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "core/shell_state.h"

namespace trell::gui {

// Texts are bytes: what came from our own dialogs is UTF-8, what came from an
// older project file may be in an 8-bit code page. Valid UTF-8 is shown as
// such, anything else byte for byte as Latin-1, so no text is ever refused.
QString ToQString(const std::string& bytes);
std::string ToBytes(const QString& text);

// Colours are kept as &H00BBGGRR values.
QColor ToQColor(int colourValue);
int ToColourValue(const QColor& c);

QFont ToQFont(const PaneFont& f);
PaneFont ToPaneFont(const QFont& f);

}  // namespace trell::gui
