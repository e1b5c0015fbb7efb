// Every statement dialog and tool window as it lies on the screen, on a
// 16F877 and on a 16F84: each visible control inside the window, no two
// buttons on top of each other, no caption cut short, and the statement
// dialogs keep a fixed border. With TRELL_SCREENSHOTS naming a folder, each
// window is also saved there as a picture for a look by eye.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include "core/device_database.h"
#include "core/gui/statement_dialog.h"
#include "core/gui/variables_dialog.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/variables.h"
#include "gui_support.h"
#include "gui_test_main.h"
#include "ide/freq_form.h"
#include "core/gui/about_box.h"
#include "ide/gui/colours_dialog.h"
#include "ide/gui/error_report_window.h"
#include "ide/gui/freq_dialog.h"
#include "ide/gui/pic_type_dialog.h"
#include "ide/gui/text_editor_window.h"
#include "statements/core/gui/float_calculator_window.h"
#include "board/gui/programming_window.h"
#include "tools/scope/gui/scope_window.h"
#include "tools/scope/scope_model.h"

using namespace trell;
using namespace trell::testing;

namespace {

// Controls drawn inside a scrolled view or a tab bar may lie outside their
// window by design: the view clips them.
bool InsideClippingView(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QTabBar*>(p)) return true;
    return false;
}

QRect RectIn(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

QString Describe(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    else if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    return QStringLiteral("%1 %2 \"%3\"").arg(w->metaObject()->className(), w->objectName(), text.left(40));
}

// The width a control needs to show its caption whole; 0 for controls
// without one or whose caption wraps. A push button's own minimum width
// (the style's) is a habit, not a need: a narrow "<" button is fine.
int CaptionWidth(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->wordWrap() || l->text().isEmpty() ? 0 : l->minimumSizeHint().width();
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        QString text = b->text();
        text.remove('&');
        return text.isEmpty() ? 0 : b->fontMetrics().horizontalAdvance(text) + 4;
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) return w->minimumSizeHint().width();
    return 0;
}

// The faults a person sees on a laid-out window, one text each.
QStringList LayoutFaults(QWidget* window) {
    QStringList faults;
    const QRect area = window->rect();
    std::vector<QAbstractButton*> buttons;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || InsideClippingView(w, window)) continue;
        const QRect r = RectIn(w, window);
        if (!area.contains(r))
            faults << QStringLiteral("%1 at (%2,%3 %4x%5) lies outside the window (%6x%7)")
                          .arg(Describe(w))
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height())
                          .arg(area.width())
                          .arg(area.height());
        // A caption narrower than its text shows cut short.
        const int needed = CaptionWidth(w);
        if (w->width() < needed)
            faults << QStringLiteral("%1 is %2 wide, its caption needs %3").arg(Describe(w)).arg(w->width()).arg(needed);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) buttons.push_back(b);
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            if (RectIn(buttons[i], window).intersects(RectIn(buttons[j], window)))
                faults << QStringLiteral("%1 overlaps %2").arg(Describe(buttons[i]), Describe(buttons[j]));
    return faults;
}

enum class Border { Fixed, Sizable };

// Shows the window and adds its faults, each headed by its name, to `faults`.
void Check(QStringList& faults, QWidget* window, const QString& name, Border border = Border::Fixed) {
    window->show();
    QApplication::processEvents();
    Screenshot(window, name);
    for (const QString& f : LayoutFaults(window)) faults << name + ": " + f;
    if (border == Border::Fixed && window->minimumSize() != window->maximumSize())
        faults << name + ": can be resized";
}

// Ticks and unticks each check box, picks each option button and each
// entry of each list, as a person trying the dialog would, and tells each
// change after which the window is no longer the size it opened with.
QStringList SizeChanges(QWidget* window, const QString& name) {
    QStringList faults;
    const QSize opened = window->size();
    auto compare = [&](const QString& what) {
        QApplication::processEvents();
        // The first change only: the ones after it follow from it.
        if (window->size() != opened && faults.isEmpty())
            faults << QStringLiteral("%1: %2 changes its size from %3x%4 to %5x%6")
                          .arg(name, what)
                          .arg(opened.width())
                          .arg(opened.height())
                          .arg(window->size().width())
                          .arg(window->size().height());
    };
    const auto usable = [&](QWidget* w) { return w->isVisibleTo(window) && w->isEnabled(); };
    // Every entry of every list that takes a choice in the state reached.
    const auto tryLists = [&](const QString& after) {
        for (QComboBox* c : window->findChildren<QComboBox*>())
            for (int i = 0; i < c->count() && usable(c); ++i) {
                c->setCurrentIndex(i);
                emit c->activated(i);
                compare(QStringLiteral("%1 entry \"%2\"%3").arg(Describe(c), c->itemText(i), after));
            }
    };
    tryLists("");
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isCheckable() || !usable(b)) continue;
        b->click();
        compare(Describe(b));
        tryLists(" after " + Describe(b));
        if (qobject_cast<QCheckBox*>(b)) {
            b->click();
            compare(Describe(b) + " (again)");
        }
    }
    return faults;
}

