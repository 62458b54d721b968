#include "app/ApplicationResources.h"
#include "app/DisplayEULAController.h"
#include "support/AlertResponder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTextBrowser>

namespace {

using tavlo::test::AlertResponder;

struct Shown {
    QString text;
    bool readOnly = false;
    bool longerThanTheView = false;
};

// Answers the agreement alert with the button, noting what its view shows.
bool agreementAnswered(int button, Shown& shown)
{
    AlertResponder::shared().reset();
    AlertResponder::shared().queueAlertAnswer(button, std::nullopt, [&shown](QWidget* accessory) {
        auto* view = qobject_cast<QTextBrowser*>(accessory);
        ASSERT_TRUE(view) << "the agreement is shown in a text view";
        shown.text = view->toPlainText();
        shown.readOnly = view->isReadOnly();
        view->resize(view->minimumSize());
        view->document()->setTextWidth(view->viewport()->width());
        shown.longerThanTheView = view->document()->size().height() > view->viewport()->height();
    });
    const bool agreed = app::DisplayEULAController::userAgreesToEULA();
    EXPECT_EQ(AlertResponder::shared().alerts().size(), 1);
    AlertResponder::shared().reset();
    return agreed;
}

TEST(DisplayEULA, TheAlertShowsTheShippedAgreementToScrollThrough)
{
    app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
    Shown shown;
    EXPECT_TRUE(agreementAnswered(platform::AlertFirstButtonReturn, shown));
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Tavlo License Agreement"))) << shown.text.toStdString();
    for (const char* part : {"Your work is yours", "No warranty", "Limitation of liability"})
        EXPECT_TRUE(shown.text.contains(QString::fromLatin1(part))) << part;
    EXPECT_FALSE(shown.text.contains(u'<')) << "shown as text, not as markup";
    EXPECT_TRUE(shown.readOnly);
    EXPECT_TRUE(shown.longerThanTheView) << "the whole agreement is there to scroll through";

    EXPECT_FALSE(agreementAnswered(platform::AlertSecondButtonReturn, shown));
    app::setApplicationResourcesFolder(QString());
}

TEST(DisplayEULA, WithoutTheAgreementFileTheAlertStillAsks)
{
    app::setApplicationResourcesFolder(QDir::tempPath() + QStringLiteral("/no-resources"));
    Shown shown;
    EXPECT_FALSE(agreementAnswered(platform::AlertSecondButtonReturn, shown));
    EXPECT_TRUE(shown.text.isEmpty());
    app::setApplicationResourcesFolder(QString());
}

} // namespace
