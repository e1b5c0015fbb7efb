#include "ide/gui/pane_layout.h"

#include <QWidget>

#include "ide/main_commands.h"

namespace trell::gui {

PaneLayout::PaneLayout(std::function<double()> ratio, QWidget* parent) : QLayout(parent), ratio_(std::move(ratio)) {
    setContentsMargins(0, 0, 0, 0);
}

PaneLayout::~PaneLayout() {
    for (QLayoutItem*& item : items_) {
        delete item;
        item = nullptr;
    }
}

void PaneLayout::setWidget(Role role, QWidget* w) {
    addChildWidget(w);
    delete items_[role];
    items_[role] = new QWidgetItem(w);
    invalidate();
}

void PaneLayout::setStatusHeight(int h) {
    statusHeight_ = h;
    invalidate();
}

void PaneLayout::setProgressPlace(int top, int height) {
    progressTop_ = top;
    progressHeight_ = height;
    invalidate();
}

void PaneLayout::addItem(QLayoutItem* item) {
    // Panes are placed by role only.
    delete item;
}

int PaneLayout::count() const {
    int n = 0;
    for (QLayoutItem* item : items_)
        if (item) ++n;
    return n;
}

QLayoutItem* PaneLayout::itemAt(int index) const {
    for (QLayoutItem* item : items_)
        if (item && index-- == 0) return item;
    return nullptr;
}

QLayoutItem* PaneLayout::takeAt(int index) {
    for (QLayoutItem*& item : items_)
        if (item && index-- == 0) {
            QLayoutItem* taken = item;
            item = nullptr;
            return taken;
        }
    return nullptr;
}

QSize PaneLayout::sizeHint() const { return QSize(660, 540); }

QSize PaneLayout::minimumSize() const { return QSize(0, 0); }

void PaneLayout::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    const PaneGeometry g =
        ComputePaneGeometry(ratio_(), r.left(), r.width(), r.height(), statusHeight_, progressTop_, progressHeight_);
    auto place = [&](Role role, const PaneRect& p) {
        if (items_[role]) items_[role]->setGeometry(QRect(p.left, r.top() + p.top, p.width, p.height));
    };
    place(Basic, g.basic);
    place(Status, g.status);
    place(Assembler, g.assembler);
    place(Definitions, g.assembler);
    place(Progress, g.progress);
}

}  // namespace trell::gui
