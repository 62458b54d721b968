// Writes the seed corpora of the fuzz targets with the program's own
// encoders, one folder per target. The output is kept in the repository;
// after a format change, regenerate it from a test build with
//
//   cmake --build build/test --target fuzz_make_corpus
//   rm -rf tests/fuzz/corpus && build/test/tests/fuzz/fuzz_make_corpus tests/fuzz/corpus
//
// UUIDs and dates differ from run to run, so the files change each time.
#include "../support/FileSet.h"
#include "../support/FuzzProcess.h"

#include "support/TestEnvironment.h"
#include "tavlocore/LibraryTestSupport.h"

#include "canvas/transfer/FigureArchive.h"
#include "canvas/transfer/FigureArchiveWriter.h"

#include "controls/text/rtf/RichTextDocument.h"
#include "controls/text/rtf/RtfWriter.h"
#include "controls/text/rtf/Rtfd.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/export/TXMindMapFileWriter.h"
#include "tavlocore/export/TXOutlineTextWriter.h"
#include "tavlocore/export/TXTableTextWriter.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXLibraryCodec.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXPackageFormat.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleFile.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/tags/TXAssetTag.h"

#include "app/SingleInstance.h"

#include "platform/CalendarStore.h"
#include "platform/LegacyArchive.h"
#include "platform/PropertyList.h"
#include "platform/UndoManager.h"
#include "platform/ZipArchive.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using namespace tavlocore;
using tavlo::fuzz::FileSetEntry;

// The absolute corpus folder, without a trailing slash. main sets it before the first seed is
// made, and save builds its paths from it.
QString g_output;
// Counts the failures on the way. Functions report and go on, and main turns a count above zero
// into exit status 1.
int g_failures = 0;

// Writes one seed to the folder of its target, creating that folder when needed and overwriting a
// file of the same name. A failure is printed and counted but does not stop the run, so one run
// shows all the seeds that failed.
void save(const QString& target, const QString& name, const QByteArray& bytes)
{
    const QString folder = g_output + QLatin1Char('/') + target;
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    // Empty bytes count as a failure, because they usually mean that an encoder or readFile had
    // nothing to give. They are tested first, so no empty file is left behind.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write the seed %s/%s\n", qPrintable(target), qPrintable(name));
        ++g_failures;
        return;
    }
    std::printf("%8lld  %s/%s\n", static_cast<long long>(bytes.size()), qPrintable(target), qPrintable(name));
}

// Encodes a 4 by 3 pixel image of one colour in memory. The small size keeps the seeds short, and
// different colours give pictures with different bytes.
QByteArray smallPNG(const QColor& color)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Creates the parent folders first, so callers can name deep paths such as
// Inside/Deeper/picture.png directly. It returns the path it was given, which lets a call stand
// where the path is needed.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Sets many character and paragraph attributes at once, mostly with differing numbers, such as 3
// before and 4 after the paragraph, so that a mix-up between two fields shows in the encoded
// result. The tail indent is negative to bring in a minus sign.
TXTextAttributes styled()
{
    TXTextAttributes attributes;
    attributes.setFontFamily(QStringLiteral("DejaVu Serif"));
    attributes.setFontSize(14);
    attributes.setBold(true);
    attributes.setItalic(true);
    attributes.setUnderline(1);
    attributes.setStrikethrough(1);
    attributes.setForegroundColor(QColor(200, 20, 30));
    attributes.setBackgroundColor(QColor(250, 250, 200));
    attributes.setBaselineOffset(2);
    attributes.setSuperscript(1);
    TXParagraphStyle paragraph;
    paragraph.alignment = kTXTextAlignmentCenter;
    paragraph.lineSpacing = 1.5;
    paragraph.paragraphSpacingBefore = 3;
    paragraph.paragraphSpacingAfter = 4;
    paragraph.firstLineHeadIndent = 10;
    paragraph.headIndent = 12;
    paragraph.tailIndent = -5;
    attributes.setParagraphStyle(paragraph);
    return attributes;
}

// The level counts from 0 for the outermost items; richText uses 0 and 1 to get an item nested in
// another.
TXTextAttributes listItem(int level)
{
    TXTextAttributes attributes;
    TXParagraphStyle paragraph;
    paragraph.listMarkerStyle = 2;
    paragraph.listLevel = level;
    attributes.setParagraphStyle(paragraph);
    return attributes;
}

TXTextAttributes linked(const QString& url)
{
    TXTextAttributes attributes;
    attributes.setLink(url);
    return attributes;
}

// Builds one text out of runs with different attributes. The list items end with a line break
// because their attributes belong to whole paragraphs. The last run has a tab and an emoji, which
// takes two UTF-16 units and so tests code that counts characters.
TXAttributedString richText()
{
    TXAttributedString text(QStringLiteral("Plain text, "));
    text.appendAttributedString(TXAttributedString(QStringLiteral("styled Ünïcode ✓\n"), styled()));
    text.appendAttributedString(TXAttributedString(QStringLiteral("First item\n"), listItem(0)));
    text.appendAttributedString(TXAttributedString(QStringLiteral("Nested item\n"), listItem(1)));
    text.appendAttributedString(TXAttributedString(QStringLiteral("a link"), linked(QStringLiteral("https://example.org/"))));
    text.appendAttributedString(TXAttributedString(QStringLiteral(" and tabs\tand 😀\n")));
    return text;
}

// Text with one attachment named `name`.
TXAttributedString textWithAttachment(const QString& name)
{
    TXAttributedString text(QStringLiteral("Before the picture "));
    TXTextAttributes attachment;
    attachment.setAttachment(name);
    // The attachment hangs on a single object replacement character, U+FFFC, which holds its place
    // in the text.
    text.appendAttributedString(TXAttributedString(QString(QChar(0xFFFC)), attachment));
    text.appendAttributedString(TXAttributedString(QStringLiteral(" after it.\n")));
    return text;
}

// Goes from plain words to styled text with document attributes, then one picture, then two
// attachments of different types. In the last two the name in the text and the key in the
// attachments must be the same, or the text would refer to something the document does not hold.
std::vector<controls::RichTextDocument> richTextDocuments()
{
    std::vector<controls::RichTextDocument> documents;
    controls::RichTextDocument plain;
    plain.text = TXAttributedString(QStringLiteral("Just words.\nA second paragraph.\n"));
    documents.push_back(plain);

    controls::RichTextDocument rich;
    rich.text = richText();
    rich.documentAttributes.insert(QLatin1String(controls::kRichTextTitleAttribute), QStringLiteral("A title"));
    rich.documentAttributes.insert(QLatin1String(controls::kRichTextAuthorAttribute), QStringLiteral("An author"));
    rich.documentAttributes.insert(QLatin1String(controls::kRichTextKeywordsAttribute), QStringLiteral("one, two"));
    documents.push_back(rich);

    controls::RichTextDocument picture;
    picture.text = textWithAttachment(QStringLiteral("picture.png"));
    picture.attachments.insert(QStringLiteral("picture.png"), smallPNG(QColor(10, 120, 200)));
    documents.push_back(picture);

    controls::RichTextDocument file;
    file.text = textWithAttachment(QStringLiteral("notes.txt"));
    // Joining a second text of the same form puts two attachments into one document, a text file
    // and a picture.
    file.text.appendAttributedString(textWithAttachment(QStringLiteral("second.png")));
    file.attachments.insert(QStringLiteral("notes.txt"), QByteArrayLiteral("An attached text file.\n"));
    file.attachments.insert(QStringLiteral("second.png"), smallPNG(QColor(0, 200, 0)));
    documents.push_back(file);
    return documents;
}

