// The Scope window's data-logger panel and its hidden test controls. None of
// them is shown: the window's design keeps them invisible, and they are
// reached through the handlers by their control names.
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/gui/window_return.h"
#include "core/gui/about_box.h"
#include "tools/scope/gui/scope_window.h"

namespace trell::gui {

using scope::Redraw;

namespace {

const QColor kLightGreen(0, 255, 0);
const QColor kUnconfiguredText(0, 192, 192);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Twips of the window's design to pixels.
int Px(int twips) { return twips / 15; }

QLineEdit* DarkBox(QWidget* parent, const char* name, const QString& text, const QColor& colour, bool readOnly) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, colour);
    e->setPalette(pal);
    return e;
}

void SetTextColour(QLineEdit* e, const QColor& colour) {
    QPalette pal = e->palette();
    if (pal.color(QPalette::Text) == colour) return;
    pal.setColor(QPalette::Text, colour);
    e->setPalette(pal);
}

}  // namespace

void ScopeWindow::buildLoggerPanel() {
    Frame1 = new QGroupBox(centralWidget());
    Frame1->setObjectName("Frame1");
    Frame1->setGeometry(Px(120), Px(2280), Px(2610), Px(5835));
    auto place = [](QWidget* w, int left, int top, int width = 0) {
        w->move(Px(left), Px(top));
        if (width) w->resize(Px(width), w->sizeHint().height());
    };
    auto label = [&](const char* name, const char* text, int left, int top) {
        auto* l = new QLabel(text, Frame1);
        l->setObjectName(name);
        place(l, left, top);
    };
    auto button = [&](const char* name, const char* caption, int left, int top, void (ScopeWindow::*slot)()) {
        auto* b = new QPushButton(caption, Frame1);
        b->setObjectName(name);
        place(b, left, top);
        connect(b, &QPushButton::clicked, this, slot);
    };
    label("Label16", "Samples/s", 480, 240);
    label("Label17", "# samples", 1320, 240);
    for (int n = 1; n <= scope::kSlots; ++n) {
        const int top = 450 + 270 * (n - 1);
        const std::string k = std::to_string(n);
        auto* option = new QRadioButton(Q("P" + k), Frame1);
        option->setObjectName(Q("P" + k + "Option"));
        place(option, 90, top);
        connect(option, &QRadioButton::toggled, this, [this, n](bool on) {
            if (on) model_.selectSlot(n);
        });
        POption[n - 1] = option;
        Prate[n - 1] = DarkBox(Frame1, ("P" + k + "rate").c_str(), "n/c", kUnconfiguredText, true);
        place(Prate[n - 1], 585, top, 735);
        Psamples[n - 1] = DarkBox(Frame1, ("P" + k + "samples").c_str(), "n/c", kUnconfiguredText, true);
        place(Psamples[n - 1], 1305, top, 735);
        in_chan[n - 1] = DarkBox(Frame1, ("in_chan" + k).c_str(), Q(k), kUnconfiguredText, true);
        place(in_chan[n - 1], 2025, top, 255);
        // A click in a slot's box selects its row.
        for (QLineEdit* box : {Prate[n - 1], Psamples[n - 1], in_chan[n - 1]}) box->installEventFilter(this);
    }
    button("Command22", "Clear", 90, 2700, &ScopeWindow::Command22_Click);
    button("Command24", "Enter", 945, 2700, &ScopeWindow::Command24_Click);
    button("Command25", "Clear All", 1800, 2700, &ScopeWindow::Command25_Click);
    label("Label12", "Bytes Available", 90, 3105);
    MemText = DarkBox(Frame1, "MemText", "32768", QColor(255, 255, 0), true);
    place(MemText, 1260, 3060);
    label("Label15", "Sampling Frequency", 120, 3240);
    SampRateList = new QListWidget(Frame1);
    SampRateList->setObjectName("SampRateList");
    for (const scope::RateRow& row : scope::RateTable()) SampRateList->addItem(row.text);
    place(SampRateList, 945, 3420);
    connect(SampRateList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) model_.samp_rate_entry = row;
    });
    label("Label13", "# samples", 90, 4140);
    SamplesText = DarkBox(Frame1, "SamplesText", "4096", kLightGreen, false);
    place(SamplesText, 945, 4140);
    connect(SamplesText, &QLineEdit::textChanged, this,
            [this](const QString& t) { model_.SamplesText = t.toStdString(); });
    label("Label14", "Channel", 90, 4500);
    in_chan_text = DarkBox(Frame1, "in_chan_text", "1", kLightGreen, false);
    place(in_chan_text, 945, 4500);
    connect(in_chan_text, &QLineEdit::textChanged, this,
            [this](const QString& t) { model_.in_chan_text = t.toStdString(); });
    button("Command21", "Read config", 90, 4905, &ScopeWindow::Command21_Click);
    button("Command20", "Configure", 1350, 4905, &ScopeWindow::Command20_Click);
    button("Command12", "Send to PC ", 90, 5355, &ScopeWindow::Command12_Click);
    button("Command13", "Start Sampling", 1350, 5355, &ScopeWindow::Command13_Click);
    Frame1->setVisible(false);
}

