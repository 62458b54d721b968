#pragma once

#include <QString>

// The organizer pasteboard item: what every dragged, cut or copied organizer
// row carries. The one definition of its type names, for the organizer that
// writes them and the canvas and the window that read them. Each type is
// carried in its MIME form (platform::mimeFormatForPasteboardType).
namespace tavlocore {

// Markers (empty values): where a row comes from.
inline const QString kFromSectionsPasteboardType = QStringLiteral("com.quenfar.tavlo.FromSections");
inline const QString kFromJournalPasteboardType = QStringLiteral("com.quenfar.tavlo.FromJournal");
inline const QString kJournalSelectedPasteboardType = QStringLiteral("com.quenfar.tavlo.JournalSelected");
// UTF-8 identifiers: the roots of a dragged branch (what moves use), every
// row's asset (what alias pastes use) and the project it comes from.
inline const QString kRootAssetUUIDPasteboardType = QStringLiteral("com.quenfar.tavlo.RootAssetUUID");
inline const QString kOrganizerAssetUUIDPasteboardType = QStringLiteral("com.quenfar.tavlo.AssetUUID");
inline const QString kProjectUUIDPasteboardType = QStringLiteral("com.quenfar.tavlo.ProjectUUID");
// The row's application-scheme link and its title, as text.
inline const QString kHVPrivateHyperlinkURLPboardType = QStringLiteral("com.quenfar.hv.private-hyperlink-url");
inline const QString kHVPrivateHyperlinkURLNamePboardType = QStringLiteral("com.quenfar.hv.private-hyperlink-url-name");
// Beside them: the project package (kTXProjectPackagePboardType) and the
// jump target (kTXBaseJumpTargetPasteboardType).

// The canvas's figure archive; a paste in the organizer hands it on.
inline const QString kFigureArchivePasteboardType = QStringLiteral("com.quenfar.tavlo.FigureKeyedArchive");

// Links of the organizer's link copies: the title, and [[link], [title]].
inline const QString kHVWebURLNamePboardType = QStringLiteral("com.quenfar.hv.web-url-name");
inline const QString kHVWebURLsWithTitlesPboardType = QStringLiteral("com.quenfar.hv.web-urls-with-titles");


} // namespace tavlocore
