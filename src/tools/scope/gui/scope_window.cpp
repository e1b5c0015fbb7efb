#include "tools/scope/gui/scope_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/gui/file_dialog_columns.h"
#include "core/gui/regional_sign.h"
#include "core/gui/window_return.h"
#include "core/gui/about_box.h"
#include "board/serial_port.h"
#include "tools/scope/scope_print.h"
#include "tools/scope/scope_text.h"

namespace trell::gui {

using scope::Redraw;

namespace {

const QColor kGreen(0, 255, 0);
const QColor kCyan(0, 255, 255);
const QColor kMagenta(255, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

QColor ChannelColour(int c) {
    switch (c) {
        case 2: return kRed;
        case 3: return kMagenta;
        case 4: return kYellow;
        default: return kCyan;
    }
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

QRect ToRect(const scope::Rect& r) {
    return QRect(static_cast<int>(std::lround(r.left)), static_cast<int>(std::lround(r.top)),
                 static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height)));
}

QFont ReadoutFont() {
    QFont f("Sans Serif");
    f.setPixelSize(11);
    return f;
}

void BlackBox(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, kBlack);
    pal.setColor(QPalette::Text, kGreen);
    w->setPalette(pal);
}

// The capture status: a read-only box whose lines wrap and which grows to
// show the whole message, however long (a path, a printer fault).
class StatusBox final : public QPlainTextEdit {
public:
    explicit StatusBox(QWidget* parent) : QPlainTextEdit(parent) {
        setReadOnly(true);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fit();
    }
    void showText(const QString& text) {
        if (toPlainText() != text) setPlainText(text);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        fit();
    }

private:
    void fit() {
        const int margin = static_cast<int>(std::ceil(document()->documentMargin()));
        const int width = std::max(1, viewport()->width() - 2 * margin);
        QTextLayout layout(toPlainText(), font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        double textHeight = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            textHeight += line.height();
        }
        layout.endLayout();
        const double least = fontMetrics().lineSpacing() * kStatusLines;
        const int h = static_cast<int>(std::ceil(std::max(textHeight, least))) + 2 * (frameWidth() + margin) + 2;
        if (height() != h) setFixedHeight(h);
    }
};

std::optional<QString> DialogFile(QWidget* parent, bool save, const QString& proposed) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);  // the window asks its own question
    const QString dat = save ? "Trell Basic Data Files (*.dat)" : "Dat Files (*.dat)";
    dialog.setNameFilters({"All Files (*)", dat});
    dialog.selectNameFilter(dat);
    if (!proposed.isEmpty()) dialog.selectFile(proposed);
    FitFileColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace

// --- surface -------------------------------------------------------------------------

ScopeSurface::ScopeSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(kBlack);
}

void ScopeSurface::resizeImage(QSize size) {
    image_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(kBlack);
    update();
}

void ScopeSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBlack);
    p.drawImage(0, 0, image_);
}

void ScopeSurface::mouseMoveEvent(QMouseEvent* event) {
    if (mouseMoved) mouseMoved(event->position().toPoint());
}

void ScopeSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && clicked) clicked();
}

// --- window --------------------------------------------------------------------------