// Each document is written in both formats under the same number, from document-1 to document-4,
// so a pair of seeds can be compared.
void makeRichTextSeeds()
{
    int index = 0;
    for (const controls::RichTextDocument& document : richTextDocuments()) {
        ++index;
        save(QStringLiteral("Rtf"), QStringLiteral("document-%1.rtf").arg(index), controls::RtfWriter::write(document));
        save(QStringLiteral("FlatRtfd"), QStringLiteral("document-%1.rtfd").arg(index), controls::Rtfd::flatten(document));
    }
}

// Puts the figures on one default layer of a new drawing. The figures themselves are added, not
// copies made here, so a caller that needs them in two drawings should build them twice.
std::shared_ptr<TXBaseDrawing> drawingWith(const TXFigureList& figures)
{
    auto drawing = TXBaseDrawing::create();
    auto layer = TXBaseLayer::defaultLayer();
    layer->addFigures(figures);
    drawing->addLayer(layer);
    return drawing;
}

std::shared_ptr<TXBaseShape> shapeAt(const QRectF& bounds)
{
    auto shape = TXBaseShape::create();
    shape->setBounds(bounds);
    return shape;
}

std::shared_ptr<TXTextFigure> textAt(const QString& text, const QRectF& bounds)
{
    auto figure = TXTextFigure::create();
    figure->setBounds(bounds);
    figure->setActiveText(TXAttributedString(text));
    return figure;
}

// Figures of every kind the drawing format knows, a few per drawing.
std::vector<std::pair<QString, std::function<TXFigureList()>>> figureSets()
{
    // Each entry holds a name and a function that builds its figures, so every call yields new
    // ones and two seeds do not share figures. The names become file names. Other seeds take the
    // first entry with front(), so moving "shapes" from the top would change the project, style
    // and small chunked seeds too.
    return {
        {QStringLiteral("shapes"),
         [] {
             auto oval = shapeAt(QRectF(10, 20, 100, 60));
             oval->setShapeShifterName(QStringLiteral("Oval"));
             oval->setPenColor(QColor(1, 2, 3));
             oval->setFillColor(QColor(240, 200, 10));
             oval->setPenWidth(2.5);
             oval->setDashedPattern(QStringLiteral("3,1.5"));
             oval->setShadowed(true);
             oval->setRotationAngleInDegrees(12.5);
             oval->setPriority(3);
             oval->setRating(4);
             oval->addTagUUID(QStringLiteral("TAG-UUID"));
             oval->setAttributeForKey(QStringLiteral("kept"), QStringLiteral("Attribute"));
             auto text = TXTextFigure::create();
             text->setBounds(QRectF(150, 20, 200, 40));
             text->setActiveText(richText());
             text->setUseDueDate(true);
             // The date and the time zone are fixed, so this value does not depend on when or
             // where the program runs.
             text->setDueDate(QDateTime(QDate(2026, 5, 4), QTime(12, 0), Qt::UTC));
             return TXFigureList{oval, text};
         }},
        {QStringLiteral("lines"),
         [] {
             auto a = shapeAt(QRectF(0, 0, 10, 10));
             auto b = shapeAt(QRectF(100, 100, 10, 10));
             auto line = TXLineFigure::create();
             line->setPoints({QPointF(5, 5), QPointF(50, 0.125), QPointF(105, 105)});
             // The line refers to the two shapes by UUID, at its first and last point. That is why
             // both shapes are returned in the same list: without them the ends would point at
             // nothing.
             line->setSnapInfoAtPointIndex(0, TXLineSnapInfo{a->uuid(), kTXLineSnapCenter, 0, QPointF()});
             line->setSnapInfoAtPointIndex(2, TXLineSnapInfo{b->uuid(), kTXLineSnapPosition, 0, QPointF(0.25, 0.75)});
             line->setLineType(kTXLineTypeOrthogonal);
             line->setHeadDecoration(QStringLiteral("TXArrowLineDecoration"));
             line->setTailDecoration(QStringLiteral("TXStopLineDecoration"));
             auto label = textAt(QStringLiteral("Label"), QRectF(40, -5, 20, 10));
             // The label is tied to the first shape at half its width and its top edge, given as
             // fractions of that shape, so this adds a second kind of reference between figures.
             label->stickToFigureAtRelativePosition(a, QPointF(0.5, 0));
             return TXFigureList{a, b, line, label};
         }},
        {QStringLiteral("groups-and-images"),
         [] {
             // A group inside a group makes the codec go down more than one level.
             auto inner = TXGroupFigure::create();
             inner->addMember(textAt(QStringLiteral("In a group"), QRectF(0, 0, 10, 10)));
             inner->addMember(shapeAt(QRectF(20, 20, 10, 10)));
             auto outer = TXGroupFigure::create();
             outer->addMember(inner);
             auto image = TXImageFigure::create();
             image->setBounds(QRectF(0, 0, 64, 48));
             // These UUIDs are made up on the spot and belong to no asset in a library, so the
             // image and the file below are references that lead nowhere.
             image->setAssetUUID(TXAsset::newUUID());
             image->setActiveText(TXAttributedString(QStringLiteral("Caption")));
             auto file = TXAssetFigure::create();
             file->setBounds(QRectF(5, 5, 64, 64));
             file->setAssetUUID(TXAsset::newUUID());
             return TXFigureList{outer, image, file};
         }},
        {QStringLiteral("collections"),
         [] {
             auto list = TXListLayout::collectionLayout();
             list->setLineSpacing(7);
             list->setPrefixStyle(3);
             auto listCollection = TXCollectionFigure::create(QString(), list);
             listCollection->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("List")));
             auto first = textAt(QStringLiteral("First"), QRectF(0, 0, 30, 10));
             // A null parent puts the figure at the top level of the collection. The next call
             // hangs a figure under this one, which must therefore be added first.
             listCollection->addChildFigure(first, nullptr);
             listCollection->addChildFigure(textAt(QStringLiteral("Inside"), QRectF(0, 0, 30, 10)), first);
             // Collapsed after it has a child, so the stored state has something to hide.
             listCollection->setFigureCollapsed(first, true);
             auto mindmap = TXMindmapLayout::collectionLayout();
             mindmap->setArrangementStyle(kTXMindmapArrangementLeft);
             mindmap->setLineThickness(3);
             auto mindmapCollection = TXCollectionFigure::create(QString(), mindmap);
             // A whole collection serves as a child of another, holding a text figure without
             // text.
             auto nested = TXCollectionFigure::create();
             nested->addChildFigure(TXTextFigure::create(), nullptr);
             mindmapCollection->addChildFigure(nested, nullptr);
             mindmapCollection->moveByDeltaXDeltaY(300, 40);
             return TXFigureList{listCollection, mindmapCollection};
         }},
    };
}

void makeDrawingSeeds()
{
    // The smallest valid input: a drawing with no layer added here.
    save(QStringLiteral("DrawingCodec"), QStringLiteral("empty.cbor"), TXDrawingCodec::encodeDrawing(*TXBaseDrawing::create()));
    // Gives one file per figure set, from shapes.cbor to collections.cbor, each with a drawing of
    // its own.
    for (const auto& [name, make] : figureSets())
        save(QStringLiteral("DrawingCodec"), name + QStringLiteral(".cbor"), TXDrawingCodec::encodeDrawing(*drawingWith(make())));
    // A bare attributed string goes into the same folder as the drawings, so the corpus covers
    // that encoding without a drawing around it.
    save(QStringLiteral("DrawingCodec"), QStringLiteral("text.cbor"), TXDrawingCodec::encodeAttributedString(richText()));
}

