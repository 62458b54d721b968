// Flat RTFD from the clipboard: the text and its attachments in one block.
// Oracle: what flattening makes of the document unflattens to a document
// that flattens the same way.
#include "../support/FuzzProcess.h"

#include "controls/text/rtf/Rtfd.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace controls;
    const RichTextReadResult read = Rtfd::unflatten(tavlo::fuzz::fuzzInput(data, size));
    if (read.ok) {
        const QByteArray first = Rtfd::flatten(read.document);
        const RichTextReadResult again = Rtfd::unflatten(first);
        tavlo::fuzz::fuzzCheck(again.ok, "the flat RTFD written from the document cannot be read");
        tavlo::fuzz::fuzzCheck(Rtfd::flatten(again.document) == first, "the flat RTFD changes in a second round trip");
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
