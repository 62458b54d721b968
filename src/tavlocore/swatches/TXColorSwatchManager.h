#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace tavlocore {

class TXRepositoryManager;

// A swatch is a dictionary: its name and its colours as colour strings
// (hvcore::stringForColor).
inline const QString kTXColorSwatchNameKey = QStringLiteral("Name");
inline const QString kTXColorSwatchColorStringsKey = QStringLiteral("Colors");
// Posted on the default centre, object: the manager, when swatches were
// added, saved or removed.
inline const QString kTXColorSwatchManagerModified = QStringLiteral("TXColorSwatchManagerModified");

// The swatches of one repository, in their order.
struct TXRepositoryColorSwatches {
    QString repository;
    QList<QVariantMap> swatches;
};

// The colour swatches of the repositories: each keeps "Color Swatches.plist";
// the personal repository's are the user's own, which imports and saves add
// to (a swatch of the same name is replaced). Main thread only.
class TXColorSwatchManager {
public:
    static constexpr qint64 kMaximumFileSize = 4 * 1024 * 1024;
    static constexpr qsizetype kMaximumSwatchCount = 10000;
    static constexpr qsizetype kMaximumNameLength = 256;

    // The shared instance, over the shared repository manager.
    static TXColorSwatchManager& colorSwatchManager();
    explicit TXColorSwatchManager(const TXRepositoryManager& repositories);

    TXColorSwatchManager(const TXColorSwatchManager&) = delete;
    TXColorSwatchManager& operator=(const TXColorSwatchManager&) = delete;

    // The repositories that hold swatches, in search order. Damaged files
    // count as holding none.
    QList<TXRepositoryColorSwatches> colorSwatchesByRepository();
    QList<QVariantMap> personalSwatches();

    // Reads an ".ase" or ".tavloColorSwatch" file (TXColorSwatchFiles) into
    // a personal swatch named by the file's palette, else by the file.
    bool importColorSwatchFromFile(const QString& path, QString* error = nullptr);
    // An empty name (once trimmed) becomes "Untitled".
    bool saveColorSwatchWithNameColors(const QString& name, const QList<QColor>& colors, QString* error = nullptr);
    bool removeColorSwatchWithName(const QString& name, QString* error = nullptr);

    // Reads the repositories' files again at the next question.
    void reload() { m_loaded = false; }

private:
    void load();
    bool writePersonalSwatches(const QList<QVariantMap>& swatches, QString* error);
    bool addPersonalSwatch(const QString& name, const QList<QColor>& colors, QString* error);

    const TXRepositoryManager& m_repositories;
    bool m_loaded = false;
    QList<TXRepositoryColorSwatches> m_byRepository;
    QList<QVariantMap> m_personal;
    QVariantMap m_personalUnknownKeys;
};

} // namespace tavlocore
