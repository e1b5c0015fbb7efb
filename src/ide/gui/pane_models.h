#pragma once
#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <vector>
#include <string>

namespace trell {
struct Workspace;
}

namespace trell::gui {

// The program pane's rows, read from the workspace: row 0 is the header row,
// row n program line n. The row count is taken at each reset, so the view
// never sees the program grow under it while a replay runs without redraws.
class ProgramPaneModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ProgramPaneModel(const Workspace& ws, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The program changed: one reset, whatever its size.
    void reload();

private:
    const Workspace& ws_;
    int rows_ = 1;
};

// A pane whose rows are a list of texts that the engine builds (the listing,
// the status, the definitions view, the variables list).
class TextRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TextRowsModel(const std::vector<std::string>* rows = nullptr, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Shows rows kept elsewhere (the engine's table) ...
    void reload(const std::vector<std::string>* rows);
    // ... or a copy of its own.
    void setRows(std::vector<std::string> rows);

private:
    const std::vector<std::string>* rows_;
    std::vector<std::string> own_;
    int count_ = 0;
};

// Draws one text row per item with tab stops, so the address layout's columns
// line up (the first stop two average characters in, then every eight).
class PaneRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace trell::gui
