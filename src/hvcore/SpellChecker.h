#pragma once

#include "platform/SerialQueue.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

class Hunspell;

namespace hvcore {

// A word the dictionary does not know, as a UTF-16 range of the text checked.
struct MisspelledWord {
    int location = 0;
    int length = 0;
    bool operator==(const MisspelledWord&) const = default;
};

// Spelling through a hunspell dictionary. The dictionary is read on a
// worker of its own (a few hundred milliseconds for a large one), so the
// first check never stalls the interface: until it has arrived every word
// counts as correct, and dictionaryLoaded() tells the text views to check
// again. Checks run on the main thread.
class SpellChecker : public QObject {
    Q_OBJECT
public:
    // The checker of the user's language, from the folders hunspell
    // dictionaries are installed in.
    static SpellChecker& shared();

    // `language` is a locale name such as "en_US"; without a dictionary of
    // its own one of the same language ("en_GB" for "en_AU") is taken, then
    // "en_US".
    SpellChecker(const QStringList& dictionaryFolders, const QString& language, QObject* parent = nullptr);
    ~SpellChecker() override;

    // The folders of $DICPATH, then the system's hunspell and myspell folders.
    static QStringList standardDictionaryFolders();

    // The ".dic" file the checker reads; empty when no dictionary fits.
    QString dictionaryPath() const { return m_dictionaryPath; }

    // Starts reading the dictionary, once; dictionaryLoaded() follows on the
    // main thread when it was read.
    void loadDictionary();
    // Reads the dictionary now if it is not read yet, waiting for the worker.
    void waitForDictionary();
    bool isDictionaryLoaded() const;

    // Before the dictionary has arrived (or without one) nothing is misspelt.
    bool isWordMisspelled(const QString& word) const;
    // The words of the text the dictionary does not know. Only words made of
    // letters (with inner apostrophes) are checked, so numbers, addresses
    // and names with digits are left alone.
    QList<MisspelledWord> misspelledWordsInText(const QString& text) const;
    // The dictionary's first suggestion for a misspelt word; empty for a
    // word it knows, before it has arrived, or when it has none to give.
    QString correctionForWord(const QString& word) const;

signals:
    void dictionaryLoaded();

private:
    std::shared_ptr<Hunspell> dictionary() const;

    QString m_dictionaryPath;
    mutable std::mutex m_mutex;
    std::shared_ptr<Hunspell> m_dictionary;
    bool m_loadStarted = false;
    // Last, so it ends its worker before the state the worker writes goes.
    platform::SerialQueue m_queue;
};

} // namespace hvcore
