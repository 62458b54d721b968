#pragma once

#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVCollectionViewProtocols.h"
#include "project/EmbeddedGalleryController.h"

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QMimeData;

namespace tavlocore {
class TXBaseDrawing;
class TXBaseFigure;
class TXProject;
} // namespace tavlocore

namespace galleries {

// One ready-made figure of the basic shapes page.
struct BasicShapeImageDataItem {
    // The figure's own UUID, or the shape's internal name.
    QString uuid;
    QString title;
    QImage image;
    // What a choice inserts; the sample is drawn from a figure of its own.
    std::shared_ptr<tavlocore::TXBaseFigure> figure;
};

using BasicShapeImageDataItemPointer = std::shared_ptr<BasicShapeImageDataItem>;

// The Insert popover's page of basic figures: plain and bordered text, four
// kinds of line and the shapes the "Shapes" setting names, in a zoomable
// grid of samples. Choosing pastes copies of the chosen figures onto the
// canvas of the host's window as one paste; an item can also be dragged
// onto a canvas. The figures live in a scratch project of the page's own,
// so no open project is touched until the paste. Main thread only.
class BasicShapesController : public project::EmbeddedGalleryController,
                              public controls::CollectionViewDataSource,
                              public controls::HVCollectionViewDelegate {
    Q_OBJECT
public:
    static inline const QString kShapesKey = QStringLiteral("Shapes");
    static inline const QString kZoomKey = QStringLiteral("Basic Shapes Gallery Zoom");
    static inline const QString kObsoleteZoomKey = QStringLiteral("Basic Shapes Gallery Zoom Factor");
    // Names read from the "Shapes" setting; the rest are ignored.
    static constexpr int kMaximumShapeNames = 200;

    explicit BasicShapesController(project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent = nullptr);
    ~BasicShapesController() override;
    static BasicShapesController* embeddedGalleryControllerWithDelegate(
        project::EmbeddedGalleryControllerDelegate* delegate, QObject* parent = nullptr);

    // The shape names a "Shapes" value gives: a list as it stands, a string
    // split at every ","; anything else, or none, the built-in 36.
    static QStringList shapeNamesForSetting(const QVariant& value);

    QWidget* view() override;
    void setupUI() override;
    void willShow() override;
    void willClose() override;
    void choose(QObject* sender) override;

    controls::HVCollectionView* collectionView() const { return m_collectionView; }
    const QList<BasicShapeImageDataItemPointer>& shapeDataItems() const { return m_shapeDataItems; }
    std::shared_ptr<tavlocore::TXProject> project() const { return m_project; }
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing() const { return m_drawing; }

    // Builds the items once per page.
    void loadShapeDataItems();
    void restoreSettings();
    void saveSettings();

    // The grid's source and delegate.
    int collectionViewNumberOfItemsInSection(controls::CollectionView* collectionView, int section) override;
    controls::CollectionViewItemBase* collectionViewItemForRepresentedObjectAtIndexPath(
        controls::CollectionView* collectionView, const controls::IndexPath& path) override;
    bool respondsToCollectionViewWillDisplayItemForRepresentedObjectAtIndexPath() const override { return true; }
    void collectionViewWillDisplayItemForRepresentedObjectAtIndexPath(controls::CollectionView* collectionView,
                                                                      controls::CollectionViewItemBase* item,
                                                                      const controls::IndexPath& path) override;
    bool respondsToCollectionViewDidSelectItemsAtIndexPaths() const override { return true; }
    void collectionViewDidSelectItemsAtIndexPaths(controls::CollectionView* collectionView,
                                                  const controls::IndexPathSet& paths) override;
    bool respondsToCollectionViewDidDeselectItemsAtIndexPaths() const override { return true; }
    void collectionViewDidDeselectItemsAtIndexPaths(controls::CollectionView* collectionView,
                                                    const controls::IndexPathSet& paths) override;
    bool respondsToCollectionViewPasteboardWriterForItemAtIndexPath() const override { return true; }
    QMimeData* collectionViewPasteboardWriterForItemAtIndexPath(controls::CollectionView* collectionView,
                                                                const controls::IndexPath& path) override;
    bool respondsToCollectionViewHandledKeyDown() const override { return true; }
    bool collectionViewHandledKeyDown(controls::CollectionView* collectionView, QKeyEvent* event) override;
    bool respondsToCollectionViewDidDoubleClick() const override { return true; }
    void collectionViewDidDoubleClick(controls::CollectionView* collectionView) override;

private:
    BasicShapeImageDataItemPointer textItem(const QString& title, bool bordered);
    BasicShapeImageDataItemPointer lineItem(const QString& title, const QString& styleString, bool multipoint);
    // None for a name that selects no shape.
    BasicShapeImageDataItemPointer shapeItem(const QString& name);
    void addSampleFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure);
    void refreshChooseButton();

    QPointer<QWidget> m_view;
    QPointer<controls::HVCollectionView> m_collectionView;
    QList<BasicShapeImageDataItemPointer> m_shapeDataItems;
    bool m_loaded = false;
    std::shared_ptr<tavlocore::TXProject> m_project;
    std::shared_ptr<tavlocore::TXBaseDrawing> m_drawing;
};

} // namespace galleries

Q_DECLARE_METATYPE(galleries::BasicShapeImageDataItemPointer)