ScopeWindow::ScopeWindow(scope::ScopeModel& model, ScopeServices services, QWidget* parent)
    : QMainWindow(parent), model_(model), services_(std::move(services)) {
    setObjectName("frmScope");
    setWindowTitle(kScopeCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    if (!services_.chooseOpenFile)
        services_.chooseOpenFile = [this](const QString& p) { return DialogFile(this, false, p); };
    if (!services_.chooseSaveFile)
        services_.chooseSaveFile = [this](const QString& p) { return DialogFile(this, true, p); };
    if (!services_.askOverwrite)
        services_.askOverwrite = [this](const QString& name) {
            QMessageBox box(QMessageBox::Question, "File exist on disk",
                            "File " + name + " already exists. \r\nOverwrite ?", QMessageBox::Yes | QMessageBox::No,
                            this);
            box.setDefaultButton(QMessageBox::No);
            return ExecMessageBox(box) == QMessageBox::Yes;
        };

    auto* central = new QWidget(this);
    central->setObjectName("scopeClient");
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    central->setPalette(pal);
    central->setAutoFillBackground(true);
    setCentralWidget(central);
    buildControls();
    buildLoggerPanel();
    buildHiddenControls();
    buildMenus();

    // F1 wherever the focus is in the window.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &ScopeWindow::mnuHelp_Click);

    model_.changed = [this](bool full) {
        showCaptureState();
        panelFromModel();
        watchLogger();
        if (full) fullRedraw();
    };
    model_.drawWithoutClearing = [this] { redrawWithoutClearing(); };
    loggerTimer_.setInterval(1);
    connect(&loggerTimer_, &QTimer::timeout, this, [this] {
        model_.loggerTick();
        model_.captureTick();
        watchLogger();
    });

    // The load steps: opened maximised, laid out, display state at rest, the settings file.
    if (QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size());
    else resize(1024, 768);
    setWindowState(windowState() | Qt::WindowMaximized);
    layOut();
    model_.formLoad(Picture1->width(), Picture1->height());
    boxesFromModel();
    panelFromModel();
    showCaptureState();
    drawPanelFrame();
    drawGrid();
    displayText();
    drawDataBar();
}

ScopeWindow::~ScopeWindow() {
    model_.changed = {};
    model_.drawWithoutClearing = {};
}

void ScopeWindow::buildControls() {
    QWidget* client = centralWidget();
    Picture3 = new ScopeSurface(client);
    Picture3->setObjectName("Picture3");
    Picture1 = new ScopeSurface(Picture3);
    Picture1->setObjectName("Picture1");
    Picture1->setCursor(Qt::CrossCursor);
    Picture1->setMouseTracking(true);
    Picture1->mouseMoved = [this](QPoint p) {
        std::vector<scope::Line> erased;
        const Redraw r = model_.plotMouseMove(p.x(), p.y(), erased);
        if (model_.data_shown) displayText();
        apply(r, erased);
        if (Text10) Text10->setText(Q(model_.Text10));
    };
    Picture1->clicked = [this] {
        std::vector<scope::Line> erased;
        const Redraw r = model_.plotClick(erased);
        apply(r, erased);
    };
    data_ptr_box = new ScopeSurface(client);
    data_ptr_box->setObjectName("data_ptr_box");

    horiz_shift_text = new QLineEdit("1", Picture3);
    horiz_shift_text->setObjectName("horiz_shift_text");
    BlackBox(horiz_shift_text);
    connect(horiz_shift_text, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString shown = Q(model_.shiftTextChanged(S(text)));
        if (shown != text) horiz_shift_text->setText(shown);
    });
    Command26 = new QPushButton("<-", Picture3);
    Command26->setObjectName("Command26");
    connect(Command26, &QPushButton::clicked, this, [this] { apply(model_.shiftLeft()); });
    Command27 = new QPushButton("->", Picture3);
    Command27->setObjectName("Command27");
    connect(Command27, &QPushButton::clicked, this, [this] { apply(model_.shiftRight()); });

    Picture2 = new QWidget(client);
    Picture2->setObjectName("Picture2");
    auto* column = new QVBoxLayout(Picture2);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);

    auto arrow = [this](const char* name, Qt::ArrowType type) {
        auto* b = new QToolButton(Picture2);
        b->setObjectName(name);
        b->setArrowType(type);
        return b;
    };
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, Picture2);
        b->setObjectName(name);
        return b;
    };
    auto pair = [&](const char* label, QWidget* a, QWidget* b) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(label, Picture2));
        row->addStretch();
        row->addWidget(a);
        row->addWidget(b);
        column->addLayout(row);
    };
    up_but = arrow("up_but", Qt::UpArrow);
    down_but = arrow("down_but", Qt::DownArrow);
    pair("Time Base", up_but, down_but);
    vertdiv_up = arrow("vertdiv_up", Qt::UpArrow);
    vertdiv_down = arrow("vertdiv_down", Qt::DownArrow);
    pair("Volts/div", vertdiv_up, vertdiv_down);
    connect(up_but, &QToolButton::clicked, this, [this] { apply(model_.timeBaseUp()); });
    connect(down_but, &QToolButton::clicked, this, [this] { apply(model_.timeBaseDown()); });
    connect(vertdiv_up, &QToolButton::clicked, this, [this] { apply(model_.voltsDivUp()); });
    connect(vertdiv_down, &QToolButton::clicked, this, [this] { apply(model_.voltsDivDown()); });

    column->addWidget(new QLabel("Position", Picture2));
    cursor_up = button("cursor_up", "Vertical");
    column->addWidget(cursor_up);
    connect(cursor_up, &QPushButton::clicked, this, [this] { model_.verticalClicked(); });
    Check1 = new QCheckBox("Vector", Picture2);
    Check1->setObjectName("Check1");
    Check1->setChecked(true);
    column->addWidget(Check1);
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) { apply(model_.vectorClicked(on)); });

    column->addWidget(new QLabel("Cursor", Picture2));
    auto* cursors = new QGridLayout;
    cur1v_up = button("cur1v_up", "vert 1");
    cur1v_dw = button("cur1v_dw", "vert 2");
    cur_v_off = button("cur_v_off", "Clear");
    cur_horiz_1 = button("cur_horiz_1", "horiz 1");
    cur_horiz_2 = button("cur_horiz_2", "horiz 2");
    cur_h_off = button("cur_h_off", "Clear");
    cursors->addWidget(cur1v_up, 0, 0);
    cursors->addWidget(cur1v_dw, 1, 0);
    cursors->addWidget(cur_v_off, 2, 0);
    cursors->addWidget(cur_horiz_1, 0, 1);
    cursors->addWidget(cur_horiz_2, 1, 1);
    cursors->addWidget(cur_h_off, 2, 1);
    column->addLayout(cursors);
    connect(cur1v_up, &QPushButton::clicked, this, [this] { model_.vert1Clicked(); });
    connect(cur1v_dw, &QPushButton::clicked, this, [this] { model_.vert2Clicked(); });
    connect(cur_horiz_1, &QPushButton::clicked, this, [this] { model_.horiz1Clicked(); });
    connect(cur_horiz_2, &QPushButton::clicked, this, [this] { model_.horiz2Clicked(); });
    connect(cur_v_off, &QPushButton::clicked, this, [this] {
        std::vector<scope::Line> erased;
        const Redraw r = model_.voltCursorsOff(erased);
        apply(r, erased);
    });
    connect(cur_h_off, &QPushButton::clicked, this, [this] {
        std::vector<scope::Line> erased;
        const Redraw r = model_.timeCursorsOff(erased);
        apply(r, erased);
    });

    column->addSpacing(8);
    Command3 = button("Command3", "Receive");
    column->addWidget(Command3);
    connect(Command3, &QPushButton::clicked, this, &ScopeWindow::Command3_Click);
    auto* boxes = new QFormLayout;
    auto box = [&](const char* name, const char* label, std::string scope::ScopeModel::*field, const char* unit = nullptr) {
        auto* edit = new QLineEdit(Picture2);
        edit->setObjectName(name);
        BlackBox(edit);
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& t) { model_.*field = S(t); });
        if (unit) {
            auto* row = new QHBoxLayout;
            row->addWidget(edit);
            row->addWidget(new QLabel(unit, Picture2));
            boxes->addRow(label, row);
        } else {
            boxes->addRow(label, edit);
        }
        return edit;
    };
    hz_sec = box("hz_sec", "Samp/s", &scope::ScopeModel::hz_sec);
    num_samp = box("num_samp", "Samples", &scope::ScopeModel::num_samp);
    min_adc = box("min_adc", "0", &scope::ScopeModel::min_adc, "V");
    max_adc = box("max_adc", "255", &scope::ScopeModel::max_adc, "V");
    comm_port = box("comm_port", "Comm Port", &scope::ScopeModel::comm_port);
    column->addLayout(boxes);
    handshake_check = new QCheckBox("Handshake", Picture2);
    handshake_check->setObjectName("handshake_check");
    column->addWidget(handshake_check);
    connect(handshake_check, &QCheckBox::toggled, this, [this](bool on) { model_.handshake_check = on; });
    ProgressBar1 = new QProgressBar(Picture2);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    column->addWidget(ProgressBar1);
    // Several lines that wrap, so that a long message (a path, a printer
    // fault) is shown whole and not cut to its tail.
    comm_status = new StatusBox(Picture2);
    comm_status->setObjectName("comm_status");
    BlackBox(comm_status);
    column->addWidget(comm_status);
    column->addStretch();
}

void ScopeWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuFile");
    auto add = [this](QMenu* menu, const char* name, const char* caption, void (ScopeWindow::*slot)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(file, "Open", "&Open", &ScopeWindow::Open_Click);
    add(file, "Saveas", "Save &As...", &ScopeWindow::Saveas_Click);
    add(file, "Print", "&Print", &ScopeWindow::Print_Click);
    file->addSeparator();
    add(file, "mnuExit", "E&xit Qorvane Scope", &ScopeWindow::mnuExit_Click);
    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("mnuHelpMenu");
    add(help, "mnuHelp", "&Help", &ScopeWindow::mnuHelp_Click);
    add(help, "mnuAbout", "&About", &ScopeWindow::mnuAbout_Click);
}

void ScopeWindow::layOut() {
    const QSize client = centralWidget()->size();
    layout_ = scope::LayoutScope(client.width(), client.height());
    Picture3->setGeometry(ToRect(layout_.panel));
    Picture2->setGeometry(ToRect(layout_.column));
    Picture1->setGeometry(ToRect(layout_.plot));
    data_ptr_box->setGeometry(ToRect(layout_.dataBar));
    horiz_shift_text->setGeometry(ToRect(layout_.shiftText));
    Command26->setGeometry(ToRect(layout_.shiftLeft));
    Command27->setGeometry(ToRect(layout_.shiftRight));
    if (Picture3->image().size() != Picture3->size()) Picture3->resizeImage(Picture3->size());
    if (data_ptr_box->image().size() != data_ptr_box->size()) data_ptr_box->resizeImage(data_ptr_box->size());
    if (Picture1->image().size() != Picture1->size()) Picture1->resizeImage(Picture1->size());
}

void ScopeWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!Picture1) return;
    const QSize before = Picture1->size();
    layOut();
    if (Picture1->size() != before) model_.setPlotSize(Picture1->width(), Picture1->height());
    Picture3->image().fill(kBlack);
    drawPanelFrame();
    // Drawn again at the new size; a window that never showed a trace still has none.
    if (model_.data_shown) {
        fullRedraw();
    } else {
        Picture1->image().fill(kBlack);
        drawGrid();
        displayText();
        drawDataBar();
    }
}

void ScopeWindow::closeEvent(QCloseEvent* event) {
    model_.closePort();
    event->accept();
}

void ScopeWindow::boxesFromModel() {
    auto set = [](QLineEdit* e, const std::string& t) {
        if (e->text() != Q(t)) e->setText(Q(t));
    };
    set(hz_sec, model_.hz_sec);
    set(num_samp, model_.num_samp);
    set(min_adc, model_.min_adc);
    set(max_adc, model_.max_adc);
    set(comm_port, model_.comm_port);
    handshake_check->setChecked(model_.handshake_check);
    Check1->setChecked(model_.vector);
    set(horiz_shift_text, model_.horiz_shift_text);
}

void ScopeWindow::showCaptureState() {
    static_cast<StatusBox*>(comm_status)->showText(Q(model_.comm_status));
    ProgressBar1->setValue(std::clamp(model_.progress, 0, 100));
    ProgressBar1->setVisible(model_.progressVisible);
}

