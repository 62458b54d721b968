// Writing side of TXDrawingCodec.
#include "tavlocore/drawing/TXDrawingCodec.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXBaseScribble.h"
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/drawing/TXDrawingCodecKeys.h"
#include "tavlocore/drawing/TXGridConstrainer.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXUnknownFigure.h"

#include <QBuffer>
#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QImage>

#include <cmath>
#include <tuple>

namespace tavlocore {

namespace {

using namespace drawingcodec;

// What a chunked encode shares among the encoders of its head and chunks.
struct ChunkWriting {
    explicit ChunkWriting(TXDrawingChunkCache& cache)
        : cache(cache)
    {
    }
    // Held by reference, so the cache must outlive the encode. Encoders for the head, the chunks
    // and chunks within chunks share it, and a name claimed by one of them is taken for the
    // others.
    TXDrawingChunkCache& cache;
    // Encoders at every depth add their changed chunks here; the head and the list of chunk names
    // are filled in once the outermost encoder is done.
    TXChunkedDrawingData data;
    // A run holds other figures, or in another order, than its stored chunk.
    bool structureChanged = false;
};

using drawingchunks::ChunkEntry;
using drawingchunks::ChunkList;

// Writes through a buffer the encoder can also append raw, already encoded
// items to (unknown records and fields kept from newer versions).
class Encoder {
public:
    // Without a ChunkWriting each list is written inline and the result stands alone. With one,
    // long lists become references, and the encoders made for their chunks get the same pointer.
    explicit Encoder(ChunkWriting* chunks = nullptr)
        : m_buffer(&m_data)
        , m_chunks(chunks)
    {
        // The buffer has to be open before the writer gets it. From then on both write at the
        // buffer's one position, which is what lets raw bytes go in between two items of the
        // writer in the right order.
        m_buffer.open(QIODevice::WriteOnly);
        m_writer.setDevice(&m_buffer);
    }

    // Chunks this encoder's output refers to, at any depth.
    const QStringList& chunkNames() const { return m_chunkNames; }

    // Meant as the last call: it closes the buffer, so nothing can be written afterwards.
    // Containers have to be ended by then, since finishing adds no closing bytes.
    QByteArray finish()
    {
        m_buffer.close();
        return m_data;
    }

    // A run stores its length but no start, so positions follow from the sum of the lengths
    // before: with runs of 5 and 3, the second starts at 5. The order of the runs is therefore
    // part of the data.
    void attributedString(const TXAttributedString& text)
    {
        m_writer.startArray(2);
        m_writer.append(text.string());
        m_writer.startArray(quint64(text.runs().size()));
        for (const TXAttributedString::Run& run : text.runs()) {
            m_writer.startArray(2);
            m_writer.append(qint64(run.length));
            attributes(run.attributes);
            m_writer.endArray();
        }
        m_writer.endArray();
        m_writer.endArray();
    }

    // Writes a signature tag and a header map with string keys, around a drawing map keyed by
    // field numbers. The header comes first so that format and versions can be read before
    // anything of the drawing. The drawing map goes field by field through helpers that skip
    // default values, which is how small files come about and why a default here must agree with
    // what a reader assumes for a missing field.
    void drawing(const TXBaseDrawing& drawing)
    {
        m_writer.append(QCborKnownTags::Signature);
        // The count has to match the pairs written below: format, version, reader version and
        // drawing make four, and a chunked encode adds its chunk names as the fifth, even when
        // that list ends up empty.
        m_writer.startMap(m_chunks ? 5 : 4);
        m_writer.append(QLatin1String(kHeaderFormat));
        m_writer.append(QLatin1String(kFormatName));
        m_writer.append(QLatin1String(kHeaderVersion));
        m_writer.append(qint64(TXDrawingCodec::kFormatVersion));
        m_writer.append(QLatin1String(kHeaderReaderVersion));
        // One byte for either version: raised in place once a chunk is written.
        static_assert(TXDrawingCodec::kMinimumReaderVersion < 24 && TXDrawingCodec::kChunkedReaderVersion < 24);
        // CBOR puts an integer below 24 into its single leading byte, so remembering this position
        // is enough to replace the value later without moving anything behind it.
        const qint64 readerVersionOffset = m_buffer.pos();
        m_writer.append(qint64(TXDrawingCodec::kMinimumReaderVersion));
        m_writer.append(QLatin1String(kHeaderDrawing));

        // Opened without a count and ended by a break byte. Optional fields can then be skipped,
        // and raw pairs appended, without anyone adding up the pairs beforehand.
        m_writer.startMap();
        text(drawing::kAssetUUID, drawing.assetUUID());
        key(drawing::kSize);
        m_writer.startArray(2);
        number(drawing.size().width());
        number(drawing.size().height());
        m_writer.endArray();
        // Skipped for an invalid colour, which the flag written first in background() then records
        // explicitly.
        color(drawing::kFillColor, drawing.fillColor());
        unsignedNumber(drawing::kRestrictions, drawing.restrictions());
        key(drawing::kLayers);
        m_writer.startArray(quint64(drawing.layers().size()));
        // The loop variable hides the method of the same name, hence the call through this.
        for (const auto& layer : drawing.layers())
            this->layer(*layer);
        m_writer.endArray();
        // A drawing may have no scribble object at all, and scribble() leaves out one that holds
        // nothing.
        if (const auto scribble = drawing.scribble())
            this->scribble(*scribble);
        text(drawing::kMasterTemplateAssetUUID, drawing.masterTemplateAssetUUID());
        text(drawing::kTemplateAssetUUID, drawing.templateAssetUUID());
        text(drawing::kIdentifier, drawing.identifier());
        boolean(drawing::kOverrideMasterWidth, drawing.isOverridingMasterWidth());
        boolean(drawing::kOverrideMasterHeight, drawing.isOverridingMasterHeight());
        grid(drawing.gridConstrainer()->settings());
        text(drawing::kStyleUUID, drawing.styleUUID());
        if (drawing.stylePriorUUID() != drawing.styleUUID())
            text(drawing::kStylePriorUUID, drawing.stylePriorUUID());
        background(drawing);
        // Kept pairs follow the known fields but must still come before endMap(), as they belong
        // to this map.
        extras(drawing.codecExtras());
        m_writer.endMap();
        if (m_chunks) {
            // The names can be listed only now: they are gathered while the layers above are
            // written, and include chunks referred to from inside other chunks.
            m_writer.append(QLatin1String(kHeaderChunks));
            stringList(m_chunkNames);
        }
        m_writer.endMap();
        // A chunked encode whose lists all stay at or below the threshold refers to no chunk, so
        // it keeps the lower reader version. Otherwise the one byte is overwritten, and the
        // position goes back to the end so that it again matches the end of the data.
        if (!m_chunkNames.isEmpty()) {
            m_buffer.seek(readerVersionOffset);
            m_buffer.putChar(char(TXDrawingCodec::kChunkedReaderVersion));
            m_buffer.seek(m_buffer.size());
        }
    }

    // Each field only when it is not what a new idea space has.
    void background(const TXBaseDrawing& drawing)
    {
        // An absent fill colour alone would not tell "no fill" from a file that just lacks the
        // field, so the lack of a fill gets a flag of its own.
        boolean(drawing::kNoFill, !drawing.fillColor().isValid());
        integer(drawing::kBackgroundFillStyle, drawing.backgroundFillStyle(), kTXBackgroundFillSolid);
        gradient(drawing::kFillGradient, drawing.fillGradient());
        number(drawing::kGradientAngle, drawing.gradientAngleInDegrees(), 0);
        // Both coordinates are written as soon as one differs from zero, because the pair is
        // stored as a single array.
        if (const QPointF centre = drawing.gradientRelativeCenterPosition(); centre.x() != 0 || centre.y() != 0) {
            key(drawing::kGradientCenter);
            m_writer.startArray(2);
            number(centre.x());
            number(centre.y());
            m_writer.endArray();
        }
        color(drawing::kPageBreakColor, drawing.pageBreakColor(), kTXDefaultPageBreakColor);
        if (const QByteArray image = drawing.backgroundImagePNGData(); !image.isEmpty()) {
            key(drawing::kBackgroundImage);
            // A byte array goes out as a CBOR byte string, so the PNG data is stored as it is,
            // without a text encoding.
            m_writer.append(image);
        }
        integer(drawing::kBackgroundImageTechnique, drawing.backgroundImageTechnique(), kTXBackgroundImageTile);
        number(drawing::kBackgroundImageOpacity, drawing.backgroundImageOpacity(), 1);
        // These two switches count as on by default, so it is a 0 that gets written; the two
        // fields after them use -1 as the value that is left out, which makes 0 a real, stored
        // choice there.
        integer(drawing::kAutoGrowVertically, drawing.autoGrowVertically(), 1);
        integer(drawing::kAutoGrowHorizontally, drawing.autoGrowHorizontally(), 1);
        integer(drawing::kOrientation, drawing.orientation(), -1);
        integer(drawing::kTransitionType, drawing.transitionType(), -1);
        text(drawing::kTransitionSpecifier, drawing.transitionSpecifier());
    }

