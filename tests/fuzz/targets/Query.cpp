// The text of a search or a saved query (UTF-8), parsed and run over the
// organizer items of a project in every scope. Oracle: what a run finds
// lies in its scope, matches the query, appears once and keeps to limit:.
#include "../support/FuzzProcess.h"

#include "tavlocore/query/QueryTestSupport.h"

#include <QSet>

namespace {

using namespace tavlocore;

// One project for the process: queries only read it.
querytest::QueryProject& queryProject()
{
    static auto* project = new querytest::QueryProject;
    return *project;
}

void runInScope(const QString& text, TXQueryScope scope)
{
    using tavlo::fuzz::fuzzCheck;
    querytest::QueryProject& fixture = queryProject();
    const std::shared_ptr<TXQuery> query = fixture.query(quint32(scope));
    query->setCurrentOrganizerAsset(fixture.projects);
    query->setCurrentSectionAsset(fixture.work);
    if (!query->findOrganizerAssetsWithQuery(text))
        return;
    const TXAssetList inScope = query->organizerAssetsInScope();
    const QSet<TXAsset*> allowed = [&] {
        QSet<TXAsset*> assets;
        for (const TXAssetPointer& asset : inScope)
            assets.insert(asset.get());
        return assets;
    }();
    QSet<TXAsset*> found;
    for (const TXAssetPointer& asset : query->resultingItems()) {
        fuzzCheck(allowed.contains(asset.get()), "a query finds an item outside its scope");
        fuzzCheck(query->matchesAsset(asset), "a query finds an item that does not match it");
        fuzzCheck(!found.contains(asset.get()), "a query finds an item twice");
        found.insert(asset.get());
    }
    if (query->syntax().limit)
        fuzzCheck(query->resultingItems().size() <= *query->syntax().limit, "a query finds more than its limit");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    queryProject();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(tavlo::fuzz::fuzzInput(data, size));
    TXError error;
    TXQuery::parseStringError(text, &error);
    for (quint32 scope = quint32(TXQueryScope::Project); scope <= quint32(TXQueryScope::IdeaSpaceTree); ++scope)
        runInScope(text, TXQueryScope(scope));
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
