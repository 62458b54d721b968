#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace tavlocore {
class TXAsset;
class TXBaseFigure;
class TXProject;
class TXQuery;
} // namespace tavlocore

namespace shelves {

// User defaults the report reads.
inline const QString kSearchResultsExportTitleDefault = QStringLiteral("Search Results Export Title");
inline const QString kSearchResultsExportTextHeaderDefault = QStringLiteral("Search Results Export Text Header");
inline const QString kSearchResultsExportMarkdownHeaderDefault =
    QStringLiteral("Search Results Export Markdown Header");
inline const QString kSearchExportRTFIncludesHyperlinkDefault = QStringLiteral("Search Export RTF Includes Hyperlink");
inline const QString kSearchExportIncludeImagesDefault = QStringLiteral("Search Export Include Images");
inline const QString kSearchExportAlwaysIncludePercentCompleteDefault =
    QStringLiteral("Search Export Always Include Percent Complete");

// What a report is made of: the search, its project and the shelf's ways
// of showing a result's place and picture.
struct SearchResultsReportSource {
    // Null while no search runs: the report is the title and header alone.
    std::shared_ptr<tavlocore::TXQuery> query;
    std::shared_ptr<tavlocore::TXProject> project;
    // The section and idea space title of an asset (empty for none).
    std::function<QString(const std::shared_ptr<tavlocore::TXAsset>& asset, bool includeIdeaSpaceTitle)>
        locationTitle;
    // A preview of the asset that fits the size; null for none.
    std::function<QImage(const std::shared_ptr<tavlocore::TXAsset>& asset, QSize size)> previewImage;
    // The moment the header names; invalid for now.
    QDateTime now;
};

// The report on the search results, in rich text or Markdown (then only its
// characters count). Attachments name either an asset of the project's
// library (pictures in notes) or a key of `pictures`.
struct SearchResultsReport {
    tavlocore::TXAttributedString text;
    // Result previews as PNG data, by the attachment name the text gives.
    QMap<QString, QByteArray> pictures;
    // Asset files that could not go into the assets folder, by their
    // relative paths.
    QStringList failedAssetFiles;

    QString string() const { return text.string(); }
    bool containsAttachments() const { return text.numberOfAttachments() > 0; }
};

// One walk over the results. With an assets folder (Markdown only) each
// result's file is copied into it, the copy it replaces going to the trash.
SearchResultsReport searchResultsReport(const SearchResultsReportSource& source, bool asMarkdown,
                                        const QString& assetsFolder = QString());

// The names of the figure's tags (its asset's, in the asset's order) as the
// report lists them: "#metaString" in Markdown, else "metaString (emoji)"
// for a tag with an emoji and the plain name otherwise.
QStringList searchResultsTagNamesForFigure(const tavlocore::TXBaseFigure& figure, bool asMarkdown);
// The names of the figure's resources, blank ones left out: "@Name" without
// spaces in Markdown.
QStringList searchResultsResourceNamesForFigure(const tavlocore::TXBaseFigure& figure, bool asMarkdown);

// Markdown link parts: text with "[", "]" and "\" escaped, and a target
// percent-encoded so that no space or parenthesis ends it.
QString markdownLinkText(const QString& text);
QString markdownLinkTarget(const QUrl& url);

} // namespace shelves
