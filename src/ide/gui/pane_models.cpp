#include "ide/gui/pane_models.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

#include "core/display.h"
#include "core/workspace.h"
#include "ide/gui/qt_text.h"

namespace trell::gui {

ProgramPaneModel::ProgramPaneModel(const Workspace& ws, QObject* parent)
    : QAbstractListModel(parent), ws_(ws), rows_(ws.LineCount + 1) {}

int ProgramPaneModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant ProgramPaneModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const int n = index.row();
    if (n < 0 || n > ws_.LineCount) return {};
    return ToQString(ProgramPaneRow(ws_, n));
}

void ProgramPaneModel::reload() {
    beginResetModel();
    rows_ = ws_.LineCount + 1;
    endResetModel();
}

TextRowsModel::TextRowsModel(const std::vector<std::string>* rows, QObject* parent)
    : QAbstractListModel(parent), rows_(rows), count_(rows ? static_cast<int>(rows->size()) : 0) {}

int TextRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

QVariant TextRowsModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const std::vector<std::string>& rows = rows_ ? *rows_ : own_;
    const auto r = static_cast<size_t>(index.row());
    if (index.row() < 0 || r >= rows.size()) return {};
    return ToQString(rows[r]);
}

void TextRowsModel::reload(const std::vector<std::string>* rows) {
    beginResetModel();
    rows_ = rows;
    count_ = rows ? static_cast<int>(rows->size()) : 0;
    endResetModel();
}

void TextRowsModel::setRows(std::vector<std::string> rows) {
    beginResetModel();
    own_ = std::move(rows);
    rows_ = nullptr;
    count_ = static_cast<int>(own_.size());
    endResetModel();
}

void PaneRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& pal = option.palette;
    if (selected) painter->fillRect(option.rect, pal.brush(QPalette::Highlight));
    painter->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    painter->setFont(option.font);
    const QString text = index.data(Qt::DisplayRole).toString();
    QTextOption opt(Qt::AlignLeft | Qt::AlignVCenter);
    opt.setWrapMode(QTextOption::NoWrap);
    const qreal ch = option.fontMetrics.averageCharWidth();
    QList<QTextOption::Tab> stops;
    stops.append(QTextOption::Tab(2 * ch, QTextOption::LeftTab));
    for (int i = 1; i <= 16; ++i) stops.append(QTextOption::Tab(8 * i * ch, QTextOption::LeftTab));
    opt.setTabs(stops);
    painter->drawText(QRectF(option.rect).adjusted(2, 0, 0, 0), text, opt);
    if ((option.state & QStyle::State_HasFocus) && selected) {
        QPen dotted(pal.color(QPalette::HighlightedText), 1, Qt::DotLine);
        painter->setPen(dotted);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
}

QSize PaneRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width() > 0 ? option.rect.width() : 100, option.fontMetrics.height() + 2);
}

}  // namespace trell::gui
