// Inline meta of parsed text lands in the parser's project: "#tag" words as
// the project's tags, "@name" words as its resources; a failed parse adds
// nothing to the project.
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/export/TXTextExportInfo.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/parsing/TXCollectionParser.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using namespace projecttest;

TEST(TXCollectionParserInProject, InlineMetaBecomesTheProjectsTagsAndResources)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    // The tag is made before the parse so that its uuid can be compared afterwards. If the parser
    // made a second tag of the same name, the set on the first item would differ.
    const auto known = project.assetLibrary()->addTagWithName(QStringLiteral("errand"));
    const auto parser = TXCollectionParser::collectionParserWithAssetLibrary(project.assetLibrary());
    ASSERT_TRUE(parser->parseCRTabDelimitedHierarchicalText(
        QStringLiteral("Week\n\tBuy milk #errand @Anna\n\tCall the bank #money @Anna")));
    // The title "Week" is the root figure, so children holds just the two tabbed lines. The
    // reference points into the parser's result, which its next parse replaces, so read it before
    // the deep outline below is parsed.
    const auto& items = parser->figureHierarchy()->children;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->figure->tagUUIDs(), QSet<QString>{known->uuid()}) << "a known tag is reused";
    const auto money = project.findTagWithFullName(QStringLiteral("money"));
    ASSERT_TRUE(money) << "an unknown tag is made";
    EXPECT_EQ(items[1]->figure->tagUUIDs(), QSet<QString>{money->uuid()});
    ASSERT_EQ(project.resourceManager()->resources().size(), 1) << "one resource for both mentions";
    const QString anna = project.resourceManager()->resources().first().uuid();
    EXPECT_EQ(project.resourceManager()->resources().first().name(), QStringLiteral("Anna"));
    EXPECT_EQ(items[0]->figure->resourceUUIDs(), QStringList{anna});
    EXPECT_EQ(items[1]->figure->resourceUUIDs(), QStringList{anna});

    // Too deep an outline fails before any name is taken.
    QString deep = QStringLiteral("Root #deeptag @Bob");
    // Each pass adds one line with one more tab than the last, 199 below the root. Each line
    // carries both names, so a parser that resolved names while reading would leave them in the
    // project before it noticed the depth.
    for (int level = 1; level < 200; ++level)
        deep += QLatin1Char('\n') + QString(level, QLatin1Char('\t')) + QStringLiteral("Level #deeptag @Bob");
    EXPECT_FALSE(parser->parseCRTabDelimitedHierarchicalText(deep));
    EXPECT_FALSE(project.findTagWithFullName(QStringLiteral("deeptag")));
    EXPECT_EQ(project.resourceManager()->resources().size(), 1);
}

TEST(TXCollectionParserInProject, ACollectionsExportNamesItsProjectsTagsAndParsesBackToThem)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    const auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    // The list joins the drawing before its items get tags, because the export has to turn tag
    // uuids into names and finds those in the project.
    saved.drawing->topLayer()->addFigure(list);
    list->setupWithDefaultContent();
    list->rootFigure()->setActiveText(TXAttributedString(QStringLiteral("Week")));
    const auto item = TXTextFigure::create();
    item->setActiveText(TXAttributedString(QStringLiteral("Buy milk")));
    list->addChildFigure(item, nullptr);
    const auto errand = project.assetLibrary()->addTagWithName(QStringLiteral("errand"));
    // Only the uuid is set and the item's text has no "#errand", so that word in the export can
    // come only from looking up the tag's name.
    item->setTagUUIDs({errand->uuid()});

    const QString text =
        list->attributedStringWithExportInfo(TXTextExportInfo::exportAsPlainTextWithOptions(kTXTextExportIncludeMeta))
            .string();
    EXPECT_TRUE(text.contains(QStringLiteral("Buy milk #errand"))) << text.toStdString();
    // The parser works on the same library, so the exported word has to resolve to the very uuid
    // it came from and not to a new tag.
    const auto parser = TXCollectionParser::collectionParserWithAssetLibrary(project.assetLibrary());
    ASSERT_TRUE(parser->parseCRTabDelimitedHierarchicalText(text));
    const auto& items = parser->figureHierarchy()->children;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->figure->activeText().string(), QStringLiteral("Buy milk"));
    EXPECT_EQ(items[0]->figure->tagUUIDs(), QSet<QString>{errand->uuid()});
}

TEST(TXCollectionParserInProject, AFiguresOwnWordsGiveItTheProjectsTagsAndResourcesAndStayInItsText)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    const auto known = project.assetLibrary()->addTagWithName(QStringLiteral("errand"));
    TXTextFigure& text = *saved.text;
    // "#errand" stands on both lines and is known already, "#money" is new to the project. The
    // expected set below therefore has two uuids for three tag words.
    const QString words = QStringLiteral("Buy milk #errand #money @Anna\nand bread #errand");
    text.setActiveText(TXAttributedString(words));
    ASSERT_TRUE(text.addMetaAssociationsViaInlineTokens());
    EXPECT_EQ(text.activeText().string(), words) << "the words stay";
    const auto money = project.findTagWithFullName(QStringLiteral("money"));
    ASSERT_TRUE(money);
    EXPECT_EQ(text.tagUUIDs(), (QSet<QString>{known->uuid(), money->uuid()}));
    ASSERT_EQ(project.resourceManager()->resources().size(), 1);
    EXPECT_EQ(text.resourceUUIDs(), QStringList{project.resourceManager()->resources().first().uuid()});
    // The result tells whether the figure gained anything. The words are still in the text, so a
    // second call finds them again but has nothing to add.
    EXPECT_FALSE(text.addMetaAssociationsViaInlineTokens()) << "nothing new the second time";

    // The "@" of a mail address stands inside a word, so it starts no resource name.
    text.setActiveText(TXAttributedString(QStringLiteral("No meta here, nor in mail@example.com")));
    EXPECT_FALSE(text.addMetaAssociationsViaInlineTokens());
    EXPECT_FALSE(TXTextFigure::create()->addMetaAssociationsViaInlineTokens()) << "a figure outside a project";
}
