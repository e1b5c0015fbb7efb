#include "ide/gui/main_window.h"
#include "ide/gui/standard_dialogs.h"
#include "ide/gui/text_editor_window.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "board/board_description.h"
#include "core/display.h"
#include "core/gui/regional_sign.h"
#include "core/gui/statement_dialog.h"
#include "core/statement.h"
#include "core/workspace.h"
#include "ide/command_panel_table.h"
#include "core/gui/about_box.h"
#include "ide/gui/colours_dialog.h"
#include "ide/gui/command_panel.h"
#include "ide/gui/desktop_registry.h"
#include "ide/gui/error_report_window.h"
#include "ide/gui/help_window.h"
#include "ide/gui/pane_layout.h"
#include "ide/gui/pane_models.h"
#include "core/gui/product_picture.h"
#include "ide/gui/program_printer.h"
#include "ide/gui/qt_text.h"
#include "ide/gui/qt_ui.h"
#include "ide/main_commands.h"
#include "ide/printout.h"
#include "ide/settings_file.h"
#include "board/gui/qt_serial_port.h"
#include "ide/standard_statements.h"
#include "tools/scope/gui/scope_window.h"

namespace trell::gui {

namespace {

// Sizes as designed, in pixels (a twip is 1/15 pixel at 96 dots per inch).
constexpr int kColumnWidth = 122;
constexpr int kTopBlockHeight = 82;
constexpr int kStatementRowHeight = 18;
constexpr int kStatementRows = 17;
constexpr int kStatusHeight = 112;
constexpr int kProgressTop = 50;
constexpr int kProgressHeight = 17;
const char* const kStatusHeading = "                           STATUS";

QFont DesignFont(const char* family, double points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QListView* MakePane(QWidget* parent, const char* name, QAbstractItemModel* model, QAbstractItemDelegate* delegate) {
    auto* view = new QListView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setItemDelegate(delegate);
    view->setUniformItemSizes(true);  // a redraw of 10,000 rows costs no more than one screenful
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setTextElideMode(Qt::ElideNone);
    return view;
}

void SetColours(QWidget* w, int back, int fore) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, ToQColor(back));
    pal.setColor(QPalette::Window, ToQColor(back));
    pal.setColor(QPalette::Text, ToQColor(fore));
    pal.setColor(QPalette::WindowText, ToQColor(fore));
    w->setPalette(pal);
}

std::vector<std::string> SplitRows(const std::string& text) {
    std::vector<std::string> rows;
    if (text.empty()) return rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(start, end - start);
        if (!row.empty() && row.back() == '\r') row.pop_back();
        rows.push_back(std::move(row));
        start = end + 1;
    }
    return rows;
}

}  // namespace

MainWindow::MainWindow(Workspace& ws, QtUi& ui, QWidget* parent)
    : QMainWindow(parent),
      ws_(ws),
      ui_(ui),
      statements_(&StandardStatements()),
      dialogs_(&StandardDialogs()),
      editLineKinds_(&EditLineKinds()),
      desktop_(std::make_unique<XdgDesktopRegistry>()),
      printer_(std::make_unique<QtLinePrinter>()),
      help_(std::make_unique<HelpWindow>()) {
    setObjectName("frmMain");
    ws_.RegionalDecimalSign = LocaleDecimalSign();
    setWindowIcon(QIcon(ProductPicture(QSize(64, 64))));
    resize(790, 543);  // 11850 x 8145 twips
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(grey);
    // exit, not quit: quit first asks every window to close, and this window
    // refuses every close that is not Exit itself.
    endProcess = [] { QCoreApplication::exit(0); };

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* column = new QWidget(central);
    column->setFixedWidth(kColumnWidth);
    buildLeftColumn(column);
    auto* area = new QWidget(central);
    buildPanes(area);
    row->addWidget(column);
    row->addWidget(area, 1);
    setCentralWidget(central);
    buildMenus();
    // The statement panel and the Commands menu; the window's key handler is
    // the quick entry.
    panel_ = new CommandPanel(*this, ws_);
    keyPreview = [this](QKeyEvent* e) { return panel_->keyPreview(e); };
    formKeyDown = [this](int code, int shift) { panel_->formKeyDown(code, shift); };

    errorReport_ = new ErrorReportWindow(this);
    ui_.attach(this);
    // Key preview, hover highlight and the program list's right button see
    // the events of every control of the window.
    qApp->installEventFilter(this);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::geometryChanged, this, [this] { setResolution(); });
    applyAppearance();
    applyViewState();
    wireProjectAndBuildCommands();
    wireTextEditor();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    ui_.attach(nullptr);
}

