/*
 * Lays out attributed text for drawing and keeps the results for reuse, one per figure.
 * TXLaidOutText splits the text into paragraphs, turns the runs into formats and places the lines
 * from top to bottom; paragraphs with pictures go through a small document whose layout class
 * sizes and draws them. TXTextLayoutCache hands out shared layouts and builds a new one when text,
 * defaults, width or attachment files differ. One mutex guards the cache's entries, and another in
 * each laid-out text lets one thread at a time draw it.
 */
#include "tavlocore/render/TXTextLayoutCache.h"

#include "tavlocore/figures/TXAssetFigure.h"

#include <QAbstractTextDocumentLayout>
#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <mutex>
#include <vector>

namespace tavlocore {

namespace {

const QColor kLinkColor(0, 102, 204);

bool isParagraphBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// `a` holds the defaults with the run's attributes on top, `runOnly` the run's alone. Both are
// needed to tell a colour set on the run from one that comes from the defaults, which a link does
// not take over.
QTextCharFormat formatFor(const TXTextAttributes& a, const TXTextAttributes& runOnly)
{
    QTextCharFormat format;
    format.setFont(fontForTextAttributes(a));
    QColor colour = a.has(TXTextAttributeKey::ForegroundColor) && a.foregroundColor().isValid() ? a.foregroundColor()
                                                                                                 : QColor(Qt::black);
    // An empty target does not make a link, so such a run keeps its ordinary look.
    const bool link = (a.has(TXTextAttributeKey::Link) && !a.link().isEmpty())
        || (a.has(TXTextAttributeKey::Wikilink) && !a.wikilink().isEmpty());
    if (link) {
        // A link shows its own colour when its run sets one.
        if (!runOnly.has(TXTextAttributeKey::ForegroundColor))
            colour = kLinkColor;
        format.setFontUnderline(true);
    }
    format.setForeground(colour);
    if (a.has(TXTextAttributeKey::BackgroundColor) && a.backgroundColor().isValid())
        format.setBackground(a.backgroundColor());
    if (a.has(TXTextAttributeKey::Underline) && a.underline() != 0)
        format.setFontUnderline(true);
    if (a.has(TXTextAttributeKey::Strikethrough) && a.strikethrough() != 0)
        format.setFontStrikeOut(true);
    if (a.has(TXTextAttributeKey::Superscript) && a.superscript() != 0)
        format.setVerticalAlignment(a.superscript() > 0 ? QTextCharFormat::AlignSuperScript
                                                        : QTextCharFormat::AlignSubScript);
    return format;
}

Qt::Alignment alignmentFor(int alignment)
{
    switch (alignment) {
    case kTXTextAlignmentRight:
        return Qt::AlignRight;
    case kTXTextAlignmentCenter:
        return Qt::AlignHCenter;
    case kTXTextAlignmentJustified:
        return Qt::AlignJustify;
    // Any other value, natural alignment included if it has a value of its own, is laid out to the
    // left.
    default:
        return Qt::AlignLeft;
    }
}

// The pictures of a text's attachments, in text order.
struct TextPicture {
    // Index of the attachment character in the whole text, not in its paragraph.
    int position = 0;
    QString path;
    QSizeF size;
    qreal baselineOffset = 0;
};

// PictureDocumentLayout keeps a pointer to this and refers to pictures by their index, so the list
// must be complete before the first paragraph is laid out and must not change afterwards.
struct TextPictures {
    std::vector<TextPicture> list;
    // Set for each draw, under the laid-out text's drawing lock.
    bool inBackground = false;
};

// Which picture an attachment character shows.
constexpr int kPictureIndexProperty = QTextFormat::UserProperty + 0x7B00;

// The files of the text's attachments in text order; empty where none.
QStringList attachmentPaths(const TXAttributedString& text, const TXAttachmentFiles& files)
{
    // One entry for each run with an attachment, even when its path is empty. The constructor
    // counts through the runs by the same test, so leaving out an entry would give later pictures
    // the wrong file.
    QStringList paths;
    for (const TXAttributedString::Run& run : text.runs()) {
        const QString uuid = run.attributes.attachment();
        if (!uuid.isEmpty())
            paths.append(files ? files(uuid) : QString());
    }
    return paths;
}

// A standalone line layout gives an attachment character no room, so a
// paragraph that shows a picture is laid out as the block of a document of
// its own, whose layout sizes and draws the pictures. Everything else about
// the paragraph is laid out as any other.
class PictureDocumentLayout : public QAbstractTextDocumentLayout {
public:
    // The pictures are borrowed and must outlive the document that owns this layout.
    PictureDocumentLayout(QTextDocument* document, const TextPictures* pictures)
        : QAbstractTextDocumentLayout(document)
        , m_pictures(pictures)
    {
    }

