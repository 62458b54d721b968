#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

// The header and footer of a printed page: their text from the user's
// formats and where they go on the sheet.
namespace output {

// What the inline variables of one page stand for.
struct PageBorderValues {
    QString projectTitle;
    QString projectFilePath;
    QString sectionTitle;
    QString rootSectionTitle;
    QString folderTitle;
    QString rootFolderTitle;
    QString ideaSpaceTitle;
    QString journalSubtitle;
    // 1-based among the listed idea spaces of the section; 0 when it is not listed.
    qint64 ideaSpaceNumber = 0;
    // Both 0 for an idea space of one page.
    qint64 sheetNumber = 0;
    qint64 numberOfSheets = 0;
    qint64 ideaSpaceCount = 0;
    // The idea space's number of pages.
    qint64 pageCount = 1;
    // What the number-with-sheet-info variable reads as on a page of an
    // idea space of several pages.
    QString sheetInfoFormat;
    // The project's custom variables, name to value.
    QVariantMap customVariables;
};

// The footer leaves the section and folder variables as they are typed.
QString headerTextForFormat(const QString& format, const PageBorderValues& values);
QString footerTextForFormat(const QString& format, const PageBorderValues& values);

// Where a text of size `text` starts (its lower left corner), with y
// counting upward from the lower paper edge as the border's sheet does; on
// a turned page in the turned system. `border` is the sheet's size in the
// border's units.
struct PageBorderMargins {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};
QPointF headerOrigin(const QSizeF& border, const QSizeF& text, const PageBorderMargins& margins, bool upright);
QPointF footerOrigin(const QSizeF& border, const QSizeF& text, const PageBorderMargins& margins, bool upright);

} // namespace output
