#pragma once

#include "tavlocore/library/TXAsset.h"

#include <QIcon>
#include <QString>

namespace project {

// One row of a selector list: what it shows and the action it names.
struct SelectorItem {
    QString title;
    QIcon image;
    QString action;
    QString uuid;
    // The template of a template row.
    tavlocore::TXAssetPointer data;
    // Opens a page in place of the list instead of acting.
    bool isDrillDown = false;

    static SelectorItem itemWithTitleImageActionDrillDown(const QString& title, const QIcon& image,
                                                         const QString& action, bool drillDown,
                                                         const tavlocore::TXAssetPointer& data = nullptr)
    {
        return SelectorItem{title, image, action, data ? data->uuid() : QString(), data, drillDown};
    }
};

} // namespace project
