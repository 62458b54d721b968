#pragma once

#include "tavlocore/library/TXAsset.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace tavlocore {

// Left values: what an expression tests of an asset.
enum TXSearchCriteriaField : int {
    kTXSearchCriteriaFieldText = 0,     // title and note
    kTXSearchCriteriaFieldKind = 4,     // asset type or file extension
    kTXSearchCriteriaFieldAdded = 200,  // date added
    kTXSearchCriteriaFieldModified = 201,
};

// Operations.
enum TXSearchCriteriaOperation : int {
    kTXSearchCriteriaOperationMatch = 2,          // the text holds the words
    kTXSearchCriteriaOperationBefore = 10,        // a day before the date's
    kTXSearchCriteriaOperationOnOrAfter = 11,
    kTXSearchCriteriaOperationOnOrBefore = 12,
    kTXSearchCriteriaOperationInList = 13,        // one of a comma list
};

// A list of expressions that assets must all satisfy: text matches (as the
// query matches words, ignoring case and diacritics), kinds in a list of
// asset types and dotted file extensions (".pdf"), and dates compared by
// local day.
class TXSearchCriteria {
public:
    static TXSearchCriteria searchCriteria() { return {}; }

    // False, adding nothing, for a code pair this class does not know or a
    // value of the wrong type (text for 2 and 13, a date for 10 to 12).
    bool addExpressionWithLValueOperationRValue(int lvalue, int operation, const QVariant& rvalue);
    qsizetype expressionCount() const { return qsizetype(m_expressions.size()); }

    // The objects that satisfy every expression, in their order.
    TXAssetList findWithinObjects(const TXAssetList& objects) const;
    bool matchesAsset(const TXAsset& asset) const;

private:
    struct Expression {
        int field = 0;
        int operation = 0;
        QString text;           // folded words, or the lower-case list
        QStringList list;
        QDate day;
    };
    std::vector<Expression> m_expressions;
};

} // namespace tavlocore
