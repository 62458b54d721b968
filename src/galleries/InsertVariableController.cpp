/*
 * Shows a catalogue of variables as an outline and sends the chosen one's token to the canvas.
 * setupUI builds a tree of nodes, the outline reads it through the data source methods, and
 * willClose drops it again. The outline's items are plain pointers to those nodes, so the tree
 * must not be freed while the outline still uses it; setVariablesTree takes care of that order.
 * The host's choose button follows the selection, and choose sends the token before closing the
 * window.
 */
#include "galleries/InsertVariableController.h"

#include "galleries/InlineVariableCatalogue.h"
#include "galleries/PreferredLanguageDateFormatter.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/lists/TableColumn.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/StringSender.h"
#include "project/ProjectController.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QVBoxLayout>

namespace galleries {

namespace {

using platform::localizedString;

const QString kGroupRowCell = QStringLiteral("GroupRowCell");
const QString kItemRowCell = QStringLiteral("ItemRowCell");

// Makes a frameless label-like field that takes no focus, so the keyboard stays with the outline.
QLineEdit* makeCellField(QWidget* cell, const QString& name)
{
    auto* field = new QLineEdit(cell);
    field->setObjectName(name);
    field->setFrame(false);
    // Read-only fields leave clicks to the outline, which selects the row.
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setStyleSheet(QStringLiteral("background: transparent;"));
    return field;
}

// An entry's title, and its sample in the secondary colour at the right.
controls::HVTableCellView* makeItemRowCell()
{
    auto* cell = new controls::HVTableCellView;
    cell->setIdentifier(kItemRowCell);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(2, 0, 4, 0);
    QLineEdit* title = makeCellField(cell, QStringLiteral("textField"));
    layout->addWidget(title);
    cell->setTextField(title);
    QLineEdit* sample = makeCellField(cell, QStringLiteral("secondaryTextField"));
    sample->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Text, palette.color(QPalette::PlaceholderText));
    sample->setPalette(palette);
    // The stretch gives the sample all the width that the title's fixed width leaves.
    layout->addWidget(sample, 1);
    cell->setSecondaryTextField(sample);
    return cell;
}

// Setting text puts the cursor at its end, which would scroll a long text to its last characters;
// moving it to 0 shows the beginning.
void setFieldText(QLineEdit* field, const QString& text)
{
    if (!field)
        return;
    field->setText(text);
    field->setCursorPosition(0);
}

// Builds root, headings, then entries. A plain variable is an entry right under its heading; any
// other becomes a subgroup with an entry for each format, one level deeper.
std::unique_ptr<InsertVariableNode> makeVariablesTree()
{
    auto root = std::make_unique<InsertVariableNode>();
    // Every sample shows the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // One formatter serves all entries, so its style has to be set again before each sample is
    // made.
    const std::unique_ptr<PreferredLanguageDateFormatter> formatter =
        PreferredLanguageDateFormatter::preferredLanguageDateFormatter();
    for (const InlineVariableGroup& group : inlineVariableCatalogue()) {
        InsertVariableNode* heading = root->addChild(std::make_unique<InsertVariableNode>(localizedString(group.heading)));
        for (const InlineVariable& variable : group.variables) {
            if (variable.kind == InlineVariableKind::Plain) {
                heading->addChild(std::make_unique<InsertVariableNode>(
                    variable.token, localizedString(variable.pageTitle), localizedString(variable.pageSample)));
                continue;
            }
            InsertVariableNode* subgroup =
                heading->addChild(std::make_unique<InsertVariableNode>(localizedString(variable.pageTitle)));
            for (const InlineVariableFormat& format : inlineVariableFormatsOfKind(variable.kind)) {
                // Plain was dealt with above, so any kind other than Date is formatted as a time.
                if (variable.kind == InlineVariableKind::Date)
                    formatter->setDateStyleOrFormat(format.styleToken);
                else
                    formatter->setTimeStyleOrFormat(format.styleToken);
                // The entry's token is the variable's token with the format's suffix appended, so
                // each format in a subgroup inserts its own variant.
                subgroup->addChild(std::make_unique<InsertVariableNode>(
                    variable.token + format.suffix, localizedString(format.title), formatter->stringFromDate(now)));
            }
        }
    }
    return root;
}

} // namespace