    // A chunk file: a run of layer figures or of collection items.
    void chunk(const ChunkList& list, size_t begin, size_t end)
    {
        // A chunk carries the same signature tag as the head but its own format name, so the two
        // kinds of file can be told apart from their first bytes. Its header holds no version; the
        // head's reader version is what rises when chunks are in use.
        m_writer.append(QCborKnownTags::Signature);
        m_writer.startMap(2);
        m_writer.append(QLatin1String(kHeaderFormat));
        m_writer.append(QLatin1String(kChunkFormatName));
        m_writer.append(QLatin1String(kChunkRecords));
        // The range is half open: begin 10 and end 14 give four records, 10 to 13.
        m_writer.startArray(quint64(end - begin));
        for (size_t index = begin; index < end; ++index) {
            if (!list.holdsItems()) {
                figure(*list.figure(index));
                continue;
            }
            // Items are stored flat here. The depth number takes the place of the child arrays
            // that nodes() writes, so the order of the entries carries the shape of the tree and
            // must not change.
            const ChunkEntry& entry = list.item(index);
            const QCborMap extras = nodeExtras(*entry.node);
            // The array length tells a reader whether extras follow: three elements are depth,
            // figure and collapsed state, and a fourth is the extras map. nodes() uses the same
            // two lengths for different contents.
            m_writer.startArray(extras.isEmpty() ? 3 : 4);
            m_writer.append(qint64(entry.depth));
            figure(*entry.figure);
            m_writer.append(entry.node->collapsed());
            if (!extras.isEmpty())
                QCborValue(extras).toCbor(m_writer);
            m_writer.endArray();
        }
        m_writer.endArray();
        m_writer.endMap();
    }

    // Lets callers outside the class write one bare record, with no signature or header around it.
    void figureRecord(const TXBaseFigure& figure) { this->figure(figure); }

    // The inner method writes a key and its map, which is half of nothing on its own, so a
    // one-pair map is put around it. The meta fields thus sit one level down in the result.
    void metaMap(const TXFigureMeta& meta)
    {
        m_writer.startMap();
        this->meta(meta);
        m_writer.endMap();
    }

private:
    // Every key must be followed by exactly one value. The helpers below decide whether to skip a
    // field before writing its key, so a key is not left without its value.
    void key(int field) { m_writer.append(qint64(field)); }

    // Whole numbers are written as integers and exact floats as floats: most
    // geometry is whole points, and the files stay small.
    void number(double value)
    {
        // For example 12.0 becomes the integer 12, 0.5 a four-byte float because it survives the
        // round trip, and 0.1 stays a double because it does not. The bound lies just under 2^53,
        // where doubles still hold each whole number and the cast fits. NaN equals nothing and
        // ends up as a double, infinity as a float. A reader has to accept all three forms for the
        // same field.
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
            m_writer.append(qint64(value));
        else if (double(float(value)) == value)
            m_writer.append(float(value));
        else
            m_writer.append(value);
    }

    void number(int field, double value, double defaultValue)
    {
        // An exact comparison, without tolerance: a value that differs from the default in its
        // last bit is written.
        if (value == defaultValue)
            return;
        key(field);
        number(value);
    }

    void integer(int field, qint64 value, qint64 defaultValue = 0)
    {
        if (value == defaultValue)
            return;
        key(field);
        m_writer.append(value);
    }

    void unsignedNumber(int field, quint64 value)
    {
        // Zero is the value that is left out. A field where zero means something other than "not
        // set" cannot go through here, which is why the auto layout mask is written by hand in
        // baseFields().
        if (value == 0)
            return;
        key(field);
        m_writer.append(value);
    }

    void boolean(int field, bool value, bool defaultValue = false)
    {
        if (value == defaultValue)
            return;
        key(field);
        m_writer.append(value);
    }

    void text(int field, const QString& value)
    {
        // Null and empty strings are both skipped and so read back alike. Callers use this to
        // write optional strings without testing them first.
        if (value.isEmpty())
            return;
        key(field);
        m_writer.append(value);
    }

    // One 64-bit number with 16 bits for each of red, green, blue and alpha, so colours finer than
    // 8 bits per channel keep their precision.
    void colorValue(const QColor& color) { m_writer.append(quint64(color.rgba64())); }

    // Offsets and colours in turn; none written for no stops.
    void gradient(int field, const QGradientStops& stops)
    {
        if (stops.isEmpty())
            return;
        key(field);
        // A flat array, not one of pairs: two stops give four elements, offset, colour, offset,
        // colour.
        m_writer.startArray(quint64(stops.size()) * 2);
        for (const QGradientStop& stop : stops) {
            number(stop.first);
            colorValue(stop.second);
        }
        m_writer.endArray();
    }

    void color(int field, const QColor& value, const QColor& defaultValue = QColor())
    {
        // An invalid colour is left out just like the default one.
        if (!value.isValid() || value == defaultValue)
            return;
        key(field);
        colorValue(value);
    }

    void date(int field, const QDateTime& value)
    {
        // Validity decides, not the number, so the epoch itself is stored as 0. Milliseconds since
        // the epoch name a moment in time; the zone the value was expressed in is not stored.
        if (!value.isValid())
            return;
        key(field);
        m_writer.append(qint64(value.toMSecsSinceEpoch()));
    }

    void stringList(const QStringList& values)
    {
        m_writer.startArray(quint64(values.size()));
        for (const QString& value : values)
            m_writer.append(value);
        m_writer.endArray();
    }

    void points(const QVector<QPointF>& points)
    {
        // Coordinates alternate in one flat array, so three points give six elements. This saves
        // an array head per point in long strokes.
        m_writer.startArray(quint64(points.size()) * 2);
        for (const QPointF& point : points) {
            number(point.x());
            number(point.y());
        }
        m_writer.endArray();
    }

    // To be called between two pairs of an open map, after the fields known here. The bytes go
    // around the writer, which does not see them.
    void extras(const TXCodecExtras& extras)
    {
        // Already whole key/value pairs; the maps around them have no count.
        if (!extras.isEmpty())
            m_buffer.write(extras.encodedPairs);
    }

    void layer(const TXBaseLayer& layer)
    {
        m_writer.startMap();
        text(layer::kIdentifier, layer.identifier());
        text(layer::kName, layer.name());
        boolean(layer::kHidden, layer.isHidden());
        // The false asks for the layer's own restrictions, leaving out what it inherits; figures
        // are treated the same way in baseFields().
        unsignedNumber(layer::kRestrictions, layer.restrictionsIncludeInherited(false));
        // The comparison is strict, so a list of exactly the threshold stays inline. References go
        // under a different key than inline figures, and a layer gets one of the two keys, so the
        // key tells a reader which form follows.
        if (m_chunks && layer.figures().size() > size_t(drawingchunks::kChunkedListThreshold)) {
            key(layer::kFigureChunks);
            chunkReferences(ChunkList(layer.figures()));
        } else {
            key(layer::kFigures);
            m_writer.startArray(quint64(layer.figures().size()));
            for (const auto& figure : layer.figures())
                this->figure(*figure);
            m_writer.endArray();
        }
        extras(layer.codecExtras());
        m_writer.endMap();
    }

