#include "ide/gui/help_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "core/file_access.h"
#include "ide/gui/qt_text.h"

namespace trell::gui {

// The help text's view. Every file the text names (a picture, a style sheet,
// a linked page) is read through the guarded reader, never by the view
// itself: a pipe or a device under such a name cannot hold the window, nor
// an endless file fill the memory.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QString folder;  // where the names in the help file are found

    QVariant loadResource(int type, const QUrl& name) override {
        const QString scheme = name.scheme();
        if (scheme == "qrc" || scheme == "data") return QTextBrowser::loadResource(type, name);
        QString path;
        if (name.isLocalFile()) path = name.toLocalFile();
        else if (scheme.isEmpty() && !name.path().isEmpty()) path = QDir(folder).filePath(name.path());
        else return {};
        std::string bytes;
        if (!ReadFileBytes(ToBytes(path), bytes, kMaxHelpFileBytes).empty()) return {};
        const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(data);
        return data;
    }
};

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

    txtHelp = new HelpBrowser(split);
    txtHelp->setObjectName("txtHelp");
    // Links are followed here: a topic of the file shows its page.
    txtHelp->setOpenLinks(false);
    connect(txtHelp, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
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
    pages_.clear();
    page_ = SIZE_MAX;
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
    HelpBook book = ReadHelpBook(html);
    keys_ = std::move(book.keys);
    pages_ = std::move(book.pages);
    index_ = HelpIndex(keys_);
    txtHelp->folder = QFileInfo(file_).absolutePath();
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

bool HelpWindow::goTo(const QString& key) {
    currentKey_ = key;
    const std::string wanted = ToBytes(key);
    const auto k = std::find_if(keys_.begin(), keys_.end(), [&](const HelpKey& h) { return h.key == wanted; });
    if (k == keys_.end()) return false;
    showPage(k->page);
    // The contents list holds the topics, the index every key.
    const auto topic = std::find_if(keys_.begin(), keys_.end(),
                                    [&](const HelpKey& h) { return h.page == k->page && h.startsTopic; });
    if (topic != keys_.end()) selectIn(lstContents, ToQString(topic->key));
    else lstContents->setCurrentItem(nullptr);
    selectIn(lstIndex, key);
    return true;
}

void HelpWindow::showPage(std::size_t page) {
    if (page >= pages_.size()) return;
    if (page != page_) {
        page_ = page;
        txtHelp->setHtml(ToQString(pages_[page]));
    }
    txtHelp->verticalScrollBar()->setValue(0);
    txtHelp->horizontalScrollBar()->setValue(0);
}

void HelpWindow::selectIn(QListWidget* list, const QString& key) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == key) {
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i));
            return;
        }
    list->setCurrentItem(nullptr);
}

void HelpWindow::followLink(const QUrl& url) {
    if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
        goTo(url.fragment());
        return;
    }
    if (url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "mailto") {
        QDesktopServices::openUrl(url);
        return;
    }
    // Another file: shown as the view shows a page, read through the guarded reader.
    page_ = SIZE_MAX;
    txtHelp->setSource(url);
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
    if (!goTo("Contents")) showPage(0);
    currentKey_.clear();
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
