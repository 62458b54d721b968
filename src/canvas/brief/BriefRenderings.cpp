#include "canvas/brief/Brief.h"

#include "platform/LegacyArchive.h"

#include <QColor>

namespace canvas {

using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributes;

namespace {

// Questions of this input height or more get their answer on a line of
// its own.
constexpr quint32 kAnswerOnItsOwnLineHeight = 2;

platform::LegacyArchiveStringDictionary answersOf(const QByteArray& answers, bool wanted)
{
    if (!wanted || answers.isEmpty())
        return {};
    return platform::legacyStringDictionaryFromData(answers).value_or(platform::LegacyArchiveStringDictionary());
}

TXTextAttributes fontOfSize(double size, bool bold)
{
    TXTextAttributes attributes;
    attributes.setFontSize(size);
    if (bold)
        attributes.setBold(true);
    return attributes;
}

quint32 inputHeightOf(const BriefItem& item)
{
    const auto* question = dynamic_cast<const BriefQuestion*>(&item);
    return question ? question->inputHeight() : 0;
}

} // namespace

TXAttributedString Brief::rtfWithAnswers(bool withAnswers) const
{
    const auto answers = answersOf(m_answers, withAnswers);
    const TXTextAttributes categoryFont = fontOfSize(18, true);
    TXTextAttributes questionFont = fontOfSize(12, true);
    questionFont.setForegroundColor(QColor(0, 0, 255));
    const TXTextAttributes answerFont = fontOfSize(12, false);
    const TXTextAttributes userFont;

    TXAttributedString text;
    const auto append = [&text](const QString& string, const TXTextAttributes& attributes) {
        text.appendAttributedString(TXAttributedString(string, attributes));
    };
    for (const auto& category : visibleCategories()) {
        append(category->title(), categoryFont);
        append(QStringLiteral("\n"), userFont);
        for (const auto& question : visibleQuestionsForCategory(category).value_or(QList<std::shared_ptr<BriefItem>>())) {
            append(question->title(), questionFont);
            if (inputHeightOf(*question) >= kAnswerOnItsOwnLineHeight)
                append(QStringLiteral("\n"), answerFont);
            const auto answer = answers.constFind(question->identifier());
            if (answer != answers.constEnd()) {
                if (answer->attributed)
                    text.appendAttributedString(TXAttributedString(answer->text));
                else
                    append(QLatin1Char(' ') + answer->text, answerFont);
            }
            append(QStringLiteral("\n"), answerFont);
        }
        append(QStringLiteral("\n"), userFont);
    }
    return text;
}

QString Brief::textOutlineWithAnswers(bool withAnswers) const
{
    const auto answers = answersOf(m_answers, withAnswers);
    QString outline;
    for (const auto& category : visibleCategories()) {
        outline += category->title() + QLatin1Char('\n');
        for (const auto& question : visibleQuestionsForCategory(category).value_or(QList<std::shared_ptr<BriefItem>>())) {
            QString title = question->title();
            if (title.endsWith(QLatin1Char(':')))
                title.chop(1);
            outline += QLatin1Char('\t') + title + QLatin1Char('\n');
            QString answer = answers.value(question->identifier()).text;
            answer.replace(QLatin1Char('\r'), QLatin1Char(' '));
            answer.replace(QLatin1Char('\n'), QLatin1Char(' '));
            answer.remove(QLatin1Char('\t'));
            outline += QStringLiteral("\t\t") + answer + QLatin1Char('\n');
        }
    }
    return outline;
}

} // namespace canvas
