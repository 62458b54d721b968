#pragma once

#include "controls/lists/HVOutlineView.h"
#include "controls/text/HVTextField.h"
#include "project/ShelfController.h"
#include "tavlocore/text/TXTextRange.h"

#include <QHash>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QVariantMap>

#include <memory>

// --- search ---
#include <QDate>
#include <vector>

namespace tavlocore {
class TXSearchCriteria;
}

namespace shelves {
class SearchResultsExportMenuTarget;
class SearchResultsOutline;
class SearchTextFieldDelegate;
} // namespace shelves
// --- end of search ---

namespace tavlocore {
class TXAsset;
class TXBaseFigure;
class TXBaseJumpTarget;
class TXQuery;
} // namespace tavlocore

namespace project {
class TavloQueryAutocompleteController;
}

namespace shelves {

class SearchFieldEditor;
class SearchResultPreviewImages;

// The shelf's "Search" module: a query field, its buttons and the results,
// which the canvas dims the rest of the idea space for. The query runs on
// the whole project; the results stay until the search is cancelled.
class SearchShelfController : public project::SearchShelfController {
    Q_OBJECT
public:
    explicit SearchShelfController(project::ShelfController* shelfController);
    ~SearchShelfController() override;

    QString title() const override;
    QIcon rawIcon() const override;
    QColor color() const override;
    void activate() override;
    void deactivate() override;

    // --- search ---
    void performSearchWithText(const QString& text) override;
    Q_INVOKABLE void beginSearch(QObject* sender);
    // After the typing timeout.
    void performSearch();
    void performSearchNow();
    void cancelSearch() override;
    bool hasActiveQuery() const override { return m_query != nullptr; }
    Q_INVOKABLE void clearSearchField(QObject* sender);
    void setFocusOnTextSearchField();
    std::shared_ptr<tavlocore::TXQuery> query() const { return m_query; }

    controls::HVTextField* searchTextField() const { return m_searchTextField; }
    controls::HVOutlineView* resultsOutlineView() const { return m_resultsOutlineView; }
    QToolButton* typingMenuButton() const { return m_typingMenuButton; }
    QToolButton* clearButton() const { return m_clearButton; }
    QToolButton* saveButton() const { return m_saveButton; }
    QToolButton* exportMenuButton() const { return m_exportMenuButton; }
    QToolButton* helpButton() const { return m_helpButton; }
    QMenu* exportMenu() const { return m_exportMenu; }
    SearchFieldEditor* fieldEditor() const { return m_fieldEditor.get(); }
    project::TavloQueryAutocompleteController* queryAutocompleteController() const
    {
        return m_queryAutocompleteController.get();
    }

    // Display of results, shared with the exports.
    QStringList searchTextQueryStrings() const;
    tavlocore::TXTextRange firstSearchMatchRangeInTitle(const QString& title) const;
    QString searchDisplayTitleForTitle(const QString& title) const;
    QString searchDisplayTextForResultObject(const tavlocore::TXBaseFigure& figure) const;
    QString titleWithSectionForIdeaSpaceAsset(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                              bool includeIdeaSpaceTitle = true) const;
    void gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target);

    Q_INVOKABLE void showExportMenu(QObject* sender);
    Q_INVOKABLE void help(QObject* sender);
    Q_INVOKABLE void copyResultsAsFigures(QObject* sender);
    // The results in order; empty without a search.
    std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> resultingFigures() const;
    bool hasResults() const;
    // The row's text: display text or title, cut to the match, with its place.
    QString searchDisplayTitleForResultObject(const tavlocore::TXBaseFigure& figure) const;
    // The organizer item a result shows or lies in; null for none.
    std::shared_ptr<tavlocore::TXAsset> organizerAssetOfResult(const tavlocore::TXBaseFigure& figure) const;
    SearchResultsOutline* resultsOutline() const { return m_resultsOutline.get(); }
    // Adds the date expressions of a placeholder ("todayAndInThePast",
    // "inThePast", "todayAndInTheFuture" or a QDate) for the date field
    // `lvalue`; `today` is the local day.
    static void addPlaceholderDateToCriteriaLvalue(const QVariant& placeholder, tavlocore::TXSearchCriteria& criteria,
                                                   int lvalue, const QDate& today);

