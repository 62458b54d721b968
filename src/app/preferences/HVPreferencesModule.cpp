#include "app/preferences/HVPreferencesModule.h"

namespace app::preferences {

namespace {

std::vector<PreferencesModuleClass>& classes()
{
    static std::vector<PreferencesModuleClass> registered;
    return registered;
}

} // namespace

const std::vector<PreferencesModuleClass>& preferencesModuleClasses()
{
    return classes();
}

bool registerPreferencesModuleClass(const QString& className, PreferencesModuleFactory factory)
{
    classes().push_back({className, std::move(factory)});
    return true;
}

HVPreferencesModule::~HVPreferencesModule() = default;

QString HVPreferencesModule::identifier() const
{
    return QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1);
}

QString HVPreferencesModule::title() const
{
    return QString();
}

QString HVPreferencesModule::toolTip() const
{
    return title();
}

QIcon HVPreferencesModule::icon() const
{
    return QIcon(QStringLiteral(":/preferences/%1Icon.png").arg(identifier()));
}

QWidget* HVPreferencesModule::preferencesView()
{
    if (!m_view) {
        m_ownedView.reset(loadView());
        m_view = m_ownedView.get();
        viewDidLoad();
    }
    // A window that took the view owns it from then on.
    if (m_ownedView && m_ownedView->parent())
        (void)m_ownedView.release();
    return m_view;
}

void HVPreferencesModule::willBeDisplayed()
{
}

void HVPreferencesModule::showHelp()
{
}

void HVPreferencesModule::viewDidLoad()
{
}

} // namespace app::preferences