    // The base class demands these overrides, but the laid-out text draws through the block's
    // QTextLayout, so they have nothing to do.
    void draw(QPainter*, const PaintContext&) override {}
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }
    // Lines are made by the laid-out text, never here.
    void documentChanged(int, int, int) override {}

protected:
    void resizeInlineObject(QTextInlineObject item, int, const QTextFormat& format) override
    {
        // An object that refers to no listed picture takes no room in the line.
        const TextPicture* picture = pictureOf(format);
        if (!picture) {
            item.setWidth(0);
            item.setAscent(0);
            item.setDescent(0);
            return;
        }
        // A positive offset lifts the picture off the baseline, a negative
        // one lowers it below.
        const qreal height = picture->size.height();
        // With a height of 40, an offset of 10 gives ascent 50 and descent 0, so the picture's
        // lower edge is 10 above the baseline. An offset of -10 gives ascent 30 and descent 10.
        const qreal ascent = qMax<qreal>(0, height + picture->baselineOffset);
        item.setWidth(picture->size.width());
        item.setAscent(ascent);
        item.setDescent(qMax<qreal>(0, height - ascent));
    }
    void positionInlineObject(QTextInlineObject, int, const QTextFormat&) override {}
    void drawInlineObject(QPainter* painter, const QRectF& rect, QTextInlineObject, int,
                          const QTextFormat& format) override
    {
        // The picture is drawn at its own size from the top left corner of the object's rectangle,
        // which can be taller when the picture is lifted.
        if (const TextPicture* picture = pictureOf(format); picture && painter)
            TXTextPictures::drawPictureAtPath(*painter, picture->path, QRectF(rect.topLeft(), picture->size),
                                              m_pictures->inBackground);
    }

private:
    const TextPicture* pictureOf(const QTextFormat& format) const
    {
        // The property has to be tested first, as a missing one reads as 0, which is a valid
        // index.
        if (!format.hasProperty(kPictureIndexProperty))
            return nullptr;
        const int index = format.intProperty(kPictureIndexProperty);
        return index >= 0 && index < int(m_pictures->list.size()) ? &m_pictures->list[size_t(index)] : nullptr;
    }

    const TextPictures* m_pictures;
};

// Replaces one character by one, so positions in the document still match those in the paragraph
// and the formats land where they should.
QChar storableInBlock(QChar c)
{
    // A document would break its block at these.
    if (c == QLatin1Char('\r') || c == QChar(0xfdd0) || c == QChar(0xfdd1))
        return QChar::ReplacementCharacter;
    return c;
}

// The paragraph's text as a document's one block, its pictures as objects.
std::unique_ptr<QTextDocument> documentOfParagraph(const QString& paragraph, int start, const QFont& font,
                                                   const TextPictures& pictures)
{
    auto document = std::make_unique<QTextDocument>();
    // The document takes ownership of the layout in setDocumentLayout, hence the bare pointer.
    auto* layout = new PictureDocumentLayout(document.get(), &pictures);
    layout->setPaintDevice(textLayoutDevice());
    document->setDocumentLayout(layout);
    document->setDefaultFont(font);
    QTextCharFormat base;
    base.setFont(font);
    QTextCursor cursor(document.get());
    QString run;
    for (int i = 0; i < paragraph.size(); ++i) {
        int index = -1;
        for (size_t p = 0; p < pictures.list.size(); ++p) {
            // List positions count from the start of the whole text, while `i` counts from the
            // start of the paragraph.
            if (pictures.list[p].position == start + i) {
                index = int(p);
                break;
            }
        }
        if (index < 0) {
            run.append(storableInBlock(paragraph[i]));
            continue;
        }
        // The text gathered so far goes in ahead of the picture, so that the order is kept.
        cursor.insertText(run, base);
        run.clear();
        QTextCharFormat object = base;
        object.setObjectType(QTextFormat::UserObject + 1);
        object.setProperty(kPictureIndexProperty, index);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
    }
    cursor.insertText(run, base);
    return document;
}

// Qt 6.4 scales absolute letter spacing by the whole part of dpi / 96,
// which is none on the 72 dpi layout device; so each character gets the
// share of its own advance that adds the kern after it.
void appendKernedFormats(QList<QTextLayout::FormatRange>& formats, const QString& string, int from, int to,
                         int paragraphStart, const QTextCharFormat& format, double kern)
{
    // Spacing is set back to 100 percent for measuring, or the kern already in the font would
    // count towards the advance.
    QFont font = format.font();
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    const QFontMetricsF metrics(font, textLayoutDevice());
    for (int i = from; i < to;) {
        // A surrogate pair is one character on screen, so it is measured and formatted as a unit.
        const int length = string[i].isHighSurrogate() && i + 1 < to && string[i + 1].isLowSurrogate() ? 2 : 1;
        const qreal advance = metrics.horizontalAdvance(string.mid(i, length));
        QTextCharFormat own = format;
        if (advance > 0) {
            own.setFontLetterSpacingType(QFont::PercentageSpacing);
            // With an advance of 8 and a kern of 2 this gives 125 percent, so 10 in all. A
            // negative kern larger than the advance is held at 1 percent.
            own.setFontLetterSpacing(qMax<qreal>(1, 100 * (advance + kern) / advance));
        }
        formats.append({i - paragraphStart, length, own});
        i += length;
    }
}

} // namespace

