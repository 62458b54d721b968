/*
 * Tests assets against a list of conditions that must all hold. Each condition is checked and
 * normalized as it is added: text is folded, kinds are split into a list, dates are reduced to a
 * local day. Matching relies on this and does not validate again. Searching a list runs the same
 * test on each asset and keeps the input order.
 */
#include "tavlocore/search/TXSearchCriteria.h"

#include "tavlocore/query/TXQueryText.h"

#include <QDateTime>
#include <QFileInfo>

namespace tavlocore {

bool TXSearchCriteria::addExpressionWithLValueOperationRValue(int lvalue, int operation, const QVariant& rvalue)
{
    Expression expression{lvalue, operation, {}, {}, {}};
    const bool isText = rvalue.typeId() == QMetaType::QString;
    switch (lvalue) {
    case kTXSearchCriteriaFieldText:
        if (operation != kTXSearchCriteriaOperationMatch || !isText)
            return false;
        // Folded as matchesAsset folds the asset's text, so the two compare alike. The value stays
        // one phrase, and one that folds to nothing matches every asset.
        expression.text = TXQueryText::fold(rvalue.toString());
        break;
    case kTXSearchCriteriaFieldKind:
        if (operation != kTXSearchCriteriaOperationInList || !isText)
            return false;
        for (const QString& item : rvalue.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString trimmed = item.trimmed();
            // Extensions compare without case, types exactly.
            expression.list.append(trimmed.startsWith(QLatin1Char('.')) ? trimmed.toLower() : trimmed);
        }
        break;
    case kTXSearchCriteriaFieldAdded:
    case kTXSearchCriteriaFieldModified: {
        if (operation < kTXSearchCriteriaOperationBefore || operation > kTXSearchCriteriaOperationOnOrBefore)
            return false;
        // The time of day is dropped here, so dates compare by whole days.
        if (rvalue.typeId() == QMetaType::QDateTime && rvalue.toDateTime().isValid())
            expression.day = rvalue.toDateTime().toLocalTime().date();
        else if (rvalue.typeId() == QMetaType::QDate && rvalue.toDate().isValid())
            expression.day = rvalue.toDate();
        else
            return false;
        break;
    }
    default:
        return false;
    }
    m_expressions.push_back(std::move(expression));
    return true;
}

bool TXSearchCriteria::matchesAsset(const TXAsset& asset) const
{
    for (const Expression& expression : m_expressions) {
        switch (expression.field) {
        case kTXSearchCriteriaFieldText: {
            // The parts are joined with U+0001 between them, so that the end of one and the start
            // of the next do not read as running text.
            const QString text = TXQueryText::fold(asset.title() + QChar(0x1) + asset.note().string() + QChar(0x1)
                                                 + asset.ocr());
            if (!text.contains(expression.text))
                return false;
            break;
        }
        case kTXSearchCriteriaFieldKind: {
            // "Report.PDF" gives ".pdf". No file gives an empty suffix and a name without
            // extension just ".", so the size test below keeps both from matching by extension.
            const QString suffix = asset.hasFile() ? QLatin1Char('.') + QFileInfo(asset.fileName()).suffix().toLower()
                                                   : QString();
            if (!expression.list.contains(asset.type()) && (suffix.size() < 2 || !expression.list.contains(suffix)))
                return false;
            break;
        }
        // Only the two date fields get here, since adding refuses other field codes. An asset
        // without a valid date fails under each operation.
        default: {
            const QDateTime& date =
                expression.field == kTXSearchCriteriaFieldAdded ? asset.addedDate() : asset.lastModifiedDate();
            if (!date.isValid())
                return false;
            const QDate day = date.toLocalTime().date();
            if ((expression.operation == kTXSearchCriteriaOperationBefore && !(day < expression.day))
                || (expression.operation == kTXSearchCriteriaOperationOnOrAfter && !(day >= expression.day))
                || (expression.operation == kTXSearchCriteriaOperationOnOrBefore && !(day <= expression.day)))
                return false;
        }
        }
    }
    return true;
}

TXAssetList TXSearchCriteria::findWithinObjects(const TXAssetList& objects) const
{
    TXAssetList found;
    for (const TXAssetPointer& asset : objects) {
        // Null entries are skipped; with no expressions, every other asset is found.
        if (asset && matchesAsset(*asset))
            found.append(asset);
    }
    return found;
}

} // namespace tavlocore
