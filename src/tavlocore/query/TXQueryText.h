#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace tavlocore {

class TXAsset;

// How query text is compared: literally, ignoring case and diacritics.
class TXQueryText {
public:
    // Compatibility-decomposed, without combining marks, case-folded, with
    // white space runs made one blank: "Café  Noël" → "cafe noel".
    static QString fold(const QString& text);
    // Names as the query writes them: lower case, without blanks.
    static QString compactName(const QString& name);
    // What words and phrases of an organizer item are looked for in: its
    // title, journal title, note and recognised text, folded.
    static QString searchableText(const TXAsset& asset);
};

// Searchable texts kept across queries, for callers that run many over the
// same items (the smart filter counts): folding costs more than matching.
// An entry whose item changed its title, journal title, note or recognised
// text is folded again, so a kept text is never stale.
class TXQueryTextCache {
public:
    QString searchableText(const TXAsset& asset);

private:
    struct Entry {
        const TXAsset* asset = nullptr;
        QString title;
        QString journalTitle;
        QString note;
        QString ocr;
        QString folded;
    };
    std::vector<Entry> m_entries;
    QHash<const TXAsset*, size_t> m_indexes;
    size_t m_next = 0;
};

} // namespace tavlocore
