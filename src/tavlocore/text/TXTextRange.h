#pragma once

namespace tavlocore {

// A range of UTF-16 code units in a text, as QString indexes them.
struct TXTextRange {
    int location = 0;
    int length = 0;

    int end() const { return location + length; }
    bool contains(int index) const { return index >= location && index < end(); }
    bool operator==(const TXTextRange&) const = default;
};

} // namespace tavlocore
