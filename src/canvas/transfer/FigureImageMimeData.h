#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QHash>
#include <QImage>
#include <QMimeData>
#include <QString>

#include <memory>

namespace tavlocore {
class TXAssetLibrary;
} // namespace tavlocore

namespace canvas {

inline const QString kPNGPasteboardType = QStringLiteral("image/png");
inline const QString kPDFPasteboardType = QStringLiteral("application/pdf");

// Pasteboard contents that also offer figures as PNG and PDF to other
// applications. The pictures are drawn only when a reader asks for one: a
// large selection would otherwise take seconds to copy.
class FigureImageMimeData : public QMimeData {
    Q_OBJECT
public:
    FigureImageMimeData();
    ~FigureImageMimeData() override;

    // Offers the pictures of copies of the figures, so they show the figures
    // as they are now; the files of their images are looked up now too.
    void setFigures(const tavlocore::TXFigureList& figures, const std::shared_ptr<tavlocore::TXAssetLibrary>& library);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;
    // How many pictures have been drawn so far.
    int drawnPictureCount() const { return m_drawnPictureCount; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    bool offersPictures() const { return !m_figures.empty(); }

    tavlocore::TXFigureList m_figures;
    QHash<QString, QString> m_assetFiles;
    // The rendered pictures of diagram assets.
    QHash<QString, QImage> m_assetPreviews;
    mutable QHash<QString, QByteArray> m_pictures;
    mutable int m_drawnPictureCount = 0;
};

} // namespace canvas
