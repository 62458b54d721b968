#include "FuzzProcess.h"

#include "support/TestEnvironment.h"

#include "platform/Log.h"

#include <QApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>

namespace tavlo::fuzz {

namespace {

struct FuzzProcess {
    FuzzProcess()
    {
        // Qt keeps the argument vector; libFuzzer's own must stay untouched.
        static int argumentCount = 1;
        static char programName[] = "tavlo-fuzz";
        static char* arguments[] = {programName, nullptr};
        // Never deleted: widgets and caches made by inputs may outlive any
        // point where the application could safely end.
        application = new QApplication(argumentCount, arguments);
        QApplication::setApplicationName(QStringLiteral("Tavlo"));
        QApplication::setOrganizationName(QString());
        // What a reader logs about a damaged input is no finding, and
        // written for every input it would slow the run.
        platform::setLogSink([](const QString&) {});
    }

    // First, so that its folder is removed last, after everything that
    // writes into it at exit.
    tavlo::test::TestEnvironment environment;
    QApplication* application = nullptr;
};

} // namespace

void prepareFuzzProcess()
{
    static FuzzProcess process;
}

QByteArray fuzzInput(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void fuzzCheck(bool condition, const char* message)
{
    if (condition)
        return;
    std::fprintf(stderr, "==fuzz== oracle failed: %s\n", message);
    std::fflush(stderr);
    std::abort();
}

void finishFuzzInput()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace tavlo::fuzz