// Gives null for an index out of range, so the outline can ask without checking first.
InsertVariableNode* InsertVariableNode::childAtIndex(int index) const
{
    if (index < 0 || index >= numberOfChildren())
        return nullptr;
    return m_children[size_t(index)].get();
}

// Takes ownership and returns a plain pointer for adding further children. The pointer stays valid
// as m_children grows, since only the unique_ptrs move and not the nodes.
InsertVariableNode* InsertVariableNode::addChild(std::unique_ptr<InsertVariableNode> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

InsertVariableController::InsertVariableController(project::EmbeddedGalleryControllerDelegate* delegate,
                                                   QObject* parent)
    : EmbeddedGalleryController(delegate, parent)
{
}

InsertVariableController::~InsertVariableController()
{
    // The host may keep the view a little longer than the page.
    if (controls::HVOutlineView* outline = m_variablesOutlineView) {
        // Both point at this object and would dangle in an outline that outlives it.
        outline->setDelegate(nullptr);
        outline->setDataSource(nullptr);
    }
    // A view with a parent is deleted by that parent; only one without a parent is left to delete
    // here.
    if (m_view && !m_view->parent())
        delete m_view;
}

// Builds the view once and returns the same one on later calls. The outline starts empty, because
// the tree comes from setupUI.
QWidget* InsertVariableController::view()
{
    if (m_view)
        return m_view;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("InsertVariableController"));
    view->setMinimumSize(400, 420);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* outline = new controls::HVOutlineView(view);
    outline->setObjectName(QStringLiteral("variablesOutlineView"));
    outline->setHeaderHidden(true);
    outline->addTableColumn(new controls::TableColumn(QStringLiteral("Variables")));
    outline->setOutlineTableColumn(outline->tableColumnWithIdentifier(QStringLiteral("Variables")));
    outline->header()->setStretchLastSection(true);
    outline->setFrameShape(QFrame::NoFrame);
    outline->registerViewFactoryForIdentifier(
        [] { return controls::HVTableCellView::makeSourceListHeaderCell(kGroupRowCell); }, kGroupRowCell);
    outline->registerViewFactoryForIdentifier([] { return makeItemRowCell(); }, kItemRowCell);
    // A double click runs choose, just as the action name says.
    outline->setDoubleAction(QStringLiteral("choose:"));
    outline->setTarget(this);
    layout->addWidget(outline);
    // Set before the delegate and data source, whose methods answer only for this outline and
    // would report no children if it asked earlier.
    m_variablesOutlineView = outline;
    m_view = view;
    outline->setDelegate(this);
    outline->setDataSource(this);
    return view;
}

// Replaces the tree, or empties the outline when given null. The old tree is held in a local until
// the reload is done, so the outline's item pointers stay valid up to that point and the nodes are
// freed on return.
void InsertVariableController::setVariablesTree(std::unique_ptr<InsertVariableNode> tree)
{
    // The outline lets go of the old nodes before they go.
    std::unique_ptr<InsertVariableNode> old = std::exchange(m_variablesTree, std::move(tree));
    if (m_variablesOutlineView)
        m_variablesOutlineView->reloadData();
}

// The choose button starts disabled because nothing is selected yet. The view is made before the
// tree is set, so that the reload finds an outline.
void InsertVariableController::setupUI()
{
    project::EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    if (QAbstractButton* button = host ? host->chooseButton() : nullptr)
        button->setEnabled(false);
    view();
    setVariablesTree(makeVariablesTree());
}

void InsertVariableController::willShow()
{
    if (controls::HVOutlineView* outline = m_variablesOutlineView) {
        outline->reloadData();
        // Comes after the reload, so it expands the rows of the current tree.
        outline->expandAllItems();
    }
}

void InsertVariableController::willClose()
{
    // With no tree, nodeOfItem gives null for the root and the outline has no rows. setupUI must
    // run again before the page can show entries.
    setVariablesTree(nullptr);
}

// Sends the token only if exactly one entry is selected and the project has an active canvas. The
// window closes in every case, even when nothing was sent.
void InsertVariableController::choose(QObject*)
{
    project::EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    controls::HVOutlineView* outline = m_variablesOutlineView;
    if (outline && outline->numberOfSelectedRows() == 1) {
        const InsertVariableNode* node = nodeOfItem(outline->itemAtRow(outline->selectedRow()));
        project::ProjectController* projectController = host ? host->projectController() : nullptr;
        QWidget* canvas = projectController ? projectController->activeIdeaSpaceView() : nullptr;
        if (node && node->isEntry() && !node->token().isEmpty() && canvas) {
            // The sender is a local, so the receiver has to read the token during the call.
            platform::StringSender token(node->token());
            platform::sendAction(QStringLiteral("insertVariable:"), canvas, &token);
        }
    }
    // Closing comes last because it may lead to willClose, which frees the node used above.
    if (host)
        host->closeWindow();
}

