/*
 * Steps a streaming reader through the first item with a loop and a depth counter instead of
 * recursion, so deep input costs no call stack. The walk ends when an item closes or is passed at
 * depth 0.
 */
#include "tavlocore/TXCborNesting.h"

#include <QCborStreamReader>

namespace tavlocore {

bool cborNestingWithin(const QByteArray& data, int maximumDepth)
{
    QCborStreamReader reader(data);
    int depth = 0;
    bool consumed = false;
    while (!consumed || depth > 0) {
        if (reader.lastError() != QCborError::NoError)
            return false;
        if (depth > 0 && !reader.hasNext()) {
            if (!reader.leaveContainer())
                return false;
            if (--depth == 0)
                consumed = true;
            continue;
        }
        switch (reader.type()) {
        case QCborStreamReader::Invalid:
            return false;
        case QCborStreamReader::Array:
        case QCborStreamReader::Map:
            // The limit is tested before entering: with a maximum of 1, [[1]] fails at the inner
            // array, and 0 admits only a plain value.
            if (++depth > maximumDepth || !reader.enterContainer())
                return false;
            break;
        // A tag is only a prefix, so the walk still needs the value it applies to.
        case QCborStreamReader::Tag:
            if (!reader.next())
                return false;
            break;
        default:
            if (!reader.next())
                return false;
            if (depth == 0)
                consumed = true;
            break;
        }
    }
    return reader.lastError() == QCborError::NoError;
}

} // namespace tavlocore