// Drawing units are points: text is laid out for a 72 dpi device, so it
// has the same size in every view, preview and export.
QPaintDevice* textLayoutDevice()
{
    // Made once, on first use, and kept until the program ends; callers share it and must not
    // delete it. 2835 dots per metre times 0.0254 is 72.009, which Qt rounds to 72 dpi.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

QFont fontForTextAttributes(const TXTextAttributes& a)
{
    QFont font(a.has(TXTextAttributeKey::FontFamily) && !a.fontFamily().isEmpty() ? a.fontFamily()
                                                                                   : kTXDefaultFontFamily);
    // A missing, zero or negative size falls back to the default, since Qt refuses point sizes
    // that are not positive.
    const double size = a.has(TXTextAttributeKey::FontSize) && a.fontSize() > 0 ? a.fontSize() : kTXDefaultFontSize;
    font.setPointSizeF(size);
    // The weight is bounded before the cast, so a stored 950 becomes 900.
    font.setWeight(QFont::Weight(qBound(100, a.fontWeight(), 900)));
    font.setItalic(a.isItalic());
    if (a.has(TXTextAttributeKey::FontStyleName))
        font.setStyleName(a.fontStyleName());
    // This absolute spacing stays in the returned font; for laid-out runs appendKernedFormats
    // replaces it with a percentage.
    if (a.has(TXTextAttributeKey::Kern) && a.kern() != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, a.kern());
    if (a.has(TXTextAttributeKey::Capitalization))
        font.setCapitalization(QFont::Capitalization(a.capitalization()));
    return font;
}

// The paragraphs' documents point into `pictures`, which is declared before them and so is
// destroyed after them. The layouts sit behind pointers, so moving a Paragraph into the vector
// leaves its `layout` valid.
struct TXLaidOutText::Private {
    struct Paragraph {
        // Only for a paragraph that shows a picture; it owns the layout then.
        std::unique_ptr<QTextDocument> document;
        std::unique_ptr<QTextLayout> ownLayout;
        QTextLayout* layout = nullptr;
    };

    TXAttributedString text;
    TXTextAttributes defaults;
    qreal width = 0;
    QStringList attachmentPaths;
    TextPictures pictures;
    std::vector<Paragraph> paragraphs;
    QSizeF size;
    // A laid-out text is shared between threads; drawing one touches its
    // engine, so one thread draws it at a time.
    mutable std::mutex drawing;
};

TXLaidOutText::TXLaidOutText(const TXAttributedString& text, const TXTextAttributes& defaults, qreal width,
                             const TXAttachmentFiles& files)
    : d(std::make_unique<Private>())
{
    d->text = text;
    d->defaults = defaults;
    d->width = width;
    d->attachmentPaths = attachmentPaths(text, files);
    const QString& string = text.string();
    const QList<TXAttributedString::Run>& runs = text.runs();
    // A width of zero or less still leaves room for a line, so layout can go on.
    const qreal lineWidth = qMax<qreal>(1, width);

    {
        int position = 0;
        int attachment = 0;
        for (const TXAttributedString::Run& run : runs) {
            if (!run.attributes.attachment().isEmpty()) {
                // The index advances for each run with an attachment, in step with
                // attachmentPaths, whether or not its picture can be shown.
                const QString& path = d->attachmentPaths[attachment++];
                const QSizeF size = TXTextPictures::sizeOfPictureAtPath(path);
                // A picture without a size is not listed, so its character is laid out as ordinary
                // text. One run may hold several attachment characters, and each shows the same
                // file.
                for (int i = position; !size.isEmpty() && i < position + run.length; ++i) {
                    if (string[i] == QChar(TXAttributedString::kAttachmentCharacter))
                        d->pictures.list.push_back({i, path, size, run.attributes.baselineOffset()});
                }
            }
            position += run.length;
        }
    }

    qreal y = 0;
    qreal widest = 0;
    int start = 0;
    // The comparison includes the end of the text, so an empty text still gets one paragraph, and
    // "ab" followed by a break gets two, the second one empty. That gives an empty last line its
    // height.
    while (start <= string.size()) {
        int end = start;
        while (end < string.size() && !isParagraphBreak(string[end]))
            ++end;

        // The runs that meet this paragraph, as formats relative to it.
        QList<QTextLayout::FormatRange> formats;
        int position = 0;
        for (const TXAttributedString::Run& run : runs) {
            // The run is cut to the paragraph: a run from 0 to 10 in a paragraph from 4 to 8
            // yields a format with start 0 and length 4.
            const int from = qMax(position, start);
            const int to = qMin(position + run.length, end);
            if (to > from) {
                TXTextAttributes merged = defaults;
                merged.addAttributes(run.attributes);
                const QTextCharFormat format = formatFor(merged, run.attributes);
                if (merged.has(TXTextAttributeKey::Kern) && merged.kern() != 0)
                    appendKernedFormats(formats, string, from, to, start, format, merged.kern());
                else
                    formats.append({from - start, to - from, format});
            }
            position += run.length;
            if (position >= end)
                break;
        }
        // An empty paragraph takes the attributes of the character before it.
        TXTextAttributes first = defaults;
        // The first character speaks for the whole paragraph's style. Past the end of the text the
        // character before is asked, and for an empty text the index is -1 and the defaults stand
        // alone.
        const int probe = start < string.size() ? start : start - 1;
        if (probe >= 0)
            first.addAttributes(text.attributesAtIndex(probe));

        const TXParagraphStyle& paragraph = first.paragraphStyle();
        Private::Paragraph laidOut;
        const bool showsPicture = std::any_of(d->pictures.list.begin(), d->pictures.list.end(),
                                              [&](const TextPicture& p) { return p.position >= start && p.position < end; });
        if (showsPicture) {
            laidOut.document = documentOfParagraph(string.mid(start, end - start), start, fontForTextAttributes(first),
                                                   d->pictures);
            // The block belongs to the document, so the layout is only borrowed here and lives as
            // long as laidOut.document.
            laidOut.layout = laidOut.document->firstBlock().layout();
        } else {
            laidOut.ownLayout = std::make_unique<QTextLayout>(string.mid(start, end - start),
                                                              fontForTextAttributes(first), textLayoutDevice());
            laidOut.layout = laidOut.ownLayout.get();
        }
        QTextLayout* layout = laidOut.layout;
        QTextOption option(alignmentFor(paragraph.alignment));
        // Words longer than the line are broken inside, so that they do not run past the width.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->setFormats(formats);
        // Keeps the shaped text after endLayout, so that repeated draws need not shape it again.
        layout->setCacheEnabled(true);
        y += paragraph.paragraphSpacingBefore;
        layout->beginLayout();
        bool firstLine = true;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            const qreal indent = firstLine ? paragraph.firstLineHeadIndent : paragraph.headIndent;
            // Both indents narrow the line, but a negative tail indent is ignored. A width of 200
            // with an indent of 20 and a tail indent of 30 leaves 150.
            line.setLineWidth(qMax<qreal>(1, lineWidth - indent - qMax<qreal>(0, paragraph.tailIndent)));
            // `y` runs on across paragraphs, so every line is placed relative to the whole text
            // and draw can use one origin for all of them.
            line.setPosition(QPointF(indent, y));
            qreal height = line.height();
            if (paragraph.lineHeightMultiple > 0)
                height *= paragraph.lineHeightMultiple;
            if (paragraph.minimumLineHeight > 0)
                height = qMax(height, paragraph.minimumLineHeight);
            // The maximum comes last and wins over the minimum: a height of 12 times 1.5 is 18, a
            // minimum of 20 raises it to 20, and a maximum of 16 brings it down to 16.
            if (paragraph.maximumLineHeight > 0)
                height = qMin(height, paragraph.maximumLineHeight);
            y += height + paragraph.lineSpacing;
            // The natural width counts, not the width on offer, so size() reports how wide the
            // text really is.
            widest = qMax(widest, indent + line.naturalTextWidth());
            firstLine = false;
        }
        layout->endLayout();
        y += paragraph.paragraphSpacingAfter;
        d->paragraphs.push_back(std::move(laidOut));
        // Steps over the break character, which is part of no paragraph.
        start = end + 1;
    }
    d->size = QSizeF(widest, y);
}

