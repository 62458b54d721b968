/*
 * Builds a window's status bar, fills it with modules and keeps their layout, enabled state and
 * refreshes in step with the open project. The list of module names sets the order of each walk
 * over the modules, while two hashes keyed by the same names hold the controllers and their scroll
 * view hosts. Resizes, toggles, messages and refreshes all end in positionSubviews, which picks
 * the modules that fit, places their hosts and then decides whether the message covers the leading
 * ones. A refresh request goes through the run loop and a mouse button check before refreshNow
 * asks the modules to update. The widgets must exist before the modules, and the modules before
 * the enabled set and the hosts.
 */
#include "project/StatusBarController.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/MouseRelease.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/NavigationURLOpener.h"
#include "project/ProjectDocument.h"
#include "project/ProjectWindowParts.h"
#include "project/StatusBarModuleController.h"
#include "project/StatusBarViews.h"
#include "tavlocore/TXGlobals.h"
#include "tavlocore/project/TXProject.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace project {

namespace {

const QString kThemeChangedNotification = QStringLiteral("Theme Changed");

// The bar as designed: the text field runs from the left margin to the help
// button at the right end; the container takes the text field's frame and
// keeps its right margin as the bar resizes.
constexpr int kDesignWidth = 600;
constexpr int kBarHeight = 27;
constexpr int kMargin = 8;
constexpr int kHelpButtonSize = 21;
constexpr int kTextFieldHeight = 21;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Whole points: a slot ends where the next one starts.
QRect spanFrame(double x, double width, int height)
{
    // Both edges are rounded, not the width, so neighbours share an edge. Two slots of 33.5 in 67
    // points become 0 to 34 and 34 to 67; rounding each width would give 34 twice and overrun by
    // one.
    const int left = qRound(x);
    return QRect(left, 0, std::max(0, qRound(x + width) - left), height);
}

} // namespace

StatusBarController::StatusBarController(QObject* parent)
    : QObject(parent)
{
    // awakeFromNib reads the text field's frame and puts more children into the view, so the
    // widgets have to be made first.
    loadView();
    awakeFromNib();
}

StatusBarController::~StatusBarController()
{
    // The queued closures capture this, so none may outlive the controller.
    cancelPendingRefresh();
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_view)
        m_view->removeEventFilter(this);
    // While the bar is whole, so a module going can still ask it.
    const QList<StatusBarModuleController*> modules = m_statusBarModuleControllers.values();
    // Emptied before the deletions, working from a copy: a lookup made while a module is being
    // destroyed then gets null instead of a pointer to a module already gone.
    m_statusBarModuleControllers.clear();
    qDeleteAll(modules);
    // Comes after the modules because the scroll areas in this view own the module views, and
    // deleting it earlier would take those views away from live modules. The pointer is guarded,
    // so if a parent widget has already destroyed the view this deletes null, which does nothing.
    delete m_view.data();
}

StatusBarController* StatusBarController::defaultViewController(QObject* parent)
{
    return new StatusBarController(parent);
}

void StatusBarController::loadView()
{
    // Made without a parent. A window may adopt it later, but the destructor still deletes it if
    // it is alive by then.
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("StatusBar"));
    m_view->resize(kDesignWidth, kBarHeight);

    auto* label = new QLabel(m_view);
    label->setObjectName(QStringLiteral("StatusText"));
    // Messages carry figure data: shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // At the design width the button starts at 600 - 8 - 21 = 571. The text field then gets 571 -
    // 8 - 8 = 555 points from x = 8, which leaves a margin of 8 before the button.
    const int helpX = kDesignWidth - kMargin - kHelpButtonSize;
    label->setGeometry(kMargin, (kBarHeight - kTextFieldHeight) / 2, helpX - kMargin - kMargin, kTextFieldHeight);
    m_statusTextField = label;

    auto* help = new QToolButton(m_view);
    help->setObjectName(QStringLiteral("statusHelpButton"));
    help->setAutoRaise(true);
    help->setIcon(m_view->style()->standardIcon(QStyle::SP_DialogHelpButton, nullptr, help));
    help->setToolTip(platform::localizedString("Help"));
    help->setGeometry(helpX, (kBarHeight - kHelpButtonSize) / 2, kHelpButtonSize, kHelpButtonSize);
    connect(help, &QToolButton::clicked, this, [this] { showHelp(m_statusHelpButton); });
    m_statusHelpButton = help;
}