void MainWindow::buildLeftColumn(QWidget* column) {
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    topButtons_ = new QStackedWidget(column);
    topButtons_->setFixedHeight(kTopBlockHeight);
    const QFont buttonFont = DesignFont("Verdana", 8.25, true);

    // File and compile buttons.
    auto* normal = new QWidget;
    auto* grid = new QGridLayout(normal);
    grid->setContentsMargins(0, 1, 0, 0);
    grid->setSpacing(0);
    auto fileButton = [&](const char* name, QStyle::StandardPixmap icon, const char* tip, int col) {
        auto* b = new QToolButton(normal);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setFixedSize(41, 25);
        b->setEnabled(false);  // the project-file commands
        grid->addWidget(b, 0, col);
        return b;
    };
    cmdNew = fileButton("cmdNew", QStyle::SP_FileIcon, "New", 0);
    cmdLoad = fileButton("cmdLoad", QStyle::SP_DialogOpenButton, "Open", 1);
    cmdSave = fileButton("cmdSave", QStyle::SP_DialogSaveButton, "Save", 2);
    cmdCompile = new QPushButton("Compile && Check", normal);
    cmdCompile->setObjectName("cmdCompile");
    cmdCompile->setFont(buttonFont);
    cmdCompile->setFixedHeight(22);
    cmdCompile->setEnabled(false);  // the compile command
    grid->addWidget(cmdCompile, 1, 0, 1, 3);
    cmdEditor = new QPushButton("Editor", normal);
    cmdEditor->setObjectName("cmdEditor");
    cmdEditor->setFont(buttonFont);
    cmdEditor->setFixedHeight(19);
    cmdEditor->setEnabled(false);  // the text editor
    grid->addWidget(cmdEditor, 2, 0, 1, 3);
    auto* commandLine = new QHBoxLayout;
    commandLine->setSpacing(0);
    Label3 = new QLabel("Command :", normal);
    Label3->setObjectName("Label3");
    Label3->setFont(DesignFont("Verdana", 6.75));
    Label3->setFixedSize(57, 14);
    lblCommand = new QLabel(normal);
    lblCommand->setObjectName("lblCommand");
    lblCommand->setFont(DesignFont("Verdana", 8.25));
    lblCommand->setAutoFillBackground(true);
    lblCommand->setFixedHeight(14);
    commandLine->addWidget(Label3);
    commandLine->addWidget(lblCommand, 1);
    grid->addLayout(commandLine, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);
    topButtons_->addWidget(normal);

    // The text editor's buttons, shown in their place while the editor is open.
    auto* editing = new QWidget;
    auto* editGrid = new QGridLayout(editing);
    editGrid->setContentsMargins(0, 0, 0, 0);
    editGrid->setSpacing(0);
    auto editButton = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, editing);
        b->setObjectName(name);
        b->setFont(buttonFont);
        return b;
    };
    cmdCancelEdit = editButton("cmdCancelEdit", "Cancel changes");
    cmdUndoRichTxt = editButton("cmdUndoRichTxt", "Undo");
    cmdRedoRichTxt = editButton("cmdRedoRichTxt", "Redo");
    cmdFind = editButton("cmdFind", "Find");
    cmdBack = editButton("cmdBack", "Interpreter");
    cmdCancelEdit->setFixedHeight(25);
    for (QPushButton* b : {cmdUndoRichTxt, cmdRedoRichTxt, cmdFind}) b->setFixedHeight(26);
    cmdBack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    editGrid->addWidget(cmdCancelEdit, 0, 0, 1, 3);
    editGrid->addWidget(cmdUndoRichTxt, 1, 0);
    editGrid->addWidget(cmdRedoRichTxt, 1, 1);
    editGrid->addWidget(cmdFind, 1, 2);
    editGrid->addWidget(cmdBack, 2, 0, 1, 3);
    topButtons_->addWidget(editing);
    topButtons_->setCurrentIndex(0);
    layout->addWidget(topButtons_);

    // The statement command panel: its buttons and the Variables button.
    commandPanel_ = new QWidget(column);
    commandPanel_->setObjectName("commandPanel");
    commandPanel_->setMinimumHeight(kStatementRows * kStatementRowHeight);
    commandPanel_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(commandPanel_);

    variablesModel_ = new TextRowsModel(&ws_.VariableListRows, this);
    lstVariables = MakePane(column, "lstVariables", variablesModel_, new PaneRowDelegate(this));
    lstVariables->setFont(DesignFont("Courier New", 8.25));
    layout->addWidget(lstVariables, 1);
}

