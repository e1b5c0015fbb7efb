#pragma once
#include <QLayout>
#include <array>
#include <functional>

namespace trell::gui {

// Lays out the panes right of the command panel by the main window's rule:
// the program pane takes the split's share of the width and the full height,
// the status pane the rest of the width at the top, the listing and the
// definitions view (one of them visible) the space under the status pane down
// to the program pane's bottom, and the progress bar lies across the status
// pane.
class PaneLayout : public QLayout {
    Q_OBJECT
public:
    enum Role { Basic, Status, Assembler, Definitions, Progress, RoleCount };

    // ratio gives the split; it is read at every layout.
    explicit PaneLayout(std::function<double()> ratio, QWidget* parent = nullptr);
    ~PaneLayout() override;

    void setWidget(Role role, QWidget* w);
    void setStatusHeight(int h);
    void setProgressPlace(int top, int height);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

private:
    std::function<double()> ratio_;
    std::array<QLayoutItem*, RoleCount> items_{};
    int statusHeight_ = 112;
    int progressTop_ = 50;
    int progressHeight_ = 17;
};

}  // namespace trell::gui
