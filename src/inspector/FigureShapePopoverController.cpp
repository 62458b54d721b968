/*
 * Builds the popover's tabbed view, switches its pages, refreshes it and follows text style
 * changes in the projects it serves. The segment bar and the pages can differ in order and number,
 * so they are matched by label text and not by index. loadView() creates both, along with the
 * label list that selectTabWithLabel() and takeMainTabSwitchFrom() depend on. Observed projects
 * are noted in m_textStylesProjects, which guards against a second registration and tells the
 * destructor which centres to leave.
 */
#include "inspector/FigureShapePopoverController.h"

#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStylesManager.h"


namespace inspector {

FigureShapePopoverController::FigureShapePopoverController()
    : InspectorPopoverController(QStringLiteral("FigureShapePopoverController"))
{
}

// The registered callbacks capture this, so they have to be gone before the object is. A project
// that has already expired gives null from lock() and is skipped.
FigureShapePopoverController::~FigureShapePopoverController()
{
    for (const auto& observed : m_textStylesProjects)
        if (const auto alive = observed.lock())
            if (platform::NotificationCenter* center = alive->notificationCenter())
                center->removeObserver(this);
}

QWidget* FigureShapePopoverController::loadView()
{
    const figurepopover::PagedView paged = figurepopover::makePagedView(QStringLiteral("FigureShapePopoverController"), this);
    QWidget* view = paged.view;
    m_mainTabSegments = paged.segments;
    m_mainTabView = paged.pages;
    // These labels are also lookup keys, matched against the user's list, so they stay
    // untranslated; only the segment titles are localized.
    m_mainTabView->addTab(makeTextTab(), QStringLiteral("Text"));
    m_mainTabView->addTab(makeOptionsTab(), QStringLiteral("Options"));
    m_mainTabView->addTab(makeShapeTab(), QStringLiteral("Shape"));
    QWidget* extrasTab = makeExtrasTab();
    addStyleGalleryToExtrasTab(extrasTab);
    m_mainTabView->addTab(extrasTab, QStringLiteral("Extras"));
    m_mainTabView->addTab(makeGeometryTab(), QStringLiteral("Geometry"));

    // Every page is made before any setup runs, because setupShapeTab() also fills the preview
    // shape pop-up, which belongs to Options and Extras.
    setupTextTab();
    setupShapeTab();
    setupGeometryTab();

    // The user's choice and order of segments; the pages keep their labels.
    const QVariant tabsValue =
        platform::UserDefaults::standardUserDefaults().objectForKey(QLatin1String(kFigurePopupInspectorTabsDefault));
    // A missing value or one of another type falls back to the standard list. A stored
    // "Shape,Text" gives two segments, 0 for Shape and 1 for Text, whose pages are 2 and 0.
    const QString tabs = tabsValue.typeId() == QMetaType::QString ? tabsValue.toString()
                                                                   : QLatin1String(kFigurePopupInspectorTabsStandardValue);
    m_tabLabels = tabs.split(u',');
    const QStringList& labels = m_tabLabels;
    m_mainTabSegments->setSegmentCount(int(labels.size()));
    for (int index = 0; index < labels.size(); ++index)
        m_mainTabSegments->setLabelForSegment(platform::localizedString(labels.at(index).toUtf8().constData()),
                                              index);
    m_mainTabSegments->setSelectedSegment(0);
    if (!labels.isEmpty())
        selectTabWithLabel(labels.first());

    observeTextStylesOf(project());
    return view;
}

void FigureShapePopoverController::observeTextStylesOf(const std::shared_ptr<tavlocore::TXProject>& observed)
{
    platform::NotificationCenter* center = observed ? observed->notificationCenter() : nullptr;
    if (!center)
        return;
    std::erase_if(m_textStylesProjects, [](const std::weak_ptr<tavlocore::TXProject>& kept) { return kept.expired(); });
    for (const auto& kept : m_textStylesProjects)
        if (kept.lock() == observed)
            return;
    center->addObserver(this, tavlocore::kTXTextStylesManagerChanged, nullptr,
                        [this](const platform::Notification&) { textStylesChanged(); });
    // Held weakly, so that noting a project does not keep it in memory after its owners let go.
    m_textStylesProjects.push_back(observed);
}

void FigureShapePopoverController::projectOpening()
{
    observeTextStylesOf(project());
}

void FigureShapePopoverController::projectClosing()
{
    const auto closing = project();
    if (!closing)
        return;
    if (platform::NotificationCenter* center = closing->notificationCenter())
        center->removeObserver(this, tavlocore::kTXTextStylesManagerChanged, nullptr);
    // Once forgotten here, the same project can be registered again by a later projectOpening().
    std::erase_if(m_textStylesProjects, [&](const std::weak_ptr<tavlocore::TXProject>& kept) {
        return kept.expired() || kept.lock() == closing;
    });
}

void FigureShapePopoverController::selectTabWithLabel(const QString& label)
{
    if (!m_mainTabView || !m_mainTabSegments)
        return;
    int page = -1;
    for (int index = 0; index < m_mainTabView->count(); ++index)
        if (m_mainTabView->tabText(index) == label)
            page = index;
    if (page < 0)
        return;
    // A page whose label the user left out has no segment: it is still shown, and the selected
    // segment stays as it was.
    const int segment = int(m_tabLabels.indexOf(label));
    if (segment >= 0)
        m_mainTabSegments->setSelectedSegment(segment);
    m_mainTabView->setCurrentIndex(page);
}

QString FigureShapePopoverController::selectedTabLabel() const
{
    return m_mainTabView ? m_mainTabView->tabText(m_mainTabView->currentIndex()) : QString();
}

void FigureShapePopoverController::takeMainTabSwitchFrom(QObject* sender)
{
    auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (!segments || !m_mainTabView)
        return;
    const int segment = segments->selectedSegment();
    if (segment < 0)
        return;
    // A label without a page changes nothing.
    if (segment < m_tabLabels.size())
        for (int index = 0; index < m_mainTabView->count(); ++index)
            if (m_mainTabView->tabText(index) == m_tabLabels.at(segment))
                m_mainTabView->setCurrentIndex(index);
}

void FigureShapePopoverController::refresh()
{
    // The tab view is used below without a null test, so the view has to be loaded first.
    view();
    refreshStyle();
    refreshText();
    refreshShape();
    refreshOptions();
    refreshGeometry();
    const project::ProjectDocument* document = projectDocument();
    const auto openProject = project();
    const bool readOnly = (document && document->isReadOnly()) || (openProject && openProject->isReadOnly());
    // Disabling the pages and not the whole view leaves the segments usable, so a read-only
    // document can still be browsed tab by tab.
    for (int index = 0; index < m_mainTabView->count(); ++index)
        m_mainTabView->widget(index)->setEnabled(!readOnly);
}

void FigureShapePopoverController::textStylesChanged()
{
    // An instance whose view was never loaded has nothing to show yet.
    if (isViewLoaded())
        refreshText();
}

} // namespace inspector
