// Property lists, XML and binary: every manifest, preference, user default,
// recent-projects list and jump target is read through this one reader.
// Oracle: a value read from the input writes, in each format, bytes that
// read back to the same value. A value read must be one the writer takes:
// else every later save of what holds it fails. Values are compared through
// their XML form: which equal objects the binary writer shares depends on
// where they lie in memory, so equal values may give different binary bytes.
#include "../support/FuzzProcess.h"

#include "platform/PropertyList.h"

namespace {

void roundTrip(const QVariant& value, platform::PropertyListFormat format)
{
    using tavlo::fuzz::fuzzCheck;
    QString error;
    const QByteArray first = platform::dataFromPropertyList(value, format, &error);
    fuzzCheck(!first.isEmpty(), "a property list read cannot be written");
    const QVariant again = platform::propertyListFromData(first, &error);
    fuzzCheck(again.isValid(), "a property list written from a value read cannot be read");
    const auto xml = platform::PropertyListFormat::XML;
    fuzzCheck(platform::dataFromPropertyList(again, xml, &error) == platform::dataFromPropertyList(value, xml, &error),
              "the property list changes in a round trip");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    const QVariant value = platform::propertyListFromData(tavlo::fuzz::fuzzInput(data, size), &error);
    if (value.isValid()) {
        roundTrip(value, platform::PropertyListFormat::XML);
        roundTrip(value, platform::PropertyListFormat::Binary);
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
