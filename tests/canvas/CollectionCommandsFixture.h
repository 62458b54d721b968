/*
 * Gives collection tests a canvas view with a fake host and shortcuts to its figures, collections
 * and undo manager. SetUp() registers the default preferences before a test changes any, and each
 * key changed through setDefault() is remembered and removed in TearDown(), so that no such
 * setting reaches the next test. treeOf() and uuidsOf() turn results into strings that can be
 * compared whole.
 */
#pragma once

#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QStringList>

// A project's canvas with its clipboard commands on a private clipboard, and
// the trees of collections written as text: "Title: A(A1, A2), B".
class CollectionCommandsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tavlocore::TXPreferences::registerDefaults();
        canvas.view()->setHost(&host);
        transfertest::alerts().install();
    }

    void TearDown() override
    {
        for (const QString& key : m_setKeys)
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
    }

    // A setting for this test only.
    void setDefault(const QVariant& value, const QString& key)
    {
        platform::UserDefaults::standardUserDefaults().setObjectForKey(value, key);
        m_setKeys << key;
    }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }
    platform::UndoManager* undo() const { return canvas.space.undo(); }
    const tavlocore::TXFigureList& figures() const { return canvas.space.layer->figures(); }

    std::shared_ptr<tavlocore::TXTextFigure> addText(const QString& text, double y) const
    {
        return canvas.addText(text, QRectF(40, y, 120, 24));
    }

    // The top-level collections, back to front.
    std::vector<std::shared_ptr<tavlocore::TXCollectionFigure>> collections() const
    {
        std::vector<std::shared_ptr<tavlocore::TXCollectionFigure>> found;
        for (const auto& figure : figures()) {
            // This test has to come first: the static cast checks nothing itself.
            if (figure->isCollection())
                found.push_back(std::static_pointer_cast<tavlocore::TXCollectionFigure>(figure));
        }
        return found;
    }

    // The colon is written even without a title or items, so an untitled list of a reads ": a" and
    // an empty one ": ".
    static QString treeOf(const tavlocore::TXCollectionFigure& collection)
    {
        return collection.rootFigure()->activeText().string() + QStringLiteral(": ")
               + childrenText(collection.figureHierarchy());
    }

    static QStringList uuidsOf(const tavlocore::TXFigureList& list)
    {
        QStringList uuids;
        for (const auto& figure : list)
            uuids << figure->uuid();
        return uuids;
    }

    // The host outlives the canvas, which reports to it while it closes.
    IdeaSpaceViewFakeHost host;
    // Members are destroyed in reverse order, so this one has to stay below host.
    transfertest::CanvasFixture canvas;

private:
    // Calls itself for each child that has children. For a with child b, then c, the parts are
    // "a(b)" and "c", joined to "a(b), c"; a node without children gives an empty string.
    static QString childrenText(const tavlocore::TXCollectionNode& node)
    {
        QStringList parts;
        for (const auto& child : node.children) {
            QString part = child->figure->activeText().string();
            if (!child->children.empty())
                part += QLatin1Char('(') + childrenText(*child) + QLatin1Char(')');
            parts << part;
        }
        return parts.join(QStringLiteral(", "));
    }

    QStringList m_setKeys;
};
