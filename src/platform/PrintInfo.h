#pragma once

#include <QByteArray>
#include <QSizeF>

#include <optional>

namespace platform {

// The print settings a print job starts from: paper size and margins in
// points and the orientation (0 portrait, 1 landscape).
struct PrintInfo {
    QSizeF paperSize = QSizeF(612, 792);
    double topMargin = 36;
    double bottomMargin = 36;
    double leftMargin = 36;
    double rightMargin = 36;
    int orientation = 0;

    static PrintInfo sharedPrintInfo();
    static void setSharedPrintInfo(const PrintInfo& info);

    // The form kept in a project: a binary property list of these values
    // only. Reading takes the known keys of the expected types and nothing
    // else, so data from a shared package never decides what is built.
    QByteArray data() const;
    static std::optional<PrintInfo> printInfoFromData(const QByteArray& data);

    bool operator==(const PrintInfo&) const = default;
};

} // namespace platform