    void grid(const TXGridSettings& grid)
    {
        const TXGridSettings defaults;
        // Settings equal to the defaults leave no trace at all, not even an empty map.
        if (grid == defaults)
            return;
        key(drawing::kGrid);
        m_writer.startMap();
        integer(grid::kStyle, grid.style, defaults.style);
        number(grid::kMajorSize, grid.majorSize, defaults.majorSize);
        number(grid::kMinorStepsPerMajor, grid.minorStepsPerMajor, defaults.minorStepsPerMajor);
        color(grid::kMajorLineColor, grid.majorLineColor, defaults.majorLineColor);
        color(grid::kMinorLineColor, grid.minorLineColor, defaults.minorLineColor);
        boolean(grid::kHorizontalDrawn, grid.horizontalDrawn);
        boolean(grid::kVerticalDrawn, grid.verticalDrawn);
        boolean(grid::kHorizontalSnapEnabled, grid.horizontalSnapEnabled);
        boolean(grid::kVerticalSnapEnabled, grid.verticalSnapEnabled);
        m_writer.endMap();
    }

    void rect(const QRectF& r)
    {
        m_writer.startArray(4);
        number(r.x());
        number(r.y());
        number(r.width());
        number(r.height());
        m_writer.endArray();
    }

    void scribble(const TXBaseScribble& scribble)
    {
        // Restrictions and kept extras are reason enough to write an empty scribble; otherwise
        // they would be lost on the next save.
        if (scribble.isEmpty() && scribble.restrictions() == 0 && scribble.codecExtras().isEmpty())
            return;
        key(drawing::kScribble);
        m_writer.startMap();
        unsignedNumber(scribble::kRestrictions, scribble.restrictions());
        // Strokes and other marks share one list in memory but are stored in two arrays, so they
        // are counted first to give each array its length.
        quint64 strokeCount = 0;
        quint64 markCount = 0;
        for (const TXScribbleStroke& mark : scribble.strokes())
            ++(mark.kind == TXScribbleStroke::Kind::Stroke ? strokeCount : markCount);
        if (strokeCount > 0) {
            key(scribble::kStrokes);
            m_writer.startArray(strokeCount);
            for (const TXScribbleStroke& stroke : scribble.strokes()) {
                // Skipped here and written in the second pass, which also notes where the mark
                // stood among the strokes.
                if (stroke.kind != TXScribbleStroke::Kind::Stroke)
                    continue;
                const TXScribblePen defaults;
                m_writer.startMap();
                text(scribble::kBrushName, stroke.pen.brushName);
                color(scribble::kColor, stroke.pen.color, defaults.color);
                number(scribble::kWidth, stroke.pen.width, defaults.width);
                number(scribble::kOpacity, stroke.pen.opacity, defaults.opacity);
                boolean(scribble::kEraser, stroke.pen.eraser);
                key(scribble::kPoints);
                points(stroke.points);
                // Pressures have an array and a count of their own next to the points. They are
                // plain floats throughout, without the choice of form that number() makes.
                key(scribble::kPressures);
                m_writer.startArray(quint64(stroke.pressures.size()));
                for (const float pressure : stroke.pressures)
                    m_writer.append(pressure);
                m_writer.endArray();
                boolean(scribble::kSizePressureSensitive, stroke.pen.sizePressureSensitive);
                boolean(scribble::kColorPressureSensitive, stroke.pen.colorPressureSensitive);
                m_writer.endMap();
            }
            m_writer.endArray();
        }
        if (markCount > 0) {
            key(scribble::kMarks);
            m_writer.startArray(markCount);
            // Splitting the list loses the order between strokes and marks, so each mark keeps the
            // number of strokes before it. For stroke, stroke, mark, stroke, mark the positions
            // are 2 and 3. Marks with the same position keep their order through the array.
            qint64 strokesBefore = 0;
            for (const TXScribbleStroke& mark : scribble.strokes()) {
                if (mark.kind == TXScribbleStroke::Kind::Stroke) {
                    ++strokesBefore;
                    continue;
                }
                m_writer.startMap();
                // A mark ahead of the first stroke has position 0, which integer() leaves out.
                integer(scribble::kMarkPosition, strokesBefore);
                // A mark that is no image is stored as an erasure, which consists of its rectangle
                // alone.
                const bool image = mark.kind == TXScribbleStroke::Kind::Image;
                integer(scribble::kMarkKind, image ? scribble::kMarkKindImage : scribble::kMarkKindErasure);
                key(scribble::kMarkRect);
                rect(mark.rect);
                if (image) {
                    key(scribble::kMarkImage);
                    // Encoded bytes that are already at hand are written back as they are, which
                    // spares compressing the image on each save and keeps the stored bytes the
                    // same.
                    m_writer.append(mark.imageData.isEmpty() ? pngData(mark.image) : mark.imageData);
                }
                m_writer.endMap();
            }
            m_writer.endArray();
        }
        extras(scribble.codecExtras());
        m_writer.endMap();
    }

    static QByteArray pngData(const QImage& image)
    {
        QByteArray data;
        // The buffer writes straight into the array, so the data is complete once save() returns.
        // A null image leaves it empty.
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return data;
    }

    void links(const TXFigureLinks& links)
    {
        // The two UUIDs are stored as one pair, and the asset's decides whether it is written at
        // all.
        if (!links.masterAssetUUID.isEmpty()) {
            key(figure::kMasterLink);
            m_writer.startArray(2);
            m_writer.append(links.masterAssetUUID);
            m_writer.append(links.masterFigureUUID);
            m_writer.endArray();
        }
        boolean(figure::kOverrideMasterOrigin, links.overrideMasterOrigin);
        this->text(figure::kSyncDigest, links.syncDigest);
        text(figure::kPrincipalFigureUUID, links.principalFigureUUID);
        text(figure::kLeadingFigureUUID, links.leadingFigureUUID);
        text(figure::kFigureBundleUUID, links.figureBundleUUID);
    }

    // Translates to the numbers of the file format, which keeps stored files independent of the
    // order of the enum. A new kind needs a case here and, if it has fields, one in figure(). The
    // 0 is for unknown figures, which figure() writes before it gets as far as asking for a code.
    static int kindCode(TXFigureKind kind)
    {
        switch (kind) {
        case TXFigureKind::Shape: return kind::kShape;
        case TXFigureKind::Asset: return kind::kAsset;
        case TXFigureKind::Text: return kind::kText;
        case TXFigureKind::Image: return kind::kImage;
        case TXFigureKind::Line: return kind::kLine;
        case TXFigureKind::Group: return kind::kGroup;
        case TXFigureKind::Collection: return kind::kCollection;
        case TXFigureKind::JumpAnchor: return kind::kJumpAnchor;
        case TXFigureKind::Unknown: break;
        }
        return 0;
    }

    // A record is an array of kind code and field map. The method is the centre of the recursion:
    // group members, collection roots and items come back here, so a figure is stored in the same
    // form wherever it sits.
    void figure(const TXBaseFigure& figure)
    {
        if (figure.kind() == TXFigureKind::Unknown) {
            // The stored bytes are a whole record including its array head, so they count as one
            // item in the surrounding list and nothing may be written around them.
            m_buffer.write(static_cast<const TXUnknownFigure&>(figure).encodedRecord());
            return;
        }
        m_writer.startArray(2);
        m_writer.append(qint64(kindCode(figure.kind())));
        m_writer.startMap();
        baseFields(figure);
        switch (figure.kind()) {
        case TXFigureKind::Shape:
            shapeFields(static_cast<const TXBaseShape&>(figure));
            break;
        case TXFigureKind::Asset:
        case TXFigureKind::Text:
        case TXFigureKind::Image:
            assetFields(static_cast<const TXAssetFigure&>(figure));
            break;
        case TXFigureKind::Line:
            lineFields(static_cast<const TXLineFigure&>(figure));
            break;
        case TXFigureKind::Group:
            groupFields(static_cast<const TXGroupFigure&>(figure));
            break;
        case TXFigureKind::Collection:
            collectionFields(static_cast<const TXCollectionFigure&>(figure));
            break;
        // A jump anchor has no fields beyond the common ones written above.
        case TXFigureKind::JumpAnchor:
        case TXFigureKind::Unknown:
            break;
        }
        extras(figure.codecExtras());
        m_writer.endMap();
        m_writer.endArray();
    }

