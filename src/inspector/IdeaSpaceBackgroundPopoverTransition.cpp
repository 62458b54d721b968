// The Idea Space popover's transitions page: the transition presentation
// mode enters each idea space with, and the default the others follow.
#include "inspector/IdeaSpaceBackgroundPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "platform/Localization.h"
#include "platform/Transitions.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace inspector {

namespace {

// The item's transition: its tag, and the animation's name when it has one.
constexpr int kTransitionTagRole = Qt::UserRole;
// Set only on items that name an animation. Default and None lack it, so a search by name cannot
// land on them.
constexpr int kTransitionSpecifierRole = Qt::UserRole + 1;
// These positions depend on the order in which refreshTransition adds the items: 0 Default, 1
// separator, 2 None, 3 separator, 4 Fade, 5 Move In, 6 Push, 7 Reveal. A new item above None would
// make kNoneIndex wrong.
constexpr int kDefaultFromPreferencesIndex = 0;
constexpr int kNoneIndex = 2;

// The title is localized here, so callers pass the English text, while the tag and the name stay
// the same in every language.
void addTransitionItem(QComboBox* popUp, const char* title, qint32 tag, const QString& specifier)
{
    popUp->addItem(platform::localizedString(title));
    const int index = popUp->count() - 1;
    popUp->setItemData(index, tag, kTransitionTagRole);
    // Leaving the role unset makes currentData return an invalid variant, which
    // saveTransitionAsDefault relies on to remove a stored name.
    if (!specifier.isEmpty())
        popUp->setItemData(index, specifier, kTransitionSpecifierRole);
}

} // namespace

// Creates the controls only. The pop-up stays empty until refreshTransition fills it.
QWidget* IdeaSpaceBackgroundPopoverController::makeTransitionPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("transitionPage"));
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(8);

    m_transitionsPopUp = new QComboBox(page);
    m_transitionsPopUp->setObjectName(QStringLiteral("transitionsPopUp"));
    // Actions are connected by name here and for the button below, so renaming the method means
    // changing the string as well.
    figurepopover::connectAction(m_transitionsPopUp, this, "takeTransitionFrom:");
    layout->addWidget(new QLabel(platform::localizedString("Transition:"), page), 0, 0, Qt::AlignRight);
    layout->addWidget(m_transitionsPopUp, 0, 1, Qt::AlignLeft);

    m_transitionDefaultButton = new QPushButton(platform::localizedString("Make Default"), page);
    m_transitionDefaultButton->setObjectName(QStringLiteral("transitionDefaultButton"));
    // Keeps Return from pressing the button when the page sits in a dialog.
    m_transitionDefaultButton->setAutoDefault(false);
    m_transitionDefaultButton->setToolTip(
        platform::localizedString("Presentations enter every idea space with this transition unless it has its own."));
    figurepopover::connectAction(m_transitionDefaultButton, this, "saveTransitionAsDefault:");
    layout->addWidget(m_transitionDefaultButton, 1, 1, Qt::AlignLeft);

    // The empty third column and third row take all the spare room, which holds the controls at
    // the top left.
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(2, 1);
    return page;
}

