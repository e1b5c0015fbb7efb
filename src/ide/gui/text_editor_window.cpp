#include "ide/gui/text_editor_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "core/file_access.h"
#include "core/gui/fixed_border.h"
#include "core/gui/window_return.h"
#include "core/workspace.h"
#include "ide/gui/qt_text.h"

namespace trell::gui {

namespace {

// A line of program text as the text box holds it: decoded by the program
// pane's rule, with the characters the box would take as a line break shown
// as U+FFFD, so that each line stays one line of the box.
QString ShownLine(std::string_view bytes) {
    QString s = ToQString(std::string(bytes));
    for (QChar& c : s)
        if (c == QChar::ParagraphSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
            c = QChar::ReplacementCharacter;
    return s;
}

// The box's text as it holds it, one U+2029 between lines (its plain text
// would turn no-break spaces into blanks).
QString RawText(const QPlainTextEdit* box) { return box->document()->toRawText(); }

// Qt counts a line break as one character, the engine's text as CR LF.
std::string ToEngine(const QString& s) {
    QString t = s;
    t.replace(QChar::ParagraphSeparator, QChar('\n'));
    std::string out;
    for (char c : ToBytes(t)) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    return out;
}

QString FromEngine(std::string_view s) {
    QString out;
    for (size_t start = 0;;) {
        const size_t end = s.find("\r\n", start);
        out += ShownLine(s.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        out += QChar('\n');
        start = end + 2;
    }
    return out;
}

}  // namespace

EditorWindow::EditorWindow(Workspace& ws, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), ws_(ws) {
    setObjectName("frmEdit");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QMenuBar(this);
    const auto item = [&](const char* name, const char* caption, auto handler) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, handler);
    };
    item("mnuUndo", "   Undo   ", [this] { cmdUndo_click(); });
    item("mnuRedo", "   Redo   ", [this] { cmdRedo_click(); });
    item("mnuComment", "   Comment block   ", [this] { cmdComment_Click(); });
    item("mnuUncomment", "   Uncomment block   ", [this] { cmdUncomment_Click(); });
    item("mnuFind", "   Find   ", [this] { cmdFind_Click(); });
    item("mnuCancel", "   Cancel Changes   ", [this] { if (onCancel) onCancel(); });
    item("mnuBackToBasic", "   Return to Interpreter   ", [this] { if (onBack) onBack(); });
    layout->setMenuBar(bar);

    txtBox = new QPlainTextEdit(this);
    txtBox->setObjectName("txtBox");
    txtBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtBox->setUndoRedoEnabled(false);  // the window's own ring serves
    txtBox->viewport()->setMouseTracking(true);  // the mouse over the text clears the button highlight
    layout->addWidget(txtBox, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption, auto handler) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
        return b;
    };
    button("cmdBackToBasic", "Accept this code and back to the Basic", [this] { if (onBack) onBack(); });
    button("CmdESC", "Cancel changes", [this] { if (onCancel) onCancel(); });
    button("cmdFind", "Find", [this] { cmdFind_Click(); });
    layout->addLayout(buttons);

    // Form_Load: the BASIC list's look, the text built afresh, the first snapshot.
    const PaneAppearance& look = ws_.Appearance;
    QFont font(QString::fromStdString(look.BasicFont.Name));
    font.setPointSizeF(look.BasicFont.Size);
    font.setBold(look.BasicFont.Bold);
    font.setItalic(look.BasicFont.Italic);
    txtBox->setFont(font);
    const auto colour = [](int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); };
    QPalette p = txtBox->palette();
    p.setColor(QPalette::Base, colour(look.BasicBack));
    p.setColor(QPalette::Text, colour(look.BasicFore));
    txtBox->setPalette(p);

    ring_.reset();
    connect(txtBox, &QPlainTextEdit::textChanged, this, [this] { ring_.changed(text()); });
    // Each line is shown decoded; the bytes behind it are kept for the hand-back.
    originals_ = SplitTextLines(EditorText(ws_));
    shown_.reserve(originals_.size());
    QString all;
    for (const std::string& line : originals_) {
        const QString shown = ShownLine(line);
        shown_.push_back(ToBytes(shown));
        all += shown;
        all += QChar('\n');
    }
    txtBox->setPlainText(all);
    txtBox->moveCursor(QTextCursor::End);
    opened_ = RawText(txtBox);
}