void StatusBarController::awakeFromNib()
{
    m_backgroundView = new QWidget(m_view);
    m_backgroundView->setObjectName(QStringLiteral("StatusBarBackground"));
    m_backgroundView->setGeometry(m_view->rect());
    m_backgroundView->lower();

    // Kept as the fixed origin and height for both the module container and the message. The
    // label's own geometry is no substitute, since its width changes with each message shown.
    m_statusTextFieldBaseFrame = m_statusTextField->geometry();

    platform::NotificationCenter::defaultCenter().addObserver(
        this, kThemeChangedNotification, nullptr, [this](const platform::Notification&) { themeChanged(); });
    // Called once by hand for the first look, after the background view exists, because the
    // observer reacts just to later changes.
    themeChanged();
    // The system's light or dark look changing under the bar comes as events.
    m_view->installEventFilter(this);

    // The order here becomes the order of layout, menu items and the stored setting. Each name is
    // completed to a class name, so the first is MetaStatusBarModuleController.
    for (const char* name : {"Meta", "WordCount"}) {
        const QString className = QString::fromLatin1(name) + QStringLiteral("StatusBarModuleController");
        StatusBarModuleController* module =
            StatusBarModuleController::controllerWithStatusBarController(className, this);
        if (!module)
            continue;
        // A module without a usable identifier is filed under its class name. This key is what
        // gets stored in the user defaults, so changing it loses the user's choice for that
        // module.
        const QString identifier = module->identifier();
        const QString key = hvcore::containsText(identifier) ? identifier : className;
        // The first module with a given key wins. Names and controllers are added together and
        // stay paired until destruction, which is why the loops over the names can use a looked-up
        // controller without a null check.
        if (m_statusBarModuleControllers.contains(key)) {
            delete module;
            continue;
        }
        m_statusBarModuleNames.append(key);
        m_statusBarModuleControllers.insert(key, module);
        module->view();
    }

    // Needs the complete module list, since it walks the names and asks each module whether it can
    // be toggled and what its default is.
    m_enabledStatusBarModuleIdentifiers = loadEnabledStatusBarModuleIdentifiers();

    m_encapsulatingModulesView = new StatusBarModulesContainerView(m_view);
    m_encapsulatingModulesView->setGeometry(m_statusTextFieldBaseFrame);
    m_encapsulatingModulesView->setStatusBarController(this);
    for (const QString& key : std::as_const(m_statusBarModuleNames)) {
        m_statusBarModuleHostScrollViews.insert(key,
                                                createHostScrollViewForModule(m_statusBarModuleControllers.value(key)));
    }
    m_encapsulatingModulesView->raise();
    m_statusHelpButton->raise();
    // Does the first layout; until now each host is hidden and has not been given its place.
    viewDidResize();
}

StatusBarModuleHostScrollView* StatusBarController::createHostScrollViewForModule(StatusBarModuleController* module)
{
    auto* host = new StatusBarModuleHostScrollView(m_encapsulatingModulesView);
    host->setStatusBarController(this);
    // The layout makes the content wider than the host when a module needs more room than its
    // slot. A resizable scroll area would size the content itself and undo that.
    host->setWidgetResizable(false);
    QWidget* content = module ? module->view() : nullptr;
    if (content) {
        const bool fills = content->autoFillBackground();
        content->move(0, 0);
        // A view never sized gets its size hint here: its designed frame.
        host->setWidget(content);
        // The scroll area would paint the module's background; its own look stays.
        content->setAutoFillBackground(fills);
        host->setGeometry(0, 0, content->width(), content->height());
    }
    // Stays hidden until positionSubviews finds that the module is shown and fits.
    host->hide();
    return host;
}

StatusBarModulesContainerView* StatusBarController::encapsulatingModulesView() const
{
    return m_encapsulatingModulesView;
}

StatusBarModuleController* StatusBarController::moduleWithIdentifier(const QString& identifier) const
{
    return m_statusBarModuleControllers.value(identifier);
}

