/*
 * Describes what can be inserted and how each choice is carried out, as fixed tables joined by
 * action name. A row from insertSelectorRows() carries a name such as "insertList";
 * insertActionNamed() turns it into the details of the action and insertHelpAnchorForAction() into
 * a help location. insertRowImageNamed() resolves icon names, including the short file names
 * "txt", "html" and "generic" used by some rows. The names are plain strings matched exactly, so
 * renaming an action means changing it in each table that holds it.
 */
#include "galleries/InsertFigureActions.h"

#include "hvcore/TintedImages.h"

#include <QFile>
#include <QHash>
#include <QMimeDatabase>

namespace galleries {

namespace {

using Kind = tavlocore::TXCollectionLayoutKind;

// Shared by the collection rows below and by the styled-shape row, so that the class name is
// spelled once.
const char* const kCollection = "TXCollectionFigure";

} // namespace

const QList<InsertSelectorRow>& insertSelectorRows()
{
    // The list order is the row order. The rows flagged true are the same ones whose action ends
    // in a title in insertActionNamed() and which have an entry in the help table, so a new row of
    // that sort needs all three. The two recording rows also name a controller, which must match
    // the one in their action. Icon names may repeat: "ToolbarList" serves three rows.
    static const QList<InsertSelectorRow> rows = {
        {"Text", "ToolbarToolsTextTemplate", "insertText", false},
        {"Basic Shape", "ToolbarShape", "insertBasicShape", true},
        {"Styled Shape or Stencil", "ToolbarStencil", "insertStyledShape", true},
        {"List", "ToolbarList", "insertList", true},
        {"Mind Map", "ToolbarMindmap", "insertMindMap", true},
        {"Table", "ToolbarTable", "insertTable", true},
        {"Index Card", "ToolbarIndexCard", "insertIndexCard", true},
        {"Album", "ToolbarAlbum", "insertAlbum", true},
        {"Pinboard", "ToolbarPinboard", "insertPinboard", true},
        {"Stack", "ToolbarStack", "insertStack", true},
        {"Kanban Board", "ToolbarKanban", "insertKanban", true},
        {"Tabloid Composition", "ToolbarComposition", "insertTabloid", true},
        {"Matrix Composition", "ToolbarMatrix", "insertMatrix", true},
        {"Audio Recording", "ToolbarAudioRecording", "insertAudioRecording", true, "AudioRecordingController", true},
        {"Video Recording", "ToolbarVideoRecording", "insertVideoRecording", true, "VideoRecordingController", true},
        {"YouTube Video", "ToolbarYouTube", "insertYouTubeVideo", true},
        {"Instant Document", "txt", "insertInstantDocument", true},
        {"Equation...", "ToolbarEquation", "insertEquation", false},
        {"Web View", "html", "insertWebView", false},
        {"Google Doc", "ToolbarGoogleDocs", "insertGoogleDoc", false},
        {"Table of Contents as List", "ToolbarList", "insertTableOfContentsList", false},
        {"Table of Contents as Mind Map", "ToolbarMindmap", "insertTableOfContentsMindMap", false},
        {"Date and Time", "ToolbarDate", "insertDateTime", true},
        {"Variable", "ToolbarVariable", "insertVariable", true},
        {"File as List...", "ToolbarList", "insertListFile", false},
        {"File as Mind Map...", "ToolbarMindmap", "insertMindMapFile", false},
        {"File as Table...", "ToolbarTable", "insertTableFile", false},
        {"File...", "generic", "insertFile", false},
    };
    return rows;
}

// Looks the name up by a linear, case-sensitive search. The result points into a static list: the
// caller must not delete it, and it stays valid until the program's statics are destroyed. An
// empty or unknown name gives null, so callers must check before using it.
const InsertAction* insertActionNamed(const QString& action)
{
    // Values go by position, so the nulls and nullopt hold places and cannot be dropped from the
    // middle of a row. Some rows carry just a selector, like "insertText" with
    // "createTextFigure:". Others name a controller, like "insertDateTime". Collection rows pair a
    // selector with kCollection and a layout kind: "insertList" has "createList:" and Kind::List.
    // "insertStyledShape" has neither selector nor controller; it names "TXTextFigure" and puts
    // kCollection in a later place, with no layout kind.
    static const QList<InsertAction> actions = {
        {"insertText", "createTextFigure:"},
        {"insertBasicShape", nullptr, "BasicShapesController", nullptr, std::nullopt, nullptr, "Basic Shapes"},
        {"insertStyledShape", nullptr, nullptr, "TXTextFigure", std::nullopt, kCollection,
         "Styled Shapes and Stencils"},
        {"insertList", "createList:", nullptr, kCollection, Kind::List, nullptr, "Lists"},
        {"insertTableOfContentsList", "createTableOfContentsList:"},
        {"insertMindMap", "createMindmap:", nullptr, kCollection, Kind::Mindmap, nullptr, "Mind Maps"},
        {"insertTableOfContentsMindMap", "createTableOfContentsMindMap:"},
        {"insertTable", "createTable:", nullptr, kCollection, Kind::Table, nullptr, "Tables"},
        {"insertIndexCard", "createIndexCard:", nullptr, kCollection, Kind::IndexCard, nullptr, "Index Cards"},
        {"insertAlbum", "createAlbum:", nullptr, kCollection, Kind::Album, nullptr, "Albums"},
        {"insertPinboard", "createPinboard:", nullptr, kCollection, Kind::Pinboard, nullptr, "Pinboards"},
        {"insertStack", "createStack:", nullptr, kCollection, Kind::Stack, nullptr, "Stacks"},
        {"insertKanban", "createKanban:", nullptr, kCollection, Kind::Kanban, nullptr, "Kanban Boards"},
        {"insertTabloid", "createTabloid:", nullptr, kCollection, Kind::Composition, nullptr,
         "Tabloid Compositions"},
        {"insertMatrix", "createMatrix:", nullptr, kCollection, Kind::Matrix, nullptr, "Matrix Compositions"},
        {"insertAudioRecording", nullptr, "AudioRecordingController", nullptr, std::nullopt, nullptr,
         "Audio Recording"},
        {"insertVideoRecording", nullptr, "VideoRecordingController", nullptr, std::nullopt, nullptr,
         "Video Recording"},
        {"insertYouTubeVideo", nullptr, "YouTubeController", nullptr, std::nullopt, nullptr, "YouTube Video"},
        {"insertInstantDocument", nullptr, "InstantDocumentController", nullptr, std::nullopt, nullptr,
         "Instant Document"},
        {"insertWebView", "insertWebView:"},
        {"insertGoogleDoc", "insertGoogleDocs:"},
        {"insertDateTime", nullptr, "InsertDateTimeController", nullptr, std::nullopt, nullptr, "Date/Time"},
        {"insertVariable", nullptr, "InsertVariableController", nullptr, std::nullopt, nullptr, "Variable"},
        {"insertEquation", "insertEquation:"},
        {"insertListFile", "insertListFile:"},
        {"insertMindMapFile", "insertMindMapFile:"},
        {"insertTableFile", "insertTableFile:"},
        {"insertFile", "insertFile:"},
    };
    if (action.isEmpty())
        return nullptr;
    // Iterating by reference is essential, as the address of the row is returned; a copy would be
    // gone on return.
    for (const InsertAction& row : actions)
        if (action == QLatin1String(row.action))
            return &row;
    return nullptr;
}

// Distinguishes no action from an action without help: an empty name gives the general section on
// inserting figures, while a name missing from the table gives an empty string.
QString insertHelpAnchorForAction(const QString& action)
{
    if (action.isEmpty())
        return QStringLiteral("figures/#inserting-figures");
    // Two actions may lead to the same place, as the audio and video recordings do. Values are
    // relative locations with a fragment, to be completed by the caller.
    static const QHash<QString, QString> anchors = {
        {QStringLiteral("insertAlbum"), QStringLiteral("collections/#albums")},
        {QStringLiteral("insertAudioRecording"), QStringLiteral("figures/#audio-video-recordings")},
        {QStringLiteral("insertBasicShape"), QStringLiteral("figures/#basic-shapes")},
        {QStringLiteral("insertDateTime"), QStringLiteral("figures/#date-and-time")},
        {QStringLiteral("insertIndexCard"), QStringLiteral("collections/#index-cards")},
        {QStringLiteral("insertInstantDocument"), QStringLiteral("figures/#instant-document-templates")},
        {QStringLiteral("insertKanban"), QStringLiteral("collections/#kanban-boards")},
        {QStringLiteral("insertList"), QStringLiteral("collections/#lists")},
        {QStringLiteral("insertMatrix"), QStringLiteral("collections/#matrix-composition")},
        {QStringLiteral("insertMindMap"), QStringLiteral("collections/#mind-maps")},
        {QStringLiteral("insertPinboard"), QStringLiteral("collections/#pinboards")},
        {QStringLiteral("insertStack"), QStringLiteral("collections/#stacks")},
        {QStringLiteral("insertStyledShape"), QStringLiteral("figures/#figure-styles")},
        {QStringLiteral("insertTable"), QStringLiteral("collections/#tables")},
        {QStringLiteral("insertTabloid"), QStringLiteral("collections/#tabloid-composition")},
        {QStringLiteral("insertVariable"), QStringLiteral("variables/#variable-reference")},
        {QStringLiteral("insertVideoRecording"), QStringLiteral("figures/#audio-video-recordings")},
        {QStringLiteral("insertYouTubeVideo"), QStringLiteral("figures/#youtube-videos")},
    };
    // For "insertText", which has no entry, this returns a default-constructed string, so a caller
    // can test isEmpty().
    return anchors.value(action);
}

// Tries the desktop theme for the file-kind names and the application's resources for the rest.
// The color applies just to shipped images; a themed icon is returned as the desktop draws it. The
// result may be a null icon.
QIcon insertRowImageNamed(const QString& name, const QColor& color)
{
    // The desktop's icons for kinds of files, with one of ours where its theme has none.
    static const QHash<QString, std::pair<QString, QString>> fileKinds = {
        {QStringLiteral("txt"), {QStringLiteral("text/plain"), QStringLiteral("DocumentText")}},
        {QStringLiteral("html"), {QStringLiteral("text/html"), QStringLiteral("DocumentWeb")}},
        {QStringLiteral("generic"), {QStringLiteral("application/octet-stream"), QStringLiteral("DocumentGeneric")}},
    };
    // Captures the color by reference, which holds because the lambda is not used beyond this
    // call.
    const auto shipped = [&color](const QString& file) {
        const QString path = QStringLiteral(":/galleries/insert/%1.svg").arg(file);
        // "ToolbarList" becomes ":/galleries/insert/ToolbarList.svg". The existence check makes a
        // name without a resource give a null icon instead of handing a missing file to the
        // tinting.
        return QFile::exists(path) ? hvcore::tintedImageWithColor(QIcon(path), color) : QIcon();
    };
    if (const auto kind = fileKinds.find(name); kind != fileKinds.end()) {
        const QMimeType type = QMimeDatabase().mimeTypeForName(kind->first);
        // Goes from specific to general: for "txt" the type text/plain is looked up as
        // "text-plain" and then as "text-x-generic". If the theme has neither, the icon is null
        // and the shipped "DocumentText" takes over.
        const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        return themed.isNull() ? shipped(kind->second) : themed;
    }
    // Names outside the file-kind table are resource names already and go straight to the shipped
    // images.
    return shipped(name);
}

} // namespace galleries
