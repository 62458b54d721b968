/*
 * Shows the inspector's tab view inside the shelf, with a row of buttons for switching tabs, or a
 * message when there is nothing to inspect. setTabViewVisibleModules drives it: it makes sure the
 * view is built, swaps in the tab view it is given, rebuilds the buttons if the list of modules
 * changed, and then marks the button of the current tab. Clicks travel the other way through
 * takeInspectorTabSelectionFrom, which sets the tab view's current index. Modules are matched to
 * tabs by the name stored as tab data, while buttons are matched to tabs by their visible text.
 */
#include "inspector/InspectorShelfController.h"

#include "platform/Localization.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace inspector {

InspectorShelfController::InspectorShelfController(project::ShelfController* shelfController)
    : project::InspectorShelfController(shelfController)
{
}

QString InspectorShelfController::title() const
{
    return platform::localizedString("Inspector");
}

// Registers a factory under the inspector shelf's name; each call of it makes a new controller for
// the given host.
void registerInspectorShelfControllerClass()
{
    project::ShelfModuleController::registerShelfModuleClass(
        project::kInspectorShelfName,
        [](project::ShelfController* host) -> project::ShelfModuleController* { return new InspectorShelfController(host); });
}

QString InspectorShelfController::nothingToDisplayMessage()
{
    return platform::localizedString("There is nothing to display for the currently selected objects.");
}

// Builds two alternative pages in one layout, the message and the tab container, of which showOnly
// later leaves one visible. The segment row and the body start empty and are filled by
// setTabViewVisibleModules.
QWidget* InspectorShelfController::makeView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);

    m_nothingToDisplayView = new QWidget(view);
    m_nothingToDisplayView->setObjectName(QStringLiteral("nothingToDisplayView"));
    auto* nothingLayout = new QVBoxLayout(m_nothingToDisplayView);
    m_nothingToDisplayLabel = new QLabel(m_nothingToDisplayView);
    m_nothingToDisplayLabel->setObjectName(QStringLiteral("nothingToDisplayLabel"));
    m_nothingToDisplayLabel->setWordWrap(true);
    m_nothingToDisplayLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    nothingLayout->addWidget(m_nothingToDisplayLabel);
    nothingLayout->addStretch();
    layout->addWidget(m_nothingToDisplayView);

    m_inspectorTabContainer = new QWidget(view);
    m_inspectorTabContainer->setObjectName(QStringLiteral("inspectorTabContainer"));
    auto* containerLayout = new QVBoxLayout(m_inspectorTabContainer);
    containerLayout->setContentsMargins(0, 4, 0, 0);
    containerLayout->setSpacing(0);
    m_segments = new QWidget(m_inspectorTabContainer);
    m_segments->setObjectName(QStringLiteral("inspectorTabSegments"));
    m_segmentsLayout = new QHBoxLayout(m_segments);
    m_segmentsLayout->setContentsMargins(4, 0, 4, 4);
    m_segmentsLayout->setSpacing(0);
    m_segmentGroup = new QButtonGroup(m_segments);
    m_segmentGroup->setExclusive(true);
    // idClicked reports clicks only, not setChecked, so checking a segment in code does not come
    // back here as a selection.
    connect(m_segmentGroup, &QButtonGroup::idClicked, this, &InspectorShelfController::takeInspectorTabSelectionFrom);
    containerLayout->addWidget(m_segments);
    m_inspectorSegmentsLine = new QFrame(m_inspectorTabContainer);
    m_inspectorSegmentsLine->setObjectName(QStringLiteral("inspectorSegmentsLine"));
    m_inspectorSegmentsLine->setFrameShape(QFrame::HLine);
    m_inspectorSegmentsLine->setFixedHeight(2);
    containerLayout->addWidget(m_inspectorSegmentsLine);
    m_inspectorTabBody = new QWidget(m_inspectorTabContainer);
    m_inspectorTabBody->setObjectName(QStringLiteral("inspectorTabBody"));
    auto* bodyLayout = new QVBoxLayout(m_inspectorTabBody);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the body all the height left over by the segments and the line.
    containerLayout->addWidget(m_inspectorTabBody, 1);
    layout->addWidget(m_inspectorTabContainer, 1);

    m_nothingToDisplayLabel->setText(nothingToDisplayMessage());
    // Until a tab view is handed in, the message is the page on show.
    m_inspectorTabContainer->hide();
    return view;
}

// Passing null hides both pages. Pages that do not exist yet or are already destroyed are skipped.
void InspectorShelfController::showOnly(QWidget* shown)
{
    for (QWidget* candidate : {m_nothingToDisplayView.data(), m_inspectorTabContainer.data()})
        if (candidate)
            candidate->setVisible(candidate == shown);
}

QStringList InspectorShelfController::segmentLabels() const
{
    QStringList labels;
    if (m_segmentGroup)
        for (QAbstractButton* button : m_segmentGroup->buttons())
            labels << button->text();
    return labels;
}

