/*
 * Builds and copies figures that carry a kind code and an encoded record as given, without reading
 * either.
 */
#include "tavlocore/figures/TXUnknownFigure.h"

#include "tavlocore/figures/TXMakeShared.h"

namespace tavlocore {

std::shared_ptr<TXUnknownFigure> TXUnknownFigure::create(int kindCode, const QByteArray& encodedRecord,
                                                         const QString& uuid)
{
    auto figure = makeSharedModelObject<TXUnknownFigure>(kindCode, encodedRecord, uuid);
    figure->setRestrictions(kTXRestrictionLocked);
    return figure;
}

TXUnknownFigure::TXUnknownFigure(int kindCode, const QByteArray& encodedRecord, const QString& uuid)
    : TXBaseFigure(uuid)
    , m_kindCode(kindCode)
    , m_encodedRecord(encodedRecord)
{
}

std::shared_ptr<TXBaseFigure> TXUnknownFigure::makeCopy() const
{
    // Goes past create(), so the lock set there is not set here; whatever the copy needs beyond
    // kind code, record and UUID is left to copyBaseFieldsTo.
    auto copy = makeSharedModelObject<TXUnknownFigure>(m_kindCode, m_encodedRecord, uuid());
    copyBaseFieldsTo(*copy);
    return copy;
}

} // namespace tavlocore
