// The ".bsc" association registered through the real xdg tools, in a home of
// its own: the file type, the desktop entry and the default application.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/make_workspace.h"
#include "core/workspace.h"
#include "gui_test_main.h"
#include "ide/file_association.h"
#include "ide/gui/desktop_registry.h"

using namespace trell;

class DesktopRegistryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void registersWithTheXdgTools();
    void missingToolsAreReported();

private:
    static QString query(const QStringList& args) {
        QProcess p;
        p.start("xdg-mime", args);
        p.waitForFinished(30000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    QTemporaryDir home_;
};

void DesktopRegistryTest::initTestCase() {
    QVERIFY(home_.isValid());
    for (const char* d : {"data", "config", "home"}) QDir(home_.path()).mkpath(d);
    qputenv("XDG_DATA_HOME", (home_.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toLocal8Bit());
    qputenv("HOME", (home_.path() + "/home").toLocal8Bit());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qunsetenv("DESKTOP_SESSION");
}

void DesktopRegistryTest::registersWithTheXdgTools() {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.ExePath = "/opt/trell basic/trellbasic";
    gui::XdgDesktopRegistry desktop;
    QVERIFY(AssociateBscFiles(ws, desktop));
    QCOMPARE(ui.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(ui.messages[0].title), QString("Association registered"));

    QVERIFY(QFile::exists(home_.path() + "/data/mime/packages/trellbasic-bsc.xml"));
    QFile entry(home_.path() + "/data/applications/trellbasic.desktop");
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QVERIFY(entry.readAll().contains("Exec=\"/opt/trell basic/trellbasic\" %f\n"));
    QCOMPARE(query({"query", "default", "application/x-trellbasic"}), QString("trellbasic.desktop"));
    const QString project = home_.path() + "/my project.bsc";
    QFile f(project);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("PIC 16F877\r\n");
    f.close();
    QCOMPARE(query({"query", "filetype", project}), QString("application/x-trellbasic"));

    // Registering again writes the same and confirms again.
    QVERIFY(AssociateBscFiles(ws, desktop));
    QCOMPARE(ui.messages.size(), size_t(2));
}

void DesktopRegistryTest::missingToolsAreReported() {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", (home_.path() + "/home").toLocal8Bit());  // no xdg tools here
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.ExePath = "/opt/trellbasic";
    gui::XdgDesktopRegistry desktop;
    const bool ok = AssociateBscFiles(ws, desktop);
    qputenv("PATH", path);
    QVERIFY(!ok);
    QCOMPARE(ui.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(ui.messages[0].title), QString("Association not registered"));
    QVERIFY(QString::fromStdString(ui.messages[0].text).contains("xdg-mime could not be started"));
}

TRELL_GUI_TEST_MAIN(DesktopRegistryTest)
#include "desktop_registry_test.moc"
