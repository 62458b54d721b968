// A renamed item's links in figures' texts follow its new title, unless the
// user gave the link a text of their own.
#include "organizer/OrganizerController.h"

#include "hvcore/MarkdownRegex.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QRegularExpression>
#include <QUrl>

#include <vector>

namespace organizer {

using namespace tavlocore;

namespace {

// Read with a default of true, so rich-text links follow the rename until this key is set to
// false. Markdown links and wikilinks follow it either way.
const QString kUpdateBacklinkRichTextTitlesKey = QStringLiteral("Update Backlink Rich Text Titles");

// One pass over a figure's text: replacements keep the ranges of the links
// changed so far where they now stand.
class LinkTitleRewrite {
public:
    // The link has to be in the relative form that relativeTargetOfAsset gives, since namesLink
    // compares whole URLs. A null old title means that the former title is not known.
    LinkTitleRewrite(TXAttributedString text, QUrl link, QString newTitle, QString oldTitle)
        : m_text(std::move(text))
        , m_link(std::move(link))
        , m_newTitle(std::move(newTitle))
        , m_oldTitle(std::move(oldTitle))
    {
    }

    const TXAttributedString& text() const { return m_text; }
    bool changed() const { return m_changed; }

    // Decides whether a link's text may be overwritten. With the old title "Plan" and the new
    // title "Budget", a link showing "Plan" is changed and one showing "see here" is kept. With a
    // null old title both are changed, and just a link that already shows "Budget" is left alone.
    bool showsOldTitle(const QString& shown) const
    {
        return shown != m_newTitle && (m_oldTitle.isNull() || shown == m_oldTitle);
    }

    bool namesLink(const QString& address) const
    {
        // Strict parsing makes a malformed address invalid instead of having Qt mend it into one
        // that might match.
        const QUrl url(address, QUrl::StrictMode);
        return url.isValid() && !address.isEmpty() && url == m_link;
    }

    // Markdown links, by the address they carry.
    void rewriteMarkdownLinks()
    {
        // The matches hold offsets into the text as it stands now, so they are worked through from
        // the last to the first. Changing "Plan" to "Budget" in a link at 40 shifts what follows
        // by 2 but leaves the offsets of a link at 10 right. Going forward, each later match would
        // point beside its text.
        const std::vector<QRegularExpressionMatch> matches = allMatches(QStringLiteral("link"));
        for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
            if (namesLink(match->captured(2)))
                replaceFirstGroup(*match);
        }
    }

    // Wikilinks, by the link their text carries.
    void rewriteWikilinks(const QString& pattern)
    {
        // Searched anew on each call, because the passes before may have changed lengths and made
        // older offsets stale.
        const std::vector<QRegularExpressionMatch> matches = allMatches(pattern);
        for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
            // The address is not in the matched characters but in the attributes at the match's
            // first character. Edits so far lie behind this match, so its offset still fits the
            // changed text.
            const TXTextAttributes attributes = m_text.attributesAtIndex(int(match->capturedStart()));
            // The wikilink attribute wins, and the plain link attribute serves where it is empty.
            const QString address = attributes.wikilink().isEmpty() ? attributes.link() : attributes.wikilink();
            if (namesLink(address))
                replaceFirstGroup(*match);
        }
    }

    // Rich-text links not inside a link changed above, from the end.
    void rewriteRichTextLinks()
    {
        struct Span {
            TXTextRange range;
            QString link;
        };
        // The spans are copied out first, so that the loop below can change the text without
        // disturbing the walk over its runs.
        std::vector<Span> spans;
        int location = 0;
        for (const TXAttributedString::Run& run : m_text.runs()) {
            const QString link = run.attributes.link();
            if (!link.isEmpty()) {
                // A change of style splits one link into several runs. Runs of 3 and 4 characters
                // at 10 and 13 with the same link become one span of 7 at 10, so the whole title
                // is compared and replaced at once. Equal links with other text between them stay
                // apart, because the end of the first is not the location of the second.
                if (!spans.empty() && spans.back().link == link && spans.back().range.end() == location)
                    spans.back().range.length += run.length;
                else
                    spans.push_back({TXTextRange{location, run.length}, link});
            }
            location += run.length;
        }
        for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
            // A Markdown link or wikilink may carry a link attribute over its whole source.
            // Replacing that span would put the bare title in place of the link's markup, so spans
            // that begin within a link already changed are passed over.
            if (!namesLink(span->link) || startsInsideChangedLink(span->range.location))
                continue;
            if (!showsOldTitle(m_text.string().mid(span->range.location, span->range.length)))
                continue;
            replace(span->range);
        }
    }