    void baseFields(const TXBaseFigure& figure)
    {
        const TXFigureStyle defaults;
        const TXFigureStyle& style = figure.style();
        text(figure::kUUID, figure.uuid());
        // These two kinds store no rectangle. Lines write their points in lineFields() and groups
        // their members in groupFields(), and the extent has to come from those.
        if (figure.kind() != TXFigureKind::Line && figure.kind() != TXFigureKind::Group) {
            const QRectF bounds = figure.bounds();
            key(figure::kBounds);
            m_writer.startArray(4);
            number(bounds.x());
            number(bounds.y());
            number(bounds.width());
            number(bounds.height());
            m_writer.endArray();
        }
        number(figure::kRotation, figure.rotationAngleInDegrees(), 0);
        unsignedNumber(figure::kRestrictions, figure.restrictionsIncludeInherited(false));
        color(figure::kPenColor, style.penColor, defaults.penColor);
        number(figure::kPenWidth, style.penWidth, defaults.penWidth);
        text(figure::kDashedPattern, style.dashedPattern);
        integer(figure::kFillStyle, style.fillStyle, defaults.fillStyle);
        color(figure::kFillColor, style.fillColor, defaults.fillColor);
        boolean(figure::kShadowed, style.shadowed);
        color(figure::kShadowColor, style.shadowColor, defaults.shadowColor);
        number(figure::kShadowBlur, style.shadowBlur, defaults.shadowBlur);
        // The offset is stored as a pair, so a change in one direction writes both values.
        if (style.shadowXOffset != defaults.shadowXOffset || style.shadowYOffset != defaults.shadowYOffset) {
            key(figure::kShadowOffset);
            m_writer.startArray(2);
            number(style.shadowXOffset);
            number(style.shadowYOffset);
            m_writer.endArray();
        }
        number(figure::kCornerRadius, style.cornerRadius, defaults.cornerRadius);
        number(figure::kOpacity, style.opacity, defaults.opacity);
        number(figure::kFlagSize, figure.flagSize(), 0);
        // --- adornments ---
        integer(figure::kFlagLocation, figure.flagLocation(), kTXDefaultFlagLocation);
        // On the left is the default here, so it is the false that gets written.
        boolean(figure::kCheckboxFlagOnLeft, figure.isCheckboxFlagOnLeft(), true);
        boolean(figure::kShapeEnclosesAdornments, figure.doesShapeEncloseAdornments());
        if (!figure.decorationImage().isNull()) {
            key(figure::kDecorationImage);
            m_writer.append(TXBaseFigure::decorationImageData(figure.decorationImage()));
        }
        // --- end of adornments ---
        number(figure::kExternalMargin, figure.externalMargin(), 0);
        boolean(figure::kSizedProportionally, figure.isSizedProportionally());
        gradient(figure::kFillGradient, style.fillGradient);
        number(figure::kGradientAngle, style.gradientAngleInDegrees, defaults.gradientAngleInDegrees);
        boolean(figure::kUseSmartFillColor, style.useSmartFillColor);
        boolean(figure::kUseSmartTextColor, style.useSmartTextColor);
        // For a point, isNull() means that both coordinates are zero, so the centre at the origin
        // is the one left out.
        if (!style.gradientRelativeCenterPosition.isNull()) {
            key(figure::kGradientCenter);
            m_writer.startArray(2);
            number(style.gradientRelativeCenterPosition.x());
            number(style.gradientRelativeCenterPosition.y());
            m_writer.endArray();
        }
        integer(figure::kShadowEffect, style.shadowEffect);
        boolean(figure::kAutoUseAsTextShadow, style.autoUseAsTextShadow);
        // Each bool is multiplied by its flag, giving the flag or 0, and the sum combines them.
        // Neither flip gives 0, which leaves the field out.
        unsignedNumber(figure::kFlips, figure.isFlippedHorizontally() * kTXFigureFlipHorizontal
                                           + figure.isFlippedVertically() * kTXFigureFlipVertical);
        // Compared with its own default rather than zero, so that a mask of 0 is stored when it is
        // not the default.
        if (figure.autoLayoutMask() != kTXBaseFigureDefaultAutoLayoutMask) {
            key(figure::kAutoLayoutMask);
            m_writer.append(quint64(figure.autoLayoutMask()));
        }
        boolean(figure::kAutoSpaceBelow, figure.isAutoSpaceBelow());
        text(figure::kStyleUUID, figure.styleUUID());
        if (!figure.attributes().isEmpty()) {
            key(figure::kAttributes);
            QCborValue::fromVariant(figure.attributes()).toCbor(m_writer);
        }
        // An empty UUID means the figure is stuck to nothing, and then the relative position is
        // dropped as well.
        if (!figure.figureUUIDOfStuckFigure().isEmpty()) {
            key(figure::kStuck);
            m_writer.startArray(3);
            m_writer.append(figure.figureUUIDOfStuckFigure());
            number(figure.stuckRelativePosition().x());
            number(figure.stuckRelativePosition().y());
            m_writer.endArray();
        }
        if (!figure.meta().isDefault())
            meta(figure.meta());
        links(figure.links());
        // The prior style is stored only where it differs, since for most uses it would just
        // repeat the UUID written above.
        if (figure.stylePriorUUID() != figure.styleUUID())
            text(figure::kStylePriorUUID, figure.stylePriorUUID());
        text(figure::kSpecificStyleKey, figure.assignedKeyForSpecificStyle());
        text(figure::kDisplayableSpecificStyleKey, figure.assignedDisplayableKeyForSpecificStyle());
        // The note is stored in the same form as a figure's text, through the same method.
        if (!figure.ownNote().isEmpty()) {
            key(figure::kNote);
            attributedString(figure.ownNote());
        }
    }

    void meta(const TXFigureMeta& meta)
    {
        const TXFigureMeta defaults;
        // Writes its own key, unlike the methods that write a bare value such as
        // attributedString(). It must therefore be called inside an open map.
        key(figure::kMeta);
        m_writer.startMap();
        if (!meta.tagUUIDs.isEmpty()) {
            // The tags are sorted so that the same tags give the same bytes on each save. Chunk
            // digests are taken over these bytes, and a changing order would make an unchanged
            // chunk look different.
            QStringList tags = meta.tagUUIDs.values();
            tags.sort();
            key(meta::kTagUUIDs);
            stringList(tags);
        }
        boolean(meta::kUseStartDate, meta.useStartDate);
        date(meta::kStartDate, meta.startDate);
        integer(meta::kStartDateTechnique, meta.startDateTechnique);
        boolean(meta::kUseDueDate, meta.useDueDate);
        date(meta::kDueDate, meta.dueDate);
        integer(meta::kDueDateTechnique, meta.dueDateTechnique);
        boolean(meta::kUseDoneDate, meta.useDoneDate);
        date(meta::kDoneDate, meta.doneDate);
        integer(meta::kTaskDuration, meta.taskDuration);
        integer(meta::kTaskDurationUnits, meta.taskDurationUnits, defaults.taskDurationUnits);
        integer(meta::kPriority, meta.priority);
        integer(meta::kRating, meta.rating);
        integer(meta::kPercentComplete, meta.percentComplete);
        boolean(meta::kCheckmarkVisible, meta.checkmarkVisible);
        integer(meta::kCheckedValue, meta.checkedValue);
        if (!meta.resources.isEmpty()) {
            key(meta::kResources);
            // Keyed by the resources' own names in a map of known size, unlike the field-number
            // maps around it. The value is just the percentage.
            m_writer.startMap(quint64(meta.resources.size()));
            for (auto it = meta.resources.cbegin(); it != meta.resources.cend(); ++it) {
                m_writer.append(it.key());
                m_writer.append(quint64(it.value().percentComplete()));
            }
            m_writer.endMap();
        }
        integer(meta::kResourcesTechnique, meta.resourcesTechnique);
        if (!meta.customData.isEmpty()) {
            key(meta::kCustomData);
            m_writer.startMap(quint64(meta.customData.size()));
            for (auto it = meta.customData.cbegin(); it != meta.customData.cend(); ++it) {
                m_writer.append(it.key());
                // Custom values are stored in two forms, text and double. The CBOR type of the
                // value tells them apart, so no extra marker is written.
                if (it.value().typeId() == QMetaType::QString)
                    m_writer.append(it.value().toString());
                else
                    m_writer.append(it.value().toDouble());
            }
            m_writer.endMap();
        }
        if (!meta.references.isEmpty()) {
            key(meta::kReferences);
            m_writer.startArray(quint64(meta.references.size()));
            for (const TXReference& reference : meta.references) {
                // Type and target stay together as a pair, so a reference with an empty UUID still
                // keeps its place in the list.
                m_writer.startArray(2);
                m_writer.append(reference.referenceTypeUUID);
                m_writer.append(reference.jumpUUID);
                m_writer.endArray();
            }
            m_writer.endArray();
        }
        if (meta.action)
            action(*meta.action);
        boolean(meta::kActionsVisible, meta.actionsVisible, defaults.actionsVisible);
        text(meta::kJumpUUID, meta.jumpUUID);
        // --- adornments ---
        boolean(meta::kPercentCompleteToFromChildren, meta.percentCompleteToFromChildren);
        boolean(meta::kPercentCompleteFromResources, meta.percentCompleteFromResources);
        // --- end of adornments ---
        m_writer.endMap();
    }

