#include "core/gui/about_box.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "core/gui/fixed_border.h"
#include "core/gui/product_picture.h"

namespace trell::gui {

void OpenDocument(const QString& target) { QDesktopServices::openUrl(QUrl::fromUserInput(target)); }

AboutBox::AboutBox(QWidget* parent, std::function<void(const QString&)> openDocument)
    : QDialog(parent), openDocument_(openDocument ? std::move(openDocument) : OpenDocument) {
    SetFixedBorder(this);
    setObjectName("frmAbout");
    setWindowTitle("About ");
    setModal(true);
    setFixedSize(421, 210);  // 6315 x 3150 twips

    auto* picture = new QLabel(this);
    picture->setObjectName("Picture1");
    picture->setGeometry(6, 5, 129, 129);
    picture->setPixmap(ProductPicture(QSize(129, 129)));

    auto* lblTitle = new QLabel("Qorvane Basic - Trell Edition", this);
    lblTitle->setObjectName("lblTitle");
    QFont titleFont("MS Sans Serif");
    titleFont.setPointSizeF(13.5);
    lblTitle->setFont(titleFont);
    lblTitle->setGeometry(142, 3, 279, 28);

    auto* lblVersion = new QLabel("Version 3.7.0", this);
    lblVersion->setObjectName("lblVersion");
    QFont verdana("Verdana");
    verdana.setPointSizeF(9.75);
    lblVersion->setFont(verdana);
    lblVersion->setGeometry(142, 32, 260, 20);

    auto* line1 = new QFrame(this);
    line1->setObjectName("Line1");
    line1->setGeometry(6, 139, 402, 2);
    line1->setAutoFillBackground(true);
    QPalette white = line1->palette();
    white.setColor(QPalette::Window, Qt::white);
    line1->setPalette(white);

    auto* lblDisclaimer = new QLabel(kMakerName, this);
    lblDisclaimer->setObjectName("lblDisclaimer");
    lblDisclaimer->setFont(verdana);
    lblDisclaimer->setGeometry(6, 142, 260, 20);

    Label1 = new QLabel(kMakerAddress, this);
    Label1->setObjectName("Label1");
    QFont link = verdana;
    link.setUnderline(true);
    Label1->setFont(link);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    Label1->setPalette(blue);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setGeometry(6, 163, 260, 18);
    Label1->installEventFilter(this);

    cmdOk = new QPushButton("OK", this);
    cmdOk->setObjectName("cmdOk");
    QFont arial("Arial");
    arial.setPointSizeF(9.75);
    cmdOk->setFont(arial);
    cmdOk->setGeometry(318, 172, 91, 27);
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) openDocument_(Label1->text());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace trell::gui
