#pragma once
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "ide/help_index.h"

class QLineEdit;
class QListWidget;
class QTabWidget;
class QUrl;
class QTextBrowser;

namespace trell::gui {

class HelpBrowser;

// The help viewer: one HTML help file shown with its contents and index
// beside the text, one topic at a time from its heading. Opened at the
// contents, or at the topic that a partial key finds in the index; the
// contents and the index select the topic shown.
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
    bool goTo(const QString& key);  // false when the file has no such key
    void showPage(std::size_t page);
    void selectIn(QListWidget* list, const QString& key);
    void followLink(const QUrl& url);
    void indexTyped(const QString& text);
    void present();

    QString file_;
    bool loaded_ = false;
    std::vector<HelpKey> keys_;   // file order
    std::vector<HelpKey> index_;  // sorted
    std::vector<std::string> pages_;
    std::size_t page_ = SIZE_MAX;  // the page shown
    QString currentKey_;
    QTabWidget* tabHelp;
    QListWidget* lstContents;
    QLineEdit* txtIndex;
    QListWidget* lstIndex;
    HelpBrowser* txtHelp;
};

}  // namespace trell::gui
