/*
 * Fills the variables of a header or footer format with one page's values and works out where a
 * text starts on the sheet. Header and footer share one substitution pass and differ only in
 * whether the section and folder variables are replaced. The origin functions are independent of
 * that pass and need the text's size already measured in the border's units.
 */
#include "output/PrintPageBorder.h"

#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/meta/TXVariableReplacement.h"

namespace output {

namespace {

QString placeholder(const QString& name)
{
    return tavlocore::kInlineVariableFormatPrefix + name + tavlocore::kInlineVariableFormatSuffix;
}

void replace(QString& text, const QString& name, const QString& value)
{
    text.replace(placeholder(name), value, Qt::CaseSensitive);
}

QString number(qint64 value)
{
    return QString::number(value);
}

QString borderText(const QString& format, const PageBorderValues& values, bool withContainers)
{
    using namespace tavlocore;
    QString text = format;
    // Has to come first, because what it inserts can hold variables that the lines below fill.
    // With pageCount 1 it leaves the plain number placeholder, so ideaSpaceNumber 3 reads "3" in
    // the end.
    replace(text, kInlineVariableIdeaSpaceNumberWithSheetInfo,
            values.pageCount == 1 ? placeholder(kInlineVariableIdeaSpaceNumber) : values.sheetInfoFormat);
    replace(text, kInlineVariableProjectTitle, values.projectTitle);
    replace(text, kInlineVariableProjectFilePath, values.projectFilePath);
    if (withContainers) {
        replace(text, kInlineVariableSectionTitle, values.sectionTitle);
        replace(text, kInlineVariableRootSectionTitle, values.rootSectionTitle);
        replace(text, kInlineVariableFolderTitle, values.folderTitle);
        replace(text, kInlineVariableRootFolderTitle, values.rootFolderTitle);
    }
    replace(text, kInlineVariableIdeaSpaceTitle, values.ideaSpaceTitle);
    replace(text, kInlineVariableJournalSubtitle, values.journalSubtitle);
    replace(text, kInlineVariableIdeaSpaceNumber, number(values.ideaSpaceNumber));
    replace(text, kInlineVariableIdeaSpaceSheetNumber, number(values.sheetNumber));
    replace(text, kInlineVariableIdeaSpaceNumberOfSheets, number(values.numberOfSheets));
    replace(text, kInlineVariableIdeaSpaceCount, number(values.ideaSpaceCount));
    // Custom variables have their own prefix and suffix; coming last, this call also sees the text
    // inserted above.
    replaceVariablesWithDictionaryWithPrefixSuffixOptions(text, values.customVariables, TXCustomVariable::syntaxPrefix(),
                                                          TXCustomVariable::syntaxSuffix(), 0);
    return text;
}

} // namespace

QString headerTextForFormat(const QString& format, const PageBorderValues& values)
{
    return borderText(format, values, true);
}

QString footerTextForFormat(const QString& format, const PageBorderValues& values)
{
    return borderText(format, values, false);
}

QPointF headerOrigin(const QSizeF& border, const QSizeF& text, const PageBorderMargins& margins, bool upright)
{
    const double bw = border.width();
    const double bh = border.height();
    const double sw = text.width();
    const double sh = text.height();
    // Centred in the top margin: sheet height 800, margin 40 and text height 12 give y 774,
    // leaving 14 above and below.
    if (upright)
        return QPointF((bw - sw) / 2, bh - (sh + margins.top) / 2);
    // On a turned page x runs along the sheet's height on the negative side, so the text is
    // centred on -bh / 2. Its upper edge meets the inner edge of the right margin.
    return QPointF(-(sw + bh) / 2, bw - margins.right - sh);
}

QPointF footerOrigin(const QSizeF& border, const QSizeF& text, const PageBorderMargins& margins, bool upright)
{
    const double bw = border.width();
    const double bh = border.height();
    const double sw = text.width();
    const double sh = text.height();
    if (upright)
        return QPointF((bw - sw) / 2, (margins.bottom - sh) / 2);
    return QPointF(-(bh + sw) / 2, margins.left);
}

} // namespace output
