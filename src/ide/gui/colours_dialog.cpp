#include "ide/gui/colours_dialog.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/gui/fixed_border.h"
#include "core/workspace.h"
#include "ide/gui/qt_text.h"

namespace trell::gui {

namespace {

constexpr int kStepButtonWidth = 28;
constexpr int kKeyF1 = 112;
constexpr int kKeyJ = 74;

QPushButton* SmallButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Narrow, yet wide enough for ">>" in a large system font.
    b->setFixedWidth(std::max(kStepButtonWidth, b->fontMetrics().horizontalAdvance(">>") + 12));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

ColoursDialog::ColoursDialog(Workspace& ws, std::function<void()> applied, QWidget* parent)
    : QDialog(parent), ws_(ws), applied_(std::move(applied)), form_(LoadColoursForm(ws)) {
    setObjectName("frmColours");
    setWindowTitle("Change Colours and Fonts");
    SetFixedBorder(this);
    setModal(true);

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto frame = [&](const char* name, const QString& caption) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(name);
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(2);
        column->addWidget(box);
        return std::pair{box, grid};
    };
    auto [basic, basicGrid] = frame("fraBasic", "BASIC Window");
    addColourRow(basic, basicGrid, 0, "Background", "cmdBB", ColourRow::BasicBack);
    addColourRow(basic, basicGrid, 1, "Foreground", "cmdBF", ColourRow::BasicFore);
    addFontRow(basic, basicGrid, 2, "cmdBFont", true);
    auto [assembly, assemblyGrid] = frame("fraAssembly", "ASSEMBLY Window");
    addColourRow(assembly, assemblyGrid, 0, "Background", "cmdAB", ColourRow::AsmBack);
    addColourRow(assembly, assemblyGrid, 1, "Foreground", "cmdAF", ColourRow::AsmFore);
    addFontRow(assembly, assemblyGrid, 2, "cmdAFont", false);
    auto [status, statusGrid] = frame("fraStatus", "STATUS Window");
    addColourRow(status, statusGrid, 0, "Background", "cmdSB", ColourRow::StatusBack);
    addColourRow(status, statusGrid, 1, "Foreground", "cmdSF", ColourRow::StatusFore);
    auto [buttons, buttonsGrid] = frame("fraButtons", "Buttons");
    addColourRow(buttons, buttonsGrid, 0, "Palette", "cmdBut", ColourRow::Buttons);

    auto* commands = new QHBoxLayout;
    auto* cmdDefault = new QPushButton("Default", this);
    cmdDefault->setObjectName("cmdDefault");
    cmdDefault->setAutoDefault(false);
    auto* cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    auto* cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    commands->addWidget(cmdDefault);
    commands->addWidget(cmdCancel);
    commands->addWidget(cmdOK);
    column->addLayout(commands);
    connect(cmdDefault, &QPushButton::clicked, this, &ColoursDialog::cmdDefault_click);
    connect(cmdCancel, &QPushButton::clicked, this, &ColoursDialog::cmdCancel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &ColoursDialog::cmdOK_Click);
}

void ColoursDialog::addColourRow(QGroupBox* frame, QGridLayout* grid, int row, const QString& label,
                                 const QString& prefix, ColourRow target) {
    struct Button {
        const char* suffix;
        const char* caption;
        bool isPalette;
        ColourStep step;
    };
    const Button buttons[] = {{"DownDown", "<<", false, ColourStep::DownDown},
                              {"Down", "<", false, ColourStep::Down},
                              {"Paleta", "P", true, ColourStep::Up},
                              {"Up", ">", false, ColourStep::Up},
                              {"UpUp", ">>", false, ColourStep::UpUp}};
    int col = 0;
    for (const Button& b : buttons) {
        QPushButton* button = SmallButton(frame, (prefix + b.suffix).toLatin1().constData(), b.caption);
        grid->addWidget(button, row, col++);
        if (b.isPalette) {
            connect(button, &QPushButton::clicked, this, [this, target] { palette(target); });
        } else {
            const ColourStep step = b.step;
            connect(button, &QPushButton::clicked, this, [this, target, step] {
                StepRowColour(ws_, form_, target, step);
                changed();
            });
        }
    }
    grid->addWidget(new QLabel(label, frame), row, col);
}

void ColoursDialog::addFontRow(QGroupBox* frame, QGridLayout* grid, int row, const char* name, bool basic) {
    auto* button = new QPushButton("Font", frame);
    button->setObjectName(name);
    button->setAutoDefault(false);
    grid->addWidget(button, row, 0, 1, 5);
    grid->addWidget(new QLabel("Font", frame), row, 5);
    connect(button, &QPushButton::clicked, this, [this, basic] { chooseFont(basic); });
}

void ColoursDialog::palette(ColourRow row) {
    // A cancelled colour dialog changes nothing.
    const QColor chosen = QColorDialog::getColor(ToQColor(RowColour(ws_, row)), this);
    if (!chosen.isValid()) return;
    SetRowColour(ws_, row, ToColourValue(chosen));
    changed();
}

void ColoursDialog::chooseFont(bool basic) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, this);
    if (!ok) return;
    PaneFont chosen = ToPaneFont(font);
    if (chosen.Size <= 0) return;  // a font sized in pixels has no point size to keep
    if (basic) SetBasicFont(ws_, chosen);
    else SetAsmFont(ws_, chosen);
    changed();
}

void ColoursDialog::changed() {
    if (applied_) applied_();
}

void ColoursDialog::cmdOK_Click() { accept(); }

void ColoursDialog::cmdCancel_Click() {
    CancelColours(ws_, form_);
    changed();
    reject();
}

void ColoursDialog::cmdDefault_click() {
    ApplyDefaultColours(ws_);
    changed();
}

void ColoursDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    const int code = e->key() == Qt::Key_F1 ? kKeyF1 : e->key() == Qt::Key_J ? kKeyJ : 0;
    if (code != 0 && ColoursKeyDown(ws_, code)) {
        changed();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ColoursDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

}  // namespace trell::gui