// A project's organizer: a section with an idea space holding a note and a
// tag, and an embedded file; with `everyKind` also a folder, a second idea
// space and the journal.
void fillOrganizer(TXOrganizerItemManager& manager, TXAssetLibrary& library, const QString& filesFolder, bool everyKind)
{
    const TXAssetPointer work = manager.createSectionWithTitleParentAtIndex(QStringLiteral("Work"), nullptr, -1);
    // Without everyKind the section itself stands in for the folder, so the idea space below has a
    // parent in both cases.
    const TXAssetPointer folder =
        everyKind ? manager.createFolderWithTitleParentAtIndex(QStringLiteral("Plans"), work, -1) : work;
    const auto plan = manager.createDrawingWithTitleParentAtIndex(QStringLiteral("Roadmap"), folder, -1);
    // The note and the tag belong to the asset in the library, not to the drawing, so the asset is
    // looked up first and skipped when it is not found. The tag UUID is a new one that names no
    // tag made here.
    if (const TXAssetPointer asset = library.assetWithUUID(plan->assetUUID())) {
        asset->setNote(richText());
        asset->associateWithTagUUID(TXAsset::newUUID());
    }
    if (everyKind) {
        manager.createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"), work, -1);
        if (const TXAssetPointer journal = manager.createJournalAsset())
            manager.createDrawingWithTitleParentAtIndex(QStringLiteral("Today"), journal, -1);
    }
    // The file has to exist on disk before the library can take it in, so it is written to the
    // scratch folder first.
    const QString notes = writeFile(filesFolder + QStringLiteral("/notes.txt"), QByteArrayLiteral("Notes to embed.\n"));
    if (const TXAssetPointer file = library.addAssetFromPathFileTransferOperation(notes, 0))
        file->setTitle(QStringLiteral("Notes"));
}

void makeLibrarySeeds(const QString& scratch)
{
    // Variant 0 is a library as it is when new, variant 1 one filled with every kind of item. A
    // fresh project for each keeps them apart.
    for (int variant = 0; variant < 2; ++variant) {
        librarytest::Project project;
        if (variant == 1)
            fillOrganizer(*project.manager, *project.library, scratch, true);
        std::vector<FileSetEntry> files;
        // Each asset becomes an entry named by its UUID, and the outline follows as the last
        // entry. Packing them into one file set lets a single seed carry a whole library.
        for (const TXAssetPointer& asset : project.library->assets())
            files.push_back({asset->uuid(), TXLibraryCodec::encodeAsset(asset->record())});
        files.push_back({QStringLiteral("Outline.cbor"), TXLibraryCodec::encodeOutline(*project.library)});
        save(QStringLiteral("LibraryCodec"), variant == 0 ? QStringLiteral("new-library.files") : QStringLiteral("organizer.files"),
             tavlo::fuzz::writeFileSet(files));
    }
}

// Makes the project at the path, or reports the error, counts it and returns null, so callers just
// leave when they get null. Two or more projects in one scratch folder need different names.
std::shared_ptr<TXProject> newProject(const QString& path, const QString& password = {})
{
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(path, password, &error);
    if (!project) {
        std::fprintf(stderr, "cannot make a project: %s\n", qPrintable(error.localizedDescription));
        ++g_failures;
        return nullptr;
    }
    // No event loop runs in this program to close undo groups, so grouping by event is switched
    // off, and the changes made while filling a project are not recorded for undo.
    project->undoManager()->setGroupsByEvent(false);
    project->undoManager()->disableUndoRegistration();
    return project;
}

// Writes one archive per figure set from a single project. The figures are added to the project's
// drawing as well, because the archive writer is given the project along with them.
void makeFigureArchiveSeeds(const QString& scratch)
{
    const auto project = newProject(scratch + QStringLiteral("/Archive.tavlo"));
    if (!project)
        return;
    const auto drawing =
        project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"), nullptr, -1);
    const auto layer = TXBaseLayer::defaultLayer();
    drawing->addLayer(layer);
    const QString picture = writeFile(scratch + QStringLiteral("/picture.png"), smallPNG(QColor(200, 30, 40)));
    const TXAssetPointer imageAsset = project->assetLibrary()->addAssetFromPathFileTransferOperation(picture, 0);

    int index = 0;
    for (const auto& [name, make] : figureSets()) {
        TXFigureList figures = make();
        // Only the first set gets an image whose asset is really in the library. It is skipped
        // when the picture could not be added, and the seed is then made without it.
        if (index == 0 && imageAsset) {
            auto image = TXImageFigure::create();
            image->setBounds(QRectF(60, 200, 80, 60));
            image->setAssetUUID(imageAsset->uuid());
            figures.push_back(image);
        }
        layer->addFigures(figures);
        canvas::FigureArchiveSource source;
        // The source names this set alone, although the layer goes on collecting the figures of
        // the earlier ones.
        source.figures = figures;
        source.project = project;
        save(QStringLiteral("FigureArchive"), name + QStringLiteral(".archive"),
             canvas::FigureArchiveCodec::encode(canvas::FigureArchiveWriter::archiveForSource(source)));
        ++index;
    }
    project->close();
}

// Writes two packages from one project: one chosen by figures and one chosen by organizer items.
// The second is made after a child has been added, so the order of the steps decides what each can
// contain.
void makeProjectPackageSeeds(const QString& scratch)
{
    const auto project = newProject(scratch + QStringLiteral("/Packed.tavlo"));
    if (!project)
        return;
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    const auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"), nullptr, -1);
    const auto layer = TXBaseLayer::defaultLayer();
    drawing->addLayer(layer);
    const QString picture = writeFile(scratch + QStringLiteral("/packed.png"), smallPNG(QColor(30, 200, 40)));
    const TXAssetPointer imageAsset = project->assetLibrary()->addAssetFromPathFileTransferOperation(picture, 0);
    // All the figure sets go into one list, with the image figure last, so one package covers
    // every kind together.
    TXFigureList all;
    for (const auto& [name, make] : figureSets()) {
        const TXFigureList figures = make();
        all.insert(all.end(), figures.begin(), figures.end());
    }
    if (imageAsset) {
        auto image = TXImageFigure::create();
        image->setBounds(QRectF(60, 200, 80, 60));
        image->setAssetUUID(imageAsset->uuid());
        all.push_back(image);
    }
    layer->addFigures(all);
    // The first figure gets a tag that exists in the library and an action that jumps to the last
    // figure. Both ends of the jump are in the package. The check for an empty list guards front()
    // and back(), which need at least one element.
    if (!all.empty()) {
        all.front()->addTagUUID(project->assetLibrary()->addTagWithName(QStringLiteral("Seed"))->uuid());
        all.front()->setFigureAction(TXBaseAction::actionWithJumpTargetUUID(
            project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*all.back()))));
    }
    save(QStringLiteral("ProjectPackage"), QStringLiteral("figures.package"),
         TXProjectPackage::packageForProjectContainingFigures(project, all)->archive());
    // Created under the first drawing, so the package below holds a parent and its child and has
    // to keep that relation.
    const auto child = organizer->createDrawingWithTitleParentAtIndex(
        QStringLiteral("Child"), project->assetLibrary()->assetWithUUID(drawing->assetUUID()), -1);
    save(QStringLiteral("ProjectPackage"), QStringLiteral("items.package"),
         TXProjectPackage::packageForProjectContainingAssets(
             project, {project->assetLibrary()->assetWithUUID(drawing->assetUUID()),
                       project->assetLibrary()->assetWithUUID(child->assetUUID())})
             ->archive());
    project->close();
}

