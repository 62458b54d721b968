#pragma once

#include <QtGlobal>

namespace tavlocore {

// What a figure records about one resource assigned to it.
class TXResourceInstance {
public:
    // Percentages come from typed cells: a negative one counts as 0 rather
    // than wrapping round to a huge unsigned value.
    static TXResourceInstance resourceInstanceWithPercentComplete(qint64 percent)
    {
        TXResourceInstance instance;
        instance.setPercentComplete(percent);
        return instance;
    }

    quint32 percentComplete() const { return m_percentComplete; }
    void setPercentComplete(qint64 percent) { m_percentComplete = quint32(qBound(qint64(0), percent, qint64(100))); }

    bool operator==(const TXResourceInstance&) const = default;

private:
    quint32 m_percentComplete = 0;
};

} // namespace tavlocore
