/*
 * Builds collections from nested literals and turns them back into one line of text, so a test can
 * compare a whole outline as a string. Item lists go in through addCollection, which adds parents
 * before their children, and treeOf reads the collection's own hierarchy back out. The text of a
 * figure under edit comes from the view's editor, since typing may not have reached the figure
 * yet. SetUp must have run first, because the view pointer is null until then.
 */
#pragma once

#include "IdeaSpaceViewFakeHost.h"
#include "tavlocore/view/ViewTestSupport.h"

#include "canvas/IdeaSpaceView.h"

#include "controls/text/HVTextView.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QStringList>

// A shown canvas with collections of text items, and the trees they hold
// written as text: "Title: A(A1, A2), B" (an item's children in brackets).
class TextItemsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tavlocore::TXPreferences::registerDefaults();
        fixture.drawing->setSize(QSizeF(3000, 3000));
        view = shown.view;
        view->setHost(&host);
        view->setDrawing(fixture.drawing);
        shown.settle();
    }

    struct Item {
        const char* text;
        std::vector<Item> children = {};
    };

    // A collection at (100, 100) with the title and items given.
    std::shared_ptr<tavlocore::TXCollectionFigure> addCollection(std::shared_ptr<tavlocore::TXCollectionLayout> layout,
                                                                 const char* title, const std::vector<Item>& items)
    {
        auto collection = tavlocore::TXCollectionFigure::create(QString(), std::move(layout));
        fixture.context->quietly([&] {
            fixture.layer->addFigure(collection);
            collection->moveToPoint(QPointF(100, 100));
            collection->rootFigure()->setActiveText(tavlocore::TXAttributedString(QString::fromUtf8(title)));
            addItems(*collection, items, nullptr);
        });
        shown.settle();
        return collection;
    }

    static std::shared_ptr<tavlocore::TXTextFigure> textFigure(const char* text)
    {
        auto figure = tavlocore::TXTextFigure::create();
        figure->setActiveText(tavlocore::TXAttributedString(QString::fromUtf8(text)));
        // Comes after the text is set, since the natural bounds are measured from it.
        figure->setBoundsToNaturalBounds();
        return figure;
    }

    // The item whose text it is (the first in outline order).
    static std::shared_ptr<tavlocore::TXBaseFigure> item(const tavlocore::TXCollectionFigure& collection,
                                                         const QString& text)
    {
        // Matches the text stored in the figure, not the editor's, so an item being edited is
        // still found by what it held before. Gives null when nothing matches.
        for (const auto& figure : collection.orderedFigures()) {
            if (figure->activeText().string() == text)
                return figure;
        }
        return nullptr;
    }

    // The tree as text; the edited figure's text is read from the editor.
    QString treeOf(const tavlocore::TXCollectionFigure& collection) const
    {
        QString text = textOf(collection.rootFigure()) + QStringLiteral(": ");
        text += childrenText(collection.figureHierarchy());
        return text;
    }

    QString textOf(const std::shared_ptr<tavlocore::TXBaseFigure>& figure) const
    {
        // The null check comes first: with no edit running, a null figure would equal the null
        // edited figure and the editor would be read.
        if (figure && figure == view->figureBeingEdited())
            return view->figureEditor()->toPlainText();
        return figure ? figure->activeText().string() : QString();
    }

    void TearDown() override
    {
        // The defaults are shared by the whole process, so a key left behind would change later
        // tests.
        for (const QString& key : m_setKeys)
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    }

    // A setting for this test only.
    void setDefault(bool value, const QString& key)
    {
        platform::UserDefaults::standardUserDefaults().setBoolForKey(value, key);
        m_setKeys << key;
    }

    // Members are destroyed in reverse order, so the shown view goes before the host and the
    // drawing it was given.
    DrawingFixture fixture;
    IdeaSpaceViewFakeHost host;
    ScrolledView<canvas::IdeaSpaceView> shown{QSize(800, 600)};
    canvas::IdeaSpaceView* view = nullptr;

private:
    QStringList m_setKeys;

    static void addItems(tavlocore::TXCollectionFigure& collection, const std::vector<Item>& items,
                         const std::shared_ptr<tavlocore::TXBaseFigure>& parent)
    {
        for (const Item& entry : items) {
            auto figure = textFigure(entry.text);
            // The figure joins the collection before the recursion, because its children name it
            // as their parent. A(A1, A2), B is added as A, A1, A2, B.
            collection.addChildFigure(figure, parent);
            addItems(collection, entry.children, figure);
        }
    }

    QString childrenText(const tavlocore::TXCollectionNode& node) const
    {
        QStringList parts;
        for (const auto& child : node.children) {
            QString part = textOf(child->figure);
            // A leaf gets no brackets, and a node without children yields an empty string, so an
            // empty collection reads "Title: ".
            if (!child->children.empty())
                part += QLatin1Char('(') + childrenText(*child) + QLatin1Char(')');
            parts << part;
        }
        return parts.join(QStringLiteral(", "));
    }
};
