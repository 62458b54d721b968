// A "tavlo:" link from another program, the command line or a text's link
// attribute (UTF-8), decoded into a jump target. Oracles: the link a target
// writes decodes to the same target and writes the same link; its
// property-list form, which a project keeps in its jump table, can be
// written and reads back to the same target.
#include "../support/FuzzProcess.h"

#include "tavlocore/links/TXBaseJumpTarget.h"

#include "platform/PropertyList.h"

#include <QUrl>

namespace {

using namespace tavlocore;
using tavlo::fuzz::fuzzCheck;

void checkTarget(const TXBaseJumpTarget& target)
{
    const QUrl link = target.encodedAsHyperlinkURL();
    if (!link.isEmpty()) {
        const std::optional<TXBaseJumpTarget> again = TXBaseJumpTarget::jumpTargetFromHyperlink(link);
        fuzzCheck(again.has_value(), "the link written from a jump target cannot be decoded");
        fuzzCheck(*again == target, "the link written from a jump target names another place");
        fuzzCheck(again->encodedAsHyperlinkURL() == link, "the link changes in a second round trip");
    }
    target.encodedAsRelativeHyperlinkURL();
    target.titleForHyperlink();

    const QVariantMap propertyList = target.propertyList();
    QString error;
    fuzzCheck(!platform::dataFromPropertyList(propertyList, platform::PropertyListFormat::Binary, &error).isEmpty(),
              "a jump target cannot be stored in a property list");
    const std::optional<TXBaseJumpTarget> stored = TXBaseJumpTarget::jumpTargetWithPropertyList(propertyList);
    fuzzCheck(stored.has_value(), "the property list of a jump target cannot be read");
    fuzzCheck(*stored == target, "the property list of a jump target names another place");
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
    // Text as a user or a document gives it, and bytes as another program sends them.
    for (const QUrl& link : {QUrl(QString::fromUtf8(input)), QUrl::fromEncoded(input)}) {
        if (const std::optional<TXBaseJumpTarget> target = TXBaseJumpTarget::jumpTargetFromHyperlink(link))
            checkTarget(*target);
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
