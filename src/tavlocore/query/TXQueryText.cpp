#include "tavlocore/query/TXQueryText.h"

#include "tavlocore/library/TXAsset.h"

namespace tavlocore {

namespace {

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// fold for plain ASCII, which has no marks, no spaces beyond these and no
// case folding beyond A to Z: one pass, no tables.
QString foldAscii(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString result(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    qsizetype length = 0;
    bool pendingBlank = false;
    for (const QChar c : text) {
        char16_t unit = c.unicode();
        if (unit == u' ' || (unit >= 0x09 && unit <= 0x0d)) {
            pendingBlank = length > 0;
            continue;
        }
        if (pendingBlank) {
            out[length++] = u' ';
            pendingBlank = false;
        }
        if (unit >= u'A' && unit <= u'Z')
            unit = char16_t(unit + (u'a' - u'A'));
        out[length++] = unit;
    }
    result.truncate(length);
    return result;
}

} // namespace

QString TXQueryText::fold(const QString& text)
{
    // Most titles are plain ASCII.
    if (isAscii(text))
        return foldAscii(text);
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    bool pendingBlank = false;
    for (const QChar c : decomposed) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            continue;
        default:
            break;
        }
        if (c.isSpace()) {
            pendingBlank = !result.isEmpty();
            continue;
        }
        if (pendingBlank) {
            result.append(QLatin1Char(' '));
            pendingBlank = false;
        }
        result.append(c);
    }
    return result.toCaseFolded();
}

QString TXQueryText::compactName(const QString& name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        if (!c.isSpace())
            result.append(c);
    }
    return result.toLower();
}

QString TXQueryText::searchableText(const TXAsset& asset)
{
    const QChar separator(0x1);
    return fold(asset.title() + separator + asset.journalCustomTitle() + separator + asset.note().string() + separator
                + asset.ocr());
}

QString TXQueryTextCache::searchableText(const TXAsset& asset)
{
    // Queries over one list meet its items in the same order: the entry
    // after the last one used is tried before the index.
    size_t index = m_next;
    if (index >= m_entries.size() || m_entries[index].asset != &asset) {
        const auto found = m_indexes.constFind(&asset);
        if (found != m_indexes.constEnd()) {
            index = found.value();
        } else {
            index = m_entries.size();
            m_entries.push_back(Entry{&asset, {}, {}, {}, {}, {}});
            m_indexes.insert(&asset, index);
        }
    }
    m_next = index + 1;
    // The strings kept share the asset's while it is unchanged, which makes
    // the comparison cheap.
    Entry& entry = m_entries[index];
    if (entry.folded.isNull() || entry.title != asset.title() || entry.journalTitle != asset.journalCustomTitle()
        || entry.note != asset.note().string() || entry.ocr != asset.ocr()) {
        entry.title = asset.title();
        entry.journalTitle = asset.journalCustomTitle();
        entry.note = asset.note().string();
        entry.ocr = asset.ocr();
        entry.folded = TXQueryText::searchableText(asset);
    }
    return entry.folded;
}

} // namespace tavlocore
