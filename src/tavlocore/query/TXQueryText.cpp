#include "tavlocore/query/TXQueryText.h"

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

} // namespace

QString TXQueryText::fold(const QString& text)
{
    // Most titles are plain ASCII, which decomposition leaves as it is.
    const QString decomposed = isAscii(text) ? text : text.normalized(QString::NormalizationForm_KD);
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

} // namespace tavlocore