void ScopeWindow::apply(Redraw r, const std::vector<scope::Line>& erased) {
    if (r == Redraw::Full) fullRedraw();
    else if (r == Redraw::NoClear) redrawWithoutClearing(erased);
}

// --- drawing ---------------------------------------------------------------------------

void ScopeWindow::drawPanelFrame() {
    QPainter p(&Picture3->image());
    p.setPen(kGreen);
    const QRect plot = Picture1->geometry();
    // From 3 pixels left of and above the plot's corner to its right and bottom edges.
    const int l = plot.left() - 3, t = plot.top() - 3, r = plot.left() + plot.width(), b = plot.top() + plot.height();
    p.drawLine(l, t, r, t);
    p.drawLine(r, t, r, b);
    p.drawLine(r, b, l, b);
    p.drawLine(l, b, l, t);
    Picture3->update();
}

void ScopeWindow::drawGrid() {
    QImage& img = Picture1->image();
    for (const scope::Point& d : model_.graticule()) {
        const int x = static_cast<int>(std::lround(d.x)), y = static_cast<int>(std::lround(d.y));
        if (img.rect().contains(x, y)) img.setPixelColor(x, y, kGreen);
    }
    Picture1->update();
}

void ScopeWindow::displaying() {
    {
        QPainter p(&Picture1->image());
        p.setPen(kMagenta);
        for (const scope::Line& l : model_.cursorLines()) p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
        scope::Line sample;
        if (model_.sampleCursorLine(sample)) {
            p.setPen(kCyan);
            p.drawLine(QPointF(sample.x1, sample.y1), QPointF(sample.x2, sample.y2));
        }
        if (model_.pos_tracking) {
            p.setPen(kYellow);
            p.drawLine(QPointF(model_.plot_left, model_.pos_line_y), QPointF(model_.plot_right, model_.pos_line_y));
        }
        model_.scaleTraces();
        for (int c = 1; c < scope::kChannels; ++c) {
            if (model_.chan_empty[c]) continue;
            const auto pts = model_.tracePoints(c);
            if (pts.empty()) continue;
            p.setPen(ChannelColour(c));
            p.drawPoint(QPointF(pts[0].x, pts[0].y));
            for (std::size_t i = 1; i < pts.size(); ++i) {
                const QPointF at(pts[i].x, pts[i].y);
                if (model_.vector) {
                    p.drawLine(QPointF(pts[i - 1].x, pts[i - 1].y), at);
                } else {
                    p.drawPoint(at);
                    p.drawPoint(at + QPointF(1, 0));
                    p.drawPoint(at + QPointF(0, 1));
                    p.drawPoint(at + QPointF(1, 1));
                }
            }
        }
    }
    Picture1->update();
    drawDataBar();
    model_.traceDrawn();
}

