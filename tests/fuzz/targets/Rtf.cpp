// RTF from the clipboard or a file, read into rich text. Oracle: what the
// writer makes of the text reads back to a text it writes the same way.
#include "../support/FuzzProcess.h"

#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfWriter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace controls;
    const RichTextReadResult read = RtfReader::read(tavlo::fuzz::fuzzInput(data, size));
    if (read.ok) {
        const QByteArray first = RtfWriter::write(read.document);
        const RichTextReadResult again = RtfReader::read(first);
        tavlo::fuzz::fuzzCheck(again.ok, "the RTF written from the text cannot be read");
        tavlo::fuzz::fuzzCheck(RtfWriter::write(again.document) == first, "the RTF changes in a second round trip");
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
