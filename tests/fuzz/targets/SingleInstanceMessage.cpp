// What a later `tavlo` process sends the running one, read from the front
// of what the connection holds: a 4-byte big-endian length and a JSON
// object. Oracles: a message is taken once its whole frame has come, never
// before, and whatever follows the frame does not change it; the arguments
// taken, sent on again, are taken again as they are.
#include "../support/FuzzProcess.h"

#include "app/SingleInstance.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using app::SingleInstance;
using Status = SingleInstance::ReceivedMessage::Status;
using tavlo::fuzz::fuzzCheck;

bool same(const SingleInstance::ReceivedMessage& a, const SingleInstance::ReceivedMessage& b)
{
    return a.status == b.status && a.size == b.size && a.quit == b.quit && a.arguments == b.arguments
        && a.droppedArguments == b.droppedArguments;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = tavlo::fuzz::fuzzInput(data, size);
    const SingleInstance::ReceivedMessage message = SingleInstance::decodeMessage(input);
    if (message.status == Status::Refused)
        fuzzCheck(!message.refusal.isEmpty(), "a message is refused without a reason");
    if (message.status == Status::Complete) {
        fuzzCheck(message.size >= 4 && message.size <= input.size(), "a message is taken beyond what came");
        fuzzCheck(SingleInstance::decodeMessage(input.left(message.size - 1)).status == Status::Incomplete,
                  "a message is taken before its whole frame came");
        fuzzCheck(same(SingleInstance::decodeMessage(input.left(message.size)), message),
                  "what follows a message changes it");
        if (!message.quit) {
            QJsonArray list;
            for (const QString& argument : message.arguments)
                list.append(argument);
            const SingleInstance::ReceivedMessage again =
                SingleInstance::decodeMessage(SingleInstance::encodeMessage(QJsonObject{{QStringLiteral("arguments"), list}}));
            fuzzCheck(again.status == Status::Complete && !again.quit && again.arguments == message.arguments
                          && again.droppedArguments == 0,
                      "arguments taken are not taken again when sent on");
        }
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
