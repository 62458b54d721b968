#include "tavlocore/render/TXTextLayoutCache.h"

#include "tavlocore/figures/TXAssetFigure.h"

#include <QCache>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>

#include <mutex>
#include <vector>

namespace tavlocore {

namespace {

const QColor kLinkColor(0, 102, 204);

// Drawing units are points: text is laid out for a 72 dpi device, so it
// has the same size in every view, preview and export.
QPaintDevice* referenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

bool isParagraphBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

QTextCharFormat formatFor(const TXTextAttributes& a, const TXTextAttributes& runOnly)
{
    QTextCharFormat format;
    format.setFont(fontForTextAttributes(a));
    QColor colour = a.has(TXTextAttributeKey::ForegroundColor) && a.foregroundColor().isValid() ? a.foregroundColor()
                                                                                                 : QColor(Qt::black);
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
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

QFont fontForTextAttributes(const TXTextAttributes& a)
{
    QFont font(a.has(TXTextAttributeKey::FontFamily) && !a.fontFamily().isEmpty() ? a.fontFamily()
                                                                                   : kTXDefaultFontFamily);
    const double size = a.has(TXTextAttributeKey::FontSize) && a.fontSize() > 0 ? a.fontSize() : kTXDefaultFontSize;
    font.setPointSizeF(size);
    font.setWeight(QFont::Weight(qBound(100, a.fontWeight(), 900)));
    font.setItalic(a.isItalic());
    return font;
}

struct TXLaidOutText::Private {
    TXAttributedString text;
    TXTextAttributes defaults;
    qreal width = 0;
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    QSizeF size;
    // A laid-out text is shared between threads; drawing one touches its
    // engine, so one thread draws it at a time.
    mutable std::mutex drawing;
};

TXLaidOutText::TXLaidOutText(const TXAttributedString& text, const TXTextAttributes& defaults, qreal width)
    : d(std::make_unique<Private>())
{
    d->text = text;
    d->defaults = defaults;
    d->width = width;
    const QString& string = text.string();
    const QList<TXAttributedString::Run>& runs = text.runs();
    const qreal lineWidth = qMax<qreal>(1, width);

    qreal y = 0;
    qreal widest = 0;
    int start = 0;
    while (start <= string.size()) {
        int end = start;
        while (end < string.size() && !isParagraphBreak(string[end]))
            ++end;

        // The runs that meet this paragraph, as formats relative to it.
        QList<QTextLayout::FormatRange> formats;
        int position = 0;
        for (const TXAttributedString::Run& run : runs) {
            const int from = qMax(position, start);
            const int to = qMin(position + run.length, end);
            if (to > from) {
                TXTextAttributes merged = defaults;
                merged.addAttributes(run.attributes);
                formats.append({from - start, to - from, formatFor(merged, run.attributes)});
            }
            position += run.length;
            if (position >= end)
                break;
        }
        // An empty paragraph takes the attributes of the character before it.
        TXTextAttributes first = defaults;
        const int probe = start < string.size() ? start : start - 1;
        if (probe >= 0)
            first.addAttributes(text.attributesAtIndex(probe));

        const TXParagraphStyle& paragraph = first.paragraphStyle();
        auto layout = std::make_unique<QTextLayout>(string.mid(start, end - start), fontForTextAttributes(first),
                                                    referenceDevice());
        QTextOption option(alignmentFor(paragraph.alignment));
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        layout->setFormats(formats);
        layout->setCacheEnabled(true);
        y += paragraph.paragraphSpacingBefore;
        layout->beginLayout();
        bool firstLine = true;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            const qreal indent = firstLine ? paragraph.firstLineHeadIndent : paragraph.headIndent;
            line.setLineWidth(qMax<qreal>(1, lineWidth - indent - qMax<qreal>(0, paragraph.tailIndent)));
            line.setPosition(QPointF(indent, y));
            qreal height = line.height();
            if (paragraph.lineHeightMultiple > 0)
                height *= paragraph.lineHeightMultiple;
            if (paragraph.minimumLineHeight > 0)
                height = qMax(height, paragraph.minimumLineHeight);
            if (paragraph.maximumLineHeight > 0)
                height = qMin(height, paragraph.maximumLineHeight);
            y += height + paragraph.lineSpacing;
            widest = qMax(widest, indent + line.naturalTextWidth());
            firstLine = false;
        }
        layout->endLayout();
        y += paragraph.paragraphSpacingAfter;
        d->paragraphs.push_back(std::move(layout));
        start = end + 1;
    }
    d->size = QSizeF(widest, y);
}

TXLaidOutText::~TXLaidOutText() = default;

bool TXLaidOutText::matches(const TXAttributedString& text, const TXTextAttributes& defaults, qreal width) const
{
    return d->width == width && d->text == text && d->defaults == defaults;
}

QSizeF TXLaidOutText::size() const
{
    return d->size;
}

void TXLaidOutText::draw(QPainter& painter, const QPointF& origin) const
{
    std::lock_guard lock(d->drawing);
    for (const auto& paragraph : d->paragraphs)
        paragraph->draw(&painter, origin);
}

qsizetype TXLaidOutText::cost() const
{
    return 512 + qsizetype(d->paragraphs.size()) * 256 + d->text.length() * 48;
}

struct TXTextLayoutCache::Private {
    mutable std::mutex mutex;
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
                                                                       const TXTextAttributes& defaults, qreal width)
{
    {
        std::lock_guard lock(d->mutex);
        if (auto* entry = d->entries.object(figureUUID); entry && (*entry)->matches(text, defaults, width))
            return *entry;
    }
    // Laid out outside the lock: other threads keep drawing meanwhile.
    auto laidOut = std::make_shared<const TXLaidOutText>(text, defaults, width);
    std::lock_guard lock(d->mutex);
    d->entries.insert(figureUUID, new std::shared_ptr<const TXLaidOutText>(laidOut), laidOut->cost());
    return laidOut;
}

void TXTextLayoutCache::invalidateFigure(const QString& figureUUID)
{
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
