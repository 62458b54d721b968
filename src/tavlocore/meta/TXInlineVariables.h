/*
 * Spells out the names and delimiters from which a placeholder in a text is put together, as
 * constants without logic. A full placeholder is the opening braces, one name, at most one style
 * suffix and the closing braces: "{{", "FigureDueDate", "|short" and "}}" join to the 23
 * characters of "{{FigureDueDate|short}}". The names carry neither braces nor bar, so code that
 * looks one up has to strip both first. Each constant is inline, so all files including the header
 * share one object.
 */
#pragma once

#include <QString>

namespace tavlocore {

// Inline variables: "{{ProjectTitle}}" in a text stands for a property of
// the project, item, idea space, figure, asset or container the text is
// shown in. A date or time variable may carry a style suffix
// ("{{ProjectDateCreated|long}}").
inline const QString kInlineVariableFormatPrefix = QStringLiteral("{{");
// Closes the placeholder after the optional style suffix, so the suffix stands inside the braces
// and not behind them.
inline const QString kInlineVariableFormatSuffix = QStringLiteral("}}");

// The four styles contain their leading bar. They can be appended to a name as they are, but text
// split at the bar gives "short", which does not equal "|short".
inline const QString kInlineVariableSuffixShort = QStringLiteral("|short");
inline const QString kInlineVariableSuffixMedium = QStringLiteral("|medium");
inline const QString kInlineVariableSuffixLong = QStringLiteral("|long");
inline const QString kInlineVariableSuffixFull = QStringLiteral("|full");

// Project.
inline const QString kInlineVariableProjectTitle = QStringLiteral("ProjectTitle");
// Texts hold these names literally, so changing a spelling here leaves placeholders already
// written with the old one unmatched.
inline const QString kInlineVariableProjectFilePath = QStringLiteral("ProjectFilePath");
inline const QString kInlineVariableProjectURL = QStringLiteral("ProjectURL");
// Date and time of the same moment are two separate names; a text that shows both needs two
// placeholders, each with its own style suffix.
inline const QString kInlineVariableProjectDateCreated = QStringLiteral("ProjectDateCreated");
inline const QString kInlineVariableProjectTimeCreated = QStringLiteral("ProjectTimeCreated");
inline const QString kInlineVariableProjectDateSaved = QStringLiteral("ProjectDateSaved");
inline const QString kInlineVariableProjectTimeSaved = QStringLiteral("ProjectTimeSaved");

// Organizer.
inline const QString kInlineVariableSectionTitle = QStringLiteral("SectionTitle");
// Ends with the whole of "SectionTitle", as "RootFolderTitle" does with "FolderTitle", so a search
// for the bare shorter name also hits inside the longer one.
inline const QString kInlineVariableRootSectionTitle = QStringLiteral("RootSectionTitle");
inline const QString kInlineVariableFolderTitle = QStringLiteral("FolderTitle");
inline const QString kInlineVariableRootFolderTitle = QStringLiteral("RootFolderTitle");
inline const QString kInlineVariableJournalSubtitle = QStringLiteral("JournalSubtitle");
inline const QString kInlineVariableContainerTitle = QStringLiteral("ContainerTitle");

// Idea space.
inline const QString kInlineVariableIdeaSpaceTitle = QStringLiteral("IdeaSpaceTitle");
inline const QString kInlineVariableIdeaSpaceURL = QStringLiteral("IdeaSpaceURL");
// Also the beginning of "IdeaSpaceNumberWithSheetInfo" and "IdeaSpaceNumberOfSheets": a name must
// be compared up to the bar or closing braces, since a test of the beginning alone would take all
// three for this one.
inline const QString kInlineVariableIdeaSpaceNumber = QStringLiteral("IdeaSpaceNumber");
inline const QString kInlineVariableIdeaSpaceDateAdded = QStringLiteral("IdeaSpaceDateAdded");
inline const QString kInlineVariableIdeaSpaceTimeAdded = QStringLiteral("IdeaSpaceTimeAdded");
inline const QString kInlineVariableIdeaSpaceDateModified = QStringLiteral("IdeaSpaceDateModified");
inline const QString kInlineVariableIdeaSpaceTimeModified = QStringLiteral("IdeaSpaceTimeModified");

// Printing.
inline const QString kInlineVariableIdeaSpaceNumberWithSheetInfo = QStringLiteral("IdeaSpaceNumberWithSheetInfo");
inline const QString kInlineVariableIdeaSpaceSheetNumber = QStringLiteral("IdeaSpaceSheetNumber");
inline const QString kInlineVariableIdeaSpaceNumberOfSheets = QStringLiteral("IdeaSpaceNumberOfSheets");
inline const QString kInlineVariableIdeaSpaceCount = QStringLiteral("IdeaSpaceCount");

// Figure.
inline const QString kInlineVariableFigureText = QStringLiteral("FigureText");
inline const QString kInlineVariableFigureNote = QStringLiteral("FigureNote");
inline const QString kInlineVariableFigureURL = QStringLiteral("FigureURL");
inline const QString kInlineVariableFigureTagName = QStringLiteral("FigureTagName");
inline const QString kInlineVariableFigureStartDate = QStringLiteral("FigureStartDate");
inline const QString kInlineVariableFigureDueDate = QStringLiteral("FigureDueDate");
inline const QString kInlineVariableFigureDoneDate = QStringLiteral("FigureDoneDate");
inline const QString kInlineVariableFigurePercentComplete = QStringLiteral("FigurePercentComplete");
// The beginning of the next name too, so here as well only a comparison of the whole name tells
// the two apart.
inline const QString kInlineVariableFigureCustomData = QStringLiteral("FigureCustomData");
inline const QString kInlineVariableFigureCustomDataDelimited = QStringLiteral("FigureCustomDataDelimited");
inline const QString kInlineVariableFigureDateAdded = QStringLiteral("FigureDateAdded");
inline const QString kInlineVariableFigureTimeAdded = QStringLiteral("FigureTimeAdded");
inline const QString kInlineVariableFigureDateModified = QStringLiteral("FigureDateModified");
inline const QString kInlineVariableFigureTimeModified = QStringLiteral("FigureTimeModified");

// Asset and container figure.
inline const QString kInlineVariableAssetDateCreated = QStringLiteral("AssetDateCreated");
inline const QString kInlineVariableAssetTimeCreated = QStringLiteral("AssetTimeCreated");
inline const QString kInlineVariableAssetDateModified = QStringLiteral("AssetDateModified");
inline const QString kInlineVariableAssetTimeModified = QStringLiteral("AssetTimeModified");
inline const QString kInlineVariableContainerFigureItemCount = QStringLiteral("ContainerFigureItemCount");
// Contains "FigureDateModified" as its tail; the whole name decides which of the two is meant.
inline const QString kInlineVariableContainerFigureDateModified = QStringLiteral("ContainerFigureDateModified");
inline const QString kInlineVariableContainerFigureTimeModified = QStringLiteral("ContainerFigureTimeModified");

} // namespace tavlocore
