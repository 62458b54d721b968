/*
 * Builds tags, either new from a name or read back from a property list, and keeps their derived
 * data in step with what is stored. Renaming refreshes the compact name at once, while changes to
 * the emoji, its colour or the image only mark the pictures stale, and the next request for a
 * picture rebuilds them. Reading is all or nothing: one damaged field rejects the tag. Setters
 * work the other way and quietly ignore or shorten what does not fit. Names for display are put
 * together from a part shared by the whole set and the tag's own part.
 */
#include "tavlocore/tags/TXAssetTag.h"

#include "tavlocore/query/TXQueryText.h"
#include "tavlocore/stores/TXStoreReader.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include "hvcore/ColorStrings.h"
#include "platform/Localization.h"

#include <QBuffer>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QUuid>

#include <algorithm>

namespace tavlocore {

namespace {

// These keys are the saved form, shared by reading and writing. Renaming one would turn the values
// already saved under it into unknown keys.
const QString kUUIDKey = QStringLiteral("UUID");
const QString kNameKey = QStringLiteral("Name");
const QString kEmojiKey = QStringLiteral("Emoji");
const QString kEmojiColorKey = QStringLiteral("Emoji Color");
const QString kImageKey = QStringLiteral("Image");
const QString kAttributesKey = QStringLiteral("Attributes");

constexpr int kEmojiPictureSide = 64;

// Upper case, as assetTagWithPlist also makes it, because UUIDs are compared as plain strings and
// differing case would make them different tags.
QString newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Values go into the property list as they are, so only these simple types are let in. Lists,
// maps, dates and QMetaType::Float are refused.
bool isPlainAttributeValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Only PNG data whose picture is no larger than the tag allows.
bool isAcceptableImageData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size comes from the image header, so an oversized picture is turned away without
    // decoding its pixels. The limit itself is allowed: 1024 by 1024 passes, 1025 by 10 does not.
    const QSize size = reader.size();
    return reader.canRead() && size.isValid() && size.width() <= TXAssetTag::kMaximumImageSide
        && size.height() <= TXAssetTag::kMaximumImageSide;
}

// White space and case as the form asks (the meta symbol and the set's
// name are the caller's).
void applyNameForm(QString& text, const TXTagNameForm& form)
{
    if (form.spacesRemoved)
        text.removeIf([](QChar c) { return c.isSpace(); });
    if (form.lowercased)
        text = text.toLower();
}

} // namespace

// Takes both texts as given. The factories do the trimming and checking, and the property-list one
// may briefly hold a tag with an empty name before dropping it.
TXAssetTag::TXAssetTag(Private, const QString& uuid, const QString& name)
    : m_uuid(uuid), m_name(name), m_compactName(TXQueryText::compactName(name))
{
}

// Trimmed first and then cut, so leading white space does not use up the length. An image that
// cannot be stored does not stop the tag: it is made without one.
TXAssetTagPointer TXAssetTag::assetTagWithNameImage(const QString& name, const QImage& image)
{
    const QString trimmed = name.trimmed().left(kMaximumNameLength);
    if (trimmed.isEmpty())
        return nullptr;
    auto tag = std::make_shared<TXAssetTag>(Private{}, newUUID(), trimmed);
    tag->setImage(image);
    return tag;
}

// Everything is read into the tag first and judged afterwards; the checks only mark the reader,
// and the single isDamaged() test decides whether the tag is handed out.
TXAssetTagPointer TXAssetTag::assetTagWithPlist(const QVariantMap& plist, QString* error)
{
    TXStoreReader reader(plist);
    const QString uuid = reader.text(kUUIDKey);
    const QString name = reader.text(kNameKey, QString(), kMaximumNameLength).trimmed();
    auto tag = std::make_shared<TXAssetTag>(Private{}, uuid.toUpper(), name);
    tag->m_emoji = reader.text(kEmojiKey, QString(), kMaximumEmojiLength);
    tag->m_emojiColor = reader.color(kEmojiColorKey);
    tag->m_imageData = reader.data(kImageKey, kMaximumImageSize);
    tag->m_attributes = reader.scalars(kAttributesKey, kMaximumAttributeCount);
    if (QUuid::fromString(uuid).isNull())
        reader.fail(kUUIDKey);
    if (name.isEmpty())
        reader.fail(kNameKey);
    // Having no image is normal; only data that is present must pass.
    if (!tag->m_imageData.isEmpty() && !isAcceptableImageData(tag->m_imageData))
        reader.fail(kImageKey);
    if (reader.isDamaged()) {
        if (error)
            *error = platform::localizedString("A tag is damaged (“%1”).").arg(reader.damagedKey());
        return nullptr;
    }
    tag->m_unknownKeys = reader.unknownKeys();
    return tag;
}

QVariantMap TXAssetTag::plistRepresentation() const
{
    // Starting from the unknown keys carries them through a load and save. The known keys go in
    // afterwards so that they win, and empty optional fields are left out.
    QVariantMap plist = m_unknownKeys;
    plist.insert(kUUIDKey, m_uuid);
    plist.insert(kNameKey, m_name);
    if (!m_emoji.isEmpty())
        plist.insert(kEmojiKey, m_emoji);
    if (m_emojiColor.isValid())
        plist.insert(kEmojiColorKey, hvcore::stringForColor(m_emojiColor));
    if (!m_imageData.isEmpty())
        plist.insert(kImageKey, m_imageData);
    if (!m_attributes.isEmpty())
        plist.insert(kAttributesKey, m_attributes);
    return plist;
}