bool EditorWindow::textChanged() const { return RawText(txtBox) != opened_; }

std::string EditorWindow::handBackText() const {
    std::vector<std::string> edited;
    for (const QString& line : RawText(txtBox).split(QChar::ParagraphSeparator)) edited.push_back(ToBytes(line));
    return KeepUntouchedLines(originals_, shown_, edited);
}

EditorBuffer EditorWindow::buffer() const {
    const QTextCursor c = txtBox->textCursor();
    const QString all = RawText(txtBox);
    EditorBuffer b;
    b.text = ToEngine(all);
    b.selStart = ToEngine(all.left(c.selectionStart())).size();
    b.selLength = ToEngine(all.left(c.selectionEnd())).size() - b.selStart;
    return b;
}

void EditorWindow::setBuffer(const EditorBuffer& b) {
    const size_t start = std::min(b.selStart, b.text.size());
    const size_t end = std::min(start + b.selLength, b.text.size());
    if (ToEngine(RawText(txtBox)) != b.text) {
        QTextCursor all(txtBox->document());
        all.select(QTextCursor::Document);
        all.insertText(FromEngine(b.text));  // one change, one snapshot
    }
    QTextCursor c = txtBox->textCursor();
    c.setPosition(FromEngine(b.text.substr(0, start)).size());
    c.setPosition(FromEngine(b.text.substr(0, end)).size(), QTextCursor::KeepAnchor);
    txtBox->setTextCursor(c);
    txtBox->setFocus();
}

void EditorWindow::insertAtCaret(const std::string& text) {
    txtBox->textCursor().insertText(FromEngine(text));
    txtBox->setFocus();
}

void EditorWindow::putBack(const std::optional<EditorBuffer>& state) {
    if (!state) return;
    ring_.UndoReplaying = true;
    setBuffer(*state);  // the caret where the change was
    ring_.UndoReplaying = false;
}

void EditorWindow::cmdUndo_click() { putBack(ring_.undo()); }

void EditorWindow::cmdRedo_click() { putBack(ring_.redo()); }

void EditorWindow::cmdComment_Click() {
    EditorBuffer b = buffer();
    CommentBlock(b);
    setBuffer(b);
}

void EditorWindow::cmdUncomment_Click() {
    EditorBuffer b = buffer();
    UncommentBlock(b);
    setBuffer(b);
}

void EditorWindow::cmdFind_Click() {
    if (!find_) find_ = new FindWindow(*this);
    find_->present();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    // Closed by the system (Alt+F4): the main window decides, so that a
    // changed text is never dropped unasked.
    if (!closingByProgram && onCloseRequest) {
        event->ignore();
        onCloseRequest();
        return;
    }
    QWidget::closeEvent(event);
}

// --- find window --------------------------------------------------------------