void ScopeWindow::buildHiddenControls() {
    QWidget* client = centralWidget();
    auto button = [this](QWidget* parent, const char* name, const char* caption, int left, int top,
                         void (ScopeWindow::*slot)()) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        b->move(Px(left), Px(top));
        b->setVisible(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button(client, "Command16", "Set 10 kHz", 3000, 7920, &ScopeWindow::Command16_Click);
    button(client, "Command17", "Set 1 kHz", 4200, 7920, &ScopeWindow::Command17_Click);
    button(client, "Command19", "Set 200 Hz", 7200, 7920, &ScopeWindow::Command19_Click);
    button(Picture2, "sig_gen_but", "Signal", 1890, 4500, &ScopeWindow::sig_gen_but_Click);
    button(client, "Command6", "STOP", 5760, 7680, &ScopeWindow::Command6_Click);
    button(client, "Command8", "Clear", 5640, 7920, &ScopeWindow::Command8_Click);
    button(Picture2, "cursor_down", "dwn", 1860, 4200, &ScopeWindow::cursor_down_Click);
    button(Picture2, "Left_shift_but", "<----", 1320, 2010, &ScopeWindow::Left_shift_but_Click);
    button(Picture2, "Right_shift_but", "---->", 1320, 2250, &ScopeWindow::Right_shift_but_Click);
    button(client, "Command1", "Command1", 8040, 7680, &ScopeWindow::Command1_Click);
    button(client, "Command2", "Command2", 3000, 7680, &ScopeWindow::Command2_Click);
    auto* frame4 = new QGroupBox(Picture2);
    frame4->setObjectName("Frame4");
    frame4->move(Px(1530), Px(360));
    for (int k = 1; k <= 8; ++k) {
        auto* option = new QRadioButton(frame4);
        option->setObjectName(Q("ch" + std::to_string(k)));
        option->move(Px(270), Px(270 + 240 * (k - 1)));
        if (k >= 2 && k <= 4) option->setVisible(false);
        connect(option, &QRadioButton::clicked, this, [this, k] { ch_Click(k); });
    }
    frame4->setVisible(false);
    auto hiddenBox = [client](const char* name) {
        auto* e = new QLineEdit(client);
        e->setObjectName(name);
        e->setVisible(false);
        return e;
    };
    Text1 = hiddenBox("Text1");
    Text2 = hiddenBox("Text2");
    Text10 = hiddenBox("Text10");
}

bool ScopeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int n = 0; n < scope::kSlots; ++n)
            if (watched == Prate[n] || watched == Psamples[n] || watched == in_chan[n]) POption[n]->setChecked(true);
    }
    return QMainWindow::eventFilter(watched, event);
}

