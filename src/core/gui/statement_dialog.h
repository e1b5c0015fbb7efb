#pragma once
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/statement.h"
#include "core/workspace.h"

namespace trell::gui {

// The common shape of every statement dialog: a view over the statement's
// form. OK (default, Enter) runs the statement's OK handler, Cancel (Esc) and
// the close box end a pending Edit Line and change nothing, F1 opens the
// statement's help topic. Dialogs with a text box also have Clear. The border
// is fixed: the dialog keeps the size its controls need.
class StatementDialog : public QDialog {
    Q_OBJECT
public:
    StatementDialog(Workspace& ws, const Statement& statement, StatementForm& form, QString caption,
                    std::string helpKey, QWidget* parent = nullptr);

    QPushButton* okButton() const { return cmdOK; }
    QPushButton* cancelButton() const { return cmdCancel; }
    // Shown with the caret at the end of the focused text box, nothing
    // selected: a filled text is added to, never replaced by the first key.
    void setVisible(bool visible) override;

protected:
    // Copies the controls into the form before OK; derived dialogs override.
    virtual void writeForm() {}
    // Called by the Clear button.
    virtual void clearControls() {}
    void addClearButton();
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;
    // Tab enters a group of options at its chosen option.
    bool focusNextPrevChild(bool next) override;

    Workspace& ws_;
    const Statement& statement_;
    StatementForm& form_;
    std::string helpKey_;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdClear = nullptr;
    QVBoxLayout* body_;

private:
    void onOk();
    bool okRan_ = false;
};

// A dialog over a form of type F: form() gives it typed, the one conversion
// from the form the dialog was opened with being made here.
template <class F>
class FormDialog : public StatementDialog {
public:
    using StatementDialog::StatementDialog;

protected:
    F& form() { return static_cast<F&>(form_); }
    const F& form() const { return static_cast<const F&>(form_); }
};

// Makes the dialog that shows a statement's form.
using DialogFactory = std::function<StatementDialog*(Workspace&, const Statement&, StatementForm&, QWidget*)>;

// The factories of one dialog file, each with its statement's kind, written
// beside the dialogs they make.
struct DialogDescriptions {
    struct Entry {
        std::string kind;
        DialogFactory make;
    };
    std::vector<Entry> entries;
    void add(std::string kind, DialogFactory make) { entries.push_back({std::move(kind), std::move(make)}); }
};

// Maps a statement kind to the dialog that shows its form.
class DialogRegistry {
public:
    void add(const std::string& kind, DialogFactory f) { factories_[kind] = std::move(f); }
    void add(const DialogDescriptions& dialogs) {
        for (const DialogDescriptions::Entry& e : dialogs.entries) add(e.kind, e.make);
    }
    StatementDialog* create(const std::string& kind, Workspace& ws, const Statement& st, StatementForm& form,
                            QWidget* parent) const;
    bool has(const std::string& kind) const { return factories_.count(kind) != 0; }

private:
    std::map<std::string, DialogFactory> factories_;
};

}  // namespace trell::gui