StatusBarModuleHostScrollView* StatusBarController::hostScrollViewForModuleIdentifier(const QString& identifier) const
{
    return m_statusBarModuleHostScrollViews.value(identifier);
}

QWidget* StatusBarController::activeIdeaSpaceView() const
{
    return m_projectController ? m_projectController->activeIdeaSpaceView() : nullptr;
}

tavlocore::TXOrganizerItemManager* StatusBarController::organizerItemManager() const
{
    return m_project ? m_project->organizerItemManager() : nullptr;
}

std::shared_ptr<tavlocore::TXAssetLibrary> StatusBarController::assetLibrary() const
{
    return m_project ? m_project->assetLibrary() : nullptr;
}

// Lifecycle

void StatusBarController::projectOpening(ProjectController* controller)
{
    // The old message goes before the layout below, so the leading modules come back in its place.
    m_statusTextField->hide();
    m_statusMessage.clear();
    // Set before the modules are told, so that a module asking the bar for its project, document
    // or asset library while opening gets the new one. The shared pointer also holds the project
    // until projectClosing.
    m_projectController = controller;
    m_project = controller ? controller->project() : nullptr;
    m_projectDocument = controller ? controller->projectDocument() : nullptr;
    viewDidResize();
    for (const QString& identifier : std::as_const(m_statusBarModuleNames)) {
        StatusBarModuleController* module = moduleWithIdentifier(identifier);
        module->projectOpening();
        if (isModuleShown(identifier))
            module->activate();
    }
}

void StatusBarController::projectClosing()
{
    // A refresh still waiting would reach modules that have let go of the project.
    cancelPendingRefresh();
    for (const QString& identifier : std::as_const(m_statusBarModuleNames)) {
        StatusBarModuleController* module = moduleWithIdentifier(identifier);
        // Tests enabled, not shown: a module that was activated and has since become invisible is
        // still deactivated. It follows that deactivate can reach a module that projectOpening did
        // not activate.
        if (isModuleEnabled(identifier))
            module->deactivate();
        module->projectClosing();
    }
    // Let go of last, so modules can still reach the project through the bar while they close.
    m_projectController = nullptr;
    m_project.reset();
    m_projectDocument = nullptr;
}

// Enabled modules

bool StatusBarController::isModuleEnabled(const QString& identifier) const
{
    StatusBarModuleController* module = moduleWithIdentifier(identifier);
    if (!module)
        return false;
    // A module the user cannot toggle counts as enabled whatever the set says.
    return !module->isUserToggleable() || m_enabledStatusBarModuleIdentifiers.contains(identifier);
}

bool StatusBarController::isModuleShown(const QString& identifier) const
{
    StatusBarModuleController* module = moduleWithIdentifier(identifier);
    return module && isModuleEnabled(identifier) && module->isVisible();
}

QSet<QString> StatusBarController::loadEnabledStatusBarModuleIdentifiers()
{
    const QVariant stored = defaults().objectForKey(kStatusBarEnabledModulesKey);
    // An array, even an empty one, is taken as the user's choice; a missing value or one of
    // another type means that the modules' own defaults apply.
    const bool isArray =
        stored.typeId() == QMetaType::QVariantList || stored.typeId() == QMetaType::QStringList;
    QSet<QString> storedIdentifiers;
    if (isArray)
        for (const QVariant& entry : stored.toList())
            if (entry.typeId() == QMetaType::QString)
                storedIdentifiers.insert(entry.toString());

    QSet<QString> enabled;
    for (const QString& identifier : std::as_const(m_statusBarModuleNames)) {
        StatusBarModuleController* module = moduleWithIdentifier(identifier);
        // With a stored array, the default is not asked. If just WordCount's identifier is stored,
        // a toggleable module missing from the array starts switched off even when it is enabled
        // by default.
        if (!module->isUserToggleable() || (isArray ? storedIdentifiers.contains(identifier) : module->isEnabledByDefault()))
            enabled.insert(identifier);
    }
    // Writes the defaults once, so later launches read an array. The result is returned without
    // being assigned to the member; the caller does that.
    if (!isArray)
        saveEnabledStatusBarModuleIdentifiers(enabled);
    return enabled;
}