// Rebuilds the whole list and then selects the entry that matches the first inspected idea space.
// Others with a different transition do not show up in the pop-up.
void IdeaSpaceBackgroundPopoverController::refreshTransition()
{
    // Called for its effect, so that the widgets used below exist.
    view();
    refreshSizeControlsEnabled();
    // Clearing, filling and selecting would otherwise signal index changes that no user made, and
    // a refresh must not look like a choice.
    const QSignalBlocker quiet(m_transitionsPopUp);
    m_transitionsPopUp->clear();
    addTransitionItem(m_transitionsPopUp, "Default from Preferences", tavlocore::kTXTransitionTypeDefault, QString());
    // A separator takes up an index of its own, which is why None sits at 2 and not at 1.
    m_transitionsPopUp->insertSeparator(m_transitionsPopUp->count());
    addTransitionItem(m_transitionsPopUp, "None", tavlocore::kTXTransitionTypeNone, QString());
    m_transitionsPopUp->insertSeparator(m_transitionsPopUp->count());
    addTransitionItem(m_transitionsPopUp, "Fade", tavlocore::kTXTransitionTypeAnimated, platform::kTransitionFade);
    addTransitionItem(m_transitionsPopUp, "Move In", tavlocore::kTXTransitionTypeAnimated, platform::kTransitionMoveIn);
    addTransitionItem(m_transitionsPopUp, "Push", tavlocore::kTXTransitionTypeAnimated, platform::kTransitionPush);
    addTransitionItem(m_transitionsPopUp, "Reveal", tavlocore::kTXTransitionTypeAnimated, platform::kTransitionReveal);
    m_transitionsPopUp->setEnabled(true);
    m_transitionDefaultButton->setEnabled(true);

    const auto drawings = ideaSpaces();
    if (drawings.empty()) {
        // Index -1 shows no choice at all, and takeTransitionFrom ignores it.
        m_transitionsPopUp->setCurrentIndex(-1);
        return;
    }
    qint32 type = drawings.front()->transitionType();
    QString specifier = drawings.front()->transitionSpecifier();
    // May rewrite both values in place. They are local copies, so refreshing does not alter the
    // idea space.
    tavlocore::TXPreferences::checkForDeprecatedTransitionOfTypeSpecifier(&type, &specifier);
    // None and Default are picked by position, as they have no name to search for. An animated
    // transition is searched by name: Push is found at index 6, and an unknown name gives -1.
    if (type == tavlocore::kTXTransitionTypeNone)
        m_transitionsPopUp->setCurrentIndex(kNoneIndex);
    else if (type == tavlocore::kTXTransitionTypeDefault)
        m_transitionsPopUp->setCurrentIndex(kDefaultFromPreferencesIndex);
    else
        // A name no item carries selects none.
        m_transitionsPopUp->setCurrentIndex(
            specifier.isEmpty() ? -1 : m_transitionsPopUp->findData(specifier, kTransitionSpecifierRole));
}

void IdeaSpaceBackgroundPopoverController::takeTransitionFrom(QObject* sender)
{
    auto* popUp = qobject_cast<QComboBox*>(sender);
    if (!popUp || popUp->currentIndex() < 0)
        return;
    const bool fromPreferences = popUp->currentIndex() == kDefaultFromPreferencesIndex;
    // Type and name are copied out of the pop-up before anything changes, since a refresh during
    // the change would clear and refill it.
    const qint32 type =
        fromPreferences ? tavlocore::kTXTransitionTypeDefault : qint32(popUp->currentData(kTransitionTagRole).toInt());
    const QString specifier = fromPreferences ? QString() : popUp->currentData(kTransitionSpecifierRole).toString();
    changeEachIdeaSpace("Set Transition", [&](tavlocore::TXBaseDrawing& drawing) {
        drawing.setTransitionTypeSpecifier(type, specifier);
    });
}

// Stores the selected transition in the preferences and then sets the inspected idea spaces to
// follow the default. With Default selected (index 0) or nothing selected (-1) the preferences
// stay as they are, but the idea spaces are still changed.
void IdeaSpaceBackgroundPopoverController::saveTransitionAsDefault(QObject*)
{
    if (!m_transitionsPopUp)
        return;
    // Has to come before the idea spaces are changed: once they follow the default, a refresh
    // moves the pop-up to index 0 and the choice can no longer be read from it.
    if (m_transitionsPopUp->currentIndex() > kDefaultFromPreferencesIndex) {
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setIntegerForKey(m_transitionsPopUp->currentData(kTransitionTagRole).toInt(),
                                  tavlocore::kTXPreferencesPresentationTransitionType);
        // No name removes the key.
        defaults.setObjectForKey(m_transitionsPopUp->currentData(kTransitionSpecifierRole),
                                 tavlocore::kTXPreferencesPresentationTransitionSpecifier);
    }
    // Every inspected idea space follows the default from now on.
    changeEachIdeaSpace("Set Transition", [](tavlocore::TXBaseDrawing& drawing) {
        drawing.setTransitionTypeSpecifier(tavlocore::kTXTransitionTypeDefault, QString());
    });
}

} // namespace inspector
