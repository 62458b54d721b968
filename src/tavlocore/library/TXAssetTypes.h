#pragma once

#include <QString>
#include <QStringList>

namespace tavlocore {

// Asset types. The texts are stored in asset records, so they never change.
inline const QString kTXAssetTypeOrganizerRoot = QStringLiteral("OrganizerRoot");
inline const QString kTXAssetTypeOrganizerSection = QStringLiteral("OrganizerSection");
inline const QString kTXAssetTypeOrganizerSpecialSection = QStringLiteral("OrganizerSpecialSection");
inline const QString kTXAssetTypeOrganizerFolder = QStringLiteral("OrganizerFolder");
inline const QString kTXAssetTypeOrganizerIdeaSpace = QStringLiteral("OrganizerIdeaSpace");
inline const QString kTXAssetTypeOrganizerDocument = QStringLiteral("OrganizerDocument");
inline const QString kTXAssetTypeOrganizerAlias = QStringLiteral("OrganizerAlias");

// Sub-types refine a type: a divider is a folder, a journal entry an idea space.
inline const QString kTXAssetSubTypeOrganizerFolderDivider = QStringLiteral("FolderDivider");
inline const QString kTXAssetSubTypeOrganizerIdeaSpaceJournal = QStringLiteral("IdeaSpaceJournal");
// Year and month folders of the Journal.
inline const QString kTXAssetSubTypeOrganizerJournalYear = QStringLiteral("JournalYear");
inline const QString kTXAssetSubTypeOrganizerJournalMonth = QStringLiteral("JournalMonth");

// Files and links that figures show.
inline const QString kTXAssetTypeFigureText = QStringLiteral("FigureText");
inline const QString kTXAssetTypeFigureImage = QStringLiteral("FigureImage");
inline const QString kTXAssetTypeFigureDocument = QStringLiteral("FigureDocument");
inline const QString kTXAssetTypeFigureMovie = QStringLiteral("FigureMovie");
inline const QString kTXAssetTypeFigureMusic = QStringLiteral("FigureMusic");
inline const QString kTXAssetTypeFigureWebURL = QStringLiteral("FigureWebURL");
inline const QString kTXAssetTypeFigureWebArchive = QStringLiteral("FigureWebArchive");
inline const QString kTXAssetTypeFigureVideoRecording = QStringLiteral("FigureVideoRecording");
inline const QString kTXAssetTypeFigureAudioRecording = QStringLiteral("FigureAudioRecording");
inline const QString kTXAssetTypeFigureBookmark = QStringLiteral("FigureBookmark");
inline const QString kTXAssetTypeFigureIdeaSpaceLink = QStringLiteral("FigureIdeaSpaceLink");

class TXAssetTypes {
public:
    static const QStringList& allAssetTypes();
    static const QStringList& allOrganizerAssetTypes();
    // Types whose asset may carry a file (embedded or aliased).
    static const QStringList& allFileAssetTypes();
    // Types whose file the user may exchange for another.
    static const QStringList& allSwapableFileAssetTypes();
    // Types whose file figures may share, one copy for every duplicate.
    static const QStringList& allShareableAssetTypes();
    // Types whose assets the library removes by itself once no figure shows
    // them; it removes none by itself, so the list is empty.
    static const QStringList& allAutoRemoveOrphanAssetTypes();

    static bool isOrganizerType(const QString& type);
    static bool isSectionType(const QString& type);
    // Folders, idea spaces, documents and aliases: what lies in a section.
    static bool isOrganizerItemType(const QString& type);

    // The figure type a file would get, from its content type.
    static QString typeOfAssetAtPath(const QString& path);
};

} // namespace tavlocore