void MainWindow::buildPanes(QWidget* area) {
    paneLayout_ = new PaneLayout([this] { return ws_.BasicPaneRatio; }, area);
    auto* delegate = new PaneRowDelegate(this);

    programModel_ = new ProgramPaneModel(ws_, this);
    lstBasic = MakePane(area, "lstBasic", programModel_, delegate);
    listingModel_ = new TextRowsModel(&ws_.AsmPaneRows, this);
    lstAssembler = MakePane(area, "lstAssembler", listingModel_, delegate);
    statusModel_ = new TextRowsModel(nullptr, this);
    statusModel_->setRows({kStatusHeading});
    lstStatus = MakePane(area, "lstStatus", statusModel_, delegate);
    lstStatus->setFont(DesignFont("Verdana", 6.75));
    definitionsModel_ = new TextRowsModel(&ws_.DefinitionRows, this);
    lstVar = MakePane(area, "lstVar", definitionsModel_, delegate);
    lstVar->hide();
    ProgressBar1 = new QProgressBar(area);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();

    paneLayout_->setWidget(PaneLayout::Basic, lstBasic);
    paneLayout_->setWidget(PaneLayout::Status, lstStatus);
    paneLayout_->setWidget(PaneLayout::Assembler, lstAssembler);
    paneLayout_->setWidget(PaneLayout::Definitions, lstVar);
    paneLayout_->setWidget(PaneLayout::Progress, ProgressBar1);
    paneLayout_->setStatusHeight(kStatusHeight);
    paneLayout_->setProgressPlace(kProgressTop, kProgressHeight);
    ProgressBar1->raise();

    // A row the user selects (by mouse or keys) is the list's Click; the
    // focus alone marks no row, as in a list box with nothing selected.
    connect(lstBasic->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (!syncing_ && !selected.indexes().isEmpty()) lstBasic_Click(selected.indexes().front().row());
            });
    connect(lstAssembler->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (!syncing_ && !selected.indexes().isEmpty())
                    lstAssembler_Click(selected.indexes().front().row());
            });
    connect(lstBasic, &QListView::doubleClicked, this, [this] { lstBasic_DblClick(); });
    connect(lstStatus, &QListView::clicked, this, [this](const QModelIndex& i) { lststatus_Click(i.row()); });
}

