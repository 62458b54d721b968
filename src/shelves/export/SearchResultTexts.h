#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace tavlocore {
class TXAsset;
class TXBaseFigure;
class TXProject;
} // namespace tavlocore

namespace shelves {

// The section and idea space title of an asset, as the shelf shows it
// (empty for none).
using SearchResultLocationTitle =
    std::function<QString(const std::shared_ptr<tavlocore::TXAsset>& asset, bool includeIdeaSpaceTitle)>;

// The asset of an asset figure; null for any other figure.
std::shared_ptr<tavlocore::TXAsset> searchResultAsset(const tavlocore::TXBaseFigure& figure);
// The project of the figure's drawing; null when it has none.
std::shared_ptr<tavlocore::TXProject> searchResultProject(const tavlocore::TXBaseFigure& figure);

// The title a result is known by: an image's asset title, a collection's
// title text, else the first line of the figure's text; "<no title>" when
// empty.
QString searchResultTitle(const tavlocore::TXBaseFigure& figure);
// Where a result lies: an organizer item's own location, else its idea
// space's with the idea space's title; empty without `location`.
QString searchResultPlace(const tavlocore::TXBaseFigure& figure, const SearchResultLocationTitle& location);
// "title [place]", or the title alone when the place is empty.
QString searchResultTitleWithPlace(const QString& title, const QString& place);
// The title, followed by its place unless `withLocation` is false.
QString searchResultDisplayTitle(const tavlocore::TXBaseFigure& figure, bool withLocation,
                                 const SearchResultLocationTitle& location);

// The result's "tavlo:" link: its organizer item's for an organizer item,
// else the figure's; empty when there is none.
QUrl searchResultLinkURL(const tavlocore::TXBaseFigure& figure);
QString searchResultLink(const tavlocore::TXBaseFigure& figure);
// A link as exported text: fully encoded, empty for none.
QString hyperlinkText(const QUrl& url);

} // namespace shelves
