// The classic typed-stream archive of questionnaire answers, which comes
// with brief packages from outside. Oracle: a dictionary read writes an
// archive that reads back to the same dictionary.
#include "../support/FuzzProcess.h"

#include "platform/LegacyArchive.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto dictionary = platform::legacyStringDictionaryFromData(tavlo::fuzz::fuzzInput(data, size));
    if (dictionary) {
        const auto again =
            platform::legacyStringDictionaryFromData(platform::dataFromLegacyStringDictionary(*dictionary));
        tavlo::fuzz::fuzzCheck(again.has_value(), "a dictionary read cannot be written so that it reads again");
        tavlo::fuzz::fuzzCheck(again && *again == *dictionary, "the dictionary changes in a round trip");
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