void StatusBarController::saveEnabledStatusBarModuleIdentifiers()
{
    saveEnabledStatusBarModuleIdentifiers(m_enabledStatusBarModuleIdentifiers);
}

void StatusBarController::saveEnabledStatusBarModuleIdentifiers(const QSet<QString>& identifiers) const
{
    // A set has no dependable order, so the names are walked to write the identifiers in module
    // order. Identifiers that match no module of this bar are left out of what is stored.
    QVariantList ordered;
    for (const QString& identifier : m_statusBarModuleNames)
        if (identifiers.contains(identifier))
            ordered.append(identifier);
    defaults().setObjectForKey(ordered, kStatusBarEnabledModulesKey);
}

bool StatusBarController::hasToggleableStatusBarModules() const
{
    for (const QString& identifier : m_statusBarModuleNames) {
        StatusBarModuleController* module = moduleWithIdentifier(identifier);
        // The same three conditions as the menu builder uses, so this is true exactly when the
        // menu would have an item.
        if (module && module->isVisible() && module->isUserToggleable())
            return true;
    }
    return false;
}

void StatusBarController::toggleStatusBarModuleWithIdentifier(const QString& identifier)
{
    if (!hvcore::containsText(identifier))
        return;
    StatusBarModuleController* module = moduleWithIdentifier(identifier);
    if (!module || !module->isUserToggleable())
        return;
    // Read before the set changes, since it decides both the edit and whether the module is
    // activated or deactivated.
    const bool wasEnabled = isModuleEnabled(identifier);
    if (wasEnabled)
        m_enabledStatusBarModuleIdentifiers.remove(identifier);
    else
        m_enabledStatusBarModuleIdentifiers.insert(identifier);
    saveEnabledStatusBarModuleIdentifiers();
    // Without an open project just the setting changes; projectOpening activates the module later
    // if it is shown.
    if (m_projectController) {
        if (wasEnabled)
            module->deactivate();
        else
            module->activate();
    }
    positionSubviews();
    refresh();
}

void StatusBarController::addStatusBarModuleMenuItemsToMenuTargetAction(QMenu* menu, QObject* target,
                                                                        const QString& action) const
{
    if (!menu)
        return;
    for (const QString& identifier : m_statusBarModuleNames) {
        StatusBarModuleController* module = moduleWithIdentifier(identifier);
        if (!module || !module->isVisible() || !module->isUserToggleable())
            continue;
        const QString title = module->title();
        platform::MenuItem* item = platform::addItemWithTitleActionTargetRepresentedObject(
            menu, hvcore::containsText(title) ? title : identifier, action, target, identifier);
        // The state is taken when the item is made and does not follow later toggles, so the menu
        // has to be built anew each time.
        item->setState(isStatusBarModuleEnabled(identifier) ? platform::ControlStateValueOn
                                                            : platform::ControlStateValueOff);
    }
}

QMenu* StatusBarController::statusBarModulesMenu()
{
    auto menu = std::make_unique<QMenu>(platform::localizedString("Status Bar Modules"));
    // The action is given as text, so renaming toggleStatusBarModuleFromMenu means changing this
    // string too.
    addStatusBarModuleMenuItemsToMenuTargetAction(menu.get(), this, QStringLiteral("toggleStatusBarModuleFromMenu:"));
    if (menu->actions().isEmpty())
        return nullptr;
    return menu.release();
}

void StatusBarController::toggleStatusBarModuleFromMenu(QObject* sender)
{
    // Any other kind of sender is ignored. An item without an identifier yields an empty string,
    // which the toggle method turns away.
    if (auto* item = qobject_cast<platform::MenuItem*>(sender))
        toggleStatusBarModuleWithIdentifier(item->representedObject().toString());
}

QUrl StatusBarController::helpURL()
{
    QUrl url = tavlocore::TXGlobals::docsURL();
    // Appended with no separator, so the base path has to end in a slash: /docs/ gives
    // /docs/status-bar.
    url.setPath(url.path() + QStringLiteral("status-bar"));
    return url;
}

void StatusBarController::showHelp(QObject*)
{
    const QUrl url = helpURL();
    if (NavigationURLOpener().openURL(url) == NavigationURLOpener::Result::Failed)
        platform::logLine(QStringLiteral("Help"), QStringLiteral("Unable to open %1").arg(url.toString()));
}

