#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavlocore {

// One entry of an outline as text formats carry it, between a file and the
// collection's figures: what the readers produce and the writers consume.
struct TXOutlineItem {
    TXAttributedString text;
    QString note;
    // The item's web link (a figure's web action).
    QString link;
    bool checkable = false;
    bool checked = false;
    QDateTime doneDate;
    QStringList tagNames;
    QStringList resourceNames;
    // Writing only: where the item's asset file was exported, as a link.
    QString assetLink;
    bool assetIsImage = false;
    std::vector<TXOutlineItem> children;
};

// An outline: the title (absent when the source has none) and the items.
struct TXOutline {
    bool hasTitle = false;
    TXOutlineItem title;
    std::vector<TXOutlineItem> items;
};

} // namespace tavlocore
