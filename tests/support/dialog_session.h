#pragma once
// A statement dialog opened as the IDE opens it, for the dialog tests: a
// workspace that records what it shows, the kind's statement, its form and
// the dialog the standard registry makes over it, and the few things a
// person does to it. What a test prepares (program, clock, variables) and
// the controls it reads stay in the test.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <memory>

#include "app/make_workspace.h"
#include "core/device_database.h"
#include "core/gui/statement_dialog.h"
#include "core/statement.h"
#include "core/workspace.h"
#include "ide/gui/standard_dialogs.h"
#include "ide/standard_statements.h"
#include "support/registered_statements.h"

namespace trell::testing {

struct DialogSession {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    const Statement* statement = nullptr;
    std::unique_ptr<StatementForm> form;
    std::unique_ptr<gui::StatementDialog> dialog;

    void setPic(const char* pic) {
        ws.PicType = pic;
        SetPicType(ws);
    }

    // The kind's statement and a new form, first filled from operands when
    // given (as Edit Line and the recogniser fill it). The dialog of an
    // earlier form goes first: it holds that form.
    void start(const char* kind, const char* operands = nullptr) {
        dialog.reset();
        statement = &RegisteredKind(kind);
        form = statement->newForm(ws);
        if (operands) statement->load(ws, *form, operands);
    }
    // The dialog over the form, not yet shown.
    void make() {
        dialog.reset(gui::StandardDialogs().create(statement->kind(), ws, *statement, *form, nullptr));
        QVERIFY2(dialog, statement->kind().c_str());
    }
    // Makes the dialog and shows it.
    void show() {
        make();
        if (!dialog) return;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Opens the kind's dialog as its button does.
    void open(const char* kind, const char* operands = nullptr) {
        start(kind, operands);
        show();
    }
    // Opens Edit Line on program line n.
    void edit(int n) {
        dialog.reset();
        ws.BasicListIndex = n;
        EditSession e = EditLine(ws, StandardStatements());
        QVERIFY(e);
        statement = e.statement;
        form = std::move(e.form);
        show();
    }

    template <class T> T* child(const QString& name) const { return dialog->findChild<T*>(name); }
    // Clicks the button's indicator, as a person would.
    void click(const QString& name) {
        QAbstractButton* b = child<QAbstractButton>(name);
        QVERIFY2(b, qPrintable(name));
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // Picks an item of a list as a person does, the list told of it.
    void choose(const QString& list, const QString& item) {
        QComboBox* c = child<QComboBox>(list);
        QVERIFY2(c, qPrintable(list));
        const int i = c->findText(item);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void ok() { QTest::mouseClick(dialog->okButton(), Qt::LeftButton); }

    bool checked(const QString& name) const { return child<QAbstractButton>(name)->isChecked(); }
    bool enabled(const QString& name) const { return child<QWidget>(name)->isEnabled(); }
    bool shown(const QString& name) const { return child<QWidget>(name)->isVisible(); }
    QString text(const QString& box) const { return child<QLineEdit>(box)->text(); }
    QString label(const QString& name) const { return child<QLabel>(name)->text(); }

    // The program's line n and its last line, as recorded.
    QString line(int n) const { return QString::fromStdString(ws.ProgramLines[static_cast<size_t>(n)].Text); }
    QString lastLine() const { return line(ws.LineCount); }
    // Row k of the listing, and the rows of program line n.
    QString row(int k) const { return QString::fromStdString(ws.AsmListing[static_cast<size_t>(k)].Text); }
    QStringList rows(int n) const {
        QStringList r;
        for (int k = 1; k <= ws.AsmRowCount; ++k)
            if (ws.AsmListing[static_cast<size_t>(k)].Line == n) r << row(k);
        return r;
    }
    QStringList messages() const {
        QStringList m;
        for (const auto& x : ui.messages) m << QString::fromStdString(x.text);
        return m;
    }
};

}  // namespace trell::testing