void makePropertyListSeeds()
{
    // Holds the value types in one map. The large integer is 2^40, which does not fit in 32 bits.
    // The data value starts with a zero byte, so its length of 4 must be given, or it would be cut
    // to nothing.
    const QVariantMap everything{
        {QStringLiteral("String"), QStringLiteral("Ünïcode ✓ text")},
        {QStringLiteral("Integer"), qint64(-42)},
        {QStringLiteral("Large"), qint64(1) << 40},
        {QStringLiteral("Real"), 2.5},
        {QStringLiteral("True"), true},
        {QStringLiteral("False"), false},
        {QStringLiteral("Date"), QDateTime(QDate(2026, 12, 21), QTime(12, 30, 5), Qt::UTC)},
        {QStringLiteral("Data"), QByteArray("\x00\x01\x02\xff", 4)},
        {QStringLiteral("Array"), QVariantList{1, QStringLiteral("two"), QVariantList{3.0}, QVariantMap()}},
        {QStringLiteral("Nested"), QVariantMap{{QStringLiteral("Inner"), QVariantMap{{QStringLiteral("Deep"), 1}}}}},
    };
    const QVariantMap defaults{
        {QStringLiteral("General Auto Save Delay"), 15},
        {QStringLiteral("LastOpenedProjects"), QVariantList{QStringLiteral("/home/user/Documents/Tavlo/A.tavlo")}},
        {QStringLiteral("Projects Folder"), QStringLiteral("/home/user/Documents/Tavlo")},
    };
    TXBaseJumpTarget jump = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(TXAsset::newUUID(), TXAsset::newUUID());
    jump.setProjectUUID(TXAsset::newUUID());
    jump.setProjectPath(QStringLiteral("/home/user/Documents/Tavlo/A.tavlo"));
    jump.setTitle(QStringLiteral("A place"));
    // The same map twice. The "arrays" value uses this list twice again, so the map appears four
    // times there, next to an empty array.
    const QVariantList shared{everything, everything};
    const struct {
        const char* name;
        QVariant value;
    } values[] = {
        {"everything", everything},
        {"defaults", defaults},
        {"jump-target", jump.propertyList()},
        {"arrays", QVariantList{shared, shared, QVariantList()}},
        {"string", QStringLiteral("only a string")},
    };
    // Every value is written as XML and as binary, so the five values give ten files.
    for (const auto& entry : values) {
        save(QStringLiteral("PropertyList"), QString::fromLatin1(entry.name) + QStringLiteral(".xml.plist"),
             platform::dataFromPropertyList(entry.value, platform::PropertyListFormat::XML));
        save(QStringLiteral("PropertyList"), QString::fromLatin1(entry.name) + QStringLiteral(".binary.plist"),
             platform::dataFromPropertyList(entry.value, platform::PropertyListFormat::Binary));
    }
}

void makeLegacyArchiveSeeds()
{
    // Forty numbered lines come to 1430 characters, far more than a length stored in one byte
    // could count, and the accented letters make the encoded form longer still.
    QString longAnswer;
    for (int line = 0; line < 40; ++line)
        longAnswer += QStringLiteral("Line %1 of a long answer, ünïcode ✓\n").arg(line);
    // The flag beside each text tells a plain answer (false) from an attributed one (true). The
    // "mixed" entry has both, as well as an attributed answer without text and the long one. The
    // first archive holds no entries at all.
    const struct {
        const char* name;
        platform::LegacyArchiveStringDictionary dictionary;
    } archives[] = {
        {"empty", {}},
        {"plain", {{QStringLiteral("5F1E2D3C-0000-4000-8000-000000000001"), {QStringLiteral("Ada Lovelace"), false}}}},
        {"mixed",
         {{QStringLiteral("A"), {QStringLiteral("A plain answer"), false}},
          {QStringLiteral("B"), {QStringLiteral("An attributed answer"), true}},
          {QStringLiteral("C"), {QString(), true}},
          {QStringLiteral("D"), {longAnswer, true}}}},
    };
    for (const auto& entry : archives)
        save(QStringLiteral("LegacyArchive"), QString::fromLatin1(entry.name) + QStringLiteral(".typedstream"),
             platform::dataFromLegacyStringDictionary(entry.dictionary));
}

void makeQuerySeeds()
{
    // The queries cover single words, quoted phrases, tags with paths, comparisons, relative
    // dates, scopes, sorting and limits. The last writes its accented letter as two UTF-8 bytes,
    // next to words spelt without accents.
    const char* queries[] = {
        "apple",
        "\"apple pie\" grandma's",
        "#urgent #status/active #lifeareas/",
        "#meta/noted #meta/pinned #Label/VeryImportant",
        "kind=ideaspace sort:title limit:2",
        "kind=odoc ext=pdf sort:added",
        "added>-1w modified<=0d due<1w",
        "added>=kickoff scope:section/",
        "scope:journal include:instances kind=oalias",
        "rating>=3 progress<50 priority=2 sort:#Status sort:kind",
        "creme brulee cafe \xc3\xa9",
    };
    int index = 0;
    // The index is raised before use and padded to two digits, so the names run from query-01.txt
    // to query-11.txt and sort in the order of the list.
    for (const char* query : queries)
        save(QStringLiteral("Query"), QStringLiteral("query-%1.txt").arg(++index, 2, 10, QLatin1Char('0')), QByteArray(query));
}

void makeJumpTargetSeeds()
{
    // This target serves twice, as an absolute and as a relative link. The space in the project's
    // path and the ampersand in the title set below both need escaping in a URL.
    TXBaseJumpTarget absolute = TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
        QUrl::fromLocalFile(QStringLiteral("/home/user/Documents/Tavlo/My Ideas.tavlo")), TXAsset::newUUID(),
        TXAsset::newUUID());
    absolute.setProjectUUID(TXAsset::newUUID());
    absolute.setOrganizerItemAssetTitle(QStringLiteral("Roadmap & plans"));
    // A fraction and a negative coordinate, so the link's point is not just a pair of whole
    // positive numbers.
    TXBaseJumpTarget point = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDPoint(TXAsset::newUUID(), QPointF(12.5, -3));
    TXBaseJumpTarget ranged = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(TXAsset::newUUID());
    ranged.setRange(TXTextRange{3, 10});
    ranged.setNumber(2);
    const TXBaseJumpTarget wiki = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetTitle(QStringLiteral("Garden Plan"));
    TXBaseJumpTarget welcome = TXBaseJumpTarget::jumpTargetWithFigureUUID(TXAsset::newUUID());
    welcome.setProjectPath(QLatin1String(TXBaseJumpTarget::kWelcomeProjectPath));
    // toEncoded gives the percent-encoded bytes of a link, the form in which it would arrive from
    // outside. The action link is put together by hand from the prefix, without a jump target.
    const struct {
        const char* name;
        QByteArray link;
    } links[] = {
        {"absolute", absolute.encodedAsHyperlinkURL().toEncoded()},
        {"relative", absolute.encodedAsRelativeHyperlinkURL().toEncoded()},
        {"point", point.encodedAsHyperlinkURL().toEncoded()},
        {"range", ranged.encodedAsHyperlinkURL().toEncoded()},
        {"wikilink", wiki.encodedAsHyperlinkURL().toEncoded()},
        {"welcome", welcome.encodedAsHyperlinkURL().toEncoded()},
        {"action", QByteArray(TXBaseJumpTarget::kActionLinkPrefix) + "=showInspector"},
    };
    for (const auto& entry : links)
        save(QStringLiteral("JumpTargetLink"), QString::fromLatin1(entry.name) + QStringLiteral(".url"), entry.link);
}