// Refresh

void StatusBarController::cancelPendingRefresh()
{
    // A refresh can be waiting in either of two places, the run loop or the mouse release queue,
    // so both are cleared.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    platform::cancelPerformAfterMouseRelease(this);
}

void StatusBarController::refresh()
{
    // Drops a wait for the mouse button left by an earlier request; otherwise that one would start
    // a second refresh after this one.
    platform::cancelPerformAfterMouseRelease(this);
    platform::RunLoop::main().cancelAndPerformSelector(this, QStringLiteral("refreshMaybe"), 0.0,
                                                       [this] { refreshMaybe(); });
}

void StatusBarController::refreshMaybe()
{
    // No module refresh during a drag on the canvas: the refresh waits for
    // the button to go up, without looking again at every turn meanwhile.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        // Goes back through refresh and not straight to refreshNow, so the button state is checked
        // again on a later turn in case a new drag has begun.
        platform::performAfterMouseRelease(this, [this] { refresh(); });
        return;
    }
    refreshNow();
}

void StatusBarController::refreshNow()
{
    // This run covers whatever was queued, so a direct call does not lead to a second refresh
    // right after it.
    cancelPendingRefresh();
    ++m_refreshCount;
    for (const QString& identifier : std::as_const(m_statusBarModuleNames))
        if (isModuleShown(identifier))
            moduleWithIdentifier(identifier)->refresh();
    // Comes after the modules have refreshed, because the layout reads their visibility and
    // preferred width, which new content may have changed.
    positionSubviews();
}

bool StatusBarController::becomeFirstResponder()
{
    // A message hides the leading hosts, and a hidden widget cannot take the keyboard focus, so
    // the message is cleared first.
    if (!m_statusMessage.isEmpty())
        displayStatusBarMessage(QString());
    for (const QString& identifier : std::as_const(m_statusBarModuleNames))
        if (isModuleShown(identifier) && moduleWithIdentifier(identifier)->becomeFirstResponder())
            return true;
    return false;
}

// Status message

void StatusBarController::displayStatusBarMessage(const QString& message)
{
    if (!message.isEmpty()) {
        m_statusMessage = message;
        m_statusTextField->setText(message);
        positionSubviews();
        return;
    }
    // Clearing when there is no message does nothing, so repeated clears do not each cause a
    // layout and a refresh.
    if (m_statusMessage.isEmpty())
        return;
    m_statusMessage.clear();
    m_statusTextField->clear();
    positionSubviews();
    // Setting a message just lays the bar out again; clearing one also refreshes, so the modules
    // that come back show current content.
    refresh();
}

void StatusBarController::updateStatusMessagePresentation()
{
    if (m_statusMessage.isEmpty()) {
        m_statusTextField->hide();
        // The list dates from the last layout, so each module is checked again in case it has been
        // switched off or become invisible since.
        for (const QString& identifier : std::as_const(m_activeLeadingModuleIdentifiers))
            if (isModuleShown(identifier))
                if (StatusBarModuleHostScrollView* host = hostScrollViewForModuleIdentifier(identifier))
                    host->show();
        return;
    }
    for (const QString& identifier : std::as_const(m_activeLeadingModuleIdentifiers))
        if (StatusBarModuleHostScrollView* host = hostScrollViewForModuleIdentifier(identifier))
            host->hide();
    QRect frame = m_statusTextFieldBaseFrame;
    // The message gets the whole leading area, even when no leading module is shown. Leading width
    // is measured inside the container, which starts at the same x as this frame, so it can be
    // used here unchanged.
    frame.setWidth(std::max(0, qRound(m_leadingContentWidth)));
    m_statusTextField->setGeometry(frame);
    m_statusTextField->setText(m_statusMessage);
    m_statusTextField->setVisible(m_leadingContentWidth >= kMinimumMessageWidth);
}

// Layout

double StatusBarController::preferredWidthForModule(StatusBarModuleController* module) const
{
    const double width = module ? module->preferredWidth() : 0.0;
    // Zero or a negative width means that the module has no wish of its own, and it gets 120.
    return width > 0.0 ? width : kDefaultModuleWidth;
}

