/*
 * Builds the settings pane as a column of sections, then fills them in a second step. loadView
 * creates the widgets and viewDidLoad loads their contents, so it must run after loadView. The
 * theme, folder, backup and repository sections come from methods declared in the class, while
 * text replacement is a widget of its own.
 */
#include "app/preferences/GeneralPreferencesPlugin.h"

#include "app/preferences/TextReplacementSection.h"

#include "controls/lists/HVTableView.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "tavlocore/TXGlobals.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace app::preferences {

REGISTER_PREFERENCES_MODULE(GeneralPreferencesPlugin)

namespace {

// Hiding the line edit leaves only the two arrows, so a value can be stepped but not typed; the
// value itself has to be shown by another control.
class ArrowStepper : public QSpinBox {
public:
    explicit ArrowStepper(QWidget* parent)
        : QSpinBox(parent)
    {
        lineEdit()->hide();
        setFixedSize(19, 22);
        setFocusPolicy(Qt::TabFocus);
    }
};

} // namespace

GeneralPreferencesPlugin::GeneralPreferencesPlugin() = default;

QSpinBox* GeneralPreferencesPlugin::makeStepper(QWidget* parent, const QString& name, int minimum, int maximum)
{
    auto* stepper = new ArrowStepper(parent);
    stepper->setObjectName(name);
    stepper->setRange(minimum, maximum);
    // Starts at 0 when the range includes it, otherwise at the minimum: -5 to 5 starts at 0, 1 to
    // 9 starts at 1. The range is set first because setValue clamps to the range in force.
    stepper->setValue(minimum <= 0 && maximum >= 0 ? 0 : minimum);
    stepper->setKeyboardTracking(false);
    return stepper;
}

GeneralPreferencesPlugin::~GeneralPreferencesPlugin()
{
    // The table outlives this object when the window holds the view.
    if (m_repositoriesTableView) {
        m_repositoriesTableView->setDelegate(nullptr);
        m_repositoriesTableView->setDataSource(nullptr);
    }
}

QString GeneralPreferencesPlugin::title() const
{
    return platform::localizedString("General");
}

QIcon GeneralPreferencesPlugin::icon() const
{
    return QIcon::fromTheme(QStringLiteral("preferences-system"),
                            QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
}

QUrl GeneralPreferencesPlugin::helpURL()
{
    QUrl url = tavlocore::TXGlobals::docsURL();
    // The text is appended without a separator, so the docs path must end in a slash: "/docs/"
    // becomes "/docs/settings/".
    url.setPath(url.path() + QStringLiteral("settings/"));
    url.setFragment(QStringLiteral("general"));
    return url;
}

void GeneralPreferencesPlugin::showHelp()
{
    const QUrl url = helpURL();
    if (!QDesktopServices::openUrl(url))
        platform::logLine(QStringLiteral("Help"), QStringLiteral("Unable to open %1").arg(url.toString()));
}

// The view is created without a parent, so whoever receives it must take ownership. Sections
// appear in the order added, and the final stretch keeps them at the top when the window is
// taller.
QWidget* GeneralPreferencesPlugin::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("GeneralPreferencesPlugin"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(makeUpdateAndIconSection(view));
    layout->addWidget(makeAppearanceSection(view));
    layout->addWidget(makeFoldersSection(view));
    layout->addWidget(makeBackupsSection(view));
    layout->addWidget(makeRepositoriesSection(view));
    layout->addWidget(new TextReplacementSection(view));
    layout->addStretch(1);
    view->setMinimumWidth(560);
    return view;
}

void GeneralPreferencesPlugin::viewDidLoad()
{
    HVPreferencesModule::viewDidLoad();
    // The font menus are built before the theme controls are filled, since the choices pop-up
    // takes its items from them.
    buildFontMenus();
    loadIconSection();
    loadUpdateSection();
    fillThemeElementPopUp();
    fillAppearanceThemes();
    loadFoldersSection();
    loadBackupsSection();
    loadRepositoriesSection();
}

} // namespace app::preferences
