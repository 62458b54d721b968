// Save as Style: the one selected figure's look as a personal style, a
// master style of the project, or both, named in an alert.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/SaveStyleAccessory.h"
#include "canvas/commands/SaveStyleAlert.h"
#include "controls/saving/StyleNameClash.h"

#include "hvcore/Alerts.h"
#include "hvcore/TextHelpers.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/Alert.h"
#include "platform/Localization.h"

#include <QLineEdit>
#include <QUuid>

namespace canvas {

using namespace tavlocore;
using platform::localizedFormat;
using platform::localizedString;

namespace {

// Two pairs of title and question, one for updating and one for replacing, with the style's name
// in place of %@. They stand in for the personal texts when the clash is in the project's
// repository.
const controls::StyleNameClashTexts kMasterClash{
    "Update Master Style",
    "Update the existing \"%@\" master style and refresh all figures that adopt that style?",
    "Replace Master Style",
    "Replace the existing \"%@\" master style and refresh all figures that adopt that style?"};

} // namespace

// Reads the look of the figure before the alert, then writes it to the chosen repositories,
// personal first. The figure itself is touched only at the end, so a cancelled alert or a declined
// name clash leaves its style as it was.
void IdeaSpaceView::saveSelectedAsStyle(QObject*)
{
    const TXFigureList figures = selectedFigures();
    if (figures.size() != 1)
        return;
    const std::shared_ptr<TXBaseFigure> figure = figures.front();
    const QVariantMap style = figure->currentStyleWithSize();
    if (style.isEmpty())
        return;
    setFocus(Qt::OtherFocusReason);

    const auto project = this->project();
    TXStyleManager& styles = TXStyleManager::styleManager();
    const QString group = figure->keyForStyleGroup();
    const QString groupName = figure->displayableKeyForStyleGroup();
    const QString personal = TXRepositoryManager::repositoryManager().personalPath();
    // Stays empty without a project, which rules out the master preselection below.
    const QString master = project ? TXStyleManager::respositoryPathForProject(*project) : QString();

    // The saved style the figure has, else the one it had last.
    const QString candidate = !figure->styleUUID().isEmpty() ? figure->styleUUID() : figure->stylePriorUUID();
    const QString proposed = candidate.isEmpty()
        ? QString()
        : styles.nameOfStyleWithUUIDInGroupIncludeMastersInProject(candidate, group, project.get());
    // A UUID for which no name was found is dropped, so the clash checks do not take it for the
    // figure's known style.
    const QString known = proposed.isEmpty() ? QString() : candidate;

    auto* accessory = new SaveStyleAccessory(*this, proposed);
    // Applies to a figure that has lost its style but remembers the prior one, when the master
    // style of that name is that very style. If the prior style is the master "Sky", Master is
    // preselected; if a personal "Sky" exists too, Both is.
    if (figure->styleUUID().isEmpty() && !figure->stylePriorUUID().isEmpty() && hvcore::containsText(proposed)
        && !master.isEmpty()
        && styles.uuidOfStyleWithNameInRepositoryInGroup(proposed, master, group) == figure->stylePriorUUID()) {
        const bool alsoPersonal = !styles.uuidOfStyleWithNameInRepositoryInGroup(proposed, personal, group).isEmpty();
        accessory->selectDestination(alsoPersonal ? SaveStyleDestination::Both : SaveStyleDestination::Master);
    }
    platform::Alert alert = saveStyleAlert(
        localizedFormat("Save As %@ Style", {groupName}),
        localizedFormat("Please enter a name for your new %@ style and specify how it should be saved.",
                        {groupName.toLower()}),
        QStringLiteral("figures/#figure-styles"), accessory);
    if (alert.runModal() != platform::AlertFirstButtonReturn)
        return;
    const QString name = accessory->nameField()->text();
    const SaveStyleDestination destination = accessory->destination();
    // The same test that controlTextDidChange uses for the button is made again here, before
    // anything is written.
    if (!hvcore::containsText(name))
        return;

    QString saved;
    if (destination != SaveStyleDestination::Master) {
        QString uuid;
        // A false result ends the whole command, before anything was saved. After a true one, a
        // filled UUID is used as it stands, and an empty one means the style still needs an
        // identifier.
        if (!controls::resolveStyleNameClash(styles, personal, group, known, name, controls::kPersonalStyleNameClash,
                                             &uuid))
            return;
        // The new identifier is written in upper case and without braces.
        if (uuid.isEmpty())
            uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        styles.addPersonalStyleInGroupWithNameWithStyleWithUUID(group, name, style, uuid);
        saved = uuid;
    }
    if (destination != SaveStyleDestination::Personal && project) {
        QString uuid;
        // A personal style saved before stays; the figure keeps its style.
        if (!controls::resolveStyleNameClash(styles, master, group, known, name, kMasterClash, &uuid))
            return;
        if (uuid.isEmpty())
            uuid = TXStyleManager::masterStyleUUIDWithName(name);
        styles.addMasterStyleToProjectInGroupWithNameWithStyleWithUUID(*project, group, name, style, uuid);
        // With Both, this replaces the personal UUID, so the figure ends up with the master style.
        saved = uuid;
    }
    // Still empty when Master was chosen but there is no project to save to.
    if (saved.isEmpty())
        return;
    // The UUID is set before the figure is told that its style was saved, and the inspector is
    // refreshed after both.
    figure->setStyleUUID(saved);
    figure->styleWasSaved();
    refreshInspectorImmediately(false);
}

void IdeaSpaceView::takeSaveStyleRepositoryChoiceFrom(QObject*)
{
    // The radio buttons share this action, which makes them one group.
}

// Handles just those line edits whose object name ends in "Required". The first button of the
// alert around such a field is enabled while the field contains text and disabled otherwise.
void IdeaSpaceView::controlTextDidChange(const platform::Notification& notification)
{
    auto* field = qobject_cast<QLineEdit*>(notification.objectAs<QObject>());
    if (!field || !field->objectName().endsWith(QLatin1String("Required")))
        return;
    platform::setFirstButtonEnabledOfAlertHoldingWidget(field, hvcore::containsText(field->text()));
}

} // namespace canvas