void Report(const QStringList& faults) {
    for (const QString& f : faults) qWarning().noquote() << f;
    QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + " faults"));
}

// The application font grown by `scale` while it lives; with `fixedPitch`,
// the fixed-pitch system font takes its place.
struct ScaledFont {
    QFont before = QApplication::font();
    explicit ScaledFont(double scale, bool fixedPitch = false) {
        QFont f = fixedPitch ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : before;
        f.setPointSizeF(f.pointSizeF() * scale);
        QApplication::setFont(f);
    }
    ~ScaledFont() { QApplication::setFont(before); }
};

}  // namespace

class DialogLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Under a pinned font set (FONTCONFIG_FILE, as ctest runs this program)
    // every font file the set names is installed: otherwise the windows
    // would be measured in stand-ins and the result would be the machine's.
    void initTestCase() {
        const QString conf = qEnvironmentVariable("FONTCONFIG_FILE");
        if (conf.isEmpty()) return;
        QFile file(conf);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(conf));
        const QString text = QString::fromUtf8(file.readAll());
        QStringList missing;
        static const QRegularExpression named("<glob>(/[^<]+)</glob>");
        for (auto m = named.globalMatch(text); m.hasNext();) {
            const QFileInfo font(m.next().captured(1));
            if (font.dir().entryList({font.fileName()}, QDir::Files).isEmpty()) missing << font.filePath();
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(conf + " names fonts not installed (./test.sh installs them): " + missing.join(", ")));
    }

    // The check itself sees each kind of fault on a window built to show it.
    void faultsAreSeen() {
        QDialog d;
        d.setFixedSize(200, 100);
        auto* ok = new QPushButton("OK", &d);
        ok->setGeometry(120, 70, 70, 24);
        auto* cancel = new QPushButton("Cancel", &d);
        cancel->setGeometry(150, 70, 70, 24);  // on top of OK and past the right edge
        auto* label = new QLabel("A caption much longer than its place", &d);
        label->setGeometry(10, 10, 40, 20);
        d.show();
        const QString all = LayoutFaults(&d).join("\n");
        QVERIFY2(all.contains("lies outside the window"), qPrintable(all));
        QVERIFY2(all.contains("overlaps"), qPrintable(all));
        QVERIFY2(all.contains("its caption needs"), qPrintable(all));
        cancel->setGeometry(10, 70, 70, 24);
        label->setGeometry(10, 10, 180, 20);
        label->setText("Fits");
        QVERIFY2(LayoutFaults(&d).isEmpty(), qPrintable(LayoutFaults(&d).join("\n")));
    }

    // A larger system font must not cut captions short either.
    void statementDialogs_data() {
        QTest::addColumn<QString>("pic");
        QTest::addColumn<double>("fontScale");
        QTest::newRow("16F877") << "16F877" << 1.0;
        QTest::newRow("16F84") << "16F84" << 1.0;
        QTest::newRow("16F877 large font") << "16F877" << 1.5;
    }
    void statementDialogs() {
        QFETCH(QString, pic);
        QFETCH(double, fontScale);
        ScaledFont scaled(fontScale);
        const QString tag = fontScale == 1.0 ? pic : pic + "_large";
        QStringList faults;
        const int seen = ForEachStatementDialog(pic.toLatin1().constData(), [&](const QString& kind, gui::StatementDialog& d) {
            const QString name = kind + "_" + tag;
            Check(faults, &d, name);
            if (!d.findChild<QPushButton*>("cmdOK") || !d.findChild<QPushButton*>("cmdCancel"))
                faults << name + ": has no OK or Cancel";
        });
        QVERIFY(seen > 40);
        Report(faults);
    }

    // Dialogs keep the size they open with whatever is chosen in them: they
    // are laid out for their largest state, in whatever font draws them (a
    // fixed-pitch one widens the texts a choice swaps in).
    void statementDialogsKeepTheirSize_data() {
        QTest::addColumn<QString>("pic");
        QTest::addColumn<bool>("fixedPitch");
        QTest::newRow("16F877") << "16F877" << false;
        QTest::newRow("16F628") << "16F628" << false;
        QTest::newRow("16F84") << "16F84" << false;
        QTest::newRow("16F877 fixed-pitch font") << "16F877" << true;
    }
    void statementDialogsKeepTheirSize() {
        QFETCH(QString, pic);
        QFETCH(bool, fixedPitch);
        ScaledFont font(1.0, fixedPitch);
        QStringList faults;
        ForEachStatementDialog(pic.toLatin1().constData(), [&](const QString& kind, gui::StatementDialog& d) {
            d.show();
            QApplication::processEvents();
            faults << SizeChanges(&d, kind + "_" + pic);
            Screenshot(&d, kind + "_" + pic + "_tried");
        });
        Report(faults);
    }

    void deviceWindows_data() { statementDialogs_data(); }
    void deviceWindows() {
        QFETCH(QString, pic);
        QFETCH(double, fontScale);
        ScaledFont scaled(fontScale);
        const QString tag = fontScale == 1.0 ? pic : pic + "_large";
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        PrepareDialogProgram(ws, pic.toLatin1().constData());
        QStringList faults;
        {
            gui::VariablesDialog d(ws, VariablesFormFromLists(ws));
            Check(faults, &d, "Variables_" + tag);
        }
        {
            gui::PicTypeDialog d(ws);
            Check(faults, &d, "PicType_" + tag);
            faults << SizeChanges(&d, "PicType_" + tag);
        }
        {
            gui::FreqDialog d(ws, FreqFormForMenu(ws));
            Check(faults, &d, "Frequency_" + tag);
            faults << SizeChanges(&d, "Frequency_" + tag);
        }
        {
            QPointer<gui::FloatCalculatorWindow> w = gui::FloatCalculatorWindow::open(ws, nullptr);
            Check(faults, w.data(), "FloatCalculator_" + tag);
            delete w.data();
        }
        // Each board's window in its programming view and in its error view.
        for (const BoardDescription& b : Boards()) {
            const char* board = b.name.c_str();
            for (int errors : {0, 1}) {
                ws.BoardName = board;
                ws.ProgramWords = 8192;
                ws.LastAssembly.wordCount = 120;
                ws.LastAssembly.errors.assign(static_cast<size_t>(errors), "X >> Illegal instruction.");
                gui::ProgrammingWindow w(ws, b);
                w.setSummary(errors ? "Errors: 1\r\n---\r\nX >> Illegal instruction.\r\n" : "");
                Check(faults, &w, QStringLiteral("%1%2_%3").arg(board, errors ? "_errors" : "", tag));
            }
        }
        Report(faults);
    }

    void mainWindowTools() {
        StartedWindow s;
        s.window->show();
        QStringList faults;
        {
            gui::ColoursDialog d(s.ws, [] {}, s.window.get());
            Check(faults, &d, "Colours");
        }
        {
            ScaledFont scaled(1.5);
            gui::ColoursDialog d(s.ws, [] {}, s.window.get());
            Check(faults, &d, "Colours_large");
        }
        {
            gui::AboutBox d(s.window.get());
            Check(faults, &d, "About");
        }
        {
            gui::ErrorReportWindow w(s.window.get());
            w.showReport({"Line 3: Variable has not been declared.", "Line 7: Non existing label : top"});
            Check(faults, &w, "ErrorReport", Border::Sizable);
        }
        s.window->CmdEditor_Click();
        gui::EditorWindow* e = s.window->editorWindow();
        Check(faults, e, "Editor", Border::Sizable);
        e->cmdFind_Click();
        auto* find = e->findChild<gui::FindWindow*>("frmFind");
        QVERIFY(find);
        Check(faults, find, "Find");
        find->findChild<QCheckBox*>("chkReplace")->click();
        Check(faults, find, "FindReplace");
        find->close();
        s.window->cmdCancelEdit_Click();
        Report(faults);
    }

    void scopeWindow() {
        QTemporaryDir dir;
        scope::ScopeModel model;
        model.settingsPath = (dir.path() + "/save_params.txt").toStdString();
        gui::ScopeWindow w(model, {});
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QStringList faults;
        Check(faults, &w, "Scope", Border::Sizable);
        Report(faults);
    }
};

TRELL_GUI_TEST_MAIN(DialogLayoutTest)
#include "dialog_layout_test.moc"
#include "app/make_workspace.h"
