// Inline meta of parsed text lands in the parser's project: "#tag" words as
// the project's tags, "@name" words as its resources; a failed parse adds
// nothing to the project.
#include "TXProjectTestSupport.h"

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
    const auto known = project.assetLibrary()->addTagWithName(QStringLiteral("errand"));
    const auto parser = TXCollectionParser::collectionParserWithAssetLibrary(project.assetLibrary());
    ASSERT_TRUE(parser->parseCRTabDelimitedHierarchicalText(
        QStringLiteral("Week\n\tBuy milk #errand @Anna\n\tCall the bank #money @Anna")));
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
    for (int level = 1; level < 200; ++level)
        deep += QLatin1Char('\n') + QString(level, QLatin1Char('\t')) + QStringLiteral("Level #deeptag @Bob");
    EXPECT_FALSE(parser->parseCRTabDelimitedHierarchicalText(deep));
    EXPECT_FALSE(project.findTagWithFullName(QStringLiteral("deeptag")));
    EXPECT_EQ(project.resourceManager()->resources().size(), 1);
}