// A null item stands for the root, which has no row of its own. The cast holds only for pointers
// handed out by outlineViewChildOfItem, and the result is null once the tree is gone.
InsertVariableNode* InsertVariableController::nodeOfItem(controls::OutlineItem item) const
{
    return item ? static_cast<InsertVariableNode*>(item) : m_variablesTree.get();
}

int InsertVariableController::outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView,
                                                                controls::OutlineItem item)
{
    // A question from another outline finds no node and is answered with 0.
    const InsertVariableNode* node = outlineView == m_variablesOutlineView ? nodeOfItem(item) : nullptr;
    return node ? node->numberOfChildren() : 0;
}

controls::OutlineItem InsertVariableController::outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                                       controls::OutlineItem item)
{
    const InsertVariableNode* node = outlineView == m_variablesOutlineView ? nodeOfItem(item) : nullptr;
    return node ? node->childAtIndex(index) : nullptr;
}

bool InsertVariableController::outlineViewIsItemExpandable(controls::OutlineView* outlineView,
                                                           controls::OutlineItem item)
{
    const InsertVariableNode* node = outlineView == m_variablesOutlineView ? nodeOfItem(item) : nullptr;
    return node && node->hasChildren();
}

// Nodes directly under the root get the heading cell; subgroups and entries share the other one.
// The null check on item matters, as nodeOfItem would turn null into the root.
QWidget* InsertVariableController::outlineViewViewForTableColumnItem(controls::OutlineView* outlineView,
                                                                     controls::TableColumn*,
                                                                     controls::OutlineItem item)
{
    if (outlineView != m_variablesOutlineView || !item)
        return nullptr;
    const InsertVariableNode* node = nodeOfItem(item);
    if (node->parent() == m_variablesTree.get()) {
        auto* cell = qobject_cast<controls::TableCellView*>(outlineView->makeViewWithIdentifier(kGroupRowCell));
        if (cell)
            setFieldText(cell->textField(), node->title());
        return cell;
    }
    auto* cell = qobject_cast<controls::HVTableCellView*>(outlineView->makeViewWithIdentifier(kItemRowCell));
    if (!cell)
        return nullptr;
    // The title takes its own width, the sample what is left.
    if (QLineEdit* title = cell->textField()) {
        setFieldText(title, node->title());
        const QMargins margins = title->textMargins();
        // Sums the text, the field's margins, a frame on both sides and 6 spare. A title 60 wide
        // with no margins and a frame width of 2 gets 60 + 4 + 6 = 70.
        title->setFixedWidth(title->fontMetrics().horizontalAdvance(node->title()) + margins.left() + margins.right()
                             + 2 * title->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 6);
    }
    if (QLineEdit* sample = cell->secondaryTextField()) {
        // A subgroup gets an empty sample, which also clears what a reused cell showed before. The
        // tooltip carries the full text when the column cuts it short.
        setFieldText(sample, node->isEntry() ? node->sample() : QString());
        sample->setToolTip(sample->text());
    }
    return cell;
}

// Only entries can be selected, since headings and subgroups have nothing to insert. choose checks
// the same condition again before sending.
bool InsertVariableController::outlineViewShouldSelectItem(controls::OutlineView* outlineView,
                                                           controls::OutlineItem item)
{
    if (outlineView != m_variablesOutlineView)
        return true;
    const InsertVariableNode* node = item ? nodeOfItem(item) : nullptr;
    return node && node->isEntry();
}

void InsertVariableController::outlineViewSelectionDidChange(controls::OutlineView* outlineView)
{
    if (outlineView != m_variablesOutlineView)
        return;
    project::EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    // The same test of one selected row as in choose, so the button is enabled only when there is
    // a row to act on.
    if (QAbstractButton* button = host ? host->chooseButton() : nullptr)
        button->setEnabled(outlineView->numberOfSelectedRows() == 1);
}

} // namespace galleries
