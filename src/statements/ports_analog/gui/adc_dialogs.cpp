/*
 * Builds the ADC_Config and ADC_Store dialogs as Qt widgets over form objects that hold the
 * choices. In the configuration dialog a click goes through handle(), which changes the form, and
 * showForm() then copies the whole form back to the controls, so the form decides what is shown.
 * The flag showing_ keeps that copying from being taken for clicks. The device label, the port
 * table and the list of offered configurations are read once, while the dialog is built. The store
 * dialog has one list and passes the chosen position straight to its form. ADCDialogs() ties both
 * to their statement kinds.
 */
#include "statements/ports_analog/gui/adc_dialogs.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QVBoxLayout>

#include "core/gui/form_controls.h"

namespace trell::gui {

namespace {

// Grid sizes: 900 twips a column, 500 twips the heading row.
constexpr int kColumnWidth = 64;
constexpr int kHeadingHeight = 34;
// Shared by the table's rows and the options beside them; the two line up only while both use the
// same height.
constexpr int kRowHeight = 20;

// The parent matters beyond ownership: Qt makes radio buttons with the same parent exclude one
// another, so each set of alternatives needs a parent of its own.
QRadioButton* Option(const QString& caption, const char* name, QWidget* parent, QLayout* to) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    to->addWidget(b);
    return b;
}

}  // namespace

// ---- frmADC ----