TXLaidOutText::~TXLaidOutText() = default;

bool TXLaidOutText::matches(const TXAttributedString& text, const TXTextAttributes& defaults, qreal width,
                            const TXAttachmentFiles& files) const
{
    // The width must match exactly. The attachments come last because comparing them asks `files`
    // for every one, which is skipped once something else differs.
    return d->width == width && d->text == text && d->defaults == defaults
        && d->attachmentPaths == attachmentPaths(text, files);
}

QSizeF TXLaidOutText::size() const
{
    return d->size;
}

void TXLaidOutText::draw(QPainter& painter, const QPointF& origin, bool picturesInBackground) const
{
    // The lock also covers the background flag, which the pictures read while they are drawn;
    // without it, two threads could draw with each other's setting.
    std::lock_guard lock(d->drawing);
    d->pictures.inBackground = picturesInBackground;
    for (const auto& paragraph : d->paragraphs)
        paragraph.layout->draw(&painter, origin);
}

qsizetype TXLaidOutText::cost() const
{
    qsizetype documents = 0;
    for (const auto& paragraph : d->paragraphs)
        documents += paragraph.document ? 4096 : 0;
    // An estimate to weigh entries against each other, not a measurement: 100 characters in one
    // paragraph without pictures cost 512 + 256 + 4800 = 5568.
    return 512 + qsizetype(d->paragraphs.size()) * 256 + d->text.length() * 48 + documents;
}

