/*
 * Decides whether a file is a note of the note app, starting with the cheapest test. A file in the
 * notes bin counts at once; otherwise, if the user default allows it, the rich text is read and
 * its author or the file's tags decide.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/SniporaManagerBase.h"
#include "canvas/commands/NoteFiles.h"

#include "controls/text/rtf/Rtfd.h"
#include "platform/ExtendedAttributes.h"
#include "platform/UserDefaults.h"
#include "tavlocore/parsing/TXMindMapFileReader.h"

#include <QDir>
#include <QFileInfo>

namespace canvas {

controls::RichTextDocument readRichTextDocument(const QString& path, bool package)
{
    const controls::RtfdReadLimits limits;
    if (package)
        return controls::Rtfd::readFolder(path, limits).document;
    QByteArray data;
    // A file that cannot be read within the size limit gives an empty document, which
    // isSniporaNote() takes as no note.
    if (!tavlocore::readBoundedFile(path, limits.maxFileBytes, data, nullptr))
        return {};
    return controls::RtfReader::read(data, limits.rtf).document;
}

bool isSniporaNoteDocument(const controls::RichTextDocument& document, const QString& path)
{
    const QString author =
        document.documentAttributes.value(QLatin1String(controls::kRichTextAuthorAttribute)).toString();
    if (author == SniporaManagerBase::notesAuthor() || author == kSniporaNotesAuthorAlternative)
        return true;
    // The file's tags are read only when the author did not settle it.
    return platform::fileTagNames(path).contains(SniporaManagerBase::notesTag());
}

bool IdeaSpaceView::isSniporaNote(const QUrl& url) const
{
    if (const SniporaManagerBase* manager = SniporaManagerBase::shared(); manager && manager->isFileInNotesBin(url))
        return true;
    if (!platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kSniporaDetermineIfNoteViaRTFAttributeKey,
                                                                              false))
        return false;
    if (!url.isLocalFile())
        return false;
    // A package's URL may end in a slash.
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString extension = QFileInfo(path).suffix();
    if (extension != QLatin1String("rtf") && extension != QLatin1String("rtfd"))
        return false;
    const controls::RichTextDocument document = readRichTextDocument(path, extension == QLatin1String("rtfd"));
    // A document without text is no note here, even if its author or tags would match.
    return !document.text.string().isEmpty() && isSniporaNoteDocument(document, path);
}

} // namespace canvas
