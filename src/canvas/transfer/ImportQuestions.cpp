/*
 * Builds the modal questions an import puts to the user and turns the pressed button and the
 * pop-ups into an ImportAnswer. Each ask function makes its own alert and an ImportAccessory, runs
 * both through runImportQuestion, and then sets the choice from the button code. The third button
 * means stop in every question, while the meaning of the second differs between them. The list of
 * conversions is built separately, so that an import without questions can use it too.
 */
#include "canvas/transfer/ImportQuestions.h"

#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/Responder.h"
#include "tavlocore/parsing/TXCollectionParser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace canvas {

using platform::localizedString;

namespace {

const QString kImportHelpAnchor = QStringLiteral("sharing/#importing-files");

// Carries its own trailing space, so "Convert to %@List" reads "Convert to File-Synced List" for
// an alias and "Convert to List" otherwise.
QString conversionPrefix(bool alias)
{
    return alias ? localizedString("File-Synced ") : QString();
}

// With a single file the button says "Cancel", but the answer is the same as for "Skip".
QString secondButtonTitle(const ImportQuestionContext& context)
{
    return context.severalFiles ? localizedString("Skip") : localizedString("Cancel");
}

QString stopButtonTitle(const ImportQuestionContext& context)
{
    // With one file there is nothing further to stop, so the title stays empty.
    return context.severalFiles ? localizedString("Stop Import") : QString();
}

QString contentsMessage(const TQPreprocessCandidate& candidate)
{
    return platform::localizedFormat("How would you like to import the contents of \"%@\"?",
                                     {hvcore::fileNameOnly(candidate.fileName)});
}

// Each item stores its tag as the combo box's data, and that tag is what the accessory reads back.
// The titles can thus be translated or reordered without touching the answers.
QComboBox* popUpWithItems(const QList<ImportChoiceItem>& items, const char* name, QWidget* parent)
{
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(QLatin1String(name));
    popUp->setMinimumSize(300, 20);
    popUp->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const ImportChoiceItem& item : items)
        popUp->addItem(item.title, item.tag);
    // The first item is preselected, so the order of the list decides the default answer.
    popUp->setCurrentIndex(0);
    return popUp;
}

// The question's accessory: its pop-ups and the check box, one above the
// other and centred; null when there is nothing to show. The alert owns it.
class ImportAccessory {
public:
    ImportAccessory(const QList<ImportChoiceItem>& choices, bool syncDirections, bool useForAll)
    {
        // Leaves all pointers null; the getters below then give their fallbacks and no view is set
        // on the alert.
        if (choices.isEmpty() && !syncDirections && !useForAll)
            return;
        // Made without a parent, for the alert to take over; the pop-ups and the check box are its
        // children and go with it.
        m_view = new QWidget;
        auto* stack = new QVBoxLayout(m_view);
        stack->setSpacing(10);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setAlignment(Qt::AlignHCenter);
        if (!choices.isEmpty()) {
            m_choices = popUpWithItems(choices, kImportChoicePopUpName, m_view);
            stack->addWidget(m_choices, 0, Qt::AlignHCenter);
        }
        if (syncDirections) {
            m_directions = popUpWithItems({{localizedString("If File-Synced, Bidirectionally"), 0},
                                           {localizedString("If File-Synced, Export Only"), 1},
                                           {localizedString("If File-Synced, Import Only"), 2}},
                                          kImportSyncDirectionPopUpName, m_view);
            stack->addWidget(m_directions, 0, Qt::AlignHCenter);
        }
        if (useForAll) {
            m_useForAll = new QCheckBox(localizedString("Use for all similar files in this drop"), m_view);
            m_useForAll->setObjectName(QLatin1String(kImportUseForAllCheckBoxName));
            stack->addWidget(m_useForAll, 0, Qt::AlignHCenter);
        }
        // The widget has not been shown yet, so it is given the size its layout asks for by hand.
        m_view->resize(m_view->sizeHint());
    }

