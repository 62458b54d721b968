// How a changed text style reaches the texts that use it.
#include "tavlocore/styles/TXTextStylesManager.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleReach.h"
#include "tavlocore/styles/TXTextStyle.h"

#include "platform/UndoManager.h"

namespace tavlocore {

namespace {

// One change of a style: its UUID, its kind and its attributes before and after.
struct StyleChange {
    QString uuid;
    bool paragraph = true;
    // Equal to `after` when no earlier attributes were kept for the style, since refreshStyle then
    // falls back on the present ones.
    TXTextAttributes before;
    TXTextAttributes after;
};

// Carries attributes from the baseline built with the style as it was to the baseline built with
// it as it is. Only the changed style comes from StyleChange; a style of the other kind is looked
// up in the manager, so one rebaser serves one refresh and must not outlive the manager.
class TXTextStyleRebaser {
public:
    TXTextStyleRebaser(const TXTextStylesManager& manager, StyleChange change)
        : m_manager(manager)
        , m_change(std::move(change))
    {
    }

    // Default text attributes that name the style.
    TXTextAttributes rebasedDefaults(const TXTextAttributes& defaults) const
    {
        if (m_change.paragraph) {
            if (defaults.paragraphStyleUUID() != m_change.uuid)
                return defaults;
            // The baselines here have no character style: a paragraph style change is measured on
            // figure defaults and paragraph style alone.
            return TXTextStyle::attributesRebasedFromBaselineToBaselineWithinKeys(
                defaults, baseline(defaults, m_change.before, {}), baseline(defaults, m_change.after, {}),
                TXTextStyle::managedOverrideKeys());
        }
        if (defaults.characterStyleUUID() != m_change.uuid)
            return defaults;
        // The paragraph style is the same in both baselines, so the two differ by the character
        // style's change only.
        const auto paragraph = m_manager.paragraphStyleAttributesForUUID(defaults.paragraphStyleUUID());
        return TXTextStyle::attributesRebasedFromBaselineToBaselineWithinKeys(
            defaults, baseline(defaults, paragraph, m_change.before), baseline(defaults, paragraph, m_change.after),
            TXTextStyle::characterOverrideKeys());
    }

    // The text under figure defaults that were `oldDefaults` and are now `newDefaults`.
    TXAttributedString rebasedText(const TXAttributedString& text, const TXTextAttributes& oldDefaults,
                                   const TXTextAttributes& newDefaults) const
    {
        // A copy of the runs: `text` itself stays as it was and is returned unchanged when no run
        // moves.
        QList<TXAttributedString::Run> runs = text.runs();
        bool changed = false;
        for (TXAttributedString::Run& run : runs) {
            const TXTextAttributes& attributes = run.attributes;
            TXTextAttributes rebased;
            if (m_change.paragraph) {
                if (attributes.paragraphStyleUUID() != m_change.uuid)
                    continue;
                // The run's character style goes into both baselines, so that what it brings is
                // not taken for a part of the paragraph style's change.
                const auto character = m_manager.characterStyleAttributesForUUID(attributes.characterStyleUUID());
                rebased = TXTextStyle::attributesRebasedFromBaselineToBaselineWithinKeys(
                    attributes, baseline(oldDefaults, m_change.before, character),
                    baseline(newDefaults, m_change.after, character), TXTextStyle::managedOverrideKeys());
            } else {
                if (attributes.characterStyleUUID() != m_change.uuid)
                    continue;
                // A run without a paragraph style of its own stands on the one the figure defaults
                // name. Without this step its baseline would lack that layer.
                QString paragraphUUID = attributes.paragraphStyleUUID();
                if (paragraphUUID.isEmpty())
                    paragraphUUID = newDefaults.paragraphStyleUUID();
                const auto paragraph = m_manager.paragraphStyleAttributesForUUID(paragraphUUID);
                rebased = TXTextStyle::attributesRebasedFromBaselineToBaselineWithinKeys(
                    attributes, baseline(oldDefaults, paragraph, m_change.before),
                    baseline(newDefaults, paragraph, m_change.after), TXTextStyle::characterOverrideKeys());
            }
            // `attributes` refers to the run itself, so the comparison has to come before the
            // assignment.
            if (rebased != attributes) {
                run.attributes = rebased;
                changed = true;
            }
        }
        return changed ? TXAttributedString::fromRuns(text.string(), runs) : text;
    }