    void action(const TXBaseAction& action)
    {
        key(meta::kAction);
        m_writer.startMap();
        integer(action::kType, action.type());
        integer(action::kDirection, action.direction());
        // Fully encoded text is plain ASCII, with a space as %20 for example, and can be parsed
        // back without ambiguity. An empty URL gives an empty string and so leaves no field.
        text(action::kWebURL, action.webURL().toString(QUrl::FullyEncoded));
        text(action::kWebLinkTitle, action.webLinkTitle());
        text(action::kEmailTo, action.emailTo());
        text(action::kEmailSubject, action.emailSubject());
        text(action::kFileURL, action.fileURL().toString(QUrl::FullyEncoded));
        text(action::kJumpTargetUUID, action.jumpTargetUUID());
        text(action::kAppleScript, action.appleScript());
        m_writer.endMap();
    }

    void shapeFields(const TXBaseShape& shape)
    {
        // The default shape is left out. Assets and collections go through here too, so the rule
        // is the same for all figures with a shape.
        if (shape.shapeShifterName() != TXShapeShifter::defaultShapeName())
            text(figure::kShapeShifterName, shape.shapeShifterName());
    }

    void assetFields(const TXAssetFigure& asset)
    {
        shapeFields(asset);
        text(figure::kAssetUUID, asset.assetUUID());
        // The default depends on the asset itself, so the same value can be written for one figure
        // and left out for another.
        integer(figure::kDisplayingAs, asset.displayingAs(), asset.defaultDisplayingAs());
        number(figure::kInternalMargin, asset.internalMargin(), kTXDefaultInternalMargin);
        boolean(figure::kFreeFormSizing, asset.isFreeFormSizing());
        boolean(figure::kAutoSizing, asset.isAutoSizing());
        integer(figure::kTextVerticalAlignment, asset.textVerticalAlignment());
        number(figure::kMinHeight, asset.minHeight(), 0);
        text(figure::kSecondaryAssetUUID, asset.secondaryAssetUUID());
        integer(figure::kDisplayPage, asset.displayPage(), 1);
        boolean(figure::kCaptionVisible, asset.isCaptionVisible());
        const QSizeF iconSize = asset.iconSize();
        // QSizeF compares with a small tolerance, so a size that differs from the standard one by
        // rounding alone is not written.
        if (iconSize != QSizeF(kTXAssetFigureIconSide, kTXAssetFigureIconSide)) {
            key(figure::kIconSize);
            m_writer.startArray(2);
            number(iconSize.width());
            number(iconSize.height());
            m_writer.endArray();
        }
        boolean(figure::kCaptionWithinShapeBorder, asset.isCaptionWithinShapeBorder());
        this->text(figure::kPreviewShapeShifterName, asset.previewShapeShifterName());
        boolean(figure::kAutoInflateToAvoidClipping, asset.autoInflateToAvoidClipping());
        // --- text look ---
        const TXAssetFigureRareFields lookDefaults;
        gradient(figure::kTextGradient, asset.textGradient());
        number(figure::kTextGradientAngle, asset.textGradientAngleInDegrees(), lookDefaults.textGradientAngleInDegrees);
        boolean(figure::kTextShadowed, asset.isTextShadowed());
        color(figure::kTextShadowColor, asset.textShadowColor(), lookDefaults.textShadowColor);
        number(figure::kTextShadowBlur, asset.textShadowBlur(), lookDefaults.textShadowBlur);
        if (asset.textShadowXOffset() != lookDefaults.textShadowXOffset
            || asset.textShadowYOffset() != lookDefaults.textShadowYOffset) {
            key(figure::kTextShadowOffset);
            m_writer.startArray(2);
            number(asset.textShadowXOffset());
            number(asset.textShadowYOffset());
            m_writer.endArray();
        }
        if (!asset.textFormatter().isEmpty()) {
            key(figure::kTextFormatter);
            QCborValue::fromVariant(asset.textFormatter()).toCbor(m_writer);
        }
        this->text(figure::kPlaceholderText, asset.placeholderText());
        // --- end of text look ---
        const TXAttributedString& text = asset.activeText();
        // From here on the local variable hides the method of the same name, so the calls below
        // have to go through this.
        if (!text.isEmpty()) {
            key(figure::kText);
            attributedString(text);
        }
        // Tested apart from the text, so a figure whose text is empty still keeps the look that
        // newly typed text will get.
        if (!asset.defaultActiveTextAttributes().isEmpty()) {
            key(figure::kDefaultTextAttributes);
            attributes(asset.defaultActiveTextAttributes());
        }
        // Written only for a figure with a switch of its own: the others
        // follow the user default.
        if (const std::optional<bool> detect = asset.detectInlineMetaSetting()) {
            key(figure::kDetectInlineMeta);
            m_writer.append(*detect);
        }
        // The equation's alignment and notation are stored along with its source, and for other
        // assets none of the three is written.
        if (asset.isPDFEquation()) {
            this->text(figure::kEquation, asset.equation());
            integer(figure::kEquationAlignment, asset.equationAlignment());
            integer(figure::kEquationNotation, asset.equationNotation());
        }
        // As with the inline meta switch above, false differs from "not set". The value is
        // therefore appended directly, since boolean() would drop a false.
        if (const std::optional<bool> render = asset.renderMarkdownSetting()) {
            key(figure::kRenderMarkdown);
            m_writer.append(*render);
        }
        boolean(figure::kPlaceholder, asset.isPlaceholder());
        // Raw bytes travel as Base64 text in these fields. No bytes give an empty string, which
        // text() skips, so no separate test is needed.
        this->text(figure::kSyncFileBookmark, QString::fromLatin1(asset.syncFileBookmark().toBase64()));
        this->text(figure::kSyncFileLastKnownPath, asset.syncFileLastKnownPath());
        integer(figure::kSyncFileDirection, asset.syncFileDirection());
        this->text(figure::kSyncFileDigest, QString::fromLatin1(asset.syncFileDigest().toBase64()));
        date(figure::kSyncFileDate, asset.syncFileDate());
        this->text(figure::kBackingFileDigest, QString::fromLatin1(asset.backingFileDigest().toBase64()));
    }

