/*
 * Builds the pane's controls in loadView, after which viewDidLoad sets them from the shared user
 * defaults. From then on data flows the other way: a control's signal reaches its take...From
 * method, which reads the new value from the sender and writes it under the key viewDidLoad read.
 * The check boxes and the pop-up are wired to signals that setChecked and setCurrentIndex do not
 * raise, so filling them writes nothing back. The macro at the end registers the pane during
 * static initialisation.
 */
#include "app/preferences/PresentationPreferencesPlugin.h"

#include "app/AppDelegate.h"
#include "controls/colour/ColorWell.h"
#include "hvcore/UserDefaultsColors.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Transitions.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace app::preferences {

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Shared by the check box actions. A sender that is null or no QCheckBox fails the cast, and the
// setting stays untouched.
void storeState(QObject* sender, const QString& key)
{
    if (const auto* box = qobject_cast<QCheckBox*>(sender))
        defaults().setBoolForKey(box->isChecked(), key);
}

} // namespace

QString PresentationPreferencesPlugin::title() const
{
    return platform::localizedString("Presentation");
}

void PresentationPreferencesPlugin::showHelp()
{
    AppDelegate* delegate = AppDelegate::shared();
    if (!delegate)
        return;
    // The target travels as the represented object of a menu item. The item is a local, so the
    // pointer passed on is valid only during the call.
    platform::MenuItem anchor;
    anchor.setRepresentedObject(QStringLiteral("settings#presentation"));
    delegate->showDocumentation(&anchor);
}

// The view is returned without a parent, so it is the caller's to own. The controls are its
// children and are deleted with it, upon which the QPointer fields turn null.
QWidget* PresentationPreferencesPlugin::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("PresentationPreferencesPlugin"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(20, 16, 20, 20);

    // Makes one check box, appends it to the layout and keeps it in field, so the order of the
    // calls below is the order in the pane. The inner lambda outlives loadView and therefore
    // captures box and action by value.
    auto checkbox = [&](QPointer<QCheckBox>& field, const char* name, const char* title,
                        void (PresentationPreferencesPlugin::*action)(QObject*)) {
        auto* box = new QCheckBox(platform::localizedString(title), view);
        box->setObjectName(QLatin1String(name));
        // clicked is raised by a click, not by setChecked, and by then isChecked() already gives
        // the new state.
        connect(box, &QCheckBox::clicked, this, [this, box, action] { (this->*action)(box); });
        layout->addWidget(box);
        field = box;
    };
    checkbox(m_scaleCheckbox, "scaleCheckbox", "Start presentations scaled to fit",
             &PresentationPreferencesPlugin::takeInitialScaleModeFrom);
    checkbox(m_displayCheckbox, "displayCheckbox", "Show full-screen presentations on the second display",
             &PresentationPreferencesPlugin::takeDisplayPreferenceFrom);
    checkbox(m_displayWindowCheckbox, "displayWindowCheckbox", "Show presentations in a window on the second display",
             &PresentationPreferencesPlugin::takeDisplayWindowPreferenceFrom);
    checkbox(m_exitOnEndCheckbox, "exitOnEndCheckbox", "End the presentation after the last slide",
             &PresentationPreferencesPlugin::takeExitOnEndFrom);
    checkbox(m_useMinimumBoundsCheckbox, "useMinimumBoundsCheckbox", "Scale each slide to the bounds of its content",
             &PresentationPreferencesPlugin::takeUseMinimumBoundsFrom);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 12, 0, 0);
    m_glowColorWell = new controls::ColorWell(view);
    m_glowColorWell->setObjectName(QStringLiteral("glowColorWell"));
    m_glowColorWell->setTarget(this);
    // The method is named in a string here, so renaming takeGlowColorFrom means changing this text
    // too; the compiler will not notice.
    m_glowColorWell->setAction(QStringLiteral("takeGlowColorFrom:"));
    form->addRow(platform::localizedString("Glow color:"), m_glowColorWell);
    m_transitionsPopUp = new QComboBox(view);
    m_transitionsPopUp->setObjectName(QStringLiteral("transitionsPopUp"));
    // activated also comes when the user picks the item already shown, so a converted older pair
    // can be stored by choosing it again.
    connect(m_transitionsPopUp, &QComboBox::activated, this, [this] { takeTransitionFrom(m_transitionsPopUp); });
    form->addRow(platform::localizedString("Transition:"), m_transitionsPopUp);
    layout->addLayout(form);
    layout->addStretch(1);
    return view;
}

// The items end up as None at 0, a separator at 1, Fade at 2, Move In at 3, Push at 4 and Reveal
// at 5. viewDidLoad selects index 0 for no transition, so None has to stay first. Clearing
// beforehand keeps a second call from doubling the items.
void PresentationPreferencesPlugin::fillTransitionsPopUp()
{
    QComboBox* popUp = m_transitionsPopUp;
    popUp->clear();
    auto add = [popUp](const char* title, qint32 tag, const QString& name) {
        popUp->addItem(platform::localizedString(title));
        const int index = popUp->count() - 1;
        popUp->setItemData(index, tag, kTagRole);
        // An item without a name gets no represented object. takeTransitionFrom reads that back as
        // an empty string and removes the stored specifier.
        if (!name.isEmpty())
            popUp->setItemData(index, name, kRepresentedObjectRole);
    };
    add("None", tavlocore::kTXTransitionTypeNone, QString());
    popUp->insertSeparator(popUp->count());
    add("Fade", tavlocore::kTXTransitionTypeAnimated, platform::kTransitionFade);
    add("Move In", tavlocore::kTXTransitionTypeAnimated, platform::kTransitionMoveIn);
    add("Push", tavlocore::kTXTransitionTypeAnimated, platform::kTransitionPush);
    add("Reveal", tavlocore::kTXTransitionTypeAnimated, platform::kTransitionReveal);
}

