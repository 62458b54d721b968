/*
 * Sorts asset types into groups, answers membership questions and picks a figure type for a file.
 * Each list is built once, at its first call, and handed out by reference. Apart from
 * allAssetTypes, which starts from the organizer list, the groups are written out separately, so a
 * new type has to be entered in every group it belongs to.
 */
#include "tavlocore/library/TXAssetTypes.h"

#include <QMimeDatabase>
#include <QMimeType>

namespace tavlocore {

const QStringList& TXAssetTypes::allOrganizerAssetTypes()
{
    static const QStringList types = {
        kTXAssetTypeOrganizerRoot,     kTXAssetTypeOrganizerSection,    kTXAssetTypeOrganizerSpecialSection,
        kTXAssetTypeOrganizerFolder,   kTXAssetTypeOrganizerIdeaSpace,  kTXAssetTypeOrganizerDocument,
        kTXAssetTypeOrganizerAlias,
    };
    return types;
}

// Web addresses, bookmarks and idea-space links are absent, as they carry no file; of the
// organizer types only the document is here.
const QStringList& TXAssetTypes::allFileAssetTypes()
{
    static const QStringList types = {
        kTXAssetTypeFigureText,           kTXAssetTypeFigureImage,          kTXAssetTypeFigureDocument,
        kTXAssetTypeFigureMovie,          kTXAssetTypeFigureMusic,          kTXAssetTypeFigureWebArchive,
        kTXAssetTypeFigureVideoRecording, kTXAssetTypeFigureAudioRecording, kTXAssetTypeOrganizerDocument,
    };
    return types;
}

const QStringList& TXAssetTypes::allSwapableFileAssetTypes()
{
    // Files that a figure only shows; text and recordings are the figure's own.
    static const QStringList types = {
        kTXAssetTypeFigureImage, kTXAssetTypeFigureDocument, kTXAssetTypeFigureMovie,
        kTXAssetTypeFigureMusic, kTXAssetTypeFigureWebArchive,
    };
    return types;
}

// The same as the exchangeable types plus the two recordings.
const QStringList& TXAssetTypes::allShareableAssetTypes()
{
    // Files a figure shows without owning them; a text is each figure's own.
    static const QStringList types = {
        kTXAssetTypeFigureImage,          kTXAssetTypeFigureDocument,       kTXAssetTypeFigureMovie,
        kTXAssetTypeFigureMusic,          kTXAssetTypeFigureWebArchive,     kTXAssetTypeFigureVideoRecording,
        kTXAssetTypeFigureAudioRecording,
    };
    return types;
}

const QStringList& TXAssetTypes::allAutoRemoveOrphanAssetTypes()
{
    static const QStringList types;
    return types;
}

const QStringList& TXAssetTypes::allAssetTypes()
{
    // Copies the 7 organizer types and adds the 11 figure types, 18 in all; the organizer list
    // itself stays unchanged.
    static const QStringList types = [] {
        QStringList all = allOrganizerAssetTypes();
        all << kTXAssetTypeFigureText << kTXAssetTypeFigureImage << kTXAssetTypeFigureDocument
            << kTXAssetTypeFigureMovie << kTXAssetTypeFigureMusic << kTXAssetTypeFigureWebURL
            << kTXAssetTypeFigureWebArchive << kTXAssetTypeFigureVideoRecording << kTXAssetTypeFigureAudioRecording
            << kTXAssetTypeFigureBookmark << kTXAssetTypeFigureIdeaSpaceLink;
        return all;
    }();
    return types;
}

bool TXAssetTypes::isOrganizerType(const QString& type)
{
    return allOrganizerAssetTypes().contains(type);
}

bool TXAssetTypes::isSectionType(const QString& type)
{
    return type == kTXAssetTypeOrganizerSection || type == kTXAssetTypeOrganizerSpecialSection;
}

// Leaves out the root and both section types, unlike isOrganizerType.
bool TXAssetTypes::isOrganizerItemType(const QString& type)
{
    return type == kTXAssetTypeOrganizerFolder || type == kTXAssetTypeOrganizerIdeaSpace
        || type == kTXAssetTypeOrganizerDocument || type == kTXAssetTypeOrganizerAlias;
}

QString TXAssetTypes::typeOfAssetAtPath(const QString& path)
{
    // Qt goes by file name and content and returns application/octet-stream when nothing fits, so
    // mime is valid even then.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(path);
    const QString name = mime.name();
    // The major type is enough: image/png and image/svg+xml both match.
    if (name.startsWith(QLatin1String("image/")))
        return kTXAssetTypeFigureImage;
    if (name.startsWith(QLatin1String("video/")))
        return kTXAssetTypeFigureMovie;
    if (name.startsWith(QLatin1String("audio/")))
        return kTXAssetTypeFigureMusic;
    // Saved web pages are MHTML files here.
    if (mime.inherits(QStringLiteral("application/x-mimearchive")))
        return kTXAssetTypeFigureWebArchive;
    // Everything else is a document: a PDF, an unknown file, and also text/plain, which does not
    // become kTXAssetTypeFigureText.
    return kTXAssetTypeFigureDocument;
}

} // namespace tavlocore