void TXAssetTag::setName(const QString& name)
{
    const QString trimmed = name.trimmed().left(kMaximumNameLength);
    if (trimmed.isEmpty())
        return;
    m_name = trimmed;
    // Must change together with the name: nameInFormAfterPart uses the compact name in place of
    // the real one.
    m_compactName = TXQueryText::compactName(trimmed);
}

void TXAssetTag::setEmoji(const QString& emoji)
{
    // The length counts UTF-16 units, not visible characters. A family emoji of four joined people
    // takes 11 units, so the limit leaves room for such sequences.
    m_emoji = emoji.left(kMaximumEmojiLength);
    m_picturesValid = false;
}

void TXAssetTag::setEmojiColor(const QColor& color)
{
    m_emojiColor = color;
    m_picturesValid = false;
}

// Called for its side effect: resultingImage() also fills m_decodedImage. An emoji is not an
// image, so a tag with only an emoji answers null here.
QImage TXAssetTag::image() const
{
    if (!m_picturesValid)
        resultingImage();
    return m_decodedImage;
}

void TXAssetTag::setImage(const QImage& image)
{
    m_picturesValid = false;
    // Cleared before anything else, so a null image removes the old one and a failed save cannot
    // leave it behind.
    m_imageData.clear();
    if (image.isNull())
        return;
    QImage stored = image;
    if (stored.width() > kMaximumImageSide || stored.height() > kMaximumImageSide)
        stored = stored.scaled(kMaximumImageSide, kMaximumImageSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QBuffer buffer(&m_imageData);
    buffer.open(QIODevice::WriteOnly);
    // A PNG above 1048576 bytes is dropped like a failed save, leaving the tag without an image.
    if (!stored.save(&buffer, "PNG") || m_imageData.size() > kMaximumImageSize)
        m_imageData.clear();
}

QImage TXAssetTag::resultingImage() const
{
    if (m_picturesValid)
        return m_resultingImage;
    // Set before the work, so data that cannot be decoded is tried once and not at every call; the
    // emoji then stands in. This const method writes the cached pictures, so it must not run on
    // two threads for one tag.
    m_picturesValid = true;
    m_decodedImage = QImage();
    m_resultingImage = QImage();
    if (!m_imageData.isEmpty())
        m_decodedImage = QImage::fromData(m_imageData, "PNG");
    if (!m_decodedImage.isNull()) {
        m_resultingImage = m_decodedImage;
    } else if (!m_emoji.isEmpty()) {
        QImage picture(kEmojiPictureSide, kEmojiPictureSide, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QFont font = painter.font();
        // 64 * 4 / 5 gives 51 pixels, which leaves a margin around the character.
        font.setPixelSize(kEmojiPictureSide * 4 / 5);
        painter.setFont(font);
        painter.setPen(m_emojiColor.isValid() ? m_emojiColor : QColor(Qt::black));
        painter.drawText(picture.rect(), Qt::AlignCenter, m_emoji);
        painter.end();
        m_resultingImage = picture;
    }
    return m_resultingImage;
}

void TXAssetTag::setAttributeForKey(const QVariant& value, const QString& key)
{
    if (key.isEmpty())
        return;
    // Tested first, because an invalid value is not a plain one and would be ignored below instead
    // of removing the key. At 64 keys an existing key can still be replaced, but a new one is
    // ignored.
    if (!value.isValid())
        m_attributes.remove(key);
    else if (isPlainAttributeValue(value) && (m_attributes.contains(key) || m_attributes.size() < kMaximumAttributeCount))
        m_attributes.insert(key, value);
}

// The form is applied to the set's name here, once for all its tags. With the symbol, the set and
// no spaces, "In Progress" gives "#InProgress/". Keywords and tags without a set get at most the
// symbol.
QString TXAssetTag::namePartBeforeTagInForm(const TXAssetTagSet* set, const TXTagNameForm& form)
{
    QString part = form.prefixedWithMetaSymbol ? QStringLiteral("#") : QString();
    if (form.prefixedWithTagSet && set && !set->isUnnamedTagSet()) {
        QString setPart = set->name() + QLatin1Char('/');
        applyNameForm(setPart, form);
        part.append(setPart);
    }
    return part;
}

QString TXAssetTag::nameInFormAfterPart(const QString& partBeforeTag, const TXTagNameForm& form) const
{
    // The compact name is the tag's name in both of these forms already.
    if (form.spacesRemoved && form.lowercased)
        return partBeforeTag + m_compactName;
    if (form.lowercased) {
        QString own = m_name;
        applyNameForm(own, form);
        return partBeforeTag + own;
    }
    // Completion asks for this form for thousands of tags: one allocation.
    QString text;
    text.reserve(partBeforeTag.size() + m_name.size());
    text.append(partBeforeTag).append(m_name);
    if (form.spacesRemoved) {
        // Taken after the appends, which could move the text. Only the tag's own name is stripped,
        // as the part before it already has its form: "Status/" and "Very Urgent" give
        // "Status/VeryUrgent".
        const auto own = text.begin() + partBeforeTag.size();
        text.erase(std::remove_if(own, text.end(), [](QChar c) { return c.isSpace(); }), text.end());
    }
    return text;
}

QString TXAssetTag::nameInForm(const TXTagNameForm& form) const
{
    // Holding the shared pointer keeps the set alive while its raw pointer is in use.
    const std::shared_ptr<TXAssetTagSet> set = tagSet();
    return nameInFormAfterPart(namePartBeforeTagInForm(set.get(), form), form);
}

} // namespace tavlocore