    // Here presence decides, not the value: a run that states "not italic" or an offset of 0 is
    // stored, since that differs from a run that says nothing about it. The helpers that leave out
    // defaults would blur this, so each value is appended by hand. The fixed order of the tests
    // keeps the bytes the same for the same attributes.
    void attributes(const TXTextAttributes& a)
    {
        using K = TXTextAttributeKey;
        m_writer.startMap();
        if (a.has(K::FontFamily)) {
            key(text::kFontFamily);
            m_writer.append(a.fontFamily());
        }
        if (a.has(K::FontSize)) {
            key(text::kFontSize);
            number(a.fontSize());
        }
        if (a.has(K::FontWeight)) {
            key(text::kFontWeight);
            m_writer.append(qint64(a.fontWeight()));
        }
        if (a.has(K::Italic)) {
            key(text::kItalic);
            m_writer.append(a.isItalic());
        }
        if (a.has(K::ForegroundColor)) {
            key(text::kForegroundColor);
            colorValue(a.foregroundColor());
        }
        if (a.has(K::BackgroundColor)) {
            key(text::kBackgroundColor);
            colorValue(a.backgroundColor());
        }
        if (a.has(K::ParagraphStyle))
            paragraph(a.paragraphStyle());
        if (a.has(K::Link)) {
            key(text::kLink);
            m_writer.append(a.link());
        }
        if (a.has(K::Wikilink)) {
            key(text::kWikilink);
            m_writer.append(a.wikilink());
        }
        if (a.has(K::Attachment)) {
            key(text::kAttachment);
            m_writer.append(a.attachment());
        }
        if (a.has(K::BaselineOffset)) {
            key(text::kBaselineOffset);
            number(a.baselineOffset());
        }
        if (a.has(K::Strikethrough)) {
            key(text::kStrikethrough);
            m_writer.append(qint64(a.strikethrough()));
        }
        if (a.has(K::Underline)) {
            key(text::kUnderline);
            m_writer.append(qint64(a.underline()));
        }
        if (a.has(K::Superscript)) {
            key(text::kSuperscript);
            m_writer.append(qint64(a.superscript()));
        }
        if (a.has(K::ParagraphStyleUUID)) {
            key(text::kParagraphStyleUUID);
            m_writer.append(a.paragraphStyleUUID());
        }
        if (a.has(K::CharacterStyleUUID)) {
            key(text::kCharacterStyleUUID);
            m_writer.append(a.characterStyleUUID());
        }
        if (a.has(K::ParagraphOverrideKeys)) {
            key(text::kParagraphOverrideKeys);
            stringList(a.paragraphOverrideKeys());
        }
        if (a.has(K::CharacterOverrideKeys)) {
            key(text::kCharacterOverrideKeys);
            stringList(a.characterOverrideKeys());
        }
        // text face, kern, capitalisation
        if (a.has(K::FontStyleName)) {
            key(text::kFontStyleName);
            m_writer.append(a.fontStyleName());
        }
        if (a.has(K::Kern)) {
            key(text::kKern);
            number(a.kern());
        }
        if (a.has(K::Capitalization)) {
            key(text::kCapitalization);
            m_writer.append(qint64(a.capitalization()));
        }
        m_writer.endMap();
    }

    void paragraph(const TXParagraphStyle& p)
    {
        // Inside a paragraph style the fields go back to being left out at zero. The map itself is
        // written even when it stays empty, which records that the run has a paragraph style with
        // nothing but zeros in it.
        key(text::kParagraphStyle);
        m_writer.startMap();
        integer(paragraph::kAlignment, p.alignment);
        number(paragraph::kLineSpacing, p.lineSpacing, 0);
        number(paragraph::kMinimumLineHeight, p.minimumLineHeight, 0);
        number(paragraph::kMaximumLineHeight, p.maximumLineHeight, 0);
        number(paragraph::kLineHeightMultiple, p.lineHeightMultiple, 0);
        number(paragraph::kSpacingBefore, p.paragraphSpacingBefore, 0);
        number(paragraph::kSpacingAfter, p.paragraphSpacingAfter, 0);
        number(paragraph::kFirstLineHeadIndent, p.firstLineHeadIndent, 0);
        number(paragraph::kHeadIndent, p.headIndent, 0);
        number(paragraph::kTailIndent, p.tailIndent, 0);
        integer(paragraph::kListMarkerStyle, p.listMarkerStyle);
        integer(paragraph::kListLevel, p.listLevel);
        m_writer.endMap();
    }

    void snap(int field, const TXLineSnapInfo& info)
    {
        // An end that is attached to nothing leaves no field; an attached one writes all five
        // values, so their positions in the array are fixed.
        if (!info.isSet())
            return;
        key(field);
        m_writer.startArray(5);
        m_writer.append(info.figureUUID);
        m_writer.append(qint64(info.mode));
        m_writer.append(qint64(info.connectionPointIndex));
        number(info.relativePosition.x());
        number(info.relativePosition.y());
        m_writer.endArray();
    }

    void lineFields(const TXLineFigure& line)
    {
        // The points are written unconditionally, even when there are none, because a line stores
        // no bounds to fall back on.
        key(figure::kPoints);
        points(line.points());
        // Attachments exist for the two ends of a line: point 0 is the tail and the last endpoint
        // is the head.
        snap(figure::kTailSnap, line.snapInfoAtPointIndex(0));
        snap(figure::kHeadSnap, line.snapInfoAtPointIndex(line.lastEndpointIndex()));
        integer(figure::kLineType, line.lineType());
        text(figure::kHeadDecoration, line.headDecoration());
        boolean(figure::kHeadDecorationFilled, line.isHeadDecorationFilled());
        text(figure::kTailDecoration, line.tailDecoration());
        boolean(figure::kTailDecorationFilled, line.isTailDecorationFilled());
        number(figure::kDecorationScale, line.decorationScale(), 1.0);
    }

    void groupFields(const TXGroupFigure& group)
    {
        // Members are written in place, group within group. A group is not split into chunks of
        // its own, however many members it has, though a collection among them can be.
        key(figure::kMembers);
        m_writer.startArray(quint64(group.members().size()));
        for (const auto& member : group.members())
            figure(*member);
        m_writer.endArray();
    }

    void collectionFields(const TXCollectionFigure& collection)
    {
        shapeFields(collection);
        layout(collection.layout());
        integer(figure::kDynamicContentType, collection.dynamicContentType());
        text(figure::kQueryString, collection.queryString());
        this->text(figure::kSyncedCopySource, collection.syncedCopySourceCollectionUUID());
        integer(figure::kTableOfContentsTextOnlyAtLevel, collection.tableOfContentsTextOnlyAtLevel());
        integer(figure::kTableOfContentsCollapseAtLevel, collection.tableOfContentsCollapseAtLevel());
        integer(figure::kTableOfContentsStopAtLevel, collection.tableOfContentsStopAtLevel());
        const TXSyncFileLink& link = collection.syncFileLink();
        this->text(figure::kSyncFileBookmark, QString::fromLatin1(link.bookmark.toBase64()));
        this->text(figure::kSyncFileLastKnownPath, link.lastKnownPath);
        integer(figure::kSyncFileDirection, link.direction);
        this->text(figure::kSyncFileDigest, QString::fromLatin1(link.digest.toBase64()));
        date(figure::kSyncFileDate, link.date);
        if (!collection.levelDefaultStyles().isEmpty()) {
            key(figure::kLevelStyles);
            // Sorted by level, so that the same styles give the same bytes whatever order the keys
            // come in.
            QList<int> levels = collection.levelDefaultStyles().keys();
            std::sort(levels.begin(), levels.end());
            m_writer.startArray(quint64(levels.size()));
            for (int level : levels) {
                m_writer.startArray(2);
                m_writer.append(qint64(level));
                QCborValue::fromVariant(collection.levelDefaultStyle(level)).toCbor(m_writer);
                m_writer.endArray();
            }
            m_writer.endArray();
        }
        // The root is not among the items, so what its node holds beyond the figure gets a field
        // of its own here.
        if (const QCborMap extras = nodeExtras(collection.figureHierarchy()); !extras.isEmpty()) {
            key(figure::kRootNodeExtras);
            QCborValue(extras).toCbor(m_writer);
        }
        key(figure::kRoot);
        figure(*collection.rootFigure());
        const TXCollectionNode& root = collection.figureHierarchy();
        // Without children neither items key is written; figure() still adds the extras and closes
        // the map after this return.
        if (root.children.empty())
            return;
        if (m_chunks) {
            // The whole tree is flattened, so the threshold applies to the items at all depths
            // together: a few top-level items with many descendants are chunked too.
            std::vector<ChunkEntry> entries = drawingchunks::itemsInOrder(root);
            if (entries.size() > size_t(drawingchunks::kChunkedListThreshold)) {
                key(figure::kItemChunks);
                chunkReferences(ChunkList(entries));
                // Leaving here keeps the nested form out: a collection has its items either as
                // chunk references or as nested arrays, each under its own key.
                return;
            }
        }
        // Reached by plain encodes and by chunked ones whose tree is small enough to stay inline.
        key(figure::kItems);
        nodes(root.children);
    }

