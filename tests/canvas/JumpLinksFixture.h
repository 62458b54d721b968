#pragma once

// A canvas of a real project's idea space "Ideas" whose window stand-in
// makes new idea spaces beside it, for the commands that follow and write
// links in figure text.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "controls/text/HVTextView.h"
#include "controls/text/SmartURL.h"
#include "platform/UserDefaults.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/view/TXEvent.h"

#include <gtest/gtest.h>

class JumpLinksFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tavlocore::TXPreferences::registerDefaults();
        view()->setHost(&host);
        // Plays the window's part when a command needs a new idea space: an "Untitled" one under
        // the parent of "Ideas". The flag passed in is ignored.
        host.ideaSpaceMaker = [this](bool) {
            return manager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Untitled"), parentOfIdeas(), -1);
        };
    }

    // The host is declared after the canvas and so is destroyed before it; the view has to let go
    // of it here, or it would keep a pointer to a dead object while the canvas is torn down.
    void TearDown() override
    {
        view()->setHost(nullptr);
        for (const QString& key : m_setKeys)
            defaults().removeObjectForKey(key);
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    // Writes a default for the length of one test. A value written through defaults() directly is
    // not noted and would stay set for later tests.
    void setDefault(const QVariant& value, const QString& key)
    {
        defaults().setObjectForKey(value, key);
        m_setKeys << key;
    }

    canvas::IdeaSpaceView* view() const { return canvas.view(); }
    controls::HVTextView* editor() const { return view()->figureEditor(); }
    platform::UndoManager* undo() const { return canvas.space.undo(); }
    std::shared_ptr<tavlocore::TXProject> project() const { return canvas.space.project; }
    tavlocore::TXOrganizerItemManager* manager() const { return project()->organizerItemManager(); }
    tavlocore::TXAssetPointer ideas() const
    {
        return canvas.space.library()->assetWithUUID(canvas.space.drawing->assetUUID());
    }
    tavlocore::TXAssetPointer parentOfIdeas() const { return manager()->parentOfOrganizerAsset(ideas()); }

    // An idea space beside "Ideas", made without an undo step.
    tavlocore::TXAssetPointer addSibling(const QString& title)
    {
        std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
        // The result is used right after, which relies on quietly running the function before it
        // returns.
        canvas.space.quietly(
            [&] { drawing = manager()->createDrawingWithTitleParentAtIndex(title, parentOfIdeas(), -1); });
        return canvas.space.library()->assetWithUUID(drawing->assetUUID());
    }

    // The items beside "Ideas" with the title.
    int siblingsTitled(const QString& title) const
    {
        int count = 0;
        for (const auto& item : manager()->organizerAssetsUnderParentAsset(parentOfIdeas()))
            count += item->title() == title ? 1 : 0;
        return count;
    }

    // A selected text figure holding the text.
    std::shared_ptr<tavlocore::TXTextFigure> selectedText(const tavlocore::TXAttributedString& text)
    {
        auto figure = tavlocore::TXTextFigure::create();
        canvas.space.quietly([&] {
            figure->setBounds(QRectF(40, 40, 400, 60));
            figure->setActiveText(text);
        });
        canvas.space.add(figure);
        canvas.select({figure});
        // Adding and selecting the figure may leave undo steps; they are dropped so that a test's
        // first undo meets the command under test.
        undo()->removeAllActions();
        return figure;
    }

    // The same, opened in the editor with the caret (or selection) given.
    std::shared_ptr<tavlocore::TXTextFigure> editedText(const tavlocore::TXAttributedString& text,
                                                        tavlocore::TXTextRange selection)
    {
        auto figure = selectedText(text);
        // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(view()->startEditingFigureWithEvent(figure, tavlocore::TXEvent()));
        // A range of length 0 is a caret: {5, 0} puts it before the sixth character.
        editor()->setSelectedRange(selection);
        return figure;
    }

    // Text whose range carries the attribute set.
    static tavlocore::TXAttributedString textWith(const QString& string, tavlocore::TXTextRange range,
                                                  const tavlocore::TXTextAttributes& attributes)
    {
        tavlocore::TXAttributedString text(string);
        text.addAttributesInRange(attributes, range);
        return text;
    }
    static tavlocore::TXTextAttributes wikilinkTo(const QString& url)
    {
        tavlocore::TXTextAttributes attributes;
        attributes.setWikilink(url);
        return attributes;
    }
    static tavlocore::TXTextAttributes linkTo(const QString& url)
    {
        tavlocore::TXTextAttributes attributes;
        attributes.setLink(url);
        return attributes;
    }

    static QString spelled(const QUrl& url) { return controls::absoluteString(url); }
    // Parses a link that is expected to be valid. On failure the test is marked failed with the
    // link in the message, and an empty target is returned so that it can run on.
    static tavlocore::TXBaseJumpTarget followed(const QString& link)
    {
        const auto target = tavlocore::TXBaseJumpTarget::jumpTargetFromHyperlink(QUrl(link));
        EXPECT_TRUE(target) << link.toStdString();
        return target.value_or(tavlocore::TXBaseJumpTarget());
    }
    // The relative link of the item, as repointed links carry it.
    static QString linkToItem(const tavlocore::TXAssetPointer& item, const QString& wikilinkTitle = {})
    {
        auto target = tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(item->uuid());
        // Without a title the target is left as it is, so the link does not carry an empty one.
        if (!wikilinkTitle.isEmpty())
            target.setWikilinkTitle(wikilinkTitle);
        return spelled(target.encodedAsRelativeHyperlinkURL());
    }

    transfertest::CanvasFixture canvas{QStringLiteral("Jump Links")};
    IdeaSpaceViewFakeHost host;

private:
    // A key set several times is listed several times and removed as often.
    QStringList m_setKeys;
};
