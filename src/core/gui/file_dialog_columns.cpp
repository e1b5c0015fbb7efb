#include "core/gui/file_dialog_columns.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace trell::gui {

namespace {
void Fit(QFileDialog& dialog, QTreeView& view) {
    QHeaderView* header = view.header();
    const int columns = header->count();
    int total = 0;
    std::vector<int> wanted(static_cast<size_t>(columns), 0);
    for (int c = 0; c < columns; ++c) {
        if (header->isSectionHidden(c)) continue;
        // Each column only grows, so that going from folder to folder
        // never makes the dialog jump back.
        const int w = std::max({header->sectionSizeHint(c), static_cast<QAbstractItemView&>(view).sizeHintForColumn(c), header->sectionSize(c)});
        wanted[static_cast<size_t>(c)] = w;
        total += w;
    }
    // The view's frame and its vertical scroll bar take from the room.
    const int chrome = view.width() - view.viewport()->width() +
                       (view.verticalScrollBar()->isVisible() ? 0 : view.verticalScrollBar()->sizeHint().width());
    const int missing = total + chrome - view.width();
    if (missing > 0) {
        int width = dialog.width() + missing;
        if (const QScreen* screen = dialog.screen()) width = std::min(width, screen->availableGeometry().width());
        dialog.resize(width, dialog.height());
    }
    for (int c = 0; c < columns; ++c)
        if (!header->isSectionHidden(c) && wanted[static_cast<size_t>(c)] > header->sectionSize(c))
            header->resizeSection(c, wanted[static_cast<size_t>(c)]);
}
}  // namespace

void FitFileColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>("treeView");
    if (!view || !view->model()) return;
    // Entries arrive in batches while a folder is read: one fit after them.
    auto* timer = new QTimer(&dialog);
    timer->setSingleShot(true);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, &dialog, [&dialog, view] { Fit(dialog, *view); });
    const auto later = [timer] { timer->start(); };
    QAbstractItemModel* model = view->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, timer, later);
    QObject::connect(model, &QAbstractItemModel::dataChanged, timer, later);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, timer, later);
    QObject::connect(model, &QAbstractItemModel::modelReset, timer, later);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, timer, later);
    later();
}

}  // namespace trell::gui