struct TXTextLayoutCache::Private {
    mutable std::mutex mutex;
    // The cache owns the shared pointers, not the layouts alone, so a text dropped from it lives
    // on while a caller still holds it. When the limit is passed, the least recently used entries
    // go first.
    QCache<QString, std::shared_ptr<const TXLaidOutText>> entries{qsizetype(64) * 1024 * 1024};
};

TXTextLayoutCache::TXTextLayoutCache()
    : d(std::make_unique<Private>())
{
}

TXTextLayoutCache::~TXTextLayoutCache() = default;

TXTextLayoutCache& TXTextLayoutCache::shared()
{
    static TXTextLayoutCache cache;
    return cache;
}

std::shared_ptr<const TXLaidOutText> TXTextLayoutCache::layoutForFigure(const QString& figureUUID,
                                                                       const TXAttributedString& text,
                                                                       const TXTextAttributes& defaults, qreal width,
                                                                       const TXAttachmentFiles& files)
{
    {
        std::lock_guard lock(d->mutex);
        // matches may call `files` while the mutex is held, so that function must not call back
        // into this cache, or it would lock up.
        if (auto* entry = d->entries.object(figureUUID); entry && (*entry)->matches(text, defaults, width, files))
            return *entry;
    }
    // Laid out outside the lock: other threads keep drawing meanwhile.
    auto laidOut = std::make_shared<const TXLaidOutText>(text, defaults, width, files);
    // Two threads that miss together both lay the text out, and the later insert replaces the
    // earlier entry; each still returns a valid layout of its own. The result is returned from
    // `laidOut`, not from the cache, because insert drops an entry at once when its cost exceeds
    // the limit.
    std::lock_guard lock(d->mutex);
    d->entries.insert(figureUUID, new std::shared_ptr<const TXLaidOutText>(laidOut), laidOut->cost());
    return laidOut;
}

void TXTextLayoutCache::invalidateFigure(const QString& figureUUID)
{
    // Changed text is noticed by matches anyway; this frees the entry early or forces a new
    // layout. An unknown UUID does nothing.
    std::lock_guard lock(d->mutex);
    d->entries.remove(figureUUID);
}

void TXTextLayoutCache::clear()
{
    std::lock_guard lock(d->mutex);
    d->entries.clear();
}

void TXTextLayoutCache::setMaximumCost(qsizetype cost)
{
    std::lock_guard lock(d->mutex);
    // Lowering the limit drops entries at once until the rest fit.
    d->entries.setMaxCost(cost);
}

qsizetype TXTextLayoutCache::totalCost() const
{
    std::lock_guard lock(d->mutex);
    return d->entries.totalCost();
}

int TXTextLayoutCache::count() const
{
    std::lock_guard lock(d->mutex);
    return int(d->entries.count());
}

} // namespace tavlocore