// A saved project named "Fuzz" in `folder`, with the organizer filled and
// figures in its first idea space.
bool makeProjectIn(const QString& folder, bool externalLibrary, const QString& password = {})
{
    // A failure to make the project is already reported and counted in newProject, so it is just
    // passed on here.
    const auto project = newProject(folder + QStringLiteral("/Fuzz.tavlo"), password);
    if (!project)
        return false;
    // The embedded file is written beside the project's folder, not in it. The caller collects
    // everything in that folder, and the loose source file would otherwise end up in the seed.
    fillOrganizer(*project->organizerItemManager(), *project->assetLibrary(), folder + QStringLiteral("/../files"),
                  false);
    if (const TXAssetPointer first = project->organizerItemManager()->firstDrawingAsset()) {
        if (const auto drawing = project->organizerItemManager()->loadDrawingWithAsset(first)) {
            auto layer = TXBaseLayer::defaultLayer();
            drawing->addLayer(layer);
            // Takes the first figure set, "shapes", so the saved drawing is not empty.
            layer->addFigures(figureSets().front().second());
        }
    }
    TXError error;
    // The library is moved out before saving, so that the save below writes the project in this
    // form.
    if (externalLibrary)
        project->setUseExternalAssetLibraryFolder(true, &error);
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    // Closed whether or not the save worked, and before the folder is read by the caller. The
    // result was kept in a variable for the report below.
    project->close();
    if (!saved) {
        std::fprintf(stderr, "cannot save a project: %s\n", qPrintable(error.localizedDescription));
        ++g_failures;
    }
    return saved;
}

// Gives an empty array when the file cannot be opened. save refuses empty bytes, so a missing file
// shows up there as a failed seed.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes each variant twice: the whole folder as a file set, and the manifest alone as a seed for
// its own target. Each variant gets its own folder, so the file sets do not mix.
void makePackageSeeds(const QString& scratch)
{
    const struct {
        const char* name;
        bool filled;
        bool externalLibrary;
        bool fixChecksums;
    } variants[] = {
        {"new", false, false, false},
        {"organizer", true, false, true},
        {"external-library", true, true, true},
    };
    for (const auto& variant : variants) {
        const QString folder = scratch + QStringLiteral("/package-") + QString::fromLatin1(variant.name);
        QDir().mkpath(folder);
        // The unfilled variant takes the package as newProject leaves it, while the filled ones go
        // through makeProjectIn and are saved. A variant that fails has been counted already and
        // is skipped.
        if (variant.filled ? !makeProjectIn(folder, variant.externalLibrary) : !newProject(folder + QStringLiteral("/Fuzz.tavlo")))
            continue;
        std::vector<FileSetEntry> files = tavlo::fuzz::fileSetOfFolder(folder);
        // An entry without bytes, placed in front of the real files. The two filled variants have
        // it and the new one does not.
        if (variant.fixChecksums)
            files.insert(files.begin(), FileSetEntry{QStringLiteral("#fix-checksums"), QByteArray()});
        save(QStringLiteral("Package"), QString::fromLatin1(variant.name) + QStringLiteral(".files"), tavlo::fuzz::writeFileSet(files));
        save(QStringLiteral("PackageManifest"), QString::fromLatin1(variant.name) + QStringLiteral(".plist"),
             readFile(folder + QStringLiteral("/Fuzz.tavlo/") + kTXPackageManifestFileName));
    }
    // A project with a password contributes its manifest only; no file set of it is written.
    const QString locked = scratch + QStringLiteral("/package-password");
    QDir().mkpath(locked);
    if (newProject(locked + QStringLiteral("/Fuzz.tavlo"), QStringLiteral("secret")))
        save(QStringLiteral("PackageManifest"), QStringLiteral("password.plist"),
             readFile(locked + QStringLiteral("/Fuzz.tavlo/") + kTXPackageManifestFileName));
}

// Builds small folder trees in the scratch folder, zips them with the program's own code and
// stores the archives. The trees have to be complete before the loop starts, because it reads them
// from disk.
void makeZipSeeds(const QString& scratch)
{
    const QString notes = scratch + QStringLiteral("/zip/Notes");
    writeFile(notes + QStringLiteral("/one.txt"), QByteArrayLiteral("The first note.\n"));
    // Three hundred equal bytes shrink well, so this entry's packed and unpacked sizes are far
    // apart, unlike those of the tiny text files.
    writeFile(notes + QStringLiteral("/Inside/two.txt"), QByteArray(300, 'x'));
    writeFile(notes + QStringLiteral("/Inside/Deeper/picture.png"), smallPNG(QColor(1, 2, 3)));
    const QString linked = scratch + QStringLiteral("/zip/Linked");
    writeFile(linked + QStringLiteral("/Target/file.txt"), QByteArrayLiteral("Reached through a link.\n"));
    // The link text is relative and is resolved from the folder the link lies in, so it still
    // leads to the file after the tree is unpacked elsewhere. One link goes to a file, the next to
    // a folder.
    QFile::link(QStringLiteral("Target/file.txt"), linked + QStringLiteral("/file-link"));
    QFile::link(QStringLiteral("Target"), linked + QStringLiteral("/folder-link"));
    const QString single = writeFile(scratch + QStringLiteral("/zip/single.txt"), QByteArrayLiteral("One file.\n"));

    // The same notes folder is zipped without and with its parent folder, so the two archives
    // differ just in the paths of their entries.
    const struct {
        const char* name;
        QString item;
        bool keepParent;
    } archives[] = {
        {"folder.zip", notes, false},
        {"folder-with-parent.zip", notes, true},
        {"links.zip", linked, true},
        {"single.zip", single, false},
    };
    for (const auto& archive : archives) {
        const QString zipPath = scratch + QStringLiteral("/zip/") + QString::fromLatin1(archive.name);
        QString error;
        if (!platform::ZipArchive::zipItem(archive.item, zipPath, archive.keepParent, &error)) {
            std::fprintf(stderr, "cannot zip %s: %s\n", archive.name, qPrintable(error));
            ++g_failures;
            // One archive that cannot be made is counted, and the others are still tried.
            continue;
        }
        save(QStringLiteral("Unzip"), QString::fromLatin1(archive.name), readFile(zipPath));
    }
}

} // namespace

// The collection parser's target reads its first byte as the reader.
void saveParserSeed(int reader, const QString& name, const QByteArray& bytes)
{
    // Reader 6, for example, puts a byte of value 6 in front of the text. The numbers used below
    // run from 0 to 10 and must match the order the target knows, or a seed would be handed to the
    // wrong reader.
    save(QStringLiteral("CollectionParser"), name, QByteArray(1, char(reader)) + bytes);
}

