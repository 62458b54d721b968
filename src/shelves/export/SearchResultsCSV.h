#pragma once

// The titles and links of the records.
#include "shelves/export/SearchResultTexts.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tavlocore {
class TXBaseFigure;
class TXProject;
} // namespace tavlocore

namespace shelves {

inline const QString kSearchCSVIncludeCustomDataColumnsKey = QStringLiteral("Search CSV Include Custom Data Columns");
inline const QString kSearchCSVIncludeReferenceColumnsKey = QStringLiteral("Search CSV Include Reference Columns");
inline const QString kSearchExportCSVSemicolonsKey = QStringLiteral("Search Export CSV Semicolons");

// What the two texts are made of: the results in order and what the shelf
// knows of each.
struct SearchResultsCSVSource {
    std::shared_ptr<tavlocore::TXProject> project;
    std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> figures;
    // The title as the results show it, with its location where it has one.
    std::function<QString(const tavlocore::TXBaseFigure&)> displayTitle;
    std::function<QStringList(const tavlocore::TXBaseFigure&)> tagNames;
    std::function<QStringList(const tavlocore::TXBaseFigure&)> resourceNames;
};

struct SearchResultsCSVOptions {
    bool includesCustomDataColumns = true;
    bool includesReferenceColumns = true;
    // Lists are joined with ";" and notes keep their commas.
    bool usesSemicolons = false;

    static SearchResultsCSVOptions fromUserDefaults();
};

// One record per result with its task data, tags, resources, link, notes,
// custom data and references by type.
QString searchResultsCSVText(const SearchResultsCSVSource& source, const SearchResultsCSVOptions& options);
// One record per reference of the results whose target and type exist.
QString searchResultingReferencesCSVText(const SearchResultsCSVSource& source);

// Percent complete as a fraction of one: "1", "0", ".40", ".05"; values
// outside 0 to 100 count as the nearest end.
QString searchResultsCSVPercentComplete(int percent);

} // namespace shelves
