#pragma once

#include <QByteArray>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace tavlocore {

class TXBaseFigure;
class TXCollectionFigure;
struct TXCollectionNode;

// Layout kinds, as collections and the drawing codec name them.
enum class TXCollectionLayoutKind : int {
    Unknown = 0,
    List = 1,
    Mindmap = 2,
};

// A line the layout draws from a parent item to a child item.
struct TXLayoutConnector {
    QString parentUUID;
    QString childUUID;
    QPointF start;
    QPointF end;

    bool operator==(const TXLayoutConnector&) const = default;
};

// Where a layout puts things: a frame per placed figure (by UUID), the
// connectors, and the collection's own bounds.
struct TXCollectionLayoutResult {
    QHash<QString, QRectF> frames;
    std::vector<TXLayoutConnector> connectors;
    QRectF bounds;
};

// Arranges the items of a collection. A layout belongs to one collection;
// its setters follow the model's undo rule through that collection and lay
// the collection out again.
class TXCollectionLayout : public std::enable_shared_from_this<TXCollectionLayout> {
public:
    virtual ~TXCollectionLayout();

    virtual TXCollectionLayoutKind layoutKind() const = 0;
    virtual std::shared_ptr<TXCollectionLayout> clone() const = 0;
    // Pure: computes from the collection's current tree and figure sizes.
    virtual TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const = 0;

    virtual bool isHierarchical() const { return true; }
    virtual bool allowsDirectClickToContainedFigures() const { return true; }
    virtual bool allowRubberbandSelectionOnBackground() const { return false; }
    // Whether new lines may start on the items rather than the collection.
    virtual bool canSupportSnappingToContainedFigures() const { return false; }
    // Whether dragging these items drags the whole collection instead.
    virtual bool dragCollectionIfShapesDragged(const std::vector<std::shared_ptr<TXBaseFigure>>& figures) const;
    // 1 handled, 2 make a text figure here, 0 not handled.
    virtual int handleDoubleClickAtUnrotatedPoint(const QPointF& point) const;

    bool isTitleVisible() const { return m_titleVisible; }
    void setTitleVisible(bool visible);
    // Space between the collection's edge and its items.
    double margin() const { return m_margin; }
    void setMargin(double margin);

    std::shared_ptr<TXCollectionFigure> collection() const { return m_collection.lock(); }
    void setCollection(const std::shared_ptr<TXCollectionFigure>& collection) { m_collection = collection; }

protected:
    TXCollectionLayout() = default;
    TXCollectionLayout(const TXCollectionLayout& other);
    // The setter rule: refuses in a read-only project, registers `undo`,
    // applies `change`, lays the collection out again.
    bool changeSetting(std::function<void()> undo, const std::function<void()>& change);
    template <typename Layout, typename Value>
    bool changeValue(Value& field, const Value& value, void (Layout::*setter)(Value))
    {
        if (field == value)
            return false;
        std::weak_ptr<TXCollectionLayout> weak = weak_from_this();
        return changeSetting(
            [weak, setter, old = field]() {
                if (auto layout = std::static_pointer_cast<Layout>(weak.lock()))
                    ((*layout).*setter)(old);
            },
            [&field, &value]() { field = value; });
    }

private:
    std::weak_ptr<TXCollectionFigure> m_collection;
    bool m_titleVisible = true;
    double m_margin = 8.0;
};

// Placeholder for a layout this version does not know: it keeps the items
// where they are and keeps the stored settings so saving loses nothing.
class TXUnknownLayout : public TXCollectionLayout {
public:
    explicit TXUnknownLayout(int kindCode, const QByteArray& encodedSettings);

    TXCollectionLayoutKind layoutKind() const override { return TXCollectionLayoutKind::Unknown; }
    std::shared_ptr<TXCollectionLayout> clone() const override;
    TXCollectionLayoutResult layoutCollection(const TXCollectionFigure& collection) const override;

    int kindCode() const { return m_kindCode; }
    const QByteArray& encodedSettings() const { return m_encodedSettings; }

private:
    int m_kindCode;
    QByteArray m_encodedSettings;
};

} // namespace tavlocore