TXOutlineItem outlineItem(const QString& text, std::vector<TXOutlineItem> children = {})
{
    TXOutlineItem item;
    item.text = TXAttributedString(text);
    item.children = std::move(children);
    return item;
}

void makeCollectionParserSeeds()
{
    // One outline is written in each of the outline and mind map formats, so the readers get the
    // same content in different shapes.
    TXOutline outline;
    outline.hasTitle = true;
    outline.title = outlineItem(QStringLiteral("Trip"));
    // The first item is checked and has a note, the second is checkable with children, and the
    // third is a bare text, so the writers meet different kinds of item.
    TXOutlineItem booked = outlineItem(QStringLiteral("Book the train"));
    booked.checkable = true;
    booked.checked = true;
    booked.note = QStringLiteral("Window seat");
    TXOutlineItem packed = outlineItem(QStringLiteral("Pack"), {outlineItem(QStringLiteral("Maps")),
                                                                  outlineItem(QStringLiteral("Caf\u00e9 list, \"best\""))});
    packed.checkable = true;
    // The items are copied into the outline here, so they must be complete by now: a later change
    // to booked or packed would not reach it.
    outline.items = {booked, packed, outlineItem(QStringLiteral("Return"))};
    saveParserSeed(0, QStringLiteral("outline-indented.txt"), indentedTextForOutline(outline, true, true).toUtf8());
    TXMarkdownWriteSettings markdown;
    markdown.notes = true;
    saveParserSeed(1, QStringLiteral("outline-markdown.md"), markdownTextForOutline(outline, markdown).toUtf8());
    saveParserSeed(2, QStringLiteral("outline.taskpaper"), taskPaperTextForOutline(outline, true, true).toUtf8());
    saveParserSeed(6, QStringLiteral("outline.opml"), opmlTextForOutline(outline, true).toUtf8());
    const TXMindMapFileKind kinds[] = {TXMindMapFileKind::MindManager, TXMindMapFileKind::iThoughts,
                                       TXMindMapFileKind::MindNode, TXMindMapFileKind::iMindMap};
    // The position in the list picks the reader: the first kind gives reader 7 and mindmap-1.bin,
    // the fourth reader 10 and mindmap-4.bin. Reordering the kinds would pair files with the wrong
    // readers.
    for (int index = 0; index < 4; ++index) {
        QString error;
        saveParserSeed(7 + index, QStringLiteral("mindmap-%1.bin").arg(index + 1),
                       mindMapDataForOutline(kinds[index], outline, &error));
    }
    // The last column holds a comma, quotation marks and a line break, the characters a table
    // format has to quote or escape so that the cells stay whole.
    const std::vector<QStringList> rows = {{QStringLiteral("Name"), QStringLiteral("Amount"), QStringLiteral("Note")},
                                           {QStringLiteral("Rent"), QStringLiteral("900"), QStringLiteral("due, monthly")},
                                           {QStringLiteral("Food"), QStringLiteral("320.50"), QStringLiteral("\"weekly\"\nshop")}};
    saveParserSeed(3, QStringLiteral("table.tsv"), tabDelimitedTextForRows(rows).toUtf8());
    saveParserSeed(4, QStringLiteral("table.csv"), csvTextForRows(rows).toUtf8());
    // The list has one number for each of the three columns.
    saveParserSeed(5, QStringLiteral("table.md"), markdownTableTextForRows(rows, QList<int>{0, 2, 1}).toUtf8());
}