QAction* MainWindow::addAction(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                               bool enabled) {
    auto* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setEnabled(enabled);
    return a;
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    // Items whose commands other parts of the program provide start disabled.
    constexpr bool later = false;

    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    addAction(file, "mnuNewFile", "&New File", QKeySequence("Ctrl+N"), later);
    addAction(file, "mnuLoad", "&Open...", QKeySequence(Qt::Key_F3), later);
    addAction(file, "mnuClose", "Close", {}, later);
    file->addSeparator();
    addAction(file, "mnuCompile", "&Compile && Check" + QString(13, ' '), QKeySequence("Ctrl+C"), later);
    file->addSeparator();
    addAction(file, "mnuSave", "&Save", QKeySequence(Qt::Key_F2), later);
    addAction(file, "mnuSaveAs", "Save &As...", {}, later);
    file->addSeparator();
    addAction(file, "mnuPrintSetup", "Printer Properties", {}, later)->setVisible(false);
    connect(addAction(file, "mnuPrintBasic", "&Print Basic"), &QAction::triggered, this,
            &MainWindow::mnuPrintBasic_Click);
    connect(addAction(file, "mnuPrintAssembler", "Print Assembler"), &QAction::triggered, this,
            &MainWindow::mnuPrintAssembler_Click);
    SepRecentFiles = file->addSeparator();
    SepRecentFiles->setObjectName("SepRecentFiles");
    SepRecentFiles->setVisible(false);
    for (int i = 1; i <= kMaxRecentFiles; ++i) {
        QAction* item = addAction(file, QString("mnuRecentFiles%1").arg(i).toLatin1().constData(), "", {}, later);
        item->setVisible(false);
        mnuRecentFiles.push_back(item);
    }
    file->addSeparator()->setObjectName("sepEXIT");
    connect(addAction(file, "mnuExit", "E&xit", QKeySequence(Qt::Key_F12)), &QAction::triggered, this,
            &MainWindow::mnuExit_Click);

    QMenu* edit = bar->addMenu("&Edit");
    edit->setObjectName("mnuEdit");
    connect(addAction(edit, "mnuEditLine", "&Edit Line"), &QAction::triggered, this, &MainWindow::lstBasic_DblClick);
    edit->addSeparator();
    connect(addAction(edit, "mnuInsLine", "In&sert Line"), &QAction::triggered, this, &MainWindow::mnuInsLine_Click);
    edit->addSeparator();
    connect(addAction(edit, "mnuDelLine", "&Delete Line", QKeySequence(Qt::Key_Delete)), &QAction::triggered, this,
            &MainWindow::mnuDelLine_Click);
    connect(addAction(edit, "mnuDelAll", "Delete &All" + QString(9, ' '), QKeySequence("Ctrl+A")),
            &QAction::triggered, this, &MainWindow::mnuDelAll_Click);

    mnuCommands = bar->addMenu("&Commands");
    mnuCommands->setObjectName("mnuCommands");

    QMenu* tools = bar->addMenu("&Tools");
    tools->setObjectName("mnuTools");
    connect(addAction(tools, "mnuScope", "Scope"), &QAction::triggered, this, [this] {
        if (scope_) scope_->show();
    });
    addAction(tools, "mnuFloatConv", "Conversion Calculator", {}, later);
    tools->addSeparator();
    mnuChooseBoard = tools->addMenu("Development board");
    mnuChooseBoard->setObjectName("mnuChooseBoard");
    QAction* none = addAction(mnuChooseBoard, "mnuNONEboard", "None", {}, later);
    none->setCheckable(true);
    none->setChecked(true);
    for (const BoardDescription& b : Boards()) {
        QAction* a = addAction(mnuChooseBoard, b.menuItem.c_str(), QString::fromStdString(b.menuCaption),
                               QKeySequence(QString::fromStdString(b.menuKey)), later);
        a->setCheckable(true);
        a->setVisible(b.menuVisible);
    }
    // The boards' own statements, each set in a submenu that its board enables.
    for (const BoardDescription& b : Boards()) {
        if (b.commandsMenu.empty() || boardCommandMenus_.count(b.commandsMenu)) continue;
        const PanelSubmenu* sub = FindPanelSubmenu(b.commandsMenu);
        QMenu* menu = tools->addMenu(sub ? QString::fromStdString(sub->caption) : QString());
        menu->setObjectName(QString::fromStdString(b.commandsMenu));
        menu->setEnabled(false);
        boardCommandMenus_[b.commandsMenu] = menu;
    }

    QMenu* options = bar->addMenu("&Options");
    options->setObjectName("mnuOptions");
    mnuAddress = addAction(options, "mnuAddress", "Show &address in assembly code", QKeySequence(Qt::Key_F5));
    mnuAddress->setCheckable(true);
    mnuAddress->setVisible(false);
    connect(mnuAddress, &QAction::triggered, this, &MainWindow::mnuAddress_Click);
    mnuDefinitions = addAction(options, "mnuDefinitions", "Show &variables" + QString(4, ' '), QKeySequence(Qt::Key_F6));
    mnuDefinitions->setCheckable(true);
    connect(mnuDefinitions, &QAction::triggered, this, &MainWindow::mnuDefinitions_Click);
    options->addSeparator();
    mnuPic = addAction(options, "mnuPic", "Change &PIC type", {}, later);
    addAction(options, "mnuFreq", "Change frequency", {}, later);
    options->addSeparator();
    connect(addAction(options, "mnuAssociate", "Associate .BSC with Qorvane Basic"), &QAction::triggered, this,
            &MainWindow::mnuAssociate_Click);
    connect(addAction(options, "mnuColor", "Change &Colours && Fonts", QKeySequence(Qt::Key_F11)),
            &QAction::triggered, this, &MainWindow::mnuColor_Click);

    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("mnuHelp");
    connect(addAction(help, "mnuQuickHelp", "&Help" + QString(4, ' '), QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, &MainWindow::mnuQuickHelp_Click);
    help->addSeparator();
    connect(addAction(help, "mnuAbout", "&About"), &QAction::triggered, this, &MainWindow::mnuAbout_Click);

    mnuBoardStatus = bar->addAction("");
    mnuBoardStatus->setObjectName("mnuBoardStatus");
    mnuBoardStatus->setVisible(false);
}

void MainWindow::formLoad(const StartupOptions& options) {
    ws_.AppPath = ToBytes(options.appPath);
    InitDefaults(ws_);
    setResolution();
    chooseBoard("");  // no development board
    ws_.WindowTitle = kWindowTitle;
    // The help file; the Scope takes the same file for its own help.
    ws_.HelpFile = ws_.AppPath + "/" + kHelpFileName;
    help_->setHelpFile(ToQString(ws_.HelpFile));
    if (!scope_) {  // the Scope loads hidden now, reading its settings in the folder current now
        ScopeServices services{[this](const std::string& key) { ui_.openHelp(key); },
                               [this] { return ws_.ProgramFileName; }, {}, {}, {}};
        scope_ = std::make_unique<ScopeTool>(std::move(services), std::make_unique<QtSerialPort>(ws_.CommPortDevices));
        scope_->load();
    }
    updateCaption();
    if (!ws_.SettingsLoaded) {
        ws_.SettingsFilePath = ChooseSettingsFilePath(ws_.AppPath, ToBytes(options.configDir));
        LoadSettings(ws_);
        applyAppearance();
        refreshRecentFiles();
        ws_.SettingsLoaded = true;
    }
    ws_.ExePath = ToBytes(options.exePath);
    std::vector<std::string> args;
    for (const QString& a : options.arguments) args.push_back(ToBytes(a));
    ws_.CommandLineFile = CommandLineFromArgs(args);
    if (!ws_.CommandLineFile.empty()) openCommandLineFile();
}

void MainWindow::openCommandLineFile() {
    ws_.OpenFromCommandLine = true;
    if (openProgramFile) openProgramFile();
    ws_.OpenFromCommandLine = false;
}

void MainWindow::updateCaption() { setWindowTitle(ToQString(WindowCaption(ws_))); }

void MainWindow::selectRow(QListView* view, int row, bool ensureVisible) {
    QAbstractItemModel* model = view->model();
    syncing_ = true;
    if (row >= 0 && row < model->rowCount()) {
        const QModelIndex index = model->index(row, 0);
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        if (ensureVisible) view->scrollTo(index, QAbstractItemView::EnsureVisible);
    } else {
        view->selectionModel()->clear();
    }
    syncing_ = false;
}

void MainWindow::refreshProgramPane() {
    const int top = lstBasic->verticalScrollBar()->value();
    programModel_->reload();
    lstBasic->doItemsLayout();
    if (ws_.BasicListScrollToSelection) {
        selectRow(lstBasic, ws_.BasicListIndex, true);
    } else {
        selectRow(lstBasic, ws_.BasicListIndex, false);
        lstBasic->verticalScrollBar()->setValue(top);
    }
}

void MainWindow::refreshListingPane() {
    const int top = lstAssembler->verticalScrollBar()->value();
    listingModel_->reload(&ws_.AsmPaneRows);
    lstAssembler->doItemsLayout();
    lstAssembler->verticalScrollBar()->setValue(top);
    selectRow(lstAssembler, ws_.AsmListIndex, true);
    definitionsModel_->reload(&ws_.DefinitionRows);
    refreshVariablesList();
    applyViewState();
    updateCaption();
}

void MainWindow::refreshVariablesList() { variablesModel_->reload(&ws_.VariableListRows); }

void MainWindow::showStatusText(const std::string& text) {
    // The engine's status rows carry the message; a bare message stands alone
    // only before the first status figures exist.
    statusModel_->setRows(ws_.StatusRows.empty() ? SplitRows(text) : ws_.StatusRows);
    // The memory map and the Variables dialog end with the status, so their
    // lists are brought up to date with it.
    definitionsModel_->reload(&ws_.DefinitionRows);
    variablesModel_->reload(&ws_.VariableListRows);
    // So does every change of device: the panel follows its peripherals.
    if (panel_) panel_->applyState();
}

void MainWindow::showProgress(int percent, bool visible) {
    // While the bar stays up, a new value is painted at most every 20 ms (the
    // bar repaints itself at once on each); it shows every value when it
    // appears or goes and the last one on its way to 100.
    const int value = std::clamp(percent, 0, 100);
    const bool steady = visible && ProgressBar1->isVisible() && value != 100;
    if (!steady || !progressShown_.isValid() || progressShown_.elapsed() >= 20) {
        ProgressBar1->setValue(value);
        progressShown_.start();
    }
    ProgressBar1->setVisible(visible);
    if (visible) ProgressBar1->raise();
}

void MainWindow::applyViewState() {
    mnuDefinitions->setChecked(ws_.DefinitionsView);
    mnuAddress->setChecked(ws_.AddressLayout);
    lstAssembler->setVisible(!ws_.DefinitionsView);
    lstVar->setVisible(ws_.DefinitionsView);
    paneLayout_->activate();
}

void MainWindow::applyAppearance() {
    const PaneAppearance& a = ws_.Appearance;
    SetColours(lstBasic, a.BasicBack, a.BasicFore);
    SetColours(lstVariables, a.VariablesBack, a.BasicFore);
    SetColours(lblCommand, a.VariablesBack, a.BasicFore);
    SetColours(lstAssembler, a.AsmBack, a.AsmFore);
    SetColours(lstStatus, a.StatusBack, a.StatusFore);
    SetColours(lstVar, a.VarBack, a.VarFore);
    lstBasic->setFont(ToQFont(a.BasicFont));
    QFont asmFont = ToQFont(a.AsmFont);
    asmFont.setStyleHint(QFont::TypeWriter);
    lstAssembler->setFont(asmFont);
    lstVar->setFont(ToQFont(a.VarFont));
    applyButtonColours();
}

void MainWindow::applyButtonColours() {
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        const QVariant tag = b->property("Tag");
        if (!tag.isValid()) continue;
        const auto colour = ButtonColourForTag(ws_.ButtonColour, ToBytes(tag.toString()));
        if (!colour) continue;
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, ToQColor(*colour));
        // A disabled caption in a dark shade of its own button: plainly
        // greyed out, and still readable on the coloured face.
        pal.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(*colour).darker(250));
        b->setPalette(pal);
    }
}

