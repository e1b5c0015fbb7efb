#include "board/gui/programming_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "board/gui/qt_serial_port.h"
#include "board/tick_clock.h"
#include "core/gui/fixed_border.h"
#include "core/workspace.h"

namespace trell::gui {

namespace {

// The link picture between the PC and the board: thirteen small blocks,
// alternately filled.
class LinkPicture : public QWidget {
public:
    explicit LinkPicture(QWidget* parent) : QWidget(parent) { setFixedSize(13 * 10 + 2, 14); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::darkGreen);
        for (int i = 0; i < 13; ++i) {
            QRect r(1 + i * 10, 3, 8, 8);
            if (i % 2 == 0) p.fillRect(r, Qt::green);
            else p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
};

QString Shown(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    return s;
}

QFrame* Box(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    return f;
}

}  // namespace

ProgrammingWindow::ProgrammingWindow(Workspace& ws, const BoardDescription& board, QWidget* parent,
                                     SerialPort* port, TickClock* clock)
    : QDialog(parent) {
    if (!port) {
        ownPort_ = std::make_unique<QtSerialPort>(ws.CommPortDevices);
        port = ownPort_.get();
    }
    if (!clock) {
        ownClock_ = std::make_unique<SteadyTickClock>();
        clock = ownClock_.get();
    }
    model_ = std::make_unique<ProgrammingWindowModel>(ws, board, *port, *clock);
    setObjectName(QString::fromStdString(board.window));
    SetFixedBorder(this);
    setModal(true);
    build();
    model_->onChanged = [this] { refresh(); };
    model_->onIdle = [] { QCoreApplication::processEvents(); };
    model_->Form_Load();
    refresh();
}

ProgrammingWindow::~ProgrammingWindow() {
    model_->onChanged = nullptr;
    model_->onIdle = nullptr;
}

void ProgrammingWindow::build() {
    auto& m = *model_;
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The text panel: the summary and OK.
    textPanel_ = new QWidget(this);
    auto* tl = new QVBoxLayout(textPanel_);
    tl->setContentsMargins(0, 0, 0, 0);
    Text1 = new QPlainTextEdit(textPanel_);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Text1->setFixedSize(560, 330);
    cmdOK = new QPushButton("OK", textPanel_);
    cmdOK->setObjectName("cmdOK");
    tl->addWidget(Text1);
    tl->addWidget(cmdOK, 0, Qt::AlignHCenter);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // The status panel.
    Frame1 = new QFrame(this);
    Frame1->setObjectName("Frame1");
    auto* fl = new QVBoxLayout(Frame1);
    fl->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel("Programming Control", Frame1);
    QFont hf = heading->font();
    hf.setPointSize(hf.pointSize() + 4);
    hf.setBold(true);
    heading->setFont(hf);
    fl->addWidget(heading, 0, Qt::AlignHCenter);
    fl->addWidget(new QLabel("Status:", Frame1));
    StatusBox = new QPlainTextEdit(Frame1);
    StatusBox->setObjectName("StatusBox");
    StatusBox->setReadOnly(true);
    StatusBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    StatusBox->setStyleSheet("QPlainTextEdit { color: #00ff00; background: black; }");
    StatusBox->setFixedHeight(150);
    fl->addWidget(StatusBox);

    auto* link = new QHBoxLayout;
    auto* pc = Box(Frame1);
    auto* pcl = new QVBoxLayout(pc);
    pcl->addWidget(new QLabel("PC", pc), 0, Qt::AlignHCenter);
    auto* portRow = new QHBoxLayout;
    commportbox = new QLineEdit(pc);
    commportbox->setObjectName("commportbox");
    commportbox->setReadOnly(true);
    commportbox->setAlignment(Qt::AlignCenter);
    commportbox->setFixedSize(44, 40);
    QFont pf = commportbox->font();
    pf.setPointSize(pf.pointSize() + 8);
    pf.setBold(true);
    commportbox->setFont(pf);
    commportbox->setStyleSheet("QLineEdit { color: #00ff00; background: black; }");
    VScroll1 = new QScrollBar(Qt::Vertical, pc);
    VScroll1->setObjectName("VScroll1");
    // The bar's value is the port negated, so 4 sits at the top, 1 at the
    // bottom, and the upper arrow steps towards 4.
    VScroll1->setRange(-4, -1);
    VScroll1->setPageStep(1);
    VScroll1->setFixedHeight(40);
    portRow->addWidget(commportbox);
    portRow->addWidget(VScroll1);
    pcl->addLayout(portRow);
    pcl->addWidget(new QLabel("Comm port", pc), 0, Qt::AlignHCenter);
    link->addWidget(pc);

    auto* frameAnimate1 = new LinkPicture(Frame1);
    frameAnimate1->setObjectName("frameAnimate1");
    link->addWidget(frameAnimate1, 0, Qt::AlignVCenter);

    auto* board = Box(Frame1);
    auto* bl = new QVBoxLayout(board);
    lblBoard = new QLabel(board);
    lblBoard->setObjectName("lblBoard");
    lblBoard->setAlignment(Qt::AlignCenter);
    bl->addWidget(lblBoard);
    ProgressBarVessit = new QProgressBar(board);
    ProgressBarVessit->setObjectName("ProgressBarVessit");
    ProgressBarVessit->setRange(0, 100);
    ProgressBarVessit->setFixedWidth(150);
    bl->addWidget(ProgressBarVessit);
    link->addWidget(board);
    fl->addLayout(link);

    auto* buttons = new QHBoxLayout;
    // Without a link Connect, Program and OK do nothing and take no access key.
    const bool linked = m.hasLink();
    Command1 = new QPushButton(linked ? "&Connect" : "Connect", Frame1);
    Command1->setObjectName("Command1");
    Command6 = new QPushButton(linked ? "P&rogram" : "Program", Frame1);
    Command6->setObjectName("Command6");
    buttons->addWidget(Command1);
    buttons->addWidget(Command6);
    if (m.hasStart()) {
        Command5 = new QPushButton("&Start", Frame1);
        Command5->setObjectName("Command5");
        buttons->addWidget(Command5);
        connect(Command5, &QPushButton::clicked, this, [this] { model_->Command5_Click(); });
    }
    if (m.hasViewHex()) {
        cmdVessitTest = new QPushButton("View HEX", Frame1);
        cmdVessitTest->setObjectName("cmdVessitTest");
        buttons->addWidget(cmdVessitTest);
        connect(cmdVessitTest, &QPushButton::clicked, this, [this] { model_->cmdVessitTest_Click(); });
    }
    Command9 = new QPushButton("OK", Frame1);
    Command9->setObjectName("Command9");
    Cancel = new QPushButton("Cancel", Frame1);
    Cancel->setObjectName("Cancel");
    buttons->addWidget(Command9);
    buttons->addWidget(Cancel);
    fl->addLayout(buttons);

    grid->addWidget(textPanel_, 0, 0);
    grid->addWidget(Frame1, 0, 0);
    for (auto* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, [this] { model_->Command1_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { model_->Command6_Click(); });
    if (linked) connect(Command9, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        if (refreshing_) return;
        model_->VScroll1_Change(-v);
        Command9->setFocus();
    });
    // F1 reaches the window wherever the focus is.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { model_->Form_KeyDown(112); });
}

void ProgrammingWindow::refresh() {
    const auto& m = *model_;
    refreshing_ = true;
    setWindowTitle(QString::fromStdString(m.caption));
    lblBoard->setText(QString::fromStdString(m.lblBoard));
    QString text1 = Shown(m.Text1);
    if (Text1->toPlainText() != text1) Text1->setPlainText(text1);
    QString status = Shown(m.StatusBox);
    if (StatusBox->toPlainText() != status) StatusBox->setPlainText(status);
    commportbox->setText(QString::fromStdString(m.commportbox));
    VScroll1->setValue(-m.VScroll1);
    ProgressBarVessit->setValue(m.ProgressBarVessit);
    ProgressBarVessit->setVisible(m.progressVisible);
    textPanel_->setVisible(m.textPanelVisible);
    cmdOK->setVisible(m.cmdOKVisible);
    Frame1->setVisible(m.statusPanelVisible);
    for (auto* b : {Command1, Command6, Command5, Command9, Cancel, cmdVessitTest}) {
        if (b) b->setEnabled(!m.busy);
    }
    VScroll1->setEnabled(!m.busy);
    refreshing_ = false;
}

void ProgrammingWindow::setSummary(const std::string& summary) { model_->setText1(summary); }

void ProgrammingWindow::reject() {
    if (model_->busy) return;
    QDialog::reject();
}

void ProgrammingWindow::closeEvent(QCloseEvent* e) {
    if (model_->busy) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void ProgrammingWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QScreen* screen = this->screen()) {
        QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void ExecProgrammingWindow(Workspace& ws, const std::string& windowName, const std::string& summary,
                           QWidget* parent) {
    const BoardDescription* board = FindBoardByWindow(windowName);
    if (!board) return;
    ProgrammingWindow w(ws, *board, parent);
    w.setSummary(summary);
    w.exec();
}

}  // namespace trell::gui
