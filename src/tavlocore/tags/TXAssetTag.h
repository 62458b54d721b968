#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

namespace tavlocore {

class TXAssetTag;
class TXAssetTagSet;

using TXAssetTagPointer = std::shared_ptr<TXAssetTag>;
using TXAssetTagList = QList<TXAssetTagPointer>;

// A custom key marking a tag as a collection (gallery) tag, such as the
// "Journal" tag of templates; its value is true.
inline const QString kTXAssetTagCollectionKey = QStringLiteral("IsCollectionTag");

// How a tag's name is written: with its tag set's name in front ("Status/
// Urgent"; keywords have no set name), with the meta symbol "#", without
// white space, in lower case. The tag's metaString is the prefixed name
// without white space.
struct TXTagNameForm {
    bool prefixedWithTagSet = true;
    bool prefixedWithMetaSymbol = false;
    bool spacesRemoved = true;
    bool lowercased = false;
};

// One tag: a name, an emoji or an image, and custom keys, belonging to at
// most one tag set. Tags are saved by their owner (the tag set's manager or
// the project) when the caller asks it to; their setters register no undo.
// No tag has an empty name. Main thread only, except for a detached copy
// made from the property-list form.
class TXAssetTag : public std::enable_shared_from_this<TXAssetTag> {
public:
    static constexpr qsizetype kMaximumNameLength = 1024;
    static constexpr qsizetype kMaximumEmojiLength = 32;
    static constexpr qsizetype kMaximumImageSize = 1024 * 1024;
    static constexpr int kMaximumImageSide = 1024;
    static constexpr qsizetype kMaximumAttributeCount = 64;

    // A new tag with a new UUID; null for a name that is empty once white
    // space is trimmed.
    static TXAssetTagPointer assetTagWithNameImage(const QString& name, const QImage& image = {});
    // A tag with the UUID the form names, outside any set; null with the
    // reason when the form is damaged. Keys it does not know are kept.
    static TXAssetTagPointer assetTagWithPlist(const QVariantMap& plist, QString* error = nullptr);
    QVariantMap plistRepresentation() const;

    TXAssetTag(const TXAssetTag&) = delete;
    TXAssetTag& operator=(const TXAssetTag&) = delete;

    const QString& uuid() const { return m_uuid; }
    const QString& name() const { return m_name; }
    // The name as names are compared: lower case, without white space.
    const QString& compactName() const { return m_compactName; }
    // Trimmed; an empty name is refused.
    void setName(const QString& name);

    // At most one character as the editor enters it.
    const QString& emoji() const { return m_emoji; }
    void setEmoji(const QString& emoji);
    const QColor& emojiColor() const { return m_emojiColor; }
    void setEmojiColor(const QColor& color);
    // Kept as PNG; an image larger than kMaximumImageSide is scaled down.
    QImage image() const;
    void setImage(const QImage& image);
    bool hasImage() const { return !m_imageData.isEmpty(); }
    // The picture shown for the tag: its image, else its emoji drawn in its
    // emoji colour; null when it has neither.
    QImage resultingImage() const;

    // Custom keys: text, flags and numbers (an invalid value removes one).
    QVariant attributeForKey(const QString& key) const { return m_attributes.value(key); }
    void setAttributeForKey(const QVariant& value, const QString& key);
    const QVariantMap& attributes() const { return m_attributes; }

    std::shared_ptr<TXAssetTagSet> tagSet() const { return m_tagSet.lock(); }

    // The name in the given form.
    QString nameInForm(const TXTagNameForm& form) const;
    // The same, in two steps for the many tags of one set: the part before
    // the tag's own name (meta symbol, set name), made once for the set,
    // then each tag's name after it.
    static QString namePartBeforeTagInForm(const TXAssetTagSet* set, const TXTagNameForm& form);
    QString nameInFormAfterPart(const QString& partBeforeTag, const TXTagNameForm& form) const;
    // The qualified name without white space, case kept: "Status/Urgent".
    QString metaString() const { return nameInForm(TXTagNameForm{}); }

    // For the implementation.
    struct Private {};
    TXAssetTag(Private, const QString& uuid, const QString& name);

private:
    friend class TXAssetTagSet;

    QString m_uuid;
    QString m_name;
    QString m_compactName;
    QString m_emoji;
    QColor m_emojiColor;
    QByteArray m_imageData;
    QVariantMap m_attributes;
    QVariantMap m_unknownKeys;
    std::weak_ptr<TXAssetTagSet> m_tagSet;
    mutable QImage m_decodedImage;
    mutable QImage m_resultingImage;
    mutable bool m_picturesValid = false;
};

} // namespace tavlocore
