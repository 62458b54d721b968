#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

using tavlocore::TXRepositoryManager;

// Every listed repository's title finds it again; anything else comes back
// as it is, so an entry that is no repository (the masters) passes both ways.
TEST(TXRepositoryManagerTitles, TitleAndRepositoryAreInverses)
{
    const TXRepositoryManager manager(QStringLiteral("/res/Repository"), QStringLiteral("/home/a/Repository"),
                                      {QStringLiteral("/ext/Shared"), QStringLiteral("/other/Shared")});
    for (const QString& repository : {QStringLiteral("/res/Repository"), QStringLiteral("/home/a/Repository"),
                                      QStringLiteral("/ext/Shared")}) {
        SCOPED_TRACE(repository.toStdString());
        EXPECT_EQ(manager.repositoryForTitle(manager.titleForRepository(repository)), repository);
    }
    EXPECT_EQ(manager.titleForRepository(QStringLiteral("/ext/Shared")), QStringLiteral("Shared"));
    // Two external folders of one name: the first in search order.
    EXPECT_EQ(manager.repositoryForTitle(QStringLiteral("Shared")), QStringLiteral("/ext/Shared"));

    for (const QString& other : {QStringLiteral("Masters"), QString(), QStringLiteral("/not/listed")}) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_EQ(manager.titleForRepository(other), other);
        EXPECT_EQ(manager.repositoryForTitle(other), other);
    }
}