void MainWindow::refreshRecentFiles() {
    bool any = false;
    for (size_t i = 0; i < mnuRecentFiles.size(); ++i) {
        QAction* item = mnuRecentFiles[i];
        const bool used = i < ws_.RecentFiles.size() && !ws_.RecentFiles[i].empty();
        // "&&" shows a file name's own ampersand instead of an access key.
        item->setText(used ? ToQString(ws_.RecentFiles[i]).replace("&", "&&") : QString());
        item->setVisible(used);
        any = any || used;
    }
    SepRecentFiles->setVisible(any);
}

void MainWindow::setResolution() {
    ws_.BasicPaneRatio = NormalisedPaneRatio(ws_.BasicPaneRatio);
    paneLayout_->invalidate();
    paneLayout_->activate();
    placeEditor();
}

void MainWindow::resetButtonHighlight() {
    for (QAbstractButton* b : statementButtons_) {
        QFont f = b->font();
        if (f.bold()) {
            f.setBold(false);
            b->setFont(f);
        }
    }
}

void MainWindow::registerStatementButton(QAbstractButton* button) {
    statementButtons_.push_back(button);
    button->setAttribute(Qt::WA_Hover);
    applyButtonColours();
}

void MainWindow::focusProgramList() { lstBasic->setFocus(); }

