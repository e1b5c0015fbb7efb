#include "ide/gui/error_report_window.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "ide/gui/qt_text.h"

namespace trell::gui {

ErrorReportWindow::ErrorReportWindow(QWidget* owner) : QDialog(owner) {
    setObjectName("frmErrorReport");
    setWindowTitle("Error Report");
    setModal(false);
    setSizeGripEnabled(true);
    resize(506, 346);  // 7590 x 5190 twips
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    txtError = new QPlainTextEdit(this);
    txtError->setObjectName("txtError");
    txtError->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtError->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier("Courier New");
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSizeF(8.25);
    txtError->setFont(courier);
    QPalette pal = txtError->palette();
    pal.setColor(QPalette::Base, ToQColor(0xAAD6EA));
    pal.setColor(QPalette::Text, Qt::black);
    txtError->setPalette(pal);
    layout->addWidget(txtError);
}

void ErrorReportWindow::showReport(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) text << ToQString(line);
    txtError->setPlainText(text.join('\n'));
    if (!isVisible()) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    }
    raise();
}

}  // namespace trell::gui
