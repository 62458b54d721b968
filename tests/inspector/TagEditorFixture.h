#pragma once

// The Meta popover's Tags page on a real project window: file figures on
// the canvas, project tag sets, and the rows, boxes and fields of the page.
#include "MetaPopoverFixture.h"

#include "controls/lists/HVTableCellView.h"
#include "controls/lists/TableCellView.h"
#include "inspector/meta/TagEditor.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>

namespace tavlo::journeys {

class TagEditorFixture : public MetaPopoverFixture {
protected:
    void SetUp() override
    {
        MetaPopoverFixture::SetUp();
        keptTagDefaults = std::make_unique<KeptDefaults>(QStringList{kAllowEmojiAndImage});
        defaults().removeObjectForKey(kAllowEmojiAndImage);
    }

    void TearDown() override
    {
        MetaPopoverFixture::TearDown();
        keptTagDefaults.reset();
    }

    std::shared_ptr<tavlocore::TXProject> project() const { return controller->project(); }

    // `count` file figures without files, in a row, made without an undo step.
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> addFileFigures(int count)
    {
        std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> made;
        for (int index = 0; index < count; ++index)
            made.push_back(add(tavlocore::TXAssetFigure::create(), QRectF(40 + 130 * index, 60, 100, 60)));
        settle();
        return made;
    }

    static TXFigureList listOf(const std::vector<std::shared_ptr<tavlocore::TXAssetFigure>>& figures)
    {
        return TXFigureList(figures.begin(), figures.end());
    }

    // A project set with tags of those names.
    tavlocore::TXAssetTagSetPointer addSet(const QString& name, const QStringList& tagNames, bool onlyOne = false)
    {
        const auto set = tavlocore::TXAssetTagSet::assetTagSetWithName(name);
        set->setOnlyOneTagCanBeSet(onlyOne);
        for (const QString& tagName : tagNames)
            set->addTag(tavlocore::TXAssetTag::assetTagWithNameImage(tagName));
        project()->addProjectTagSet(set);
        project()->saveProjectTagSets();
        settle();
        return set;
    }

    void giveTags(const std::shared_ptr<tavlocore::TXAssetFigure>& figure,
                  const QList<tavlocore::TXAssetTagPointer>& tags)
    {
        QSet<QString> uuids;
        for (const auto& tag : tags)
            uuids.insert(tag->uuid());
        quietly([&] { figure->setFigureTagUUIDs(uuids); });
    }

    static QSet<QString> uuidsOf(const QList<tavlocore::TXAssetTagPointer>& tags)
    {
        QSet<QString> uuids;
        for (const auto& tag : tags)
            uuids.insert(tag->uuid());
        return uuids;
    }

    // The figures selected and the popover on its Tags page.
    inspector::FigureMetaPopoverController* tagsPageFor(const TXFigureList& figures)
    {
        inspector::FigureMetaPopoverController* shown = metaPopoverFor(figures);
        if (!shown)
            return nullptr;
        showMetaPage(shown, "Tags");
        settle();
        return shown;
    }

    static inspector::TagEditor* editorOf(const inspector::FigureMetaPopoverController* shown)
    {
        return shown ? shown->tagEditor() : nullptr;
    }

    // The row of a set or tag, its set expanded first for a tag; -1 when
    // it is not listed.
    static int rowOf(inspector::TagEditor* editor, const tavlocore::TXAssetTagSetPointer& set)
    {
        return editor->tagsOutline()->rowForItem(inspector::TagEditor::itemOf(set));
    }
    static int rowOf(inspector::TagEditor* editor, const tavlocore::TXAssetTagPointer& tag)
    {
        controls::HVOutlineView* outline = editor->tagsOutline();
        if (const auto set = editor->tagSetContainingIdenticalTag(tag))
            outline->expandItem(inspector::TagEditor::itemOf(set));
        return outline->rowForItem(inspector::TagEditor::itemOf(tag));
    }

    static QWidget* cellOf(inspector::TagEditor* editor, const char* column, int row)
    {
        controls::HVOutlineView* outline = editor->tagsOutline();
        return outline->viewAtColumnRowMakeIfNecessary(outline->columnWithIdentifier(QLatin1String(column)), row,
                                                       true);
    }

    template <typename Item>
    static QCheckBox* boxOf(inspector::TagEditor* editor, const Item& item)
    {
        const int row = rowOf(editor, item);
        auto* cell = qobject_cast<controls::HVTableCellView*>(row >= 0 ? cellOf(editor, "checks", row) : nullptr);
        return cell ? qobject_cast<QCheckBox*>(cell->checkboxButton()) : nullptr;
    }

    template <typename Item>
    static QLineEdit* titleOf(inspector::TagEditor* editor, const Item& item)
    {
        const int row = rowOf(editor, item);
        auto* cell = qobject_cast<controls::TableCellView*>(row >= 0 ? cellOf(editor, "titles", row) : nullptr);
        return cell ? cell->textField() : nullptr;
    }

    // The rows of those items selected as a click and Control-clicks do.
    template <typename Item>
    static void selectRows(inspector::TagEditor* editor, const QList<Item>& items)
    {
        QList<int> rows;
        for (const Item& item : items)
            rows.append(rowOf(editor, item));
        editor->tagsOutline()->selectRowIndexesByExtendingSelection(rows, false);
    }

    // The user's click on a check box's square.
    void clickBox(QCheckBox* box)
    {
        ASSERT_TRUE(box);
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
        settle();
    }

    // What the field's chips read, in order.
    static QStringList chips(inspector::TagEditor* editor)
    {
        QStringList shown;
        for (const QVariant& token : editor->tagsCommonTokenField()->objectValue())
            shown.append(editor->tagsCommonTokenField()->displayStringForObject(token));
        return shown;
    }

    // Typed into the token field after its chips and ended with the key.
    void typeToken(inspector::TagEditor* editor, const QString& text, Qt::Key end = Qt::Key_Tab)
    {
        controls::HVTokenField* field = editor->tagsCommonTokenField();
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, end);
        settle();
    }

    static inline const QString kAllowEmojiAndImage = QStringLiteral("Allow Tag Emoji+Image");
    std::unique_ptr<KeptDefaults> keptTagDefaults;
};

} // namespace tavlo::journeys