void ScopeWindow::displayText() {
    QPainter p(&Picture3->image());
    p.setFont(ReadoutFont());
    const QFontMetrics fm(p.font());
    const QRect plot = Picture1->geometry();
    const int left = plot.left(), midX = plot.left() + plot.width() / 2, bottom = plot.top() + plot.height();
    struct Place {
        int x, y, boxEnd;
    };
    const Place places[] = {{left, plot.top() - 17, 83},  {midX, plot.top() - 17, 61}, {left, bottom + 3, 75},
                            {left, bottom + 18, 75},      {left, bottom + 33, 60},     {midX, bottom + 3, 90},
                            {midX, bottom + 18, 90},      {midX, bottom + 33, 75}};
    model_.cutReadings();
    const auto readouts = model_.readouts(LocaleDecimalSign());
    const int rowHeight = 14;  // the rows above the plot end just over the frame
    for (std::size_t i = 0; i < readouts.size(); ++i) {
        const Place& at = places[i];
        const QString text = Q(readouts[i].text);
        const int textEnd = std::max(at.boxEnd, fm.horizontalAdvance(text) + 2);
        // The whole row of the readout's column is cleared: a shorter reading
        // moves its unit left, and nothing of the longer one may stay.
        const int rowEnd = at.x < midX ? midX - 2 : Picture3->width();
        p.fillRect(QRect(at.x, at.y, rowEnd - at.x, rowHeight), kBlack);
        p.setPen(kCyan);
        p.drawText(QPoint(at.x, at.y + fm.ascent()), text);
        p.drawText(QPoint(at.x + textEnd + 4, at.y + fm.ascent()), Q(readouts[i].unit));
    }
    // The position marker: an arrow pointing at the 0 V row of channel 1 and
    // the channel's number. What the last one covered is cleared first, the
    // glyph's full height included.
    const int x0 = plot.left() + plot.width() + 1;
    const double midY = plot.top() + plot.height() / 2.0;
    if (!posMarker_.isNull()) p.fillRect(posMarker_, kBlack);
    const int y1 = static_cast<int>(midY + model_.vert_pos);
    p.setPen(kYellow);
    p.drawLine(x0, y1, x0 + 8, y1);
    p.drawLine(x0, y1, x0 + 4, y1 + 4);
    p.drawLine(x0, y1, x0 + 4, y1 - 4);
    const QPoint labelAt(x0 + 10, y1 - 7 + fm.ascent() / 2);
    p.drawText(labelAt, "1");
    const QRect label = fm.boundingRect("1").translated(labelAt);
    posMarker_ = QRect(QPoint(x0, y1 - 4), QPoint(x0 + 8, y1 + 4)).united(label).adjusted(0, -1, 1, 1);
    Picture3->update();

    // The data-window texts.
    QPainter b(&data_ptr_box->image());
    b.setFont(ReadoutFont());
    const char sign = LocaleDecimalSign();
    auto at = [&](int x, const QColor& colour, const std::string& text) {
        b.setPen(colour);
        b.drawText(QPoint(x, 40 + fm.ascent()), Q(text));
    };
    b.fillRect(QRect(QPoint(0, 40), QPoint(data_ptr_box->width(), 55)), kBlack);
    at(20, kGreen, "sample #");
    at(70, kGreen, scope::PrintNumber(model_.mouse_sample, sign));
    at(110, kGreen, "/" + scope::PrintNumber(model_.num_samples, sign));
    at(170, kCyan, "sample #");
    at(220, kCyan, scope::PrintNumber(model_.data_ptr, sign));
    if (model_.data_shown)
        at(270, kCyan, "to # " + scope::PrintNumber(model_.samplesPerScreen() + model_.data_ptr, sign));
    data_ptr_box->update();
}

void ScopeWindow::drawDataBar() {
    QImage& img = data_ptr_box->image();
    QPainter p(&img);
    const int left = static_cast<int>(std::lround(img.width() * 0.1));
    const int right = static_cast<int>(std::lround(img.width() * 0.7));
    const int y = static_cast<int>(std::lround(img.height() * 0.25));
    p.fillRect(QRect(QPoint(left, y - 2), QPoint(right, y + 2)), kBlack);
    p.setPen(kGreen);
    p.drawLine(left, y, right, y);
    p.drawLine(left, y - 3, left, y + 3);
    p.drawLine(right, y - 3, right, y + 3);
    double s = 0, e = 0;
    if (model_.dataWindowSpan(s, e)) {
        const int from = static_cast<int>(std::lround(s * (right - left) + left));
        const int to = std::min(right, static_cast<int>(std::lround(e * (right - left) + left)));
        p.fillRect(QRect(QPoint(from, y - 2), QPoint(to, y + 2)), kCyan);
    }
    if (!model_.data_shown) {
        p.setFont(ReadoutFont());
        p.setPen(kGreen);
        p.drawText(QPoint(static_cast<int>(img.width() * 0.75), static_cast<int>(img.height() * 0.1) + 11),
                   "Data window");
    }
    data_ptr_box->update();
}

void ScopeWindow::fullRedraw() {
    Picture1->image().fill(kBlack);
    drawGrid();
    displaying();
    displayText();
}

