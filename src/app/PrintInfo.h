#pragma once

namespace app {

// The print settings new print jobs start from: margins in points and the
// orientation (0 portrait, 1 landscape).
struct PrintInfo {
    double topMargin = 36;
    double bottomMargin = 36;
    double leftMargin = 36;
    double rightMargin = 36;
    int orientation = 0;

    static PrintInfo sharedPrintInfo();
    static void setSharedPrintInfo(const PrintInfo& info);
};

} // namespace app
