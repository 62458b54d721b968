/*
 * Queues two answers in advance on the shared AlertResponder: first the chosen path, then the
 * import question. A journey calls it before the menu command that asks for them.
 */
#pragma once

#include "support/AlertResponder.h"

#include "canvas/transfer/ImportQuestions.h"
#include "canvas/transfer/TQPreprocessCandidate.h"

#include <gtest/gtest.h>

#include <QComboBox>

namespace tavlo::journeys {

// Answers Insert › File… with the outline at `path`, made a mind map in the
// import question that follows.
inline void queueInsertFileAsMindMap(const QString& path)
{
    test::AlertResponder::shared().queueChosenPath(path, [](QWidget* accessory) {
        auto* operation = qobject_cast<QComboBox*>(accessory);
        ASSERT_TRUE(operation);
        operation->setCurrentIndex(0);
    });
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [](QWidget* accessory) {
        ASSERT_TRUE(accessory);
        auto* choice = accessory->findChild<QComboBox*>(QLatin1String(canvas::kImportChoicePopUpName));
        ASSERT_TRUE(choice);
        // findData looks for the item's stored value, not its position, and gives -1 when there is
        // none. The next assertion stops there, before setCurrentIndex(-1) could clear the choice.
        const int mindMap = choice->findData(int(canvas::kTQImportChoiceMindMap));
        ASSERT_GE(mindMap, 0) << "the outline can become a mind map";
        choice->setCurrentIndex(mindMap);
    });
}

} // namespace tavlo::journeys