// Gives -1 both before the view is built and while no segment is checked.
int InspectorShelfController::selectedSegment() const
{
    return m_segmentGroup ? m_segmentGroup->checkedId() : -1;
}

void InspectorShelfController::setTabViewVisibleModules(QTabWidget* tabView, const QStringList& visibleModules)
{
    // Called for its effect: the body, the label and the segment group used below are created by
    // makeView.
    view();
    // The same tab view passed again stays in place, and only its segments and selection are
    // brought up to date.
    if (tabView != m_tabView) {
        if (m_tabView) {
            m_inspectorTabBody->layout()->removeWidget(m_tabView);
            m_tabView->hide();
            // Clearing the parent keeps the outgoing tab view from being destroyed along with the
            // body.
            m_tabView->setParent(nullptr);
        }
        m_tabView = tabView;
        if (tabView) {
            tabView->setParent(m_inspectorTabBody);
            m_inspectorTabBody->layout()->addWidget(tabView);
            tabView->show();
        }
    }
    if (!m_tabView) {
        m_nothingToDisplayLabel->setText(nothingToDisplayMessage());
        showOnly(m_nothingToDisplayView);
        return;
    }
    // The comparison includes the order, so the same modules in a new order also rebuild the row.
    // An unchanged list keeps the existing buttons.
    if (visibleModules != m_currentlyVisibleModules) {
        // Five or more modules get the smaller font so that their labels fit more easily; four
        // still use 12.
        m_segmentFontSize = visibleModules.size() < 5 ? 12 : 11;
        // buttons() returns its own list, so taking buttons out of the group does not disturb the
        // loop. Deleting a button also removes it from the layout.
        for (QAbstractButton* button : m_segmentGroup->buttons()) {
            m_segmentGroup->removeButton(button);
            delete button;
        }
        int labelled = 0;
        for (const QString& name : visibleModules) {
            // Looks the module up by its tab data. A name without a tab gets no segment, and if
            // several tabs carried the same name the last would be used.
            int tab = -1;
            for (int index = 0; index < m_tabView->count(); ++index)
                if (m_tabView->tabBar()->tabData(index).toString() == name)
                    tab = index;
            if (tab < 0)
                continue;
            auto* segment = new QToolButton(m_segments);
            segment->setCheckable(true);
            segment->setText(m_tabView->tabText(tab));
            QFont font = segment->font();
            font.setPointSize(m_segmentFontSize);
            segment->setFont(font);
            segment->setToolButtonStyle(Qt::ToolButtonTextOnly);
            segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            m_segmentGroup->addButton(segment, labelled);
            m_segmentsLayout->addWidget(segment);
            ++labelled;
        }
        m_currentlyVisibleModules = visibleModules;
        // A single segment offers no choice, so the row and its line appear from two upwards. The
        // count is of segments made, not names passed: three names with one matching tab leave the
        // row hidden.
        m_segments->setVisible(labelled >= 2);
        m_inspectorSegmentsLine->setVisible(labelled >= 2);
    }
    const QString selected =
        m_tabView->currentIndex() >= 0 ? m_tabView->tabBar()->tabData(m_tabView->currentIndex()).toString() : QString();
    const int found = int(m_currentlyVisibleModules.indexOf(selected));
    if (found < 0) {
        m_tabView->setCurrentIndex(0);
        if (QAbstractButton* segment = m_segmentGroup->button(0))
            segment->setChecked(true);
    } else if (QAbstractButton* segment = m_segmentGroup->button(found)) {
        // The tab is already current here, so only the button's mark has to follow it.
        segment->setChecked(true);
    }
    showOnly(m_inspectorTabContainer);
}

// Finds the tab by the button's text, because a segment's id is not a tab index. Among tabs with
// equal text the first is chosen; an unknown id or a missing tab view changes nothing.
void InspectorShelfController::takeInspectorTabSelectionFrom(int segment)
{
    QAbstractButton* button = m_segmentGroup ? m_segmentGroup->button(segment) : nullptr;
    if (!button || !m_tabView)
        return;
    for (int index = 0; index < m_tabView->count(); ++index)
        if (m_tabView->tabText(index) == button->text()) {
            m_tabView->setCurrentIndex(index);
            return;
        }
}

void InspectorShelfController::selectTabWithLabel(const QString& label)
{
    // Stored before the checks below, so selectedTabLabel can give the label back even when there
    // is no view yet.
    m_tabLabel = label;
    if (!m_segmentGroup)
        return;
    for (QAbstractButton* button : m_segmentGroup->buttons())
        if (button->text() == label) {
            button->setChecked(true);
            // setChecked alone would mark the segment but leave the old tab showing, so the switch
            // is made explicitly.
            takeInspectorTabSelectionFrom(m_segmentGroup->id(button));
            return;
        }
}

// The tab view's current tab takes precedence; the stored label answers only when there is no tab
// view or it has no current tab.
QString InspectorShelfController::selectedTabLabel() const
{
    if (m_tabView && m_tabView->currentIndex() >= 0)
        return m_tabView->tabText(m_tabView->currentIndex());
    return m_tabLabel;
}

} // namespace inspector