void ScopeWindow::panelFromModel() {
    if (!Frame1) return;
    for (int n = 0; n < scope::kSlots; ++n) {
        const scope::ScopeModel::Slot& s = model_.slot_boxes[static_cast<std::size_t>(n)];
        const QColor colour = s.green ? kLightGreen : kUnconfiguredText;
        for (auto [box, text] : {std::pair{Prate[n], &s.rate}, std::pair{Psamples[n], &s.samples},
                                 std::pair{in_chan[n], &s.channel}}) {
            if (box->text() != Q(*text)) box->setText(Q(*text));
            SetTextColour(box, colour);
        }
    }
    POption[static_cast<std::size_t>(model_.selected_slot - 1)]->setChecked(true);
    MemText->setText(QString::number(model_.bytes_available));
    if (SampRateList->currentRow() != model_.samp_rate_entry) SampRateList->setCurrentRow(model_.samp_rate_entry);
    if (SamplesText->text() != Q(model_.SamplesText)) SamplesText->setText(Q(model_.SamplesText));
    if (in_chan_text->text() != Q(model_.in_chan_text)) in_chan_text->setText(Q(model_.in_chan_text));
    Text1->setText(Q(model_.Text1));
    Text2->setText(Q(model_.Text2));
    Text10->setText(Q(model_.Text10));
}

void ScopeWindow::watchLogger() {
    // The logger's pauses and silence bound are timed while an exchange
    // waits, the handshake's way out while its bytes wait to leave.
    if (model_.loggerBusy() || model_.handshakeQueued()) {
        if (!loggerTimer_.isActive()) loggerTimer_.start();
    } else {
        loggerTimer_.stop();
    }
}

void ScopeWindow::Command24_Click() {
    model_.enterSlot();
    panelFromModel();
    showCaptureState();
}

void ScopeWindow::Command22_Click() {
    model_.clearSlot();
    panelFromModel();
}

void ScopeWindow::Command25_Click() {
    model_.clearAllSlots();
    panelFromModel();
}

void ScopeWindow::Command20_Click() {
    model_.configureClicked();
    watchLogger();
}

void ScopeWindow::Command21_Click() {
    model_.readConfigClicked();
    watchLogger();
}

void ScopeWindow::Command12_Click() {
    model_.sendToPcClicked();
    watchLogger();
}

void ScopeWindow::Command13_Click() {
    model_.startSamplingClicked();
    watchLogger();
}

void ScopeWindow::Command17_Click() { model_.setRateClicked(133, "1 kHz"); }

void ScopeWindow::Command19_Click() { model_.setRateClicked(129, "200 Hz"); }

void ScopeWindow::RegulatorRun() {
    model_.startRegulatorRun();
    watchLogger();
}

void ScopeWindow::sig_gen_but_Click() { apply(model_.signalClicked()); }

void ScopeWindow::Command6_Click() {
    model_.stopClicked();
    watchLogger();
}

void ScopeWindow::Command8_Click() {
    Picture1->image().fill(Qt::black);
    Picture1->update();
}

void ScopeWindow::cursor_down_Click() {
    const Redraw r = model_.cursorDownClicked();
    Text2->setText(Q(model_.Text2));
    apply(r);
}

void ScopeWindow::Left_shift_but_Click() { model_.leftShiftClicked(); }

void ScopeWindow::Right_shift_but_Click() { model_.rightShiftClicked(); }

void ScopeWindow::Command1_Click() {
    model_.Text1 = "0";  // the window's scale starts at its left edge
    Text1->setText("0");
}

void ScopeWindow::ch_Click(int k) { model_.channelClicked(k); }

void ScopeWindow::CountTimeout() {
    auto show = showMessage ? showMessage : [this](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, this);
        ExecMessageBox(box);
    };
    for (const std::string& text : model_.countTimeout()) show(Q(text));
}

void ScopeWindow::ShowAboutBox() {
    auto* about = new AboutBox(this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setModal(false);
    about->show();
}

}  // namespace trell::gui
