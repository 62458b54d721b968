// The tinted row icons, label colour changes and the theme.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerCellViews.h"
#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerIcons.h"
#include "organizer/OrganizerKeys.h"
#include "organizer/OrganizerLabels.h"
#include "organizer/OrganizerSplitView.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableView.h"
#include "platform/NotificationCenter.h"

#include <QColor>

namespace organizer {

// Makes the label-tinted icon lists, reacts to changed label colours, and applies the theme's
// fonts and fills to the organizer's views. Each icon list is ordered by label index, and menu
// validation uses an item's tag directly as the position in it. A theme change first stores the
// title fonts and then reloads the outlines, so rows built by the reload can already use the new
// fonts. Values the theme lacks fall back to the control's own font or the application's palette.
void OrganizerController::generateColoredOrganizerIcons()
{
    const int count = organizerLabelCount();
    struct IconSet {
        QList<QImage>* images;
        QImage base;
        QColor plain;
    };
    const QColor grey = QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f);
    const IconSet sets[] = {
        {&m_coloredIdeaSpaceImages, organizerIconImage(OrganizerIcon::IdeaSpace), Qt::white},
        {&m_coloredFolderImages, organizerIconImage(OrganizerIcon::Folder), QColor(0x3f, 0x39, 0x2b)},
        {&m_coloredDividerImages, organizerIconImage(OrganizerIcon::Divider), grey},
        {&m_coloredSectionImages, organizerIconImage(OrganizerIcon::Section), grey},
        {&m_coloredJournalImages, organizerIconImage(OrganizerIcon::Journal), grey},
    };
    for (const IconSet& set : sets) {
        QList<QImage> images;
        // Position 0 takes the set's plain colour and positions 1 to count take the label colours,
        // so a label index is also its list position. With 7 labels each list holds 8 images.
        images.reserve(count + 1);
        images.append(imageWithHighlightedColor(set.base, set.plain));
        for (int index = 1; index <= count; ++index)
            images.append(imageWithHighlightedColor(set.base, organizerLabelColorForIndex(index, project().get())));
        *set.images = images;
    }
}

void OrganizerController::labelPreferencesUpdated(const platform::Notification& notification)
{
    // A missing index reads as 0, the position of the plain icon, which has no label colour; such
    // a notification is ignored. The index and colour serve only as a test, since the refresh is
    // not limited to that label.
    const int index = notification.userInfo.value(QStringLiteral("Index"), 0).toInt();
    const QVariant color = notification.userInfo.value(QStringLiteral("Color"));
    if (color.isValid() && index != 0)
        refreshLabels();
}

void OrganizerController::themeChanged()
{
    // Without a project controller the three lookups return an empty optional, just as for an
    // element the theme does not set.
    auto themeString = [this](const QString& element) {
        return m_projectController ? m_projectController->themeStringForElement(element) : std::nullopt;
    };
    auto themeInteger = [this](const QString& element) {
        return m_projectController ? m_projectController->themeIntegerForElement(element) : std::nullopt;
    };
    auto themeColor = [this](const QString& element) {
        return m_projectController ? m_projectController->themeColorForElement(element) : std::nullopt;
    };
    const std::optional<QString> family = themeString(QStringLiteral("font.Organizer"));
    const std::optional<int> themeSize = themeInteger(QStringLiteral("fontSize.Organizer"));
    // Works on a copy of the font. An empty family or a size of 0 leaves that property as it was.
    auto themed = [&](QFont font, quint64 size) {
        if (family && !family->isEmpty())
            font.setFamily(*family);
        if (size != 0)
            font.setPointSize(int(size));
        return font;
    };

    // The cell is made just to read its font. Starting from a fresh cell, not from the stored
    // member, keeps the previous theme's family from surviving into a theme that names none.
    std::unique_ptr<OrganizerTableCellView> sections(OrganizerTableCellView::makeSectionsCell());
    m_sectionsTitleFont =
        themed(sections->textField()->font(), defaults().unsignedForKeyWithDefault(QStringLiteral("Sections Font Size"), 0));
    // The user's size wins over the theme's. A negative theme size is raised to 0 before the cast,
    // since as unsigned it would become huge.
    std::unique_ptr<OrganizerTableCellView> items(OrganizerTableCellView::makeOrganizerCell());
    m_organizerTitleFont = themed(items->secondaryTextField()->font(),
                                  defaults().unsignedForKeyWithDefault(QStringLiteral("Organizer Font Size"),
                                                                       quint64(qMax(0, themeSize.value_or(0)))));
    m_organizerTitleAliasFont = m_organizerTitleFont;
    m_organizerTitleAliasFont.setItalic(true);
    m_smartFiltersFont = themed(m_smartFiltersTableView->font(), 0);

    auto fill = [](QWidget* widget, QPalette::ColorRole role, const std::optional<QColor>& color) {
        if (!widget)
            return;
        // Without a theme colour the default palette's colour is written back, which clears the
        // fill of the theme before.
        QPalette palette = widget->palette();
        palette.setColor(role, color ? *color : QPalette().color(role));
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    };
    fill(m_organizerSplitView, QPalette::Window, themeColor(QStringLiteral("fill.Organizer")));
    for (auto [outline, element] : {std::pair{m_sectionsOutlineView.data(), QStringLiteral("fill.Organizer.Sections")},
                                    std::pair{m_organizerOutlineView.data(), QStringLiteral("fill.Organizer.Items")}}) {
        if (!outline)
            continue;
        fill(outline->viewport(), QPalette::Base, themeColor(element));
        // The reload keeps the selected rows selected.
        const bool sectionsIgnore = m_sectionsIgnoresSelects;
        // Both flags are put back to their earlier values, not to false, so a caller that was
        // already ignoring selections still is afterwards.
        const bool organizerIgnore = m_organizerIgnoresSelects;
        m_sectionsIgnoresSelects = true;
        m_organizerIgnoresSelects = true;
        outline->reloadData();
        m_sectionsIgnoresSelects = sectionsIgnore;
        m_organizerIgnoresSelects = organizerIgnore;
        outline->viewport()->update();
    }
}

} // namespace organizer