namespace {

// A drawing as a package stores it: the head and the files of its chunks.
void saveChunkedIdeaSpace(const QString& name, const TXBaseDrawing& drawing)
{
    // The cache is new for each drawing, so the encoder has no earlier chunks to compare with and
    // hands out the data of those it names.
    auto cache = TXDrawingChunkCache::create();
    const TXChunkedDrawingData data = TXDrawingCodec::encodeChunkedDrawing(drawing, *cache);
    std::vector<FileSetEntry> files{{QStringLiteral("Drawing.cbor"), data.head}};
    // The names come from the head's own list, so the files packed here are the ones a reader will
    // ask for.
    for (const QString& chunk : data.chunkNames)
        files.push_back({QStringLiteral("Chunks/") + chunk + QStringLiteral(".cbor"), data.changedChunks.value(chunk)});
    save(QStringLiteral("ChunkedIdeaSpace"), name + QStringLiteral(".files"), tavlo::fuzz::writeFileSet(files));
}

void makeChunkedIdeaSpaceSeeds()
{
    // Lists just past the length that is stored in chunks: texts joined by
    // lines on a board, items in a mind map.
    const int count = drawingchunks::kChunkedListThreshold + 40;
    TXFigureList board;
    std::shared_ptr<TXBaseFigure> previous;
    // Half the count in texts, with a line between neighbours, gives one figure less than twice
    // that half. As the count is 40 above the threshold, the total stays above it.
    for (int index = 0; index < count / 2; ++index) {
        // Twenty texts stand in a row, 120 apart, and the rows are 60 apart. Index 25 falls in
        // column 5 of row 1, at (600, 60).
        auto text = textAt(QStringLiteral("Figure %1").arg(index), QRectF((index % 20) * 120.0, (index / 20) * 60.0, 100, 40));
        if (previous) {
            auto line = TXLineFigure::create();
            line->setPoints({previous->bounds().center(), text->bounds().center()});
            // Snapped to both texts as well as drawn between their centres, so the lines hold
            // references that can cross from one chunk to another.
            line->setSnapInfoAtPointIndexToCenterOfFigure(0, previous);
            line->setSnapInfoAtPointIndexToCenterOfFigure(1, text);
            board.push_back(line);
        }
        board.push_back(text);
        // Remembered for the next round. The first text has nothing before it, so no line is made
        // for it.
        previous = text;
    }
    saveChunkedIdeaSpace(QStringLiteral("board"), *drawingWith(board));

    auto map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
    // The additions and the collapse below lie between this call and endStructureChanges, and the
    // two must stay paired.
    map->beginStructureChanges();
    TXFigureList ideas;
    for (int index = 0; index < count; ++index) {
        auto item = textAt(QStringLiteral("Idea %1").arg(index), QRectF(0, 0, 60, 20));
        // The first four items go to the top level and the rest are dealt out among them: item 4
        // goes under the first, item 5 under the second, item 11 under the fourth. The test for
        // the index also avoids a division by zero while the list is still empty.
        map->addChildFigure(item, index < 4 ? nullptr : ideas[size_t(index) % ideas.size()]);
        if (index < 4)
            ideas.push_back(item);
    }
    // Done after the loop, when the first idea has its children.
    map->setFigureCollapsed(ideas.front(), true);
    map->endStructureChanges();
    saveChunkedIdeaSpace(QStringLiteral("mind-map"), *drawingWith({map}));

    // Short lists stay in the head, which then names no chunks.
    saveChunkedIdeaSpace(QStringLiteral("small"), *drawingWith(figureSets().front().second()));
}

void makeVCardSeeds()
{
    // One card file for each version, each with its own habits: bare parameters in the first,
    // grouped and quoted ones and a folded note in the second. The third has plain line feeds
    // instead of CRLF, and a second card written in small letters.
    const struct {
        const char* name;
        const char* card;
    } cards[] = {
        {"version-2.1.vcf", "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lovelace;Ada\r\nFN:Ada Lovelace\r\n"
                            "EMAIL;INTERNET;PREF:ada@example.org\r\nX-ABUID:5F1E2D3C-0000-4000-8000-000000000001:ABPerson\r\n"
                            "END:VCARD\r\n"},
        {"version-3.0.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Grace Hopper\r\nitem1.EMAIL;type=INTERNET;type=WORK:"
                            "grace@example.org\r\nEMAIL;TYPE=\"home:private\":gh@example.net\r\nUID:urn:uuid:1234\r\n"
                            "NOTE:Folded over\r\n  two lines\\, with\\nescapes\r\nEND:VCARD\r\n"},
        {"version-4.0.vcf", "BEGIN:VCARD\nVERSION:4.0\nFN;CHARSET=UTF-8:Ünïcode Name ✓\nEMAIL:u@example.org\n"
                            "UID:abc\nEND:VCARD\nbegin:vcard\nversion:4.0\nfn:Second Card\nend:vcard\n"},
    };
    for (const auto& entry : cards)
        save(QStringLiteral("VCard"), QString::fromLatin1(entry.name), QByteArray(entry.card));
}

void makeICalendarSeeds(const QString& scratch)
{
    // The files cover an event with an alarm, a task list and an event that has no calendar around
    // it. The last also ends its lines with a bare line feed and folds a summary, where the
    // leading space marks the continued line.
    const struct {
        const char* name;
        const char* calendar;
    } files[] = {
        {"event.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Someone//EN\r\nX-WR-CALNAME:Work\r\n"
                      "X-APPLE-CALENDAR-COLOR:#1E90FFFF\r\nBEGIN:VEVENT\r\nUID:meeting-1\r\nSUMMARY:Planning\\, the "
                      "next step\r\nDTSTART:20260601T090000Z\r\nDTEND:20260601T100000Z\r\nBEGIN:VALARM\r\n"
                      "ACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"},
        {"tasks.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nNAME:Errands\r\nCOLOR:crimson\r\n"
                      "X-TAVLO-ALLOWED-COMPONENTS:VTODO\r\nBEGIN:VTODO\r\nUID:todo-1\r\nSUMMARY:Buy bread\r\n"
                      "END:VTODO\r\nEND:VCALENDAR\r\n"},
        {"lone-event.ics", "BEGIN:VEVENT\nUID:lone\nSUMMARY:An event without its calendar, folded\n  over a line\n"
                           "DTSTART;VALUE=DATE:20261224\nEND:VEVENT\n"},
    };
    for (const auto& entry : files)
        save(QStringLiteral("ICalendar"), QString::fromLatin1(entry.name), QByteArray(entry.calendar));

    // One as the store writes it.
    platform::CalendarStore store(scratch + QStringLiteral("/Calendars"));
    platform::Calendar calendar;
    // The store names the file after this identifier, not after the title, so the seed is read
    // back from Home.ics below. Changing one means changing the other.
    calendar.calendarIdentifier = QStringLiteral("Home");
    calendar.title = QStringLiteral("Home Things");
    calendar.color = QColor(30, 144, 255);
    calendar.allowsReminders = false;
    QString error;
    if (store.saveCalendar(calendar, &error))
        save(QStringLiteral("ICalendar"), QStringLiteral("saved.ics"), readFile(store.folder() + QStringLiteral("/Home.ics")));
    else
        std::fprintf(stderr, "cannot save a calendar: %s\n", qPrintable(error));
}

// Adobe Swatch Exchange bytes, big-endian: a group and colours.
QByteArray adobeSwatchExchange(const QString& group, const std::vector<std::pair<const char*, std::vector<float>>>& colors)
{
    // The blocks are collected apart from the header, because the header has to state how many
    // there are and that is known only at the end.
    QByteArray blocks;
    quint32 count = 0;
    // Puts the high byte first whatever the machine's own order is: 0xC001 becomes C0 01.
    const auto u16 = [](QByteArray& out, quint16 value) {
        out.append(char(value >> 8));
        out.append(char(value & 0xff));
    };
    // Two 16-bit halves, the high one first. The bits of 1.0f, 0x3F800000, come out as 3F 80 00
    // 00.
    const auto u32 = [&u16](QByteArray& out, quint32 value) {
        u16(out, quint16(value >> 16));
        u16(out, quint16(value & 0xffff));
    };
    // The length counts UTF-16 units and includes the closing zero. "Sunset ✓" has 8 units, so 9
    // is written, then the units and the zero, 20 bytes together.
    const auto name = [&u16](QByteArray& out, const QString& text) {
        u16(out, quint16(text.size() + 1));
        for (const QChar c : text)
            u16(out, c.unicode());
        u16(out, 0);
    };
    // Writes the type, the length of the body in bytes and the body. The start and the end of the
    // group count as blocks as well, so four colours give a count of 6.
    const auto block = [&](quint16 type, const QByteArray& body) {
        u16(blocks, type);
        u32(blocks, quint32(body.size()));
        blocks.append(body);
        ++count;
    };
    QByteArray start;
    name(start, group);
    block(0xC001, start);
    for (const auto& [model, values] : colors) {
        QByteArray body;
        // The count is 1 after the group's start, so the first colour is called "Colour 1". The
        // name has to be taken before block raises the count for this colour.
        name(body, QStringLiteral("Colour %1").arg(count));
        // Exactly four characters are read, so a shorter model name must be padded, as in "RGB "
        // and "LAB ".
        body.append(model, 4);
        for (const float value : values) {
            quint32 bits = 0;
            // Takes over the bit pattern of the float unchanged, so that u32 can write it in the
            // file's byte order. A conversion would round the value to a whole number.
            std::memcpy(&bits, &value, sizeof bits);
            u32(body, bits);
        }
        u16(body, 2);
        block(0x0001, body);
    }
    // The end of the group has no body, so its length is 0.
    block(0xC002, {});
    QByteArray file("ASEF");
    u16(file, 1);
    u16(file, 0);
    u32(file, count);
    // The header takes 12 bytes: the four letters, two 16-bit numbers and the 32-bit count. The
    // blocks follow without a gap.
    return file + blocks;
}

void makeSwatchSeeds()
{
    // The four colour models need different numbers of values, three, four, three and one, and the
    // block length tells a reader where each ends.
    save(QStringLiteral("Swatches"), QStringLiteral("sunset.ase"),
         adobeSwatchExchange(QStringLiteral("Sunset ✓"), {{"RGB ", {1.0f, 0.2f, 0.0f}},
                                                          {"CMYK", {0.0f, 0.5f, 1.0f, 0.1f}},
                                                          {"LAB ", {50.0f, 10.0f, 10.0f}},
                                                          {"Gray", {0.5f}}}));
    // The text form mixes its line ends, CR, CRLF and LF, and has a blank line, spaces around a
    // colour, a colour without its # and notations with 3, 6 and 8 digits.
    save(QStringLiteral("Swatches"), QStringLiteral("forest.tavloColorSwatch"),
         QByteArray("#228B22\r00ff00\r\r  #0f0 \r\n#11223344\n"));
}

void makeStyleFileSeeds()
{
    TXStyleFile::Contents figures{kTXStyleGroupFigure, {}};
    int index = 0;
    // Each figure of the first set lends its current style, which gives "Style 1" and "Style 2".
    for (const auto& figure : figureSets().front().second()) {
        figures.styles.push_back(
            TXStylePackage{TXAsset::newUUID(), QStringLiteral("Style %1").arg(++index), kTXStyleGroupFigure, figure->currentStyle()});
    }
    save(QStringLiteral("StyleFile"), QStringLiteral("figures.tavloStyle"), TXStyleFile::data(figures));
    QVariantMap ideaSpace{{QStringLiteral("fillColor"), QStringLiteral("#fafad2")},
                          {QStringLiteral("a key of a newer version"), QStringLiteral("kept by the stores")}};
    // The second file has the other style group, with its style given as a plain map instead of
    // taken from a figure.
    const TXStyleFile::Contents spaces{
        kTXStyleGroupIdeaSpace, {TXStylePackage{TXAsset::newUUID(), QStringLiteral("Pale"), kTXStyleGroupIdeaSpace, ideaSpace}}};
    save(QStringLiteral("StyleFile"), QStringLiteral("idea-spaces.tavloStyle"), TXStyleFile::data(spaces));
}

// Wraps the releases in the root element. With nothing passed in, the result is still a
// well-formed feed that lists no release.
QByteArray feedWithReleases(const QByteArray& releases)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tavloUpdates>\n" + releases + "</tavloUpdates>\n";
}

