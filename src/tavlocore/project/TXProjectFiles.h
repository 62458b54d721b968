/*
 * Holds the names under which a project's data lies in its package: logical file names, keys of
 * the property lists, setting keys, and helpers for paths in the library folder. The path helpers
 * build on each other: assetFolder gives a folder with its closing slash, and the record, drawing
 * and chunk helpers append to it, while storageNameOf takes such a path apart again. The strings
 * are part of the stored format, so data saved under one spelling is not found under another. The
 * helpers work on text alone and never look at the disk.
 */
#pragma once

#include "tavlocore/package/TXPackageFormat.h"

#include <QString>

// Logical names of the files a project keeps in its package.
namespace tavlocore::projectfiles {

// Being inline, each constant is one object shared by all sources that include this header.
inline const QString kProjectFile = QStringLiteral("Project.plist");
inline const QString kSessionFile = QStringLiteral("Session.plist");
inline const QString kOutlineFile = QStringLiteral("Outline.cbor");
inline const QString kAssetRecordName = QStringLiteral("Asset.cbor");
inline const QString kDrawingName = QStringLiteral("Drawing.cbor");
inline const QString kUntitledFolderName = QStringLiteral("Untitled Projects");

// Keys of the project file.
inline const QString kKeyFormat = QStringLiteral("Format");
inline const QString kFormatName = QStringLiteral("com.quenfar.tavlo.project");
// Read while loading a project, and also by projectUUIDOfPackageAtPath, which looks it up without
// building a project.
inline const QString kKeyUUID = QStringLiteral("UUID");
inline const QString kKeyAttributes = QStringLiteral("Attributes");
inline const QString kKeySettings = QStringLiteral("Settings");
// A dictionary from a link's UUID to the property list of its jump target.
inline const QString kKeyJumpTable = QStringLiteral("Jump Table");

// Keys of "Project Proxy.plist".
inline const QString kProxyInterestingFigures = QStringLiteral("Interesting Figures");
inline const QString kProxyTagNames = QStringLiteral("Tag Names");
inline const QString kProxyFigureUUID = QStringLiteral("UUID");
// Loading groups the stored figures by this value; a figure without it, or whose asset is no
// longer in the library, is not taken over.
inline const QString kProxyAssetUUID = QStringLiteral("Asset UUID");
inline const QString kProxyTitle = QStringLiteral("Title");
inline const QString kProxyStartDate = QStringLiteral("Start Date");
inline const QString kProxyDueDate = QStringLiteral("Due Date");
inline const QString kProxyDoneDate = QStringLiteral("Done Date");
inline const QString kProxyPercentComplete = QStringLiteral("Percent Complete");
inline const QString kProxyRating = QStringLiteral("Rating");
inline const QString kProxyPriority = QStringLiteral("Priority");
inline const QString kProxyCheckmarkVisible = QStringLiteral("Checkmark Visible");
inline const QString kProxyCheckedValue = QStringLiteral("Checked Value");
inline const QString kProxyDuration = QStringLiteral("Duration");
inline const QString kProxyDurationUnits = QStringLiteral("Duration Units");
inline const QString kProxyTagUUIDs = QStringLiteral("Tag UUIDs");
inline const QString kProxyResourceNames = QStringLiteral("Resource Names");
inline const QString kProxySectionName = QStringLiteral("Section Name");
inline const QString kProxyIdeaSpaceName = QStringLiteral("Idea Space Name");
inline const QString kProxyFigureAssetUUID = QStringLiteral("Figure Asset UUID");
inline const QString kProxyFigureAssetType = QStringLiteral("Figure Asset Type");
// Top level, beside the figures.
inline const QString kProxyProjectUUID = QStringLiteral("Project UUID");
// A true value beside a package that is not protected makes loading treat the proxy as incomplete
// and due for rewriting.
inline const QString kProxyPasswordProtected = QStringLiteral("Password Protected");

// Settings.
inline const QString kSettingOnOpen = QStringLiteral("On Open");
inline const QString kSettingHomeAssetUUID = QStringLiteral("Home Asset UUID");
inline const QString kSettingEmbedding = QStringLiteral("Embedding By Default");
inline const QString kSettingUseLockfile = QStringLiteral("Use Lockfile");
inline const QString kSettingPreviewSizeHints = QStringLiteral("Organizer Preview Size Hints");
inline const QString kSettingOrganizerLabelsOverridden = QStringLiteral("Organizer Labels Overridden");
// Label 1 first: dictionaries with an optional "Text" and "Color" (a
// colour string).
inline const QString kSettingOrganizerLabels = QStringLiteral("Organizer Labels");
inline const QString kOrganizerLabelText = QStringLiteral("Text");
inline const QString kOrganizerLabelColor = QStringLiteral("Color");
// Weekdays 1 (Sunday) … 7, and minutes after midnight.
inline const QString kSettingWorkDays = QStringLiteral("Work Days");
// For example 540 is 9:00 and 1050 is 17:30.
inline const QString kSettingWorkStartTime = QStringLiteral("Work Start Time");
inline const QString kSettingWorkEndTime = QStringLiteral("Work End Time");

// "Library/<UUID>.tavloAsset/"
inline QString assetFolder(const QString& storageName)
{
    // The closing slash lets callers append a file name directly. It also keeps the folder usable
    // as a prefix: without it "Chunks" would match "Chunks2" as well.
    return kTXPackageLibraryFolderName + QLatin1Char('/') + storageName + QLatin1Char('.') + kTXAssetFileExtension
        + QLatin1Char('/');
}
inline QString assetRecordFile(const QString& storageName)
{
    return assetFolder(storageName) + kAssetRecordName;
}
inline QString drawingFile(const QString& storageName)
{
    return assetFolder(storageName) + kDrawingName;
}
// --- drawing chunks ---
// "Library/<UUID>.tavloAsset/Chunks/": the chunk files of the drawing's head.
inline QString drawingChunksFolder(const QString& storageName)
{
    // With an empty storage name this minus assetFolder's part leaves just "Chunks/", which
    // reportMissingDrawingFiles uses to recognise chunk files.
    return assetFolder(storageName) + QStringLiteral("Chunks/");
}
inline QString drawingChunkFile(const QString& storageName, const QString& chunkName)
{
    return drawingChunksFolder(storageName) + chunkName + QStringLiteral(".cbor");
}
// --- end of drawing chunks ---

// The storage name of a file under "Library/<name>.tavloAsset/", and the
// rest of its path; empty when the name lies elsewhere.
inline QString storageNameOf(const QString& logicalName, QString* rest = nullptr)
{
    // For "Library/A1.tavloAsset/Chunks/x.cbor" the prefix has 8 characters and the next slash is
    // at 21, so the folder is "A1.tavloAsset", the result "A1" and the rest "Chunks/x.cbor".
    const QString prefix = kTXPackageLibraryFolderName + QLatin1Char('/');
    if (!logicalName.startsWith(prefix))
        return {};
    // The search starts behind the prefix, or it would find the prefix's own slash. A file lying
    // directly in the library folder has no further slash and belongs to no asset.
    const qsizetype slash = logicalName.indexOf(QLatin1Char('/'), prefix.size());
    if (slash < 0)
        return {};
    const QString folder = logicalName.mid(prefix.size(), slash - prefix.size());
    const QString suffix = QLatin1Char('.') + kTXAssetFileExtension;
    // A folder called just ".tavloAsset" would give an empty storage name, which callers read as
    // "lies elsewhere", so it is refused here.
    if (!folder.endsWith(suffix) || folder.size() == suffix.size())
        return {};
    // Written on success only: look at the returned name before using the rest.
    if (rest)
        *rest = logicalName.mid(slash + 1);
    return folder.left(folder.size() - suffix.size());
}

} // namespace tavlocore::projectfiles