double StatusBarController::preferredContentWidthForModuleIdentifierAllocatedWidth(const QString& identifier,
                                                                                  double allocatedWidth) const
{
    StatusBarModuleController* module = moduleWithIdentifier(identifier);
    if (!module)
        return allocatedWidth;
    const double preferred = preferredWidthForModule(module);
    // The content fills a larger slot but is not squeezed into a smaller one: with a preferred
    // width of 120, a slot of 200 gives 200 and a slot of 80 gives 120. An allocated width of 0
    // asks for the preferred width alone.
    return allocatedWidth > 0.0 && allocatedWidth > preferred ? allocatedWidth : preferred;
}

double StatusBarController::requiredWidthForTrailingModulesIncludeLeadingGap(const QStringList& identifiers,
                                                                             bool includeLeadingGap) const
{
    if (identifiers.isEmpty())
        return 0.0;
    // Two modules of 120 need 120 + 8 + 120 = 248, or 256 with the gap that parts them from the
    // leading modules.
    double width = includeLeadingGap ? kModuleGap : 0.0;
    for (const QString& identifier : identifiers)
        if (StatusBarModuleController* module = moduleWithIdentifier(identifier))
            width += preferredWidthForModule(module);
    return width + kModuleGap * double(identifiers.size() - 1);
}

QString StatusBarController::lowestPriorityIdentifierInArray(const QStringList& identifiers) const
{
    QString lowest;
    int lowestPriority = 0;
    for (const QString& identifier : identifiers) {
        StatusBarModuleController* module = moduleWithIdentifier(identifier);
        if (!module)
            continue;
        const int priority = module->layoutPriority();
        // The comparison is strict, so among equal priorities the earliest in the list is returned
        // and is the first to be dropped.
        if (lowest.isEmpty() || priority < lowestPriority) {
            lowest = identifier;
            lowestPriority = priority;
        }
    }
    return lowest;
}

void StatusBarController::positionSubviews()
{
    // The container is made late in the setup and its pointer turns null if the view is destroyed,
    // so a call outside that span does nothing.
    if (!m_encapsulatingModulesView)
        return;
    QStringList leading;
    QStringList trailing;
    for (const QString& identifier : std::as_const(m_statusBarModuleNames)) {
        if (!isModuleShown(identifier))
            continue;
        if (moduleWithIdentifier(identifier)->layoutRole() == kLayoutRoleTrailing)
            trailing.append(identifier);
        else
            leading.append(identifier);
    }
    const double width = m_encapsulatingModulesView->width();
    const int height = m_encapsulatingModulesView->height();

    // Trailing modules are dropped whole, lowest priority first, until the rest fit. In a
    // container of 250 beside a leading module, two of 120 need 256, so one goes and the other
    // fits with 128. Even the last one is dropped if it is too wide. Leading modules are not
    // dropped; their slots shrink and their content scrolls.
    QStringList fitted = trailing;
    while (!fitted.isEmpty()) {
        if (requiredWidthForTrailingModulesIncludeLeadingGap(fitted, !leading.isEmpty()) <= width)
            break;
        const QString lowest = lowestPriorityIdentifierInArray(fitted);
        if (lowest.isEmpty())
            break;
        fitted.removeOne(lowest);
    }

    // Every host but the ones laid out below goes; those stay up, since
    // hiding them for a moment would take the keyboard focus out of a module.
    for (auto each = m_statusBarModuleHostScrollViews.cbegin(); each != m_statusBarModuleHostScrollViews.cend(); ++each)
        if (!leading.contains(each.key()) && !fitted.contains(each.key()))
            each.value()->hide();

    const double trailingWidth = requiredWidthForTrailingModulesIncludeLeadingGap(fitted, false);
    // The gap exists just when both groups are present, which is why the trailing width above is
    // taken without it. In a container of 555 with one trailing module of 120, the leading modules
    // share 555 - 120 - 8 = 427.
    const double gap = !leading.isEmpty() && !fitted.isEmpty() ? kModuleGap : 0.0;
    const double leadingWidth = std::max(0.0, width - trailingWidth - gap);

    if (!leading.isEmpty()) {
        // Leading modules get equal slots whatever they prefer; a wider preference shows up as
        // scrollable content. The position is kept as a fraction and rounded per frame, so
        // rounding errors do not add up.
        const double slot = leadingWidth / double(leading.size());
        double x = 0.0;
        for (const QString& identifier : std::as_const(leading)) {
            layoutHostScrollViewForModuleIdentifierFrameContentWidthHint(
                identifier, spanFrame(x, slot, height),
                preferredContentWidthForModuleIdentifierAllocatedWidth(identifier, slot));
            x += slot;
        }
    }
    // Starts so that the last trailing module ends at the container's right edge: 555 - 120 = 435
    // for a single module of 120.
    double x = width - trailingWidth;
    for (const QString& identifier : std::as_const(fitted)) {
        const double preferred = preferredContentWidthForModuleIdentifierAllocatedWidth(identifier, 0.0);
        layoutHostScrollViewForModuleIdentifierFrameContentWidthHint(identifier, spanFrame(x, preferred, height),
                                                                     preferred);
        x += preferred + kModuleGap;
    }

    // Both values must be stored before the call below, which reads them. The layout has just
    // shown the leading hosts, so while a message is up that call is what hides them again.
    m_activeLeadingModuleIdentifiers = leading;
    m_leadingContentWidth = leadingWidth;
    updateStatusMessagePresentation();
}

