/*
 * Helpers for the text view tests: a delegate whose answers are plain fields that a test sets
 * beforehand, and whose calls it counts or collects for checking afterwards, and a function that
 * fills the clipboard. The records only grow, so a test that wants fresh counts needs a new
 * delegate.
 */
#pragma once

#include "controls/text/HVTextView.h"
#include "controls/text/HVTextViewDelegate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

namespace tavlo::test {

// A delegate that answers what a test switches on and records what it was told.
class RecordingTextViewDelegate : public controls::HVTextViewDelegate {
public:
    // This decides whether the delegate claims to answer at all, and the next field what it
    // answers, so a test can tell "no answer" from "not allowed".
    bool answersMarkdown = false;
    bool markdownAllowed = false;
    bool consumesKeys = false;
    bool handlesRuler = false;
    int keyDowns = 0;
    int rulerAsks = 0;
    QList<tavlocore::TXTextRange> markedRanges;
    QList<std::pair<tavlocore::TXTextRange, double>> fontChanges;

    bool respondsToTextViewHandleKeyDown() const override { return true; }
    bool textViewHandleKeyDown(controls::HVTextView*, QKeyEvent*) override
    {
        // Counted before answering, so keys that the delegate does not consume are recorded too.
        ++keyDowns;
        return consumesKeys;
    }
    bool respondsToTextViewHandleToggleRuler() const override { return true; }
    bool textViewHandleToggleRuler(controls::HVTextView*, QObject*) override
    {
        ++rulerAsks;
        return handlesRuler;
    }
    bool respondsToCanUseMarkdownInTextView() const override { return answersMarkdown; }
    bool canUseMarkdownInTextView(controls::HVTextView*) override { return markdownAllowed; }
    bool respondsToEnteringMarkedTextInRange() const override { return true; }
    void enteringMarkedTextInRange(tavlocore::TXTextRange range) override { markedRanges.append(range); }
    bool respondsToTextViewChangedFontInRangeFontSizeScale() const override { return true; }
    void textViewChangedFontInRangeFontSizeScale(controls::HVTextView*, tavlocore::TXTextRange range,
                                                 double scale) override
    {
        fontChanges.append({range, scale});
    }
};

inline void setClipboard(const QMap<QString, QByteArray>& formats, const QList<QUrl>& urls = {})
{
    auto* data = new QMimeData;
    for (auto it = formats.constBegin(); it != formats.constEnd(); ++it)
        data->setData(it.key(), it.value());
    // With no URLs the format is left out altogether, rather than offered empty.
    if (!urls.isEmpty())
        data->setUrls(urls);
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace tavlo::test
