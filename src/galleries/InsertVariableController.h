#pragma once

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVOutlineViewProtocols.h"
#include "project/EmbeddedGalleryController.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace galleries {

// A node of the Variable page's outline: the root, a group heading, a date
// or time variable holding its formats, or an entry the user may insert.
class InsertVariableNode {
public:
    // A heading or a variable's title.
    explicit InsertVariableNode(QString title = {}) : m_title(std::move(title)) {}
    // An entry.
    InsertVariableNode(QString token, QString title, QString sample)
        : m_title(std::move(title))
        , m_token(std::move(token))
        , m_sample(std::move(sample))
        , m_isEntry(true)
    {
    }
    InsertVariableNode(const InsertVariableNode&) = delete;
    InsertVariableNode& operator=(const InsertVariableNode&) = delete;

    bool isEntry() const { return m_isEntry; }
    const QString& title() const { return m_title; }
    // Entries only: the token, with its format's suffix, and the sample.
    const QString& token() const { return m_token; }
    const QString& sample() const { return m_sample; }

    InsertVariableNode* parent() const { return m_parent; }
    int numberOfChildren() const { return int(m_children.size()); }
    // Null outside the children.
    InsertVariableNode* childAtIndex(int index) const;
    bool hasChildren() const { return !m_children.empty(); }
    InsertVariableNode* addChild(std::unique_ptr<InsertVariableNode> child);

private:
    QString m_title;
    QString m_token;
    QString m_sample;
    bool m_isEntry = false;
    InsertVariableNode* m_parent = nullptr;
    std::vector<std::unique_ptr<InsertVariableNode>> m_children;
};

// The Insert popover's Variable page: the inline variables as an outline
// under their group headings, each entry with a sample of what it stands
// for; dates and times show the moment the page was set up in each format.
// Choosing types the entry's token where the canvas takes text.
class InsertVariableController : public project::EmbeddedGalleryController,
                                 public controls::HVOutlineViewDataSource,
                                 public controls::HVOutlineViewDelegate {
    Q_OBJECT
public:
    explicit InsertVariableController(project::EmbeddedGalleryControllerDelegate* delegate,
                                      QObject* parent = nullptr);
    ~InsertVariableController() override;

    QWidget* view() override;
    controls::HVOutlineView* variablesOutlineView() const { return m_variablesOutlineView; }
    // Null before the set-up and after the page closed.
    InsertVariableNode* variablesTree() const { return m_variablesTree.get(); }
    void setVariablesTree(std::unique_ptr<InsertVariableNode> tree);

    void setupUI() override;
    void willShow() override;
    void willClose() override;
    // Also the outline's double-click action.
    Q_INVOKABLE void choose(QObject* sender) override;

    int outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    controls::OutlineItem outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                 controls::OutlineItem item) override;
    bool outlineViewIsItemExpandable(controls::OutlineView* outlineView, controls::OutlineItem item) override;

    QWidget* outlineViewViewForTableColumnItem(controls::OutlineView* outlineView, controls::TableColumn* column,
                                               controls::OutlineItem item) override;
    bool respondsToOutlineViewShouldSelectItem() const override { return true; }
    bool outlineViewShouldSelectItem(controls::OutlineView* outlineView, controls::OutlineItem item) override;
    bool respondsToOutlineViewSelectionDidChange() const override { return true; }
    void outlineViewSelectionDidChange(controls::OutlineView* outlineView) override;

private:
    InsertVariableNode* nodeOfItem(controls::OutlineItem item) const;

    QPointer<QWidget> m_view;
    QPointer<controls::HVOutlineView> m_variablesOutlineView;
    std::unique_ptr<InsertVariableNode> m_variablesTree;
};

} // namespace galleries