void StatusBarController::layoutHostScrollViewForModuleIdentifierFrameContentWidthHint(const QString& identifier,
                                                                                     const QRect& frame,
                                                                                     double contentWidthHint)
{
    StatusBarModuleController* module = moduleWithIdentifier(identifier);
    StatusBarModuleHostScrollView* host = hostScrollViewForModuleIdentifier(identifier);
    if (!module || !host)
        return;
    host->setGeometry(frame);
    host->show();
    // Rounded up so a fractional width does not cut off the content: a hint of 120.4 in a frame of
    // 80 gives 121.
    const int contentWidth = std::max(frame.width(), int(std::ceil(contentWidthHint)));
    if (QWidget* content = module->view())
        content->resize(contentWidth, frame.height());
    // Set here rather than left to the scroll area, which catches up only
    // once the bar is on screen.
    QScrollBar* horizontal = host->horizontalScrollBar();
    const int scrollable = std::max(0, contentWidth - frame.width());
    // Keeps the user's scroll position across layouts as far as the new range allows. Content of
    // 121 in a frame of 80 can scroll by 41, so an old position of 60 becomes 41.
    const int x = std::min(horizontal->value(), scrollable);
    horizontal->setRange(0, scrollable);
    horizontal->setValue(x);
    host->verticalScrollBar()->setValue(0);
}

void StatusBarController::viewDidResize()
{
    if (!m_view)
        return;
    const QRect bounds = m_view->rect();
    if (m_backgroundView)
        m_backgroundView->setGeometry(bounds);
    const int helpX = bounds.width() - kMargin - kHelpButtonSize;
    if (m_statusHelpButton)
        m_statusHelpButton->move(helpX, (bounds.height() - kHelpButtonSize) / 2);
    if (m_encapsulatingModulesView) {
        // The container keeps the base origin and height, and just its width follows the bar. A
        // bar of 400 puts the button at 371 and leaves 371 - 8 - 8 = 355; in a very narrow bar the
        // width stops at 0.
        const QRect base = m_statusTextFieldBaseFrame;
        m_encapsulatingModulesView->setGeometry(base.x(), base.y(), std::max(0, helpX - kMargin - base.x()),
                                                base.height());
    }
    positionSubviews();
}

// Theme

void StatusBarController::themeChanged()
{
    // Looks up the theme again on each call, so it can be repeated whenever the theme or the
    // system look changes.
    applyBarTheme(m_view, m_backgroundView, QStringLiteral("dark.StatusBar"), QStringLiteral("fill.StatusBar"));
}

bool StatusBarController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view) {
        switch (event->type()) {
        case QEvent::Resize:
            viewDidResize();
            break;
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
        case QEvent::StyleChange:
        case QEvent::ThemeChange:
            themeChanged();
            break;
        default:
            break;
        }
    }
    // The event is observed and passed on, so the view still does its own handling of resizes and
    // palette changes.
    return QObject::eventFilter(watched, event);
}

} // namespace project
