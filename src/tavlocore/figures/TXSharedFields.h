#pragma once

#include <QSharedData>
#include <QSharedDataPointer>

#include <cstddef>
#include <vector>

namespace tavlocore {

// A block of figure fields that most figures leave as they are (or share
// with many others): every figure starts on one immutable block of
// defaults, and a figure gets a block of its own only when it writes one.
// Copies share the block until one of them writes, so an edit of one
// figure never shows in another. The reference count is atomic: a block
// may be made on a worker and shared on the main thread afterwards.
template <typename Fields>
class TXSharedFields {
public:
    TXSharedFields()
        : m_data(defaultData())
    {
    }
    explicit TXSharedFields(const Fields& fields)
        : m_data(new Data{fields})
    {
    }

    const Fields& get() const { return m_data.constData()->fields; }
    const Fields* operator->() const { return &get(); }
    // Makes the block the figure's own first.
    Fields& edit() { return m_data.data()->fields; }

    bool isSharedWith(const TXSharedFields& other) const { return m_data.constData() == other.m_data.constData(); }
    bool isDefault() const { return isSharedWith(TXSharedFields()) || get() == defaultData().constData()->fields; }

private:
    struct Data : QSharedData {
        Data() = default;
        explicit Data(const Fields& value)
            : fields(value)
        {
        }
        Fields fields;
    };

    static const QSharedDataPointer<Data>& defaultData()
    {
        // Never freed: figures may outlive any owner of the defaults.
        static const QSharedDataPointer<Data>* const defaults = new QSharedDataPointer<Data>(new Data);
        return *defaults;
    }

    QSharedDataPointer<Data> m_data;
};

// Blocks that came out equal (a reader's figures, one look each) become
// one shared block. Only a few distinct blocks are kept to compare with, so
// a board of many different looks costs no more than before.
template <typename Fields>
class TXSharedFieldsPool {
public:
    void share(TXSharedFields<Fields>& fields)
    {
        if (fields.isSharedWith(TXSharedFields<Fields>()))
            return;
        for (const TXSharedFields<Fields>& kept : m_kept) {
            if (kept.isSharedWith(fields))
                return;
            if (kept.get() == fields.get()) {
                fields = kept;
                return;
            }
        }
        if (fields.get() == TXSharedFields<Fields>().get()) {
            fields = TXSharedFields<Fields>();
            return;
        }
        if (m_kept.size() < kKept)
            m_kept.push_back(fields);
    }

private:
    static constexpr std::size_t kKept = 32;
    std::vector<TXSharedFields<Fields>> m_kept;
};

} // namespace tavlocore
