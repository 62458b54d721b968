#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace platform {

// Entries of a print info's dictionary.
// double: the scale chosen for the job; missing or 0 means 1.
inline const QString kPrintScalingFactor = QStringLiteral("PrintScalingFactor");
// bool: the print system adds a header and footer of its own.
inline const QString kPrintHeaderAndFooter = QStringLiteral("PrintHeaderAndFooter");
// What the job does with its pages: print them, or save them (kPrintSaveJob)
// as a PDF at kPrintJobSavingURL.
inline const QString kPrintJobDisposition = QStringLiteral("PrintJobDisposition");
inline const QString kPrintSaveJob = QStringLiteral("PrintSaveJob");
inline const QString kPrintJobSavingURL = QStringLiteral("PrintJobSavingURL");

// The print settings a print job starts from: paper size and margins in
// points and the orientation (0 portrait, 1 landscape). The paper size is
// the sheet as it lies, orientation applied.
struct PrintInfo {
    QSizeF paperSize = QSizeF(612, 792);
    double topMargin = 36;
    double bottomMargin = 36;
    double leftMargin = 36;
    double rightMargin = 36;
    int orientation = 0;
    // The part of the sheet the printer reaches, y counting upward from the
    // lower edge (its y is the bottom margin); null means all of it.
    QRectF imageablePageBounds;
    // Settings of one job; not kept with the print info's data.
    QVariantMap dictionary;

    // --- Placement of a view that does not lay out pages itself ---
    // Not kept with the print info's data either. Fit scales the view down
    // to the printable width (height); Clip prints only the first page's
    // part; Automatic prints as many pages as the view needs.
    enum class Pagination { Automatic, Fit, Clip };
    Pagination horizontalPagination = Pagination::Automatic;
    Pagination verticalPagination = Pagination::Automatic;
    bool horizontallyCentered = false;
    bool verticallyCentered = false;
    // 0 portrait, 1 landscape, the paper turned to lie that way.
    void setOrientation(int value)
    {
        orientation = value == 1 ? 1 : 0;
        if ((orientation == 1) != (paperSize.width() > paperSize.height()))
            paperSize.transpose();
    }
    // --- end of placement ---

    // The paper less the margins.
    QSizeF printableSize() const
    {
        return QSizeF(paperSize.width() - leftMargin - rightMargin, paperSize.height() - topMargin - bottomMargin);
    }
    QRectF imageablePageBoundsOrPaper() const
    {
        return imageablePageBounds.isNull() ? QRectF(QPointF(0, 0), paperSize) : imageablePageBounds;
    }

    static PrintInfo sharedPrintInfo();
    static void setSharedPrintInfo(const PrintInfo& info);

    // The form kept in a project: a binary property list of these values
    // only. Reading takes the known keys of the expected types and nothing
    // else, so data from a shared package never decides what is built.
    QByteArray data() const;
    static std::optional<PrintInfo> printInfoFromData(const QByteArray& data);

    bool operator==(const PrintInfo&) const = default;
};

} // namespace platform