    QWidget* view() const { return m_view; }
    // The getters must be called while the alert still exists. Once it has deleted the view the
    // QPointers are null, and a choice the user made would read as "file", direction 0 and not for
    // all.
    int choice() const { return m_choices ? m_choices->currentData().toInt() : kTQImportChoiceFile; }
    int syncDirection() const { return m_directions ? m_directions->currentData().toInt() : 0; }
    bool useForAll() const { return m_useForAll && m_useForAll->isChecked(); }

private:
    QPointer<QWidget> m_view;
    QPointer<QComboBox> m_choices;
    QPointer<QComboBox> m_directions;
    QPointer<QCheckBox> m_useForAll;
};

// Runs the alert with the accessory; the third button stops the import.
ImportAnswer runImportQuestion(platform::Alert& alert, const ImportAccessory& accessory, int& code)
{
    if (accessory.view())
        alert.setAccessoryView(accessory.view());
    // The raw code goes back to the caller as well, because what the first and second buttons mean
    // depends on the question.
    code = alert.runModal();
    ImportAnswer answer;
    // The choice is left for the caller to set; a stop overrides it, as the import loop checks
    // that first.
    answer.stop = code == platform::AlertThirdButtonReturn;
    answer.useForAll = accessory.useForAll();
    return answer;
}

} // namespace

QString keepAsFileTitle(bool alias)
{
    return alias ? localizedString("As File Alias") : localizedString("As File");
}

// Lists the conversions with the preferred one first, since the pop-up preselects it and an
// automatic import takes it unasked. A copied outline of depth 1 gives list, mind map, stack and
// "As File"; at depth 2 the stack is missing.
QList<ImportChoiceItem> conversionChoicesForCandidate(const TQPreprocessCandidate& candidate, bool alias)
{
    const QStringList prefix{conversionPrefix(alias)};
    QList<ImportChoiceItem> items;
    switch (candidate.importKind) {
    case kTQImportKindOutline:
        items << ImportChoiceItem{platform::localizedFormat("Convert to %@List", prefix), kTQImportChoiceList}
              << ImportChoiceItem{platform::localizedFormat("Convert to %@Mind Map", prefix), kTQImportChoiceMindMap};
        // A stack is offered only for an outline with a single level.
        if (candidate.parsedMaxLevel == 1)
            items << ImportChoiceItem{platform::localizedFormat("Convert to %@Stack", prefix), kTQImportChoiceStack};
        break;
    case kTQImportKindTable:
        items << ImportChoiceItem{platform::localizedFormat("Convert to %@Table", prefix), kTQImportChoiceTable};
        break;
    case kTQImportKindMarkdownText:
        // An alias gets the synced figure only; rich text is offered just for files that are not
        // linked.
        if (alias) {
            items << ImportChoiceItem{localizedString("As File-Synced Text Figure"), kTQImportChoiceMarkdownText};
        } else {
            items << ImportChoiceItem{localizedString("As Markdown Text Figure"), kTQImportChoiceMarkdownText}
                  << ImportChoiceItem{localizedString("As Rich Text Figure"), kTQImportChoiceRichText};
        }
        if (candidate.showAsFileBackedTextFigureChoice)
            items << ImportChoiceItem{localizedString("As File-Backed Text Figure"), kTQImportChoiceFileBackedText};
        break;
    default:
        // Returns before the "as file" item is added, so the list is empty for kinds that have a
        // question of their own. The automatic import reads an empty list as "keep the file".
        return items;
    }
    items << ImportChoiceItem{keepAsFileTitle(alias), kTQImportChoiceFile};
    return items;
}

