#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace hvcore {
class SpellChecker;
}

namespace controls {

// Underlines the words of a text document that the spell checker does not
// know. The underline lives in the layout only: the document's text and
// formats, and with them the model's attributed text, stay as they are.
class SpellCheckHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    SpellCheckHighlighter(QTextDocument* document, hvcore::SpellChecker& checker);

    // The look of a misspelt word: the platform's spell-check underline in red.
    static QTextCharFormat misspelledWordFormat();

protected:
    void highlightBlock(const QString& text) override;

private:
    hvcore::SpellChecker& m_checker;
};

} // namespace controls
