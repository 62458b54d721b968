#include "shelves/search/SearchShelfController.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "project/TavloQueryAutocompleteController.h"
#include "shelves/search/SearchFieldEditor.h"
#include "shelves/search/SearchResultPreviewImages.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/query/TXQuery.h"

#include <QMenu>
#include <QToolButton>

namespace shelves {

SearchShelfController::SearchShelfController(project::ShelfController* shelfController)
    : project::SearchShelfController(shelfController)
    , m_previewImageCache(std::make_unique<SearchResultPreviewImages>())
{
}

SearchShelfController::~SearchShelfController() = default;

QString SearchShelfController::title() const
{
    return platform::localizedString("Search");
}

QIcon SearchShelfController::rawIcon() const
{
    return project::ShelfModuleController::rawIcon();
}

QColor SearchShelfController::color() const
{
    return QColor::fromRgb(149, 124, 97);
}

void SearchShelfController::activate() {}

void SearchShelfController::deactivate() {}

QWidget* SearchShelfController::makeView()
{
    return project::ShelfModuleController::makeView();
}

void SearchShelfController::viewDidLoad() {}

void SearchShelfController::performSearchWithText(const QString&) {}

void SearchShelfController::beginSearch(QObject*) {}

void SearchShelfController::performSearch() {}

void SearchShelfController::performSearchNow() {}

void SearchShelfController::cancelSearch() {}

void SearchShelfController::clearSearchField(QObject*) {}

void SearchShelfController::setFocusOnTextSearchField() {}

QStringList SearchShelfController::searchTextQueryStrings() const
{
    return {};
}

tavlocore::TXTextRange SearchShelfController::firstSearchMatchRangeInTitle(const QString&) const
{
    return {-1, 0};
}

QString SearchShelfController::searchDisplayTitleForTitle(const QString& title) const
{
    return title;
}

QString SearchShelfController::searchDisplayTextForResultObject(const tavlocore::TXBaseFigure&) const
{
    return {};
}

QString SearchShelfController::titleWithSectionForIdeaSpaceAsset(const std::shared_ptr<tavlocore::TXAsset>&,
                                                                 bool) const
{
    return {};
}

void SearchShelfController::gotoJumpTarget(const tavlocore::TXBaseJumpTarget&) {}

void SearchShelfController::showExportMenu(QObject*) {}

void SearchShelfController::help(QObject*) {}

void SearchShelfController::copyResultsAsFigures(QObject*) {}

QImage SearchShelfController::previewImageForAssetOfSize(const std::shared_ptr<tavlocore::TXAsset>& asset, QSize size)
{
    return m_previewImageCache->previewImageForAssetOfSize(asset, size);
}

} // namespace shelves