    QString uniqueChunkName(const TXBaseFigure& first) const
    {
        // The name comes from the run's first figure. If the encode already uses it, a number is
        // added: with "a" taken the next is "a-2", then "a-3". The caller must reserve the result
        // before asking for another name.
        const QString base = drawingchunks::chunkNameFor(first.uuid());
        QString name = base;
        for (int suffix = 2; m_chunks->cache.isNameUsed(name); ++suffix)
            name = base + QLatin1Char('-') + QString::number(suffix);
        return name;
    }

    // The stored chunk whose run starts at `begin` and holds the same
    // figures (in the same states) as the list there, if any; `dirty` tells
    // whether one of them changed since.
    const TXDrawingChunkCache::Chunk* matchingStoredRun(const ChunkList& list, size_t begin, QString* name,
                                                        bool* dirty) const
    {
        const TXDrawingChunkCache& cache = m_chunks->cache;
        // Looked up by the address of the first figure, so a stored run can be found at any
        // position in the list, for instance after figures were inserted ahead of it.
        const QString* stored = cache.storedChunkStartingWith(list.figure(begin));
        if (!stored)
            return nullptr;
        const TXDrawingChunkCache::Chunk* chunk = cache.storedChunk(*stored);
        const size_t length = chunk ? chunk->size() : 0;
        // A length of 0 also covers a chunk the cache no longer has. The second test keeps the
        // comparison below within the list, and the third lets a stored chunk be claimed once per
        // encode.
        if (length == 0 || begin + length > list.size() || cache.isNameUsed(*stored))
            return nullptr;
        // Every save goes through every record: the addresses alone, side
        // by side, with a test against the span of the dirty ones that is
        // cheap enough to leave the loop as fast as memory.
        const TXBaseFigure* const* addresses = chunk->addresses.data();
        const auto [lowestDirty, dirtySpan] = cache.dirtySpan();
        bool mayBeDirty = false;
        for (size_t index = 0; index < length; ++index) {
            const TXBaseFigure* figure = list.figure(begin + index);
            if (addresses[index] != figure)
                return nullptr;
            // One unsigned subtraction tests both ends of the span. With the lowest at 1000 and a
            // span of 200, address 1100 gives 100 and may be dirty, while 900 wraps round to a
            // huge number and cannot be. A clean figure inside the span also passes, so this is a
            // hint that is checked exactly later.
            mayBeDirty |= quintptr(figure) - lowestDirty <= dirtySpan;
        }
        // Without a figure come or gone since, an address is still its figure.
        if (!cache.addressesHold()) {
            // A freed address can be given to a new figure, which would then pass the comparison
            // above although it is not the one stored. An expired weak pointer gives that away.
            for (const auto& figure : chunk->figures) {
                if (figure.expired())
                    return nullptr;
            }
        }
        // Items' chunks hold their nodes' states, a layer's none: a run is
        // never read back as the other kind.
        if (chunk->states.size() != (list.holdsItems() ? length : 0))
            return nullptr;
        // A figure can stay the same while its item moves to another depth or collapses. That is
        // part of the chunk's records, so the run no longer counts as a match, rather than as a
        // dirty one.
        if (list.holdsItems()) {
            for (size_t index = 0; index < length; ++index) {
                const ChunkEntry& entry = list.item(begin + index);
                if (chunk->states[index] != drawingchunks::itemState(entry.depth, *entry.node))
                    return nullptr;
            }
        }
        *dirty = false;
        // The exact test runs only when some address fell into the span, and stops at the first
        // dirty figure. A dirty run is still returned as a match: its figures and their order are
        // unchanged, and just its contents need encoding.
        for (size_t index = 0; mayBeDirty && index < length && !*dirty; ++index)
            *dirty = cache.isDirty(addresses[index]);
        *name = *stored;
        return chunk;
    }

    // The head of a CBOR array of `count` items, for items written as bytes.
    void arrayHeader(quint64 count)
    {
        // In CBOR the top three bits name the type, here an array, and the low five hold the count
        // if it is below 24 or else say how many bytes of count follow. A count of 5 is the single
        // byte 0x85.
        constexpr char kArray = char(0x80);
        if (count < 24) {
            m_buffer.putChar(char(kArray | char(count)));
            return;
        }
        const int bytes = count <= 0xff ? 1 : count <= 0xffff ? 2 : count <= 0xffffffffull ? 4 : 8;
        // The codes 24 to 27 announce 1, 2, 4 or 8 bytes of count. For 300 that is two bytes, so
        // the head starts with 0x99, and the loop adds 0x01 and 0x2C, highest byte first.
        m_buffer.putChar(char(kArray | char(bytes == 1 ? 24 : bytes == 2 ? 25 : bytes == 4 ? 26 : 27)));
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
            m_buffer.putChar(char((count >> shift) & 0xff));
    }

