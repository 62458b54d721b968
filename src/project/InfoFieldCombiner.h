#pragma once

#include <functional>
#include <optional>

namespace project {

// One field over several inspected items: the first value offered is kept,
// each later one is compared with it, and the first that differs makes the
// field mixed for good. Values never offered leave the field empty.
template <class Value>
class InfoFieldCombiner {
public:
    using Same = std::function<bool(const Value&, const Value&)>;

    InfoFieldCombiner() = default;
    explicit InfoFieldCombiner(Same same)
        : m_same(std::move(same))
    {
    }

    void offer(const Value& value)
    {
        if (m_mixed)
            return;
        if (!m_value) {
            m_value = value;
            return;
        }
        if (!(m_same ? m_same(*m_value, value) : *m_value == value))
            m_mixed = true;
    }

    // The same, asking for the value only while the field is not mixed:
    // what a mixed field would be told is never looked up.
    template <class Make>
    void offerMade(Make&& make)
    {
        if (!m_mixed)
            offer(make());
    }

    bool hasValue() const { return m_value.has_value(); }
    bool isMixed() const { return m_mixed; }
    // The first value, also while mixed.
    const std::optional<Value>& first() const { return m_value; }
    // What the field shows: the common value, `mixedValue` once mixed,
    // `emptyValue` when nothing was offered.
    Value shown(const Value& mixedValue, const Value& emptyValue = Value()) const
    {
        if (m_mixed)
            return mixedValue;
        return m_value ? *m_value : emptyValue;
    }

private:
    Same m_same;
    std::optional<Value> m_value;
    bool m_mixed = false;
};

} // namespace project
