/*
 * Turns an outline into the bytes of one of four mind-map formats and puts them on disk. Each
 * format starts from centralTopic, which hangs the outline's items under a single root, and a
 * recursive builder then writes that root and its branches depth first. Three formats are XML
 * inside a zip archive of one entry; MindNode is a property list stored in a folder.
 * writeMindMapFile asks mindMapDataForOutline for the bytes first and touches the disk only when
 * it gets some, so a failed build leaves an existing file alone.
 */
#include "tavlocore/export/TXMindMapFileWriter.h"

#include "platform/ZipInMemory.h"

#include "tavlocore/parsing/TXOutlineItemFields.h"

#include "hvcore/FileHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/Localization.h"
#include "platform/PropertyList.h"
#include "platform/TemporaryFolder.h"

#include <QDir>
#include <QRegularExpression>
#include <QUuid>
#include <QXmlStreamWriter>

#include <functional>

namespace tavlocore {

namespace {

// The outline with its title as the one top item.
TXOutlineItem centralTopic(const TXOutline& outline)
{
    // The title is copied, and any children it carried are replaced by the outline's items.
    // Without a title a default item stands in, so that the items still share one parent.
    TXOutlineItem central = outline.hasTitle ? outline.title : TXOutlineItem();
    central.children = outline.items;
    return central;
}

// Random on each call, so writing the same outline twice gives different bytes; output that holds
// these can't be compared byte for byte.
QString newTopicUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QByteArray mindManagerDocument(const TXOutline& outline)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    const QString ns = QStringLiteral("http://schemas.mindjet.com/MindManager/Application/2003");
    const QString xhtml = QStringLiteral("http://www.w3.org/1999/xhtml");
    // Declared before any element is open, both prefixes end up on the Map start tag and hold for
    // the whole document.
    writer.writeNamespace(ns, QStringLiteral("ap"));
    writer.writeNamespace(xhtml, QStringLiteral("xhtml"));
    writer.writeStartElement(ns, QStringLiteral("Map"));
    writer.writeStartElement(ns, QStringLiteral("OneTopic"));
    // A std::function rather than a plain lambda, so that the body can call itself for the
    // children. Recursion goes as deep as the outline is nested.
    std::function<void(const TXOutlineItem&)> topic = [&](const TXOutlineItem& item) {
        writer.writeStartElement(ns, QStringLiteral("Topic"));
        // Children come before the topic's own text, and a leaf gets no empty SubTopics element.
        if (!item.children.empty()) {
            writer.writeStartElement(ns, QStringLiteral("SubTopics"));
            for (const TXOutlineItem& child : item.children)
                topic(child);
            writer.writeEndElement();
        }
        // writeEmptyElement needs no matching end call: attributes written next still go to it,
        // and the next element closes it. An extra writeEndElement here would close the Topic
        // instead. TextLabel, Hyperlink and Task below work the same way.
        writer.writeEmptyElement(ns, QStringLiteral("Text"));
        writer.writeAttribute(QStringLiteral("PlainText"), item.text.string());
        if (!item.note.isEmpty()) {
            // The preview is for listings; the program shows and edits the XHTML.
            writer.writeStartElement(ns, QStringLiteral("NotesGroup"));
            writer.writeStartElement(ns, QStringLiteral("NotesXhtmlData"));
            writer.writeAttribute(QStringLiteral("PreviewPlainText"), item.note);
            writer.writeStartElement(xhtml, QStringLiteral("html"));
            // The two-character break comes first in the pattern so that it makes one split, not
            // two. Blank lines are kept: "a", an empty line and "b" become three paragraphs, the
            // middle one empty.
            for (const QString& line : item.note.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
                writer.writeTextElement(xhtml, QStringLiteral("p"), line);
            // Closes html, NotesXhtmlData and NotesGroup, in that order.
            writer.writeEndElement();
            writer.writeEndElement();
            writer.writeEndElement();
        }
        if (!item.tagNames.isEmpty()) {
            writer.writeStartElement(ns, QStringLiteral("TextLabels"));
            for (const QString& name : item.tagNames) {
                writer.writeEmptyElement(ns, QStringLiteral("TextLabel"));
                writer.writeAttribute(QStringLiteral("TextLabelName"), name);
            }
            writer.writeEndElement();
        }
        if (!item.link.isEmpty()) {
            writer.writeEmptyElement(ns, QStringLiteral("Hyperlink"));
            writer.writeAttribute(QStringLiteral("Url"), item.link);
        }
        // An unchecked item still gets a Task, at 0, since having no Task at all stands for an
        // item without a check box.
        if (item.checkable) {
            writer.writeEmptyElement(ns, QStringLiteral("Task"));
            writer.writeAttribute(QStringLiteral("TaskPercentage"), item.checked ? QStringLiteral("100") : QStringLiteral("0"));
        }
        writer.writeEndElement();
    };
    topic(centralTopic(outline));
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

// iThoughts and iMindMap: nested topic elements under a root.
QByteArray nestedTopicDocument(const TXOutline& outline, bool iThoughts)
{
    // One builder serves both formats, which differ here in element names, in the extra "topics"
    // level and in how a check box is written. The flag has to choose the same way at each start
    // and end.
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(iThoughts ? QStringLiteral("iThoughts") : QStringLiteral("iMindMap"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    if (iThoughts)
        writer.writeStartElement(QStringLiteral("topics"));
    std::function<void(const TXOutlineItem&)> topic = [&](const TXOutlineItem& item) {
        writer.writeStartElement(iThoughts ? QStringLiteral("topic") : QStringLiteral("Branch"));
        // The attributes must all be written before the loop over the children: once a child's
        // start tag is out, this element can take no more.
        writer.writeAttribute(QStringLiteral("uuid"), newTopicUUID());
        writer.writeAttribute(QStringLiteral("text"), item.text.string());
        if (!item.note.isEmpty())
            writer.writeAttribute(QStringLiteral("note"), item.note);
        // Tested after joining, so that no empty "tags" attribute is written.
        const QString tags = commaSeparatedTagNames(item.tagNames);
        if (!tags.isEmpty())
            writer.writeAttribute(QStringLiteral("tags"), tags);
        if (!item.link.isEmpty())
            writer.writeAttribute(QStringLiteral("link"), item.link);
        if (item.checkable) {
            if (iThoughts)
                writer.writeAttribute(QStringLiteral("task-progress"), item.checked ? QStringLiteral("100") : QStringLiteral("0"));
            else
                writer.writeAttribute(QStringLiteral("checked"), item.checked ? QStringLiteral("true") : QStringLiteral("false"));
        }
        for (const TXOutlineItem& child : item.children)
            topic(child);
        writer.writeEndElement();
    };
    topic(centralTopic(outline));
    // Closes the "topics" level that only this format opened; the next call closes the root.
    if (iThoughts)
        writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

// Builds the map for an item and, through recursion, for everything below it. Optional keys are
// left out when there is nothing to store.
QVariantMap mindNodeNode(const TXOutlineItem& item)
{
    QVariantMap node;
    node.insert(QStringLiteral("title"), QVariantMap{{QStringLiteral("text"), item.text.string()}});
    if (!item.note.isEmpty())
        node.insert(QStringLiteral("note"), QVariantMap{{QStringLiteral("text"), item.note}});
    if (!item.tagNames.isEmpty())
        node.insert(QStringLiteral("tags"), QVariant(item.tagNames).toList());
    if (!item.link.isEmpty())
        node.insert(QStringLiteral("link"), item.link);
    // The state is 1 when checked and 0 when not; an item without a check box has no "task" key.
    if (item.checkable)
        node.insert(QStringLiteral("task"), QVariantMap{{QStringLiteral("state"), qint64(item.checked ? 1 : 0)}});
    QVariantList subnodes;
    for (const TXOutlineItem& child : item.children)
        subnodes.append(mindNodeNode(child));
    // Inserted even when empty, so a leaf has an empty list here rather than a missing key.
    node.insert(QStringLiteral("subnodes"), subnodes);
    return node;
}

} // namespace

QByteArray mindMapDataForOutline(TXMindMapFileKind kind, const TXOutline& outline, QString* error)
{
    // A kind that matches no case falls through to the empty result at the end, which
    // writeMindMapFile takes as failure.
    switch (kind) {
    case TXMindMapFileKind::MindManager:
        return platform::zipDataWithEntries({{QStringLiteral("Document.xml"), mindManagerDocument(outline)}}, error);
    case TXMindMapFileKind::iThoughts:
        return platform::zipDataWithEntries({{QStringLiteral("mapdata.xml"), nestedTopicDocument(outline, true)}}, error);
    case TXMindMapFileKind::iMindMap:
        return platform::zipDataWithEntries({{QStringLiteral("mapdata.xml"), nestedTopicDocument(outline, false)}}, error);
    case TXMindMapFileKind::MindNode: {
        // The list of main nodes holds just the central topic; the outline's items are its
        // subnodes.
        const QVariantMap contents{
            {QStringLiteral("mindMap"), QVariantMap{{QStringLiteral("mainNodes"), QVariantList{mindNodeNode(centralTopic(outline))}}}},
            {QStringLiteral("version"), qint64(1)}};
        return platform::dataFromPropertyList(contents, platform::PropertyListFormat::XML, error);
    }
    }
    return {};
}

bool writeMindMapFile(TXMindMapFileKind kind, const TXOutline& outline, const QString& path, QString* error)
{
    // Empty bytes are the sign of failure; the message, if there is one, was put in `error` by the
    // call that failed.
    const QByteArray data = mindMapDataForOutline(kind, outline, error);
    if (data.isEmpty())
        return false;
    // The zip formats are single files and need no staging folder.
    if (kind != TXMindMapFileKind::MindNode)
        return platform::writeFileAtomically(path, data, error);
    // A package: made whole in a private folder, then put in place.
    const QString staging = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("TavloMindNodeXXXXXX"), error);
    if (staging.isEmpty())
        return false;
    const QString package = QDir(staging).filePath(QStringLiteral("package.mindnode"));
    // The order matters: the folder must exist before the file goes into it, and the package must
    // be complete before it is copied to its final path. The first step that fails stops the rest.
    bool written = QDir().mkpath(package)
                   && platform::writeFileAtomically(QDir(package).filePath(QStringLiteral("contents.xml")), data, error)
                   && hvcore::copyPathExToPath(package, path, error);
    // Runs whether or not the steps above succeeded, so the staging folder doesn't pile up after
    // failures.
    QDir(staging).removeRecursively();
    // mkpath reports only true or false, so a general message fills in for it. A message already
    // in `error` is kept, as it is more exact.
    if (!written && error && error->isEmpty())
        *error = platform::localizedString("The file cannot be written.");
    return written;
}

} // namespace tavlocore
