#pragma once
#include <QWidget>
#include <string>
#include <vector>

#include "ide/help_index.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace trell::gui {

// The help viewer: one HTML help file shown with its contents and index
// beside the text. Opened at the contents, or at the topic that a partial key
// finds in the index.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void setHelpFile(const QString& path);
    QString helpFile() const { return file_; }
    // The topics window: contents and index.
    void showContents();
    // The topic the key finds; an unknown key leaves the index open at it.
    void showTopic(const QString& partialKey);
    // The key of the topic shown last ("" at the contents).
    QString currentKey() const { return currentKey_; }

private:
    bool load();
    void goTo(const QString& key);
    void indexTyped(const QString& text);
    void present();

    QString file_;
    bool loaded_ = false;
    std::vector<HelpKey> keys_;   // file order
    std::vector<HelpKey> index_;  // sorted
    QString currentKey_;
    QTabWidget* tabHelp;
    QListWidget* lstContents;
    QLineEdit* txtIndex;
    QListWidget* lstIndex;
    QTextBrowser* txtHelp;
};

}  // namespace trell::gui