void MainWindow::focusAfterStatement() {
    if (ws_.textEditorMode() && focusEditor) focusEditor();
    else focusProgramList();
}

void MainWindow::setTextEditorButtons(bool shown) { topButtons_->setCurrentIndex(shown ? 1 : 0); }

void MainWindow::setDesktopRegistry(std::unique_ptr<DesktopRegistry> registry) { desktop_ = std::move(registry); }

void MainWindow::setLinePrinter(std::unique_ptr<LinePrinter> printer) { printer_ = std::move(printer); }

void MainWindow::mnuPrintBasic_Click() { PrintProgram(ws_, *printer_); }

void MainWindow::mnuPrintAssembler_Click() { PrintAssembler(ws_); }

void MainWindow::mnuColor_Click() {
    ColoursDialog dialog(ws_, [this] { applyAppearance(); }, this);
    dialog.exec();
    // The fonts change the panes.
    setResolution();
}

void MainWindow::setRegistries(const StatementRegistry* statements, const DialogRegistry* dialogs,
                               const std::vector<EditLineKind>* editLineKinds) {
    statements_ = statements;
    dialogs_ = dialogs;
    editLineKinds_ = editLineKinds ? editLineKinds : &EditLineKinds();
    panel_->setRegistries(statements, dialogs);
}

