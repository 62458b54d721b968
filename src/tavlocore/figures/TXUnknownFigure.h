#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QByteArray>

namespace tavlocore {

// A figure of a kind this version does not know, read from a file written by
// a newer one. It keeps its encoded record untouched so that saving writes it
// back as it was; its UUID and bounds are read for lookups and hit tests, and
// it comes locked, since edits to it could not be saved.
class TXUnknownFigure : public TXBaseFigure {
public:
    static std::shared_ptr<TXUnknownFigure> create(int kindCode, const QByteArray& encodedRecord,
                                                   const QString& uuid = QString());

    TXFigureKind kind() const override { return TXFigureKind::Unknown; }
    bool canBeUserRotated() const override { return false; }

    int kindCode() const { return m_kindCode; }
    const QByteArray& encodedRecord() const { return m_encodedRecord; }

protected:
    TXUnknownFigure(int kindCode, const QByteArray& encodedRecord, const QString& uuid);
    std::shared_ptr<TXBaseFigure> makeCopy() const override;

private:
    int m_kindCode;
    QByteArray m_encodedRecord;
};

} // namespace tavlocore