void ScopeWindow::redrawWithoutClearing(const std::vector<scope::Line>& erased) {
    {
        QPainter p(&Picture1->image());
        p.setPen(kBlack);
        for (const scope::Line& l : erased) p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
    }
    drawGrid();
    displaying();
    displayText();
}

// --- commands ------------------------------------------------------------------------------

void ScopeWindow::Command3_Click() {
    model_.receive();
    boxesFromModel();
    showCaptureState();
}

void ScopeWindow::Open_Click() {
    const auto chosen = services_.chooseOpenFile(QString());
    if (!chosen) return;
    if (model_.openSampleFile(S(*chosen))) fullRedraw();
    showCaptureState();
}

void ScopeWindow::Saveas_Click() {
    model_.saveSettings();
    const std::string program = services_.programFileName ? services_.programFileName() : std::string();
    const auto chosen = services_.chooseSaveFile(Q(scope::ScopeModel::ProposedSampleFileName(program)));
    if (!chosen) return;
    if (QFileInfo::exists(*chosen) && !services_.askOverwrite(*chosen)) return;
    model_.saveSampleFile(S(*chosen));
    showCaptureState();
}

void ScopeWindow::Print_Click() {
    std::unique_ptr<QPrinter> printer;
    if (printFile_.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            model_.comm_status = kNoScopePrinter;
            showCaptureState();
            return;
        }
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printFile_);
        printer->setPageSize(QPageSize(QPageSize::Letter));
    }
    // The whole sheet in twips; the drawing counts from the printable area's corner.
    const QRectF sheet = printer->pageLayout().fullRect(QPageLayout::Inch);
    const double W = std::round(sheet.width() * 1440), H = std::round(sheet.height() * 1440);
    const scope::PrintPage page = scope::PrintScope(model_, W, H, LocaleDecimalSign());
    QPainter painter;
    if (!painter.begin(printer.get())) {
        model_.comm_status = kScopePrintFailed;
        showCaptureState();
        return;
    }
    const double k = printer->resolution() / 1440.0;
    QPen pen(Qt::black);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    for (const scope::PrintOp& op : page.ops) {
        switch (op.kind) {
            case scope::PrintOp::Kind::LineWidth:
                pen.setWidth(op.width);
                painter.setPen(pen);
                break;
            case scope::PrintOp::Kind::Line:
                painter.drawLine(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k));
                break;
            case scope::PrintOp::Kind::Dot:
                painter.drawPoint(QPointF(op.x1 * k, op.y1 * k));
                break;
            case scope::PrintOp::Kind::Text:
                painter.drawText(QRectF(op.x1 * k, op.y1 * k, 1e5, 1e5), Qt::AlignLeft | Qt::AlignTop, Q(op.text));
                break;
        }
    }
    if (!painter.end() || printer->printerState() == QPrinter::Error) {
        model_.comm_status = kScopePrintFailed;
        showCaptureState();
    }
}

void ScopeWindow::mnuHelp_Click() {
    if (services_.openHelp) services_.openHelp(kScopeHelpKey);
}

void ScopeWindow::mnuAbout_Click() {
    AboutBox about(this);
    if (auto* title = about.findChild<QLabel*>("lblTitle")) title->setText("Qorvane Scope");
    if (auto* version = about.findChild<QLabel*>("lblVersion")) version->setText("Version 1.1");
    about.exec();
}

void ScopeWindow::mnuExit_Click() { close(); }

// --- the tool ------------------------------------------------------------------------------

ScopeTool::ScopeTool(ScopeServices services, std::unique_ptr<SerialPort> port)
    : services_(std::move(services)), port_(std::move(port)) {
    model_.attachPort(port_.get());
}

ScopeTool::~ScopeTool() {
    delete window_.data();
    model_.attachPort(nullptr);
}

void ScopeTool::load() {
    if (!window_) window_ = new ScopeWindow(model_, services_);
}

void ScopeTool::show() {
    load();
    window_->showMaximized();
    window_->raise();
    window_->activateWindow();
}

}  // namespace trell::gui