private:
    std::vector<QRegularExpressionMatch> allMatches(const QString& pattern) const
    {
        std::vector<QRegularExpressionMatch> matches;
        for (auto it = hvcore::markdownRegex(pattern).globalMatch(m_text.string()); it.hasNext();)
            matches.push_back(it.next());
        return matches;
    }

    void replaceFirstGroup(const QRegularExpressionMatch& match)
    {
        // Group 1 is the link's visible title in each of the patterns used here. A text of the
        // user's own ends the work on this match.
        if (!showsOldTitle(match.captured(1)))
            return;
        const TXTextRange whole{int(match.capturedStart()), int(match.capturedLength())};
        // The whole match is recorded after the replacement with its new length: a match of 20
        // characters whose title grows from 3 to 5 is kept as 22. Recording it before would let
        // replace() add the same difference a second time.
        const int delta = replace(TXTextRange{int(match.capturedStart(1)), int(match.capturedLength(1))});
        m_changedLinks.push_back(TXTextRange{whole.location, whole.length + delta});
    }

    // Answers the change in length; the changed links move along.
    int replace(const TXTextRange& range)
    {
        m_text.replaceCharactersInRangeWithString(range, m_newTitle);
        const int delta = int(m_newTitle.size()) - range.length;
        // With 3 characters at 5 replaced by 6, the difference is 3: a changed link at 12 moves to
        // 15, and one of 10 characters at 4 that encloses the range grows to 13. Links that end
        // before the range stay as they are.
        for (TXTextRange& link : m_changedLinks) {
            if (link.location >= range.end())
                link.location += delta;
            else if (link.location <= range.location && link.end() >= range.end())
                link.length += delta;
        }
        m_changed = true;
        return delta;
    }

    bool startsInsideChangedLink(int location) const
    {
        for (const TXTextRange& link : m_changedLinks) {
            if (link.contains(location))
                return true;
        }
        return false;
    }

    TXAttributedString m_text;
    QUrl m_link;
    QString m_newTitle;
    QString m_oldTitle;
    // Filled by the Markdown and wikilink passes and read by the rich-text pass, in positions of
    // the current text.
    std::vector<TXTextRange> m_changedLinks;
    bool m_changed = false;
};

// The project is cleared so that the target encodes to the relative link that texts within the
// same project carry.
TXBaseJumpTarget relativeTargetOfAsset(const TXAsset& asset)
{
    TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(asset);
    target.clearProject();
    return target;
}

} // namespace

QString OrganizerController::linkTitleOfAsset(const TXAsset& asset)
{
    // The item's target names it by UUID alone; links then show its title.
    const QString title = relativeTargetOfAsset(asset).titleForHyperlink();
    return title.isEmpty() ? asset.title() : title;
}

// The old title should come from linkTitleOfAsset as it was before the rename, because it is
// compared with what that method gives now. When both are equal, nothing that links show has
// changed and no figure is touched.
void OrganizerController::syncTitleChangeToInlineBacklinks(const TXAssetPointer& asset, const QString& oldLinkTitle)
{
    const auto current = project();
    if (!asset || !current)
        return;
    const std::vector<std::shared_ptr<TXBaseFigure>> figures =
        current->figuresThatJumpToUUIDInlineOnly(asset->uuid(), true);
    if (figures.empty())
        return;
    const QUrl link = relativeTargetOfAsset(*asset).encodedAsRelativeHyperlinkURL();
    const QString newTitle = linkTitleOfAsset(*asset);
    if (!oldLinkTitle.isNull() && oldLinkTitle == newTitle)
        return;
    const bool richText =
        platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kUpdateBacklinkRichTextTitlesKey, true);
    for (const std::shared_ptr<TXBaseFigure>& figure : figures) {
        if (!figure || !figure->canBearText())
            continue;
        // Works on a copy of the text, so a figure without a matching link is not written to at
        // all.
        LinkTitleRewrite rewrite(figure->activeText(), link, newTitle, oldLinkTitle);
        // The rich-text pass has to come last, since it relies on the changed links that these
        // three passes record.
        rewrite.rewriteMarkdownLinks();
        rewrite.rewriteWikilinks(QStringLiteral("wikilinkNoTitle"));
        rewrite.rewriteWikilinks(QStringLiteral("wikilinkWithTitle"));
        if (richText)
            rewrite.rewriteRichTextLinks();
        if (!rewrite.changed())
            continue;
        // The rename is the user's step; the texts follow it without one.
        const bool wasDisabled = figure->isUndoDisabled();
        // Stays off through the bounds update too. The earlier state is put back afterwards, so a
        // figure whose undo was already off remains so.
        figure->disableUndo(true);
        figure->setActiveText(rewrite.text());
        if (auto* assetFigure = dynamic_cast<TXAssetFigure*>(figure.get()))
            assetFigure->updateBounds();
        figure->disableUndo(wasDisabled);
    }
}

} // namespace organizer
