/*
 * Finds the project's tags written as "#" words in a figure's active text, to list them or to swap
 * one for another. Both methods walk the text with the same helper, which reports only words that
 * match an existing tag, and whose callback ends the walk by returning false. A figure without a
 * drawing or project yields nothing.
 */
#include "tavlocore/figures/TXAssetFigure.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <functional>

namespace tavlocore {

namespace {

bool endsInlineTag(QChar c)
{
    // Full stop and colon are absent because they may stand inside a name; the walk trims them
    // only at a word's end.
    return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('!') ||
           c == QLatin1Char('?') || c == QLatin1Char(')') || c == QLatin1Char(']');
}

// Calls `found` with each "#…" word's range (the sign included) and tag,
// in text order, until it answers false.
void forEachInlineTag(const QString& text, const TXProject& project,
                      const std::function<bool(TXTextRange, const TXAssetTagPointer&)>& found)
{
    const int length = int(text.size());
    for (int i = 0; i < length; ++i) {
        // The sign counts only at the start of the text or after white space, so "a#b" and "(#b"
        // are passed over.
        if (text.at(i) != QLatin1Char('#') || (i > 0 && !text.at(i - 1).isSpace()))
            continue;
        int end = i + 1;
        // For "#v1.2." at 0, end runs to 6, then drops back to 5 for the last stop, giving the
        // name "v1.2" and the range 0, length 5.
        while (end < length && !endsInlineTag(text.at(end)))
            ++end;
        // A full stop or colon after the word ends a sentence, not the name.
        while (end > i + 1 && (text.at(end - 1) == QLatin1Char('.') || text.at(end - 1) == QLatin1Char(':')))
            --end;
        if (end > i + 1) {
            if (const auto tag = project.findTagWithFullName(text.mid(i + 1, end - i - 1))) {
                if (!found(TXTextRange{i, end - i}, tag))
                    return;
            }
        }
        // The loop's own step then resumes at end. For a lone "#", end is i + 1, so the walk still
        // moves forward.
        i = end - 1;
    }
}

std::shared_ptr<TXProject> projectOfFigure(const TXAssetFigure& figure)
{
    const auto drawing = figure.drawing();
    return drawing ? drawing->project() : nullptr;
}

} // namespace

QStringList TXAssetFigure::inlineTagUUIDs() const
{
    QStringList uuids;
    const auto project = projectOfFigure(*this);
    if (!project)
        return uuids;
    forEachInlineTag(activeText().string(), *project, [&](TXTextRange, const TXAssetTagPointer& tag) {
        if (!uuids.contains(tag->uuid()))
            uuids.append(tag->uuid());
        return true;
    });
    return uuids;
}

bool TXAssetFigure::replaceInlineTagUUIDWithTagUUID(const QString& oldUUID, const QString& newUUID)
{
    const auto project = projectOfFigure(*this);
    const auto replacement = project ? project->findTagWithUUID(newUUID) : nullptr;
    if (!replacement || !canChange())
        return false;
    std::optional<TXTextRange> place;
    forEachInlineTag(activeText().string(), *project, [&](TXTextRange range, const TXAssetTagPointer& tag) {
        if (tag->uuid() != oldUUID)
            return true;
        // Only the first mention is taken, and the edit waits until the walk is over, since the
        // walk reads the text being replaced.
        place = range;
        return false;
    });
    if (!place)
        return false;
    TXAttributedString text = activeText();
    // The range covers the sign too, so "#" has to be put back before the new name.
    text.replaceCharactersInRangeWithString(*place, QStringLiteral("#") + replacement->metaString());
    setActiveText(text);
    QSet<QString> tags = figureTagUUIDs();
    tags.remove(oldUUID);
    tags.insert(newUUID);
    setFigureTagUUIDs(tags);
    return true;
}

} // namespace tavlocore
