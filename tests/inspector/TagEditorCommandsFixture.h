#pragma once

// The Meta popover's Tags page on a real project window, with the shared
// global tag sets emptied before and after each test.
#include "inspector/MetaPopoverFixture.h"

#include "inspector/meta/TagEditor.h"
#include "platform/MenuValidation.h"
#include "support/AlertResponder.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QMenu>

namespace tavlo::journeys {

using tavlocore::TXAssetTag;
using tavlocore::TXAssetTagPointer;
using tavlocore::TXAssetTagSet;
using tavlocore::TXAssetTagSetList;
using tavlocore::TXAssetTagSetManager;
using tavlocore::TXAssetTagSetPointer;

class TagEditorCommandsFixture : public MetaPopoverFixture {
protected:
    void SetUp() override
    {
        clearGlobalSets();
        MetaPopoverFixture::SetUp();
    }

    void TearDown() override
    {
        MetaPopoverFixture::TearDown();
        clearGlobalSets();
    }

    static TXAssetTagSetManager& globalSets() { return TXAssetTagSetManager::sharedTagSetManager(); }

    // The global sets are the application's, shared by every test of the
    // process: each test starts and ends with none but empty keywords.
    static void clearGlobalSets()
    {
        for (const TXAssetTagSetPointer& set : TXAssetTagSetList(globalSets().allTagSets()))
            if (!set->isGlobalUnnamedTagSet())
                globalSets().deleteTagSet(set);
        globalSets().globalUnnamedTagSet()->removeTags(
            tavlocore::TXAssetTagList(globalSets().globalUnnamedTagSet()->tags()));
        globalSets().save();
    }

    std::shared_ptr<tavlocore::TXProject> project() const { return controller->project(); }

    static TXAssetTagSetPointer makeSet(const QString& name, const QStringList& tags)
    {
        const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(name);
        for (const QString& tag : tags)
            set->addTag(TXAssetTag::assetTagWithNameImage(tag));
        return set;
    }

    // At the end of the global list.
    TXAssetTagSetPointer addGlobalSet(const QString& name, const QStringList& tags)
    {
        const TXAssetTagSetPointer set = makeSet(name, tags);
        globalSets().insertTagSetAtIndex(set, int(globalSets().allTagSets().size()));
        globalSets().save();
        settle();
        return set;
    }

    TXAssetTagSetPointer addProjectSet(const QString& name, const QStringList& tags)
    {
        const TXAssetTagSetPointer set = makeSet(name, tags);
        project()->addProjectTagSet(set);
        project()->saveProjectTagSets();
        settle();
        return set;
    }

    // Text figures: asset figures, whose tags the page edits.
    TXFigureList addTextFigures(int count)
    {
        TXFigureList made;
        for (int index = 0; index < count; ++index)
            made.push_back(addText(QRectF(40 + 130 * index, 60, 100, 40), QStringLiteral("Note %1").arg(index)));
        settle();
        return made;
    }

    static tavlocore::TXAssetFigure* asset(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        return dynamic_cast<tavlocore::TXAssetFigure*>(figure.get());
    }

    // The popover on the figures with its Tags page shown.
    inspector::TagEditor* tagsPageFor(const TXFigureList& figures)
    {
        inspector::FigureMetaPopoverController* shown = metaPopoverFor(figures);
        EXPECT_TRUE(shown);
        if (!shown)
            return nullptr;
        showMetaPage(shown, "Tags");
        settle();
        editor = shown->tagEditor();
        EXPECT_TRUE(editor && editor->tagsOutline());
        if (!editor || !editor->tagsOutline())
            return nullptr;
        activate(editor->tagsOutline()->window());
        settle();
        return editor;
    }

    controls::HVOutlineView* outline() const { return editor->tagsOutline(); }

    int rowOf(const TXAssetTagSetPointer& set) const
    {
        return outline()->rowForItem(inspector::TagEditor::itemOf(set));
    }
    // The tag's set is expanded first.
    int rowOf(const TXAssetTagPointer& tag) const
    {
        if (const TXAssetTagSetPointer set = tag->tagSet())
            outline()->expandItem(inspector::TagEditor::itemOf(set));
        return outline()->rowForItem(inspector::TagEditor::itemOf(tag));
    }

    template <class... Rows>
    void selectRows(const Rows&... items)
    {
        QList<int> rows;
        (rows.append(rowOf(items)), ...);
        for (int row : rows)
            ASSERT_GE(row, 0);
        outline()->selectRowIndexesByExtendingSelection(rows, false);
        settle();
    }

    void selectNothing()
    {
        outline()->deselectAll(nullptr);
        settle();
    }

    static QStringList namesOf(const tavlocore::TXAssetTagList& tags)
    {
        QStringList names;
        for (const TXAssetTagPointer& tag : tags)
            names.append(tag->name());
        return names;
    }

    static QStringList namesOf(const TXAssetTagSetList& sets)
    {
        QStringList names;
        for (const TXAssetTagSetPointer& set : sets)
            names.append(set->name());
        return names;
    }

    // The global sets by name, the keywords left out.
    static QStringList globalSetNames()
    {
        return namesOf(globalSets().allTagSets().mid(1));
    }

    // The actions menu as the actions button opens it.
    QMenu* openActionsMenu()
    {
        QTest::mouseClick(editor->tagsActionsButton(), Qt::LeftButton);
        settle();
        auto* menu = editor->tagsActionsButton()->findChild<QMenu*>(QStringLiteral("tagsActionsMenu"));
        EXPECT_TRUE(menu);
        return menu;
    }

    // The item with that action in the menu or its submenus.
    static platform::MenuItem* itemWithAction(const QMenu* menu, const QString& action)
    {
        for (QAction* each : menu->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(each);
            if (item && item->action() == action)
                return item;
            if (each->menu())
                if (platform::MenuItem* inner = itemWithAction(each->menu(), action))
                    return inner;
        }
        return nullptr;
    }

    // The submenu of the menu's item with that title.
    static QMenu* submenuTitled(const QMenu* menu, const QString& title)
    {
        for (QAction* each : menu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(each); item && item->title() == title)
                return item->submenu();
        return nullptr;
    }

    // Chosen from the actions menu as the user does: only when enabled.
    bool chooseAction(const char* action)
    {
        QMenu* menu = openActionsMenu();
        platform::MenuItem* item = menu ? itemWithAction(menu, QLatin1String(action)) : nullptr;
        const bool enabled = item && platform::updateMenuItem(item);
        if (enabled)
            item->trigger();
        if (menu)
            menu->close();
        settle();
        return enabled;
    }

    // Whether the actions menu enables the item with that action; an action
    // the menu does not hold is asked of the editor as an item of its own.
    bool isActionEnabled(const char* action)
    {
        QMenu* menu = openActionsMenu();
        platform::MenuItem* item = menu ? itemWithAction(menu, QLatin1String(action)) : nullptr;
        platform::MenuItem detached{QString(), QLatin1String(action), QString()};
        detached.setTarget(editor);
        const bool enabled = platform::updateMenuItem(item ? item : &detached);
        if (menu)
            menu->close();
        settle();
        return enabled;
    }

    static test::AlertResponder& alerts() { return test::AlertResponder::shared(); }

    inspector::TagEditor* editor = nullptr;
};

} // namespace tavlo::journeys
