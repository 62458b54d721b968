#pragma once

#include <QByteArray>
#include <QColor>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace tavlocore {

// Reads the known keys of one dictionary of a stored file (property list or
// CBOR turned into QVariant), bounded. A missing key gives the default; a
// key of the wrong type or past its bound marks the dictionary damaged, and
// the caller refuses it whole. The keys it never asked for are the ones a
// newer version wrote, kept as they are.
class TXStoreReader {
public:
    static constexpr qsizetype kMaximumTextLength = 4096;

    explicit TXStoreReader(const QVariantMap& map) : m_map(map) {}

    bool isDamaged() const { return m_damaged; }
    // The first key that was wrong.
    const QString& damagedKey() const { return m_damagedKey; }

    bool contains(const QString& key) const { return m_map.contains(key); }
    QString text(const QString& key, const QString& fallback = {}, qsizetype maximumLength = kMaximumTextLength);
    bool flag(const QString& key, bool fallback);
    // Finite numbers; values outside the range are brought into it.
    double number(const QString& key, double fallback, double minimum, double maximum);
    qint64 integer(const QString& key, qint64 fallback, qint64 minimum, qint64 maximum);
    QByteArray data(const QString& key, qsizetype maximumSize);
    // A colour string (hvcore::stringForColor); the invalid colour when absent.
    QColor color(const QString& key);
    QVariantList list(const QString& key, qsizetype maximumCount);
    QVariantMap map(const QString& key);
    QStringList texts(const QString& key, qsizetype maximumCount, qsizetype maximumLength = kMaximumTextLength);
    // Scalars only (text, flag, number) under text keys.
    QVariantMap scalars(const QString& key, qsizetype maximumCount);

    // Marks the dictionary damaged for a reason the caller found.
    void fail(const QString& key);

    // The keys nobody asked for.
    QVariantMap unknownKeys() const;

private:
    const QVariant* find(const QString& key);

    QVariantMap m_map;
    QSet<QString> m_asked;
    bool m_damaged = false;
    QString m_damagedKey;
};

} // namespace tavlocore
