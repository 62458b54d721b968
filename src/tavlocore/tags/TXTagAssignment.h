#pragma once

#include "tavlocore/tags/TXAssetTagSet.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tavlocore {

class TXProject;

// What the tag editors of figures, of organizer items and of the canvas's
// mini popover share: which tags a selection carries, how typed names
// become tags, and what a toggle or a token edit leaves on one item. The
// editors apply the results through their own writers.

// The tags every item carries, and those some but not all carry.
struct TXCarriedTags {
    QSet<QString> allHave;
    QSet<QString> someHave;
};
TXCarriedTags carriedTagsOf(const QList<QSet<QString>>& itemsTagUUIDs);

// A typed name as a tag name: trimmed, one leading "#" dropped; empty when
// nothing is left.
QString tagNameFromTypedText(const QString& typed);

// The names of a comma-separated list, in typed order, each once (the first
// spelling wins, case ignored), empty pieces left out.
QStringList tagNamesFromTypedList(const QString& typed);

// Makes a tag for each typed text: in the set the full name names, which is
// then saved, else a project keyword (found or made). Texts that are empty
// as names make nothing, and a read-only project makes nothing at all. The
// tags, in the texts' order.
TXAssetTagList makeTagsFromTypedTexts(TXProject& project, const QStringList& typedTexts);

// The item's tags with the tokens' tags added in order, then the new tags;
// each takes the other tags of its single-choice set off first.
QSet<QString> tagUUIDsAfterAddingTokenTags(QSet<QString> current, const TXAssetTagList& tokenTags,
                                           const TXAssetTagList& newTags);

// The tags a token edit takes off: those that had a token, less those whose
// token is still there. Tags without a token are never taken off.
QSet<QString> tagUUIDsRemovedByTokenEdit(const QSet<QString>& tokenTagUUIDsShown,
                                         const QSet<QString>& tokenTagUUIDsRemaining);

// A tag's box: on adds the tag, by the set's single-choice rule; off takes
// it off.
QSet<QString> tagUUIDsAfterTogglingTag(const QSet<QString>& current, const TXAssetTagPointer& tag,
                                       const TXAssetTagSetPointer& set, bool on);
// A set's box: the set's tags come off, whatever the box shows.
QSet<QString> tagUUIDsAfterClearingTagSet(const QSet<QString>& current, const TXAssetTagSetPointer& set);

} // namespace tavlocore