ADCConfigDialog::ADCConfigDialog(Workspace& ws, const Statement& statement, StatementForm& f, QWidget* parent)
    : FormDialog(ws, statement, f, "ADC_Config", "ADC_Config", parent) {
    setObjectName("frmADC");
    ADCConfigForm& fm = form();

    auto* title = new QHBoxLayout;
    auto* heading = new QLabel("Analog To Digital Converter Configuration         PIC ", this);
    Label4 = new QLabel(QString::fromStdString(fm.Label4), this);
    Label4->setObjectName("Label4");
    title->addWidget(heading);
    title->addWidget(Label4);
    title->addStretch();
    body_->addLayout(title);

    auto* top = new QHBoxLayout;
    auto* channels = new QGroupBox("Channel Selection", this);
    channels->setObjectName("Frame1");
    auto* grid = new QGridLayout(channels);
    for (int n = 0; n < 8; ++n) {
        auto* b = new QRadioButton(QString("Channel %1").arg(n), channels);
        b->setObjectName(QString("channel_%1").arg(n));
        grid->addWidget(b, n % 3, n / 3);  // three columns: 0 to 2, 3 to 5, 6 and 7
        channel[static_cast<size_t>(n)] = b;
        connect(b, &QRadioButton::toggled, this, [this, n](bool on) {
            // toggled also fires for the button that loses the choice. Without this test, going
            // from channel 2 to channel 5 would report both, in an order the handler should not
            // depend on.
            if (on) handle([&] { form().clickChannel(n); });
        });
    }
    top->addWidget(channels);

    auto* right = new QVBoxLayout;
    auto* power = new QGroupBox("A/D Converter Power Supply", this);
    auto* pl = new QHBoxLayout(power);
    power_on = Option("On", "power_on", power, pl);
    power_off = Option("Off", "power_off", power, pl);
    resultFrame = new QGroupBox("Result Format", this);
    resultFrame->setObjectName("resultFrame");
    auto* rl = new QHBoxLayout(resultFrame);
    right_just = Option("Right Justified", "right_just", resultFrame, rl);
    left_just = Option("Left Justified", "left_just", resultFrame, rl);
    auto* handling = new QGroupBox("Conversion handling", this);
    auto* hl = new QHBoxLayout(handling);
    interrupt_opt = Option("Interrupt", "interrupt_opt", handling, hl);
    polling_opt = Option("Polling", "polling_opt", handling, hl);
    right->addWidget(power);
    right->addWidget(resultFrame);
    right->addWidget(handling);
    top->addLayout(right);
    body_->addLayout(top);
    // One connection serves the pair. Choosing Off switches On off by exclusion, so its signal
    // arrives with false and clickPower(false) runs. The result format and conversion handling
    // pairs work the same way.
    connect(power_on, &QRadioButton::toggled, this, [this](bool on) { handle([&] { form().clickPower(on); }); });
    connect(right_just, &QRadioButton::toggled, this,
            [this](bool on) { handle([&] { form().clickResultFormat(on); }); });
    connect(interrupt_opt, &QRadioButton::toggled, this,
            [this](bool on) { handle([&] { form().clickInterrupt(on); }); });

    // The port configuration table, with an option beside each row.
    auto* ports = new QGroupBox("Port Control", this);
    auto* portsLayout = new QHBoxLayout(ports);
    auto* options = new QWidget(ports);
    auto* ol = new QVBoxLayout(options);
    ol->setContentsMargins(0, 0, 0, 0);
    ol->setSpacing(0);
    // Skips the heading row, so that the first option starts beside the first configuration row of
    // the table.
    ol->addSpacing(kHeadingHeight + 1);
    const PortConfigGrid& g = fm.grid;
    // Options are stacked without gaps in the order offeredConfigs() gives, so that order must
    // match the table's rows. Each value is also an unchecked index into port_config and must lie
    // in 0 to 15.
    for (int config : fm.offeredConfigs()) {
        auto* b = new QRadioButton(options);
        b->setObjectName(QString("port_config_%1").arg(config));
        b->setFixedHeight(kRowHeight);
        ol->addWidget(b);
        port_config[static_cast<size_t>(config)] = b;
        connect(b, &QRadioButton::toggled, this, [this, config](bool on) {
            if (on) handle([&] { form().clickPortConfig(config); });
        });
    }
    ol->addStretch();
    portsLayout->addWidget(options);

    // At least 16 rows, the heading and 15 more, even when the table has fewer. With no columns
    // the model gets no rows either, which leaves an empty view.
    const int rows = std::max<int>(16, static_cast<int>(g.cells.size()));
    gridModel = new QStandardItemModel(g.columns > 0 ? rows : 0, g.columns, this);
    for (size_t r = 0; r < g.cells.size(); ++r)
        for (size_t c = 0; c < g.cells[r].size(); ++c) {
            auto* item = new QStandardItem(QString::fromStdString(g.cells[r][c]));
            item->setEditable(false);
            item->setTextAlignment(Qt::AlignCenter);
            if (r == 0) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            // The model takes ownership of the item. Cells a shorter row does not have are left
            // without one and show blank.
            gridModel->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    MSFlexGrid1 = new QTableView(ports);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->setModel(gridModel);
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setFocusPolicy(Qt::NoFocus);
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A style's own minimum section size can be larger than 20 pixels and would then stretch the
    // rows away from their options.
    MSFlexGrid1->verticalHeader()->setMinimumSectionSize(1);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Without columns the model was made with no rows, so there is no row 0 to size.
    if (g.columns > 0) MSFlexGrid1->setRowHeight(0, kHeadingHeight);
    MSFlexGrid1->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    // Room for at most 11 columns, with 4 pixels to spare: 8 columns ask for 516 pixels, while 11
    // or 13 both ask for 708 and the rest is reached by scrolling.
    MSFlexGrid1->setMinimumWidth(std::min(g.columns, 11) * kColumnWidth + 4);
    MSFlexGrid1->setMinimumHeight(kHeadingHeight + 15 * kRowHeight + 4);
    portsLayout->addWidget(MSFlexGrid1);
    body_->addWidget(ports);

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    showForm();
}

// The form is marked as touched before the handler changes it, and the redisplay comes last
// because one choice may alter what other controls show. The handler runs before this returns, so
// the callers' lambdas can capture their arguments by reference.
template <class F> void ADCConfigDialog::handle(F f) {
    if (showing_) return;
    form().touched();
    f();
    showForm();
}

// Setting a button can raise toggled, which leads back to handle(). With showing_ up that call
// returns at once; otherwise filling the controls would mark the form as changed and start another
// showForm() inside this one.
void ADCConfigDialog::showForm() {
    showing_ = true;
    const ADCConfigForm& f = form();
    for (int n = 0; n < 8; ++n) {
        QRadioButton* b = channel[static_cast<size_t>(n)];
        b->setVisible(f.channelVisible[static_cast<size_t>(n)]);
        SetChosen(b, f.channel == n);
    }
    SetChosen(power_on, f.powerOn);
    SetChosen(power_off, !f.powerOn);
    SetChosen(right_just, f.rightJustified);
    SetChosen(left_just, !f.rightJustified);
    resultFrame->setEnabled(f.resultFormatEnabled);
    SetChosen(interrupt_opt, f.interrupt);
    SetChosen(polling_opt, !f.interrupt);
    // Configurations that were not offered have a null entry and are skipped. If pcfg is one of
    // them, no option is chosen.
    for (size_t c = 0; c < port_config.size(); ++c)
        if (port_config[c]) SetChosen(port_config[c], f.pcfg == static_cast<int>(c));
    showing_ = false;
}

// ---- frmADCStore ----

ADCStoreDialog::ADCStoreDialog(Workspace& ws, const Statement& statement, StatementForm& f, QWidget* parent)
    : FormDialog(ws, statement, f, "ADC_Store", "ADC_Store", parent) {
    setObjectName("frmADCStore");
    auto& fm = form();
    auto* heading = new QLabel("Store sample into 16-bit variable (word or sword)", this);
    heading->setObjectName("Label1");
    body_->addWidget(heading);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("ADC_Store", this);
    label->setObjectName("Label2");
    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    for (const std::string& v : fm.Combo1) Combo1->addItem(QString::fromStdString(v));
    // An index of -1 leaves the list with nothing chosen.
    Combo1->setCurrentIndex(fm.selected);
    Combo1->setMinimumWidth(160);
    label->setBuddy(Combo1);
    row->addWidget(label);
    row->addWidget(Combo1);
    body_->addLayout(row);
    // activated fires for a choice made by the person, not for setCurrentIndex(), so this dialog
    // needs no showing_ flag. The index counts in the order of fm.Combo1, because the items were
    // added in that order.
    connect(Combo1, &QComboBox::activated, this,
            [this](int index) { form().choose(index); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Each factory takes the base StatementForm, but the dialog works on its own form type, so a kind
// must be paired with the form made for that kind. The new dialog belongs to its parent; with a
// null parent the caller has to delete it.
DialogDescriptions ADCDialogs() {
    DialogDescriptions dialogs;
    dialogs.add("ADC_Config", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ADCConfigDialog(ws, st, form, parent);
    });
    dialogs.add("ADC_Store", [](Workspace& ws, const Statement& st, StatementForm& form, QWidget* parent) {
        return new ADCStoreDialog(ws, st, form, parent);
    });
    return dialogs;
}

}  // namespace trell::gui