// --- list events -----------------------------------------------------------

void MainWindow::lstBasic_Click(int row) {
    ws_.BasicListIndex = row;
    SyncAssemblerSelection(ws_);
    selectRow(lstAssembler, ws_.AsmListIndex, true);
}

void MainWindow::lstAssembler_Click(int row) {
    ws_.AsmListIndex = row;
    SyncBasicSelection(ws_);
    selectRow(lstBasic, ws_.BasicListIndex, true);
}

void MainWindow::lstBasic_DblClick() { EditLineCommand(ws_, *statements_, *panel_, *editLineKinds_); }

void MainWindow::lststatus_Click(int row) {
    StatusRowClicked(ws_, row, [this] {
        if (mnuPic->isEnabled()) mnuPic->trigger();
    });
    applyViewState();
    lstStatus->selectionModel()->clear();
    focusProgramList();
}

// --- Edit menu ---------------------------------------------------------------

void MainWindow::mnuInsLine_Click() {
    InsertLineCommand(ws_);
    focusProgramList();
}

void MainWindow::mnuDelLine_Click() {
    DeleteLineCommand(ws_);
    focusProgramList();
}

void MainWindow::mnuDelAll_Click() {
    DeleteAllCommand(ws_);
    focusProgramList();
}

// --- Options and Help ---------------------------------------------------------

void MainWindow::mnuDefinitions_Click() {
    ToggleDefinitionsView(ws_);
    applyViewState();
    focusProgramList();
}

void MainWindow::mnuAddress_Click() {
    ToggleAddressLayout(ws_);
    applyViewState();
    focusProgramList();
}

void MainWindow::mnuQuickHelp_Click() {
    ui_.openHelp("");
    focusProgramList();
}

void MainWindow::mnuAbout_Click() {
    AboutBox about(this);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        about.move(screen->availableGeometry().center() - about.rect().center());
    about.exec();
    focusProgramList();
}

void MainWindow::mnuAssociate_Click() {
    AssociateBscFiles(ws_, *desktop_);
    focusProgramList();
}

// --- Exit ----------------------------------------------------------------------

void MainWindow::mnuExit_Click() {
    if (!RunExit(ws_, saveProgram)) {
        focusAfterStatement();
        return;
    }
    help_->close();
    if (endProcess) endProcess();
}

void MainWindow::Form_QueryUnload(bool fromCloseBox) {
    if (fromCloseBox && settleEditorText()) mnuExit_Click();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close box sends a spontaneous close; the desktop's log-off and the
    // program's own requests do not.
    event->ignore();
    Form_QueryUnload(event->spontaneous());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    placeEditor();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The window sees every key before the focused control, once, and only
    // while it is the active window (dialogs keep their keys). An open menu
    // or pop-up keeps every key, so does the menu bar while it is driven by
    // the keyboard, and in text-editor mode the keys are the editor's text.
    const auto previews = [&] {
        if (!keyPreview || QApplication::activeWindow() != this || QApplication::activePopupWidget() ||
            ws_.textEditorMode())
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return watched == this;
        return watched == focus && focus->window() == this && !qobject_cast<QMenuBar*>(focus);
    };
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A key the window's key handler shares with a menu shortcut goes to
        // the handler alone.
        if (previews() && panel_->takesShortcut(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        if (keyToTheEditor(watched, static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::KeyPress:
        if (previews() && keyPreview(static_cast<QKeyEvent*>(event))) return true;
        if (keyToTheEditor(watched, static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::WindowActivate:
        if (watched == this) {
            clickedSinceActivation_ = false;
            handTheKeysToTheEditor();
        }
        break;
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::MouseMove: {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button && std::find(statementButtons_.begin(), statementButtons_.end(), button) != statementButtons_.end()) {
            if (!button->font().bold()) {
                resetButtonHighlight();
                QFont f = button->font();
                f.setBold(true);
                button->setFont(f);
            }
        } else if (watched == lstBasic || watched == lstVariables || watched == cmdBack || watched == lblCommand ||
                   watched == Label3 || (editor_ && watched == editor_->textBox()->viewport())) {
            resetButtonHighlight();
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this) clickedSinceActivation_ = true;
        if (watched == lstBasic->viewport() && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
            ws_.KeyboardInsertMode && formKeyDown) {
            formKeyDown(27, 2);  // Esc with Ctrl: ends keyboard-insert mode
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace trell::gui
