#include "ide/gui/help_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "core/file_access.h"
#include "ide/gui/qt_text.h"

namespace trell::gui {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmHelp");
    setWindowTitle("Qorvane Basic - Trell Edition Help");
    resize(860, 600);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* split = new QSplitter(this);
    layout->addWidget(split);

    tabHelp = new QTabWidget(split);
    tabHelp->setObjectName("tabHelp");
    lstContents = new QListWidget;
    lstContents->setObjectName("lstContents");
    tabHelp->addTab(lstContents, "Contents");
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(2, 2, 2, 2);
    txtIndex = new QLineEdit;
    txtIndex->setObjectName("txtIndex");
    txtIndex->setPlaceholderText("Type the first letters of a word");
    lstIndex = new QListWidget;
    lstIndex->setObjectName("lstIndex");
    indexLayout->addWidget(txtIndex);
    indexLayout->addWidget(lstIndex);
    tabHelp->addTab(indexPage, "Index");

    txtHelp = new QTextBrowser(split);
    txtHelp->setObjectName("txtHelp");
    txtHelp->setOpenExternalLinks(true);
    split->addWidget(tabHelp);
    split->addWidget(txtHelp);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 640});

    auto open = [this](QListWidgetItem* item) {
        if (item) goTo(item->data(Qt::UserRole).toString());
    };
    connect(lstContents, &QListWidget::itemClicked, this, open);
    connect(lstContents, &QListWidget::itemActivated, this, open);
    connect(lstIndex, &QListWidget::itemClicked, this, open);
    connect(lstIndex, &QListWidget::itemActivated, this, open);
    connect(txtIndex, &QLineEdit::textEdited, this, &HelpWindow::indexTyped);
    connect(txtIndex, &QLineEdit::returnPressed, this, [this, open] { open(lstIndex->currentItem()); });
}

void HelpWindow::setHelpFile(const QString& path) {
    file_ = path;
    loaded_ = false;
}

bool HelpWindow::load() {
    if (loaded_) return !keys_.empty();
    loaded_ = true;
    keys_.clear();
    index_.clear();
    lstContents->clear();
    lstIndex->clear();
    // Read through the guarded reader and shown from memory, so that the
    // viewer never opens the file itself: a pipe or device under the name
    // cannot hold the program, nor an endless file fill the memory.
    std::string html;
    const std::string why = ReadFileBytes(ToBytes(file_), html, kMaxHelpFileBytes);
    if (!why.empty()) {
        txtHelp->setHtml("<h2>Help is not available</h2><p>The help file <code>" + file_.toHtmlEscaped() +
                         "</code> could not be opened: " + ToQString(why).toHtmlEscaped() + ".</p>");
        return false;
    }
    keys_ = ParseHelpKeys(html);
    index_ = HelpIndex(keys_);
    txtHelp->setSearchPaths({QFileInfo(file_).absolutePath()});
    txtHelp->setHtml(ToQString(html));
    for (const HelpKey& k : keys_)
        if (k.startsTopic) {
            auto* item = new QListWidgetItem(ToQString(k.title), lstContents);
            item->setData(Qt::UserRole, ToQString(k.key));
        }
    for (const HelpKey& k : index_) {
        auto* item = new QListWidgetItem(ToQString(k.key), lstIndex);
        item->setData(Qt::UserRole, ToQString(k.key));
    }
    return !keys_.empty();
}

void HelpWindow::goTo(const QString& key) {
    currentKey_ = key;
    txtHelp->scrollToAnchor(key);
}

void HelpWindow::indexTyped(const QString& text) {
    const HelpKey* k = FindHelpKey(index_, ToBytes(text));
    if (!k) {
        lstIndex->setCurrentItem(nullptr);
        return;
    }
    for (int i = 0; i < lstIndex->count(); ++i)
        if (lstIndex->item(i)->data(Qt::UserRole).toString() == ToQString(k->key)) {
            lstIndex->setCurrentRow(i);
            lstIndex->scrollToItem(lstIndex->item(i), QAbstractItemView::PositionAtTop);
            break;
        }
}

void HelpWindow::present() {
    // Asked from a modal dialog, the help belongs to that dialog: the window
    // manager keeps it in front of it, and the dialog does not block it. Asked
    // from anywhere else it is a window of its own again.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == this) modal = nullptr;
    QWindow* owner = modal ? modal->window()->windowHandle() : nullptr;
    const Qt::WindowType type = owner ? Qt::Dialog : Qt::Window;
    if (windowType() != type) setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | type);
    if (!windowHandle()) winId();
    if (windowHandle()->transientParent() != owner) {
        hide();  // the window manager reads the owner when the window is mapped
        windowHandle()->setTransientParent(owner);
    }
    show();
    raise();
    activateWindow();
}

void HelpWindow::showContents() {
    load();
    tabHelp->setCurrentIndex(0);
    currentKey_.clear();
    txtHelp->scrollToAnchor("Contents");
    present();
}

void HelpWindow::showTopic(const QString& partialKey) {
    load();
    const HelpKey* k = FindHelpKey(index_, ToBytes(partialKey));
    if (k) {
        goTo(ToQString(k->key));
    } else {
        // The viewer's own answer to an unknown key: the index, opened at it.
        tabHelp->setCurrentIndex(1);
        txtIndex->setText(partialKey);
        indexTyped(partialKey);
        currentKey_.clear();
    }
    present();
}

}  // namespace trell::gui