    // Answers whether the figure changed.
    bool rebaseFigure(TXAssetFigure& figure) const
    {
        // The defaults go first: the runs are measured against the old defaults on one side and
        // the new ones on the other, so both must be known before the text is rebased.
        const TXTextAttributes oldDefaults = figure.defaultActiveTextAttributes();
        const TXTextAttributes newDefaults = rebasedDefaults(oldDefaults);
        const TXAttributedString text = rebasedText(figure.activeText(), oldDefaults, newDefaults);
        // Compared before the setters run, while the figure still holds its old text.
        const bool changed = newDefaults != oldDefaults || !(text == figure.activeText());
        figure.setDefaultActiveTextAttributes(newDefaults);
        figure.setActiveText(text);
        return changed;
    }

private:
    static TXTextAttributes baseline(const TXTextAttributes& defaults, const TXOptionalTextAttributes& paragraph,
                                     const TXOptionalTextAttributes& character)
    {
        return TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
            defaults, paragraph, character);
    }

    const TXTextStylesManager& m_manager;
    StyleChange m_change;
};

} // namespace

// Brings the texts of the project in line with the style's present attributes. Does nothing for a
// null style, a style of another manager, or a project that is gone or read-only.
void TXTextStylesManager::refreshStyle(const TXTextStyleDefinitionPointer& style)
{
    const auto project = changeableProject();
    if (!style || style->owner() != this || !project)
        return;
    const QString uuid = style->uuid();
    const bool paragraph = style->kind() == TXTextStyleDefinition::Kind::Paragraph;
    // The attributes kept at the first change since the last refresh. After two changes, A to B to
    // C, the texts still stand at A, so the step to take is A to C.
    const TXTextAttributes before = m_attributesBeforeChange.value(uuid, style->attributes());
    const TXTextStyleRebaser rebaser(*this, StyleChange{uuid, paragraph, before, style->attributes()});

    platform::UndoManager* undoManager = project->undoManager();
    // One group for the whole refresh, so that the kept attributes and the drawings go back in a
    // single undo.
    undoManager->beginUndoGrouping();
    if (m_attributesBeforeChange.contains(uuid)) {
        // From here on the texts count as up to date; the next change of the style keeps a new
        // starting point.
        m_attributesBeforeChange.remove(uuid);
        // An undone refresh leaves the texts as they were before it: a later
        // refresh must start from there again.
        registerUndo([uuid, before](TXTextStylesManager& manager) {
            manager.m_attributesBeforeChange.insert(uuid, before);
            // Registered while undoing, this becomes the redo: it drops the kept attributes again,
            // as the refresh did.
            manager.registerUndo([uuid](TXTextStylesManager& again) { again.m_attributesBeforeChange.remove(uuid); });
        });
    }

    std::vector<std::shared_ptr<TXBaseDrawing>> changed;
    forEachDrawingOfProjectMentioningText(*project, uuid, [&](const std::shared_ptr<TXBaseDrawing>& drawing) {
        bool any = false;
        for (const std::shared_ptr<TXBaseFigure>& figure : flattenFigures(drawing->figures())) {
            // The call stands before `|| any` on purpose: the other way round, the first changed
            // figure would keep the later ones from being rebased.
            if (auto* text = dynamic_cast<TXAssetFigure*>(figure.get()))
                any = rebaser.rebaseFigure(*text) || any;
        }
        if (any)
            changed.push_back(drawing);
    });
    // Notes belong to no figure, so empty defaults serve on both sides and only the style's own
    // change counts.
    for (const TXAssetPointer& asset : project->assetLibrary()->assets()) {
        if (!asset->note().isEmpty())
            asset->setNote(rebaser.rebasedText(asset->note(), TXTextAttributes(), TXTextAttributes()));
    }
    // Has to come before the group is closed, to be part of the same undo step.
    keepDrawingsForUndo(undoManager, std::move(changed));
    undoManager->endUndoGrouping();
}

} // namespace tavlocore
