/*
 * Almost every call a test makes through the controller interface is appended by name to one list,
 * so both the calls and their order can be checked. The fake is the current controller from
 * construction to destruction. Quit preparation stays open until finishPreparation runs the stored
 * completion.
 */
#pragma once

#include "app/AppDelegateDocuments.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace tavlo::test {

// Stands in for the document controller: records the calls and keeps the
// quit preparation's completion for the test to end.
class FakeDocuments : public app::AppDelegateDocuments {
public:
    FakeDocuments() { app::AppDelegateDocuments::setCurrent(this); }
    // Destruction leaves no current controller rather than an earlier one, so the lifetimes of two
    // fakes must not overlap.
    ~FakeDocuments() override { app::AppDelegateDocuments::setCurrent(nullptr); }

    void readyRecents() override { calls << QStringLiteral("readyRecents"); }
    void setAutosavingDelay(double seconds) override
    {
        autosavingDelay = seconds;
        calls << QStringLiteral("setAutosavingDelay");
    }
    void loadAllProjectRepositories() override { calls << QStringLiteral("loadAllProjectRepositories"); }
    void openLastOpenedDocuments() override { calls << QStringLiteral("openLastOpenedDocuments"); }
    void prepareForQuitWithCompletionHandler(std::function<void(const platform::Error&)> completion) override
    {
        calls << QStringLiteral("prepareForQuit");
        pendingCompletions.push_back(std::move(completion));
    }
    void requestCancellationForQuit() override { calls << QStringLiteral("requestCancellationForQuit"); }
    void abandonPrepareForQuitAfterError() override { calls << QStringLiteral("abandonPrepareForQuitAfterError"); }
    void cancelPrepareForQuit() override { calls << QStringLiteral("cancelPrepareForQuit"); }
    int autosaveUnsavedProjectsForRecovery() override
    {
        calls << QStringLiteral("autosaveUnsavedProjectsForRecovery");
        return 1;
    }
    void closeAllDocumentsForTermination() override { calls << QStringLiteral("closeAllDocumentsForTermination"); }
    QObject* documentForWindow(QWidget*) override { return nullptr; }

    // Ends the oldest running preparation.
    void finishPreparation(const platform::Error& error = {})
    {
        // The completion is moved out and its entry erased before the call, so a completion that
        // starts another preparation can append to the vector. At least one preparation must be
        // pending: front() on an empty vector is undefined.
        auto completion = std::move(pendingCompletions.front());
        pendingCompletions.erase(pendingCompletions.begin());
        completion(error);
    }

    QStringList calls;
    // Stays at -1 until a delay is set, which tells an unset delay from zero.
    double autosavingDelay = -1;
    std::vector<std::function<void(const platform::Error&)>> pendingCompletions;
};

} // namespace tavlo::test
