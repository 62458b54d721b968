/*
 * Underlines misspelt words block by block as Qt asks for highlighting. Until the checker has its
 * dictionary a block gets no underline; its loaded signal triggers a full second pass. The checker
 * is held by reference and must outlive the highlighter.
 */
#include "controls/text/SpellCheckHighlighter.h"

#include "hvcore/SpellChecker.h"

namespace controls {

SpellCheckHighlighter::SpellCheckHighlighter(QTextDocument* document, hvcore::SpellChecker& checker)
    : QSyntaxHighlighter(document)
    , m_checker(checker)
{
    // Text checked before the dictionary arrived is checked again then.
    connect(&m_checker, &hvcore::SpellChecker::dictionaryLoaded, this, &QSyntaxHighlighter::rehighlight);
}

QTextCharFormat SpellCheckHighlighter::misspelledWordFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

void SpellCheckHighlighter::highlightBlock(const QString& text)
{
    if (!m_checker.isDictionaryLoaded()) {
        // Empty blocks do not request the dictionary, so a blank document does not cause it to
        // load.
        if (!text.isEmpty())
            m_checker.loadDictionary();
        return;
    }
    const QTextCharFormat format = misspelledWordFormat();
    for (const hvcore::MisspelledWord& word : m_checker.misspelledWordsInText(text))
        setFormat(word.location, word.length, format);
}

} // namespace controls