// The second button here keeps the file instead of skipping it, so this question has no way to
// leave out a single file.
ImportAnswer askBriefTemplateImport(const TQPreprocessCandidate& candidate, const ImportQuestionContext& context)
{
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        localizedString("Dossier Import"), localizedString("Convert to List"), keepAsFileTitle(context.alias),
        stopButtonTitle(context),
        platform::localizedFormat("Would you like to convert the contents of \"%@\" into a Tavlo list?",
                                  {hvcore::fileNameOnly(candidate.fileName)}));
    const ImportAccessory accessory({}, false, context.offerUseForAll);
    int code = 0;
    ImportAnswer answer = runImportQuestion(alert, accessory, code);
    answer.choice = code == platform::AlertFirstButtonReturn ? kTQImportChoiceBriefList : kTQImportChoiceFile;
    return answer;
}

ImportAnswer askMindMapFileImport(const TQPreprocessCandidate& candidate, const ImportQuestionContext& context)
{
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        localizedString("Mind Map Import"), localizedString("Import"), secondButtonTitle(context),
        stopButtonTitle(context), contentsMessage(candidate));
    const ImportAccessory accessory({{localizedString("Convert to Mind Map"), kTQImportChoiceMindMapFile},
                                     {keepAsFileTitle(context.alias), kTQImportChoiceFile}},
                                    false, context.offerUseForAll);
    int code = 0;
    ImportAnswer answer = runImportQuestion(alert, accessory, code);
    // The pop-up counts only when "Import" was pressed; with the other buttons its current item is
    // ignored.
    answer.choice = code == platform::AlertFirstButtonReturn ? accessory.choice() : kTQImportChoiceSkip;
    return answer;
}

QString parseFailureMessage(const QString& fileName, const QString& reason)
{
    const QString message =
        platform::localizedFormat("Tavlo was unable to parse the file \"%@\".", {hvcore::fileNameOnly(fileName)});
    // Without a reason the message is the first sentence alone, with no blank lines trailing after
    // it.
    return reason.isEmpty() ? message : message + QStringLiteral("\n\n") + reason;
}

void tellParseFailure(const QString& fileName, const QString& reason)
{
    hvcore::HVRunWarningAlert(localizedString("Error Parsing File"), parseFailureMessage(fileName, reason));
}

ImportAnswer askParseFailureImport(const TQPreprocessCandidate& candidate, const ImportQuestionContext& context)
{
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        localizedString("Error Parsing File"), keepAsFileTitle(context.alias), secondButtonTitle(context),
        stopButtonTitle(context),
        parseFailureMessage(candidate.fileName,
                            candidate.parser ? candidate.parser->errorString() : QString()));
    const ImportAccessory accessory({}, false, context.offerUseForAll);
    int code = 0;
    ImportAnswer answer = runImportQuestion(alert, accessory, code);
    // The first button accepts the file as a file, since there is no parsed result to convert. The
    // other buttons give a skip.
    answer.choice = code == platform::AlertFirstButtonReturn ? kTQImportChoiceFile : kTQImportChoiceSkip;
    return answer;
}

ImportAnswer askConversionImport(const TQPreprocessCandidate& candidate, const QList<ImportChoiceItem>& choices,
                                 const ImportQuestionContext& context)
{
    const QString title = candidate.alertTitle.isEmpty() ? localizedString("File Import") : candidate.alertTitle;
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        title, localizedString("Import"), secondButtonTitle(context), stopButtonTitle(context),
        contentsMessage(candidate));
    // Of the questions here, this is the only one with a help button.
    alert.setShowsHelp(true);
    alert.setHelpAnchor(kImportHelpAnchor);
    alert.setDelegate(platform::applicationDelegate());
    // The direction pop-up is shown only for an alias, because only then can the new figure stay
    // linked to the file. For other files the direction reads as 0 and goes unused.
    const ImportAccessory accessory(choices, context.alias, context.offerUseForAll);
    int code = 0;
    ImportAnswer answer = runImportQuestion(alert, accessory, code);
    if (code == platform::AlertFirstButtonReturn) {
        answer.choice = accessory.choice();
        answer.syncDirection = accessory.syncDirection();
    } else {
        // Covers both "Skip" and "Stop Import"; the stop flag set by runImportQuestion tells them
        // apart.
        answer.choice = kTQImportChoiceSkip;
    }
    return answer;
}

} // namespace canvas