void makeUpdateFeedSeeds()
{
    // The second release differs from the first: it has a version with a suffix, an early access
    // mark and an element with a child that stands for content a reader does not know, but no
    // release notes.
    const QByteArray feed = feedWithReleases(
        "  <release>\n    <build>1402</build>\n    <version>1.4.0</version>\n"
        "    <releaseNotes>https://example.org/tavlo/releasenotes/1.4.0</releaseNotes>\n  </release>\n"
        "  <release>\n    <build>1500</build>\n    <version>1.5.0-beta.1</version>\n"
        "    <earlyAccess>true</earlyAccess>\n    <unknown><nested/></unknown>\n  </release>\n");
    // Signatures of the shapes a fetch hands on; no key of the program's made them.
    QByteArray raw(64, '\0');
    // Fills the 64 bytes with a fixed pattern in which no value repeats: 11, 48, 85 and so on,
    // kept to one byte. Unlike a random one it is the same in each run.
    for (int index = 0; index < raw.size(); ++index)
        raw[index] = char(index * 37 + 11);
    // The same signature appears as raw bytes and as Base64 text with a line break, 89 bytes
    // instead of 64.
    const struct {
        const char* name;
        QByteArray feed;
        QByteArray signature;
    } seeds[] = {
        {"raw-signature", feed, raw},
        {"base64-signature", feed, raw.toBase64() + '\n'},
        {"empty", feedWithReleases(QByteArray()), raw},
    };
    // Feed and signature travel in one seed as two named files, so that a change to one can be
    // tried against the other.
    for (const auto& seed : seeds) {
        save(QStringLiteral("UpdateFeed"), QString::fromLatin1(seed.name) + QStringLiteral(".files"),
             tavlo::fuzz::writeFileSet({{QStringLiteral("Tavlo1.xml"), seed.feed}, {QStringLiteral("Tavlo1.xml.sig"), seed.signature}}));
    }
}

void makeHTMLTextSeeds()
{
    // The pages differ in encoding as well as in content. The first declares UTF-8 and holds many
    // elements, with a "<" inside its script that opens no tag. The second has accented letters as
    // single bytes, which are right only under the charset it declares.
    const struct {
        const char* name;
        QByteArray page;
    } pages[] = {
        {"page.html", "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>A page</title>"
                      "<style>p { color: red; }</style><script>var x = 1 < 2;</script></head>\n"
                      "<body><h1>Heading &amp; more</h1><p>Para&shy;graph with <b>bold</b>, <a href=\"https://"
                      "example.org/\">a link</a> and &#x2713; &copy;</p>\n<ul><li>One</li><li>Two<ol><li>Nested</li>"
                      "</ol></li></ul>\n<table><tr><th>A</th><td>1</td></tr><tr><td colspan=\"2\">wide</td></tr>"
                      "</table><pre>  kept\n  spaces</pre><img src=\"picture.png\" alt=\"picture\"></body></html>\n"},
        {"latin1.html", "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
                        "</head><body><p>Caf\xe9 cr\xe8me</p></body></html>"},
        {"utf16.html", [] {
             const QString text = QStringLiteral("<html><body><p>UTF-16 with its mark ✓</p></body></html>");
             // FF FE marks little-endian text. utf16() gives the units in the machine's own order,
             // so the mark and the text agree when the seeds are made on a little-endian machine.
             QByteArray bytes("\xff\xfe", 2);
             // The size counts 16-bit units, so it is doubled to get bytes.
             bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
             return bytes;
         }()},
    };
    for (const auto& entry : pages)
        save(QStringLiteral("HTMLText"), QString::fromLatin1(entry.name), entry.page);
}

void makeSingleInstanceSeeds()
{
    // The list has a file address, a program link and a relative path, and ends with a number
    // where a reader would expect a text.
    const QByteArray arguments = app::SingleInstance::encodeMessage(QJsonObject{
        {QStringLiteral("arguments"),
         QJsonArray{QStringLiteral("file:///home/user/Documents/Tavlo/My%20Ideas.tavlo"), QStringLiteral("tavlo://search?q=x"),
                    QStringLiteral("notes/relative.tavlo"), 3}}});
    // A message with a command and no arguments, the other form written here. It is also the
    // complete first part of the joined seed below.
    const QByteArray quit = app::SingleInstance::encodeMessage(QJsonObject{{QStringLiteral("command"), QStringLiteral("quit")}});
    save(QStringLiteral("SingleInstanceMessage"), QStringLiteral("arguments.bin"), arguments);
    save(QStringLiteral("SingleInstanceMessage"), QStringLiteral("quit.bin"), quit);
    // Two messages one after another, the second not yet whole.
    save(QStringLiteral("SingleInstanceMessage"), QStringLiteral("following.bin"), quit + arguments.left(arguments.size() / 2));
}

} // namespace

int main(int argc, char** argv)
{
    // Without exactly one folder nothing is written, and the status 2 tells wrong usage from the 1
    // of failed seeds.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Made absolute at once, so that the seeds go to the folder the caller meant even if the
    // current directory were to change later.
    g_output = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // Comes before the first seed, since the makers below use the program's own classes and need
    // the process set up.
    tavlo::fuzz::prepareFuzzProcess();
    // Removed with all it holds when main returns. The makers share this folder, so the names they
    // use in it, such as Archive.tavlo, Packed.tavlo, package-new and zip, must stay distinct.
    QTemporaryDir scratch;

    makeRichTextSeeds();
    makeDrawingSeeds();
    makeLibrarySeeds(scratch.path());
    makeFigureArchiveSeeds(scratch.path());
    makeProjectPackageSeeds(scratch.path());
    makePropertyListSeeds();
    makeLegacyArchiveSeeds();
    makeQuerySeeds();
    makeJumpTargetSeeds();
    makePackageSeeds(scratch.path());
    makeZipSeeds(scratch.path());
    makeCollectionParserSeeds();
    makeChunkedIdeaSpaceSeeds();
    makeVCardSeeds();
    makeICalendarSeeds(scratch.path());
    makeSwatchSeeds();
    makeStyleFileSeeds();
    makeUpdateFeedSeeds();
    makeHTMLTextSeeds();
    makeSingleInstanceSeeds();
    // A run with failures still leaves the seeds that could be written, so the exit status is what
    // tells that the corpus is incomplete.
    return g_failures == 0 ? 0 : 1;
}
