#include "app/preferences/HVPreferencesController.h"

#include "app/preferences/HVPreferencesModule.h"
#include "platform/Localization.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace app::preferences {

namespace {

// Every pane gets at least this much of the toolbar.
constexpr int kWidthPerPane = 72;

// Commits a field's edit as the window stops being active.
class ResignKeyFilter : public QObject {
public:
    ResignKeyFilter(QObject* parent, std::function<void()> resigned)
        : QObject(parent)
        , m_resigned(std::move(resigned))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowDeactivate)
            m_resigned();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_resigned;
};

} // namespace

HVPreferencesController& HVPreferencesController::sharedPreferencesController()
{
    // Lives as long as the application.
    static auto* controller = new HVPreferencesController;
    return *controller;
}

void HVPreferencesController::buildListOfIdentifiers()
{
    for (const PreferencesModuleClass& moduleClass : preferencesModuleClasses()) {
        if (std::unique_ptr<HVPreferencesModule> module = moduleClass.defaultViewController())
            m_preferenceModules[moduleClass.className] = std::move(module);
    }
}

HVPreferencesModule* HVPreferencesController::preferencesModuleForIdentifier(const QString& identifier) const
{
    const auto found = m_preferenceModules.find(identifier);
    return found == m_preferenceModules.end() ? nullptr : found->second.get();
}

void HVPreferencesController::showPreferencesWithIdentifiers(const QStringList& identifiers)
{
    if (m_window && m_window->isVisible()) {
        m_window->raise();
        m_window->activateWindow();
        return;
    }

    // Made anew: fresh panes, on the first of the list.
    if (m_window)
        m_window->deleteLater();
    m_currentPlugin = nullptr;
    m_preferenceModules.clear();
    buildListOfIdentifiers();
    if (m_preferenceModules.empty())
        return;
    m_preferenceIdentifiers.clear();
    for (const QString& identifier : identifiers)
        if (preferencesModuleForIdentifier(identifier))
            m_preferenceIdentifiers.append(identifier);
    if (m_preferenceIdentifiers.isEmpty())
        return;

    m_currentPlugin = preferencesModuleForIdentifier(m_preferenceIdentifiers.first());
    QWidget* view = m_currentPlugin->preferencesView();

    auto* window = new QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setObjectName(QStringLiteral("PreferencesWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window = window;
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The toolbar: one item per pane, not customisable, the help button at the right.
    m_toolbar = new QToolBar(window);
    m_toolbar->setObjectName(QStringLiteral("PreferencesToolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbarItems.clear();
    for (const QString& identifier : m_preferenceIdentifiers)
        if (QAction* item = toolbarItemForIdentifier(identifier))
            m_toolbar->addAction(item);
    auto* spacer = new QWidget(m_toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(spacer);
    m_helpButton = new QToolButton(m_toolbar);
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    m_helpButton->setIcon(window->style()->standardIcon(QStyle::SP_DialogHelpButton));
    m_helpButton->setToolTip(platform::localizedString("Help"));
    connect(m_helpButton, &QToolButton::clicked, this, [this] { showHelp(m_helpButton); });
    m_toolbar->addWidget(m_helpButton);
    layout->addWidget(m_toolbar);

    m_originalContentView = new QWidget(window);
    m_originalContentView->hide();
    layout->addWidget(view, 1);
    view->show();
    toolbarItemForIdentifier(m_preferenceIdentifiers.first())->setChecked(true);

    const int width = std::max(kWidthPerPane * int(m_preferenceModules.size()), view->sizeHint().width());
    window->resize(width, m_toolbar->sizeHint().height() + view->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    updateWindowTitleWithPluginIdentifier(m_preferenceIdentifiers.first());
    window->installEventFilter(new ResignKeyFilter(window, [this] { windowDidResignKey(); }));
    window->show();
    window->raise();
    window->activateWindow();
}

QAction* HVPreferencesController::toolbarItemForIdentifier(const QString& identifier)
{
    if (const QPointer<QAction> item = m_toolbarItems.value(identifier))
        return item;
    QAction* item = createToolbarItemForIdentifier(identifier);
    if (item)
        m_toolbarItems.insert(identifier, item);
    return item;
}

QAction* HVPreferencesController::createToolbarItemForIdentifier(const QString& identifier)
{
    HVPreferencesModule* module = preferencesModuleForIdentifier(identifier);
    if (!module || !m_toolbar)
        return nullptr;
    auto* item = new QAction(module->icon(), module->title(), m_toolbar);
    item->setObjectName(identifier);
    item->setData(identifier);
    item->setToolTip(module->toolTip());
    // The selectable items: the pane on show is the checked one.
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, item] { showPreferenceItem(item); });
    return item;
}

void HVPreferencesController::showPreferenceItem(QObject* sender)
{
    if (const auto* item = qobject_cast<QAction*>(sender))
        activateViewWithIdentifier(item->data().toString());
}

void HVPreferencesController::activateViewWithIdentifier(const QString& identifier)
{
    HVPreferencesModule* module = preferencesModuleForIdentifier(identifier);
    if (!m_window || !module || !m_preferenceIdentifiers.contains(identifier))
        return;
    if (module == m_currentPlugin) {
        if (QAction* item = toolbarItemForIdentifier(identifier))
            item->setChecked(true);
        return;
    }
    QWidget* oldView = m_currentPlugin ? m_currentPlugin->preferencesView() : nullptr;
    QWidget* view = module->preferencesView();
    const QRect frame = calculateWindowFrameForViewWithOldView(view, oldView);
    module->willBeDisplayed();

    auto* layout = static_cast<QVBoxLayout*>(m_window->layout());
    if (oldView) {
        layout->removeWidget(oldView);
        oldView->hide();
    }
    layout->addWidget(view, 1);
    view->show();
    m_window->setGeometry(frame);

    updateWindowTitleWithPluginIdentifier(identifier);
    for (const QString& each : m_preferenceIdentifiers)
        if (QAction* item = toolbarItemForIdentifier(each))
            item->setChecked(each == identifier);
    m_currentPlugin = module;
}

QRect HVPreferencesController::calculateWindowFrameForViewWithOldView(QWidget* view, QWidget* oldView) const
{
    QRect frame = m_window ? m_window->geometry() : QRect();
    const int oldHeight = oldView ? oldView->height() : 0;
    const int newHeight = view ? view->sizeHint().height() : 0;
    // The top edge stays: the window grows or shrinks downwards.
    frame.setHeight(frame.height() - (oldHeight - newHeight));
    frame.setWidth(std::max(kWidthPerPane * int(m_preferenceModules.size()), frame.width()));
    return frame;
}

void HVPreferencesController::updateWindowTitleWithPluginIdentifier(const QString& identifier)
{
    if (HVPreferencesModule* module = preferencesModuleForIdentifier(identifier); module && m_window)
        m_window->setWindowTitle(module->title());
}

void HVPreferencesController::showHelp(QObject*)
{
    if (m_currentPlugin)
        m_currentPlugin->showHelp();
}

void HVPreferencesController::windowDidResignKey()
{
    // A field losing the focus ends its edit, committing what was typed.
    if (m_window)
        if (QWidget* focus = m_window->focusWidget())
            focus->clearFocus();
}

} // namespace app::preferences