FindWindow::FindWindow(EditorWindow& editor)
    : QDialog(&editor), editor_(editor) {
    SetFixedBorder(this, Qt::Tool);
    setObjectName("frmFind");
    setWindowTitle("Find");
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Find What :", this), 0, 0);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName("txtFind");
    txtFind->installEventFilter(this);
    grid->addWidget(txtFind, 0, 1);
    cmdFind = new QPushButton("Find", this);
    cmdFind->setObjectName("cmdFind");
    cmdFind->setDefault(true);
    grid->addWidget(cmdFind, 0, 2);
    chkMatchCase = new QCheckBox("Match Case", this);
    chkMatchCase->setObjectName("chkMatchCase");
    grid->addWidget(chkMatchCase, 1, 0, 1, 2);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command2");
    grid->addWidget(cancel, 1, 2);
    auto* frame = new QGroupBox(this);
    auto* fl = new QHBoxLayout(frame);
    chkReplace = new QCheckBox("Replace With", frame);
    chkReplace->setObjectName("chkReplace");
    txtReplace = new QLineEdit(frame);
    txtReplace->setObjectName("txtReplace");
    txtReplace->setEnabled(false);
    cmdReplace = new QPushButton("Replace", frame);
    cmdReplace->setObjectName("cmdReplace");
    cmdReplace->setEnabled(false);
    fl->addWidget(chkReplace);
    fl->addWidget(txtReplace);
    fl->addWidget(cmdReplace);
    grid->addWidget(frame, 2, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
    connect(cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
    connect(cmdReplace, &QPushButton::clicked, this, [this] { cmdReplace_Click(); });
    connect(chkReplace, &QCheckBox::clicked, this, [this] { chkReplace_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    // Closed by Cancel, Esc or its close box: the keys go back to the text
    // the person was searching, with the caret where the window left it.
    connect(this, &QDialog::finished, this, [this] { giveTheKeysToTheEditor(); });
}

void FindWindow::giveTheKeysToTheEditor() {
    if (editor_.isVisible() && !editor_.closingByProgram) ActivateWithFocus(&editor_, editor_.textBox());
}

void FindWindow::present() {
    // Shown or shown again, the window takes the keys at its search box: what
    // the person types next is the search, never a change to the program.
    // The box has the window's focus before it shows: a button clicked last
    // time (Cancel) would otherwise take it again, and with it the default
    // that Enter presses.
    txtFind->setFocus();
    show();
    cmdFind->setDefault(true);
    txtFind->selectAll();
    selectOnFocus_ = true;
    ActivateWithFocus(this, txtFind);
}

bool FindWindow::eventFilter(QObject* watched, QEvent* event) {
    // The search text is selected again as the box takes the keys, and once
    // more after what is queued then has run: the window's activation drops
    // the selection made before (when a click elsewhere in the window took
    // the box's focus last time), and a word typed would be added to the old
    // one.
    if (watched == txtFind && event->type() == QEvent::FocusIn && selectOnFocus_) {
        selectOnFocus_ = false;
        txtFind->selectAll();
        QTimer::singleShot(0, txtFind, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

void FindWindow::cmdFind_Click() {
    EditorBuffer b = editor_.buffer();
    switch (FindNext(state_, b, txtFind->text().toStdString(), chkMatchCase->isChecked())) {
    case FindOutcome::EmptySearch:
        txtFind->setFocus();
        return;
    case FindOutcome::NotFound: {
        QMessageBox box(QMessageBox::Information, "", kSearchedMessage, QMessageBox::Ok, this);
        ExecMessageBox(box);
        return;
    }
    case FindOutcome::Found:
        editor_.setBuffer(b);
        cmdFind->setText(QString::fromStdString(state_.FindCaption));
        cmdReplace->setEnabled(state_.ReplaceEnabled);
        giveTheKeysToTheEditor();  // at the hit
        return;
    }
}

void FindWindow::cmdReplace_Click() {
    EditorBuffer b = editor_.buffer();
    if (ReplaceHit(state_, b, txtReplace->text().toStdString())) editor_.setBuffer(b);
    cmdReplace->setEnabled(state_.ReplaceEnabled);
    giveTheKeysToTheEditor();
}

void FindWindow::chkReplace_Click() {
    SetReplaceWith(state_, chkReplace->isChecked());
    cmdReplace->setEnabled(state_.ReplaceEnabled);
    txtReplace->setEnabled(state_.ReplaceChecked);
    if (state_.ReplaceChecked) txtReplace->setFocus();
}

}  // namespace trell::gui