    // The field's delegate.
    void controlTextDidChange();
    bool controlTextViewDoCommandBySelector(controls::HVTextField* control, QObject* textView,
                                            const QString& selector);
    QStringList controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(QObject* control, QObject* textView,
                                                                                const QStringList& words,
                                                                                tavlocore::TXTextRange range,
                                                                                int* indexOfSelectedItem) const;
    bool textFieldShouldChangeTextInRangeReplacementString(controls::HVTextField* textField,
                                                           tavlocore::TXTextRange range,
                                                           const QString& replacementString);
    QObject* fieldEditorForObject(QObject* object) const;
    // --- end of search ---

    // --- saved searches ---
    void loadSavedSearches();
    void refreshButtons();
    Q_INVOKABLE void save(QObject* sender);
    Q_INVOKABLE void takeSavedSearchFrom(QObject* sender);
    Q_INVOKABLE void clearSavedSearches(QObject* sender);
    void invalidateTypingMenu();
    Q_INVOKABLE void showTypingPopupMenu(QObject* sender);
    Q_INVOKABLE void takeTypingFrom(QObject* sender);
    qint64 activeSavedSearchIndex() const { return m_activeSavedSearchIndex; }
    void setActiveSavedSearchIndex(qint64 index) { m_activeSavedSearchIndex = index; }
    QMenu* typingMenu() const { return m_typingMenu; }
    // The in-memory copy of the file: "searches" holds entries with a string "query".
    const QVariantMap& savedSearchesInfo() const { return m_savedSearchesInfo; }
    // "(\w+):(\w+)": an option token of a typing menu example.
    const QRegularExpression& commandRegex() const { return m_commandRegex; }
    // --- end of saved searches ---

    // --- rich text and markdown exports ---
    void copyResultsAsRTF(QObject* sender);
    void exportResultsAsRTF(QObject* sender);
    void copyResultsAsMarkdown(QObject* sender);
    void exportResultsAsMarkdown(QObject* sender);
    void exportResultsAsMarkdownWithAssets(QObject* sender);
    QStringList tagNamesForFigure(const tavlocore::TXBaseFigure& figure, bool asMarkdown) const;
    QStringList resourceNamesForFigure(const tavlocore::TXBaseFigure& figure, bool asMarkdown) const;
    // --- end of rich text and markdown exports ---

    // --- csv exports ---
    void copyResultsAsCSV(QObject* sender);
    void exportResultsAsCSV(QObject* sender);
    void exportResultingReferencesAsCSV(QObject* sender);
    // With no search, the header record alone.
    QString resultsAsStringAsCSV() const;
    QString resultingReferencesAsStringAsCSV() const;
    // --- end of csv exports ---

    // --- result previews ---
    QImage previewImageForAssetOfSize(const std::shared_ptr<tavlocore::TXAsset>& asset, QSize size);
    // --- end of result previews ---

protected:
    QWidget* makeView() override;
    void viewDidLoad() override;

private:
    // --- search state ---
    std::shared_ptr<tavlocore::TXQuery> m_query;
    QPointer<controls::HVTextField> m_searchTextField;
    QPointer<controls::HVOutlineView> m_resultsOutlineView;
    QPointer<QToolButton> m_typingMenuButton;
    QPointer<QToolButton> m_clearButton;
    QPointer<QToolButton> m_saveButton;
    QPointer<QToolButton> m_exportMenuButton;
    QPointer<QToolButton> m_helpButton;
    QPointer<QMenu> m_exportMenu;
    std::unique_ptr<SearchFieldEditor> m_fieldEditor;
    std::unique_ptr<project::TavloQueryAutocompleteController> m_queryAutocompleteController;
    std::unique_ptr<SearchTextFieldDelegate> m_searchTextFieldDelegate;
    std::unique_ptr<SearchResultsOutline> m_resultsOutline;
    std::unique_ptr<SearchResultsExportMenuTarget> m_exportMenuTarget;
    QString m_journalIdeaSpaceDateFormat;
    // --- end of search state ---

    // --- saved searches state ---
    QVariantMap m_savedSearchesInfo;
    qint64 m_activeSavedSearchIndex = -1;
    QPointer<QMenu> m_typingMenu;
    QRegularExpression m_commandRegex{QStringLiteral("(\\w+):(\\w+)"),
                                      QRegularExpression::CaseInsensitiveOption
                                          | QRegularExpression::UseUnicodePropertiesOption};
    // --- end of saved searches state ---

    // --- result previews state ---
    std::unique_ptr<SearchResultPreviewImages> m_previewImageCache;
    // --- end of result previews state ---
};

} // namespace shelves
