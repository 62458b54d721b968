// An idea space's drawing as stored in a package, and the attributed
// string figures and notes keep their text in. Oracle: a decoded value
// encodes to bytes that decode again and encode to the same bytes.
#include "../support/FuzzProcess.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXDrawingCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavlocore;
    using tavlo::fuzz::fuzzCheck;
    const QByteArray input = tavlo::fuzz::fuzzInput(data, size);

    TXError error;
    if (const auto drawing = TXDrawingCodec::decodeDrawing(input, &error)) {
        const QByteArray first = TXDrawingCodec::encodeDrawing(*drawing);
        TXError againError;
        const auto again = TXDrawingCodec::decodeDrawing(first, &againError);
        fuzzCheck(again != nullptr, "the drawing written from a decoded drawing cannot be decoded");
        fuzzCheck(TXDrawingCodec::encodeDrawing(*again) == first, "the drawing changes in a second round trip");
    }

    if (const auto string = TXDrawingCodec::decodeAttributedString(input)) {
        const QByteArray first = TXDrawingCodec::encodeAttributedString(*string);
        const auto again = TXDrawingCodec::decodeAttributedString(first);
        fuzzCheck(again.has_value(), "the text written from a decoded text cannot be decoded");
        fuzzCheck(TXDrawingCodec::encodeAttributedString(*again) == first, "the text changes in a second round trip");
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