    // The list as references to runs. Where the list holds a stored run
    // unchanged, that run stays; elsewhere runs are cut by the figures'
    // UUIDs, which brings them back in step with the stored ones.
    void chunkReferences(const ChunkList& list)
    {
        using namespace drawingchunks;
        // Works in two passes. The first divides the whole list into runs and settles their names;
        // the second writes one reference per run and encodes the runs that need it. The array
        // head needs the number of runs, and encoding a run can claim names for lists nested in
        // it, so this list's own claims have to be made before.
        TXDrawingChunkCache& cache = m_chunks->cache;
        struct Run {
            size_t begin;
            size_t end;
            QString name;
            // Null for a newly cut run. The pointer is kept while other chunks are claimed and
            // noted, so it relies on the cache leaving stored chunks in place during an encode.
            const TXDrawingChunkCache::Chunk* stored;
            bool dirty;
        };
        std::vector<Run> runs;
        size_t begin = 0;
        while (begin < list.size()) {
            QString name;
            bool dirty = false;
            if (const TXDrawingChunkCache::Chunk* stored = matchingStoredRun(list, begin, &name, &dirty)) {
                // Claimed at once, so that neither a later run nor a nested list can take the same
                // stored chunk or its name.
                cache.useStoredChunk(name);
                runs.push_back(Run{begin, begin + stored->size(), name, stored, dirty});
                begin += stored->size();
                continue;
            }
            // Cutting even one new run means figures came, went or moved. encodeChunkedDrawing()
            // then reports no exact list of changed figures.
            m_chunks->structureChanged = true;
            size_t end = begin;
            // A run ends at the first figure whose UUID marks an end once the minimum length is
            // reached, at the maximum length, or with the list, which may leave a short last run.
            // Because the mark belongs to the figure and not to its position, an insertion moves
            // the cuts near it while later ones tend to fall where they did before. A stored match
            // is tried again at the start of the next run, not inside this one.
            for (size_t index = begin; index < list.size(); ++index) {
                const size_t length = index + 1 - begin;
                end = index + 1;
                if ((length >= size_t(kMinimumRun) && endsRun(list.figure(index)->uuid()))
                    || length >= size_t(kMaximumRun))
                    break;
            }
            name = uniqueChunkName(*list.figure(begin));
            // Reserved before the next run is named, as two runs whose first figures lead to the
            // same base name would otherwise share one chunk.
            cache.reserveEncodedChunk(name);
            runs.push_back(Run{begin, end, name, nullptr, true});
            begin = end;
        }

        // The references are ready-made bytes, so the array around them is written as bytes too.
        // The surrounding map has no count, so the writer need not know that its key has received
        // a value.
        arrayHeader(quint64(runs.size()));
        for (const Run& run : runs) {
            bool unchanged = run.stored && !run.dirty;
            if (unchanged) {
                // A clean run can contain collections with chunks of their own. It can be kept
                // only if all of those are still stored and unclaimed; otherwise it is encoded
                // anew. All of them are checked before the first is claimed below.
                for (const QString& nested : run.stored->nested)
                    unchanged = unchanged && !cache.isNameUsed(nested) && cache.storedChunk(nested);
            }
            m_chunkNames.append(run.name);
            if (unchanged) {
                for (const QString& nested : run.stored->nested)
                    cache.useStoredChunk(nested);
                m_chunkNames.append(run.stored->nested);
                // The stored reference is copied as bytes, so a run without changes costs no
                // encoding and no digest.
                m_buffer.write(cache.storedReference(run.name));
                continue;
            }
            // Reached by new runs, by stored runs with a dirty figure and by those that cannot
            // keep their nested chunks. The latter two keep their name, so the new contents
            // replace the old under it.
            TXDrawingChunkCache::Chunk chunk;
            const bool items = list.holdsItems();
            chunk.reserve(run.end - run.begin, items);
            for (size_t index = run.begin; index < run.end; ++index)
                chunk.append(*list.figure(index),
                             items ? itemState(list.item(index).depth, *list.item(index).node) : 0, items);
            // A chunk needs a buffer of its own, but shares the cache and the collected data. A
            // long list nested in it comes back to chunkReferences() on this new encoder and adds
            // its own chunks.
            Encoder encoder(m_chunks);
            encoder.chunk(list, run.begin, run.end);
            const QByteArray bytes = encoder.finish();
            // Taken over the finished bytes, which include the references of nested chunks with
            // their digests. A change deep inside therefore alters the digest of each chunk around
            // it.
            chunk.digest = digestOf(bytes);
            chunk.count = qint64(run.end - run.begin);
            chunk.nested = encoder.chunkNames();
            // Built from name, count and digest, so it has to wait until those are known. It is
            // kept in the chunk for later encodes to copy.
            chunk.reference = chunkReference(run.name, chunk.count, chunk.digest);
            m_chunks->data.changedChunks.insert(run.name, bytes);
            m_chunkNames.append(chunk.nested);
            m_buffer.write(chunk.reference);
            // Comes last because the chunk is moved away; its nested names and its reference are
            // used just above.
            cache.noteEncodedChunk(run.name, std::move(chunk));
        }
    }

    // What a node holds besides its figure and state; empty for plain nodes.
    static QCborMap nodeExtras(const TXCollectionNode& node)
    {
        // Fields at their default are left out, and an empty result makes the callers write the
        // item's array one element shorter. A start number of 1 counts as the default.
        QCborMap extras;
        if (node.inheritsColors())
            extras.insert(node::kInheritsColors, true);
        if (node.childrenInheritColors())
            extras.insert(node::kChildrenInheritColors, true);
        if (!node.sortingTechniques().isEmpty()) {
            QCborArray techniques;
            for (int code : node.sortingTechniques())
                techniques.append(code);
            extras.insert(node::kSortingTechniques, techniques);
        }
        if (node.sortingRecursively())
            extras.insert(node::kSortingRecursively, true);
        if (node.startNumber() != 1)
            extras.insert(node::kStartNumber, node.startNumber());
        return extras;
    }

    // Items nest as deep as the tree; the reader limits the depth it accepts.
    void nodes(const std::vector<std::shared_ptr<TXCollectionNode>>& children)
    {
        // The nested form of items: figure, collapsed state, children and, if there are any,
        // extras. A leaf writes an empty array for its children, so the extras, when present, are
        // the fourth element in each case.
        m_writer.startArray(quint64(children.size()));
        for (const auto& node : children) {
            const QCborMap extras = nodeExtras(*node);
            m_writer.startArray(extras.isEmpty() ? 3 : 4);
            figure(*node->figure);
            m_writer.append(node->collapsed());
            nodes(node->children);
            if (!extras.isEmpty())
                QCborValue(extras).toCbor(m_writer);
            m_writer.endArray();
        }
        m_writer.endArray();
    }

    void layout(const TXCollectionLayout* layout)
    {
        if (!layout)
            return;
        key(figure::kLayout);
        if (layout->layoutKind() == TXCollectionLayoutKind::Unknown) {
            // A layout kind this code does not know is written back with its original code and its
            // settings as raw bytes, so a load and save does not lose it.
            const auto& unknown = static_cast<const TXUnknownLayout&>(*layout);
            m_writer.startArray(2);
            m_writer.append(qint64(unknown.kindCode()));
            m_buffer.write(unknown.encodedSettings());
            m_writer.endArray();
            return;
        }
        m_writer.startArray(2);
        // The enum value itself goes into the file, without a translation like the one in
        // kindCode(), so existing values must keep their numbers.
        m_writer.append(qint64(layout->layoutKind()));
        QCborValue(layout->storedSettings()).toCbor(m_writer);
        m_writer.endArray();
    }

    // Declared ahead of the buffer, which takes its address in the constructor and has to be
    // destroyed before it.
    QByteArray m_data;
    QBuffer m_buffer;
    // Starts without a device because the buffer is opened in the constructor body; nothing may be
    // written before that.
    QCborStreamWriter m_writer{static_cast<QIODevice*>(nullptr)};
    ChunkWriting* m_chunks = nullptr;
    QStringList m_chunkNames;
};

} // namespace

// Gives one self-contained block of data: with no cache the lists stay inline whatever their
// length.
QByteArray TXDrawingCodec::encodeDrawing(const TXBaseDrawing& drawing)
{
    Encoder encoder;
    encoder.drawing(drawing);
    return encoder.finish();
}

TXChunkedDrawingData TXDrawingCodec::encodeChunkedDrawing(const TXBaseDrawing& drawing, TXDrawingChunkCache& cache)
{
    ChunkWriting chunks(cache);
    // The figures changed since the last stored encode, as the stored runs
    // confirm them.
    std::optional<std::vector<std::shared_ptr<TXBaseFigure>>> exactly = cache.exactlyChangedFigures();
    // The list of changed figures is taken before this call, while the cache still describes the
    // last stored encode; encoding claims stored chunks and notes new ones in it.
    cache.beginEncode();
    Encoder encoder(&chunks);
    encoder.drawing(drawing);
    // Encoding the head also encodes the changed chunks on the way, so by now they have been
    // collected in the same data.
    chunks.data.head = encoder.finish();
    chunks.data.chunkNames = encoder.chunkNames();
    // A stored chunk no run matched: figures went away with it.
    if (!cache.encodeUsesEveryStoredChunk())
        chunks.structureChanged = true;
    // An exact list is of use only when each stored run was found again and none was cut anew.
    // Otherwise the field stays as it was created, and a caller cannot take a partial list for the
    // full one.
    if (!chunks.structureChanged)
        chunks.data.changedFigures = std::move(exactly);
    // The result is a member of a local object and would be copied without the explicit move.
    return std::move(chunks.data);
}

// The record has no signature or version, so whoever stores it must know what it is. A collection
// keeps its items inline here.
QByteArray TXDrawingCodec::encodeFigure(const TXBaseFigure& figure)
{
    Encoder encoder;
    encoder.figureRecord(figure);
    return encoder.finish();
}

// Gives a map with a single pair, the key and map a figure record would hold for the same meta.
// Unlike there, default meta is written too, as an empty or nearly empty inner map.
QByteArray TXDrawingCodec::encodeFigureMeta(const TXFigureMeta& meta)
{
    Encoder encoder;
    encoder.metaMap(meta);
    return encoder.finish();
}

// Gives the bare two-element array, the same form that texts and notes have inside a figure
// record.
QByteArray TXDrawingCodec::encodeAttributedString(const TXAttributedString& string)
{
    Encoder encoder;
    encoder.attributedString(string);
    return encoder.finish();
}

} // namespace tavlocore
