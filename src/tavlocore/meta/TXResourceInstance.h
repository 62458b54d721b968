#pragma once

#include <QtGlobal>

namespace tavlocore {

// What a figure records about one resource assigned to it.
class TXResourceInstance {
public:
    static TXResourceInstance resourceInstanceWithPercentComplete(quint32 percent)
    {
        TXResourceInstance instance;
        instance.setPercentComplete(percent);
        return instance;
    }

    quint32 percentComplete() const { return m_percentComplete; }
    void setPercentComplete(quint32 percent) { m_percentComplete = qMin<quint32>(percent, 100); }

    bool operator==(const TXResourceInstance&) const = default;

private:
    quint32 m_percentComplete = 0;
};

} // namespace tavlocore