// Needs loadView to have run, since the controls are used without null checks.
void PresentationPreferencesPlugin::viewDidLoad()
{
    HVPreferencesModule::viewDidLoad();
    m_scaleCheckbox->setChecked(defaults().boolForKey(tavlocore::kTXPreferencesPresentationInitialScaleMode));
    m_displayCheckbox->setChecked(defaults().boolForKey(tavlocore::kTXPreferencesPresentationDisplayPreference));
    m_displayWindowCheckbox->setChecked(
        defaults().boolForKey(tavlocore::kTXPreferencesPresentationWindowDisplayPreference));
    m_exitOnEndCheckbox->setChecked(defaults().boolForKey(tavlocore::kTXPreferencesPresentationExitOnEnd));
    m_useMinimumBoundsCheckbox->setChecked(
        defaults().boolForKey(tavlocore::kTXPreferencesPresentationUseMinimumBounds));
    m_glowColorWell->setColor(hvcore::colorForKey(defaults(), tavlocore::kTXPreferencesPresentationGlowColor));

    fillTransitionsPopUp();
    // An older version's pair shows as its current form; it is stored only
    // when the user chooses a transition.
    auto type = qint32(defaults().integerForKey(tavlocore::kTXPreferencesPresentationTransitionType));
    QString specifier = defaults().stringForKey(tavlocore::kTXPreferencesPresentationTransitionSpecifier);
    // Both arguments are local copies that the call may change in place, so the tests below must
    // come after it.
    tavlocore::TXPreferences::checkForDeprecatedTransitionOfTypeSpecifier(&type, &specifier);
    if (type == tavlocore::kTXTransitionTypeNone) {
        m_transitionsPopUp->setCurrentIndex(0);
    } else if (type != tavlocore::kTXTransitionTypeDefault) {
        // The animated items share one tag, so the name tells them apart: a specifier equal to
        // kTransitionPush finds index 4. An unknown name gives -1, and then the selection stays as
        // it was.
        const int index = m_transitionsPopUp->findData(specifier, kRepresentedObjectRole);
        if (index >= 0 && !specifier.isEmpty())
            m_transitionsPopUp->setCurrentIndex(index);
    }
}

void PresentationPreferencesPlugin::takeInitialScaleModeFrom(QObject* sender)
{
    storeState(sender, tavlocore::kTXPreferencesPresentationInitialScaleMode);
}

// Stored independently of the window setting below: ticking one box does not clear the other, so
// both can be on.
void PresentationPreferencesPlugin::takeDisplayPreferenceFrom(QObject* sender)
{
    storeState(sender, tavlocore::kTXPreferencesPresentationDisplayPreference);
}

void PresentationPreferencesPlugin::takeDisplayWindowPreferenceFrom(QObject* sender)
{
    storeState(sender, tavlocore::kTXPreferencesPresentationWindowDisplayPreference);
}

void PresentationPreferencesPlugin::takeExitOnEndFrom(QObject* sender)
{
    storeState(sender, tavlocore::kTXPreferencesPresentationExitOnEnd);
}

void PresentationPreferencesPlugin::takeUseMinimumBoundsFrom(QObject* sender)
{
    storeState(sender, tavlocore::kTXPreferencesPresentationUseMinimumBounds);
}

void PresentationPreferencesPlugin::takeGlowColorFrom(QObject* sender)
{
    if (const auto* well = qobject_cast<controls::ColorWell*>(sender))
        hvcore::setColorForKey(defaults(), well->color(), tavlocore::kTXPreferencesPresentationGlowColor);
}

// Writes type and specifier as a pair. Push stores the animated type and its name; None stores its
// own type and removes the specifier, so no name from an earlier choice is left behind. A pop-up
// without a current item stores nothing.
void PresentationPreferencesPlugin::takeTransitionFrom(QObject* sender)
{
    const auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp || popUp->currentIndex() < 0)
        return;
    const int index = popUp->currentIndex();
    defaults().setIntegerForKey(popUp->itemData(index, kTagRole).toInt(),
                                tavlocore::kTXPreferencesPresentationTransitionType);
    const QString name = popUp->itemData(index, kRepresentedObjectRole).toString();
    if (name.isEmpty())
        defaults().removeObjectForKey(tavlocore::kTXPreferencesPresentationTransitionSpecifier);
    else
        defaults().setObjectForKey(name, tavlocore::kTXPreferencesPresentationTransitionSpecifier);
}

} // namespace app::preferences

using app::preferences::PresentationPreferencesPlugin;
// The macro pastes its argument into a variable name, which a qualified name would break; the
// using line above is there so the bare class name works at global scope.
REGISTER_PREFERENCES_MODULE(PresentationPreferencesPlugin)
