#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QImage>
#include <QString>

namespace tavlocore {

// A person or means that tasks are assigned to. A value: the project's
// resource manager keeps the stored ones, and a changed copy is handed back
// with updateResource.
class TXResource {
public:
    // A new resource with a new UUID.
    static TXResource resource();
    static TXResource resourceWithNameEmailImage(const QString& name, const QString& email, const QImage& image);

    QString uuid() const { return m_uuid; }
    void setUUID(const QString& uuid) { m_uuid = uuid; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString email() const { return m_email; }
    void setEmail(const QString& email) { m_email = email; }
    // Null when there is none.
    QImage image() const;
    void setImage(const QImage& image);
    // The picture as stored (PNG); empty when there is none.
    QByteArray imageData() const { return m_imageData; }

    // The name as written after "@" in queries and inline meta: without
    // white space and commas.
    QString metaString() const { return metaStringOf(m_name); }
    static QString metaStringOf(const QString& name);

    bool operator==(const TXResource&) const = default;

private:
    friend class TXResourceManager;

    QString m_uuid;
    QString m_name;
    QString m_email;
    QByteArray m_imageData;
    QCborMap m_unknownEntries;
};

} // namespace tavlocore
