#include "hvcore/SpellChecker.h"

#include "platform/Log.h"
#include "platform/RunLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QStringEncoder>
#include <QTextBoundaryFinder>

#include <hunspell.hxx>

#include <optional>

namespace hvcore {

namespace {

bool hasDictionaryFiles(const QDir& folder, const QString& name)
{
    return QFileInfo(folder.filePath(name + QStringLiteral(".dic"))).isFile()
           && QFileInfo(folder.filePath(name + QStringLiteral(".aff"))).isFile();
}

QString findDictionary(const QStringList& folders, const QString& language)
{
    // "en_US.UTF-8" and "en-US" both name the dictionary "en_US".
    QString name = language.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString base = name.section(QLatin1Char('_'), 0, 0);
    for (const QString& candidate : {name, base}) {
        for (const QString& path : folders) {
            const QDir folder(path);
            if (!candidate.isEmpty() && hasDictionaryFiles(folder, candidate))
                return folder.filePath(candidate + QStringLiteral(".dic"));
        }
    }
    for (const QString& path : folders) {
        const QDir folder(path);
        const QStringList sameLanguage = folder.entryList({base + QStringLiteral("_*.dic")}, QDir::Files, QDir::Name);
        for (const QString& file : sameLanguage)
            if (hasDictionaryFiles(folder, QFileInfo(file).completeBaseName()))
                return folder.filePath(file);
    }
    if (name != QLatin1String("en_US"))
        return findDictionary(folders, QStringLiteral("en_US"));
    return QString();
}

bool isWordCharacter(QChar character)
{
    return character.isLetter() || character.isMark() || character == u'\'' || character == u'\u2019';
}

bool isApostrophe(QChar character)
{
    return character == u'\'' || character == u'\u2019';
}

} // namespace

SpellChecker& SpellChecker::shared()
{
    static SpellChecker checker(standardDictionaryFolders(), QLocale::system().name());
    return checker;
}

SpellChecker::SpellChecker(const QStringList& dictionaryFolders, const QString& language, QObject* parent)
    : QObject(parent)
    , m_dictionaryPath(findDictionary(dictionaryFolders, language))
    , m_queue(QStringLiteral("Spelling Dictionary"))
{
}

SpellChecker::~SpellChecker() = default;

QStringList SpellChecker::standardDictionaryFolders()
{
    QStringList folders;
    for (const QString& path : qEnvironmentVariable("DICPATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.append(path);
    folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell")
            << QStringLiteral("/usr/share/myspell/dicts");
    return folders;
}

void SpellChecker::loadDictionary()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_loadStarted || m_dictionaryPath.isEmpty())
            return;
        m_loadStarted = true;
    }
    const QString dictionaryPath = m_dictionaryPath;
    const QString affixPath = dictionaryPath.chopped(4) + QStringLiteral(".aff");
    QPointer<SpellChecker> self(this);
    m_queue.async([this, self, dictionaryPath, affixPath] {
        auto dictionary = std::make_shared<Hunspell>(QFile::encodeName(affixPath).constData(),
                                                     QFile::encodeName(dictionaryPath).constData());
        {
            const std::lock_guard lock(m_mutex);
            m_dictionary = std::move(dictionary);
        }
        platform::RunLoop::main().performOnMainQueue([self] {
            if (self)
                emit self->dictionaryLoaded();
        });
    });
}

void SpellChecker::waitForDictionary()
{
    loadDictionary();
    m_queue.sync([] {});
}

bool SpellChecker::isDictionaryLoaded() const
{
    return dictionary() != nullptr;
}

std::shared_ptr<Hunspell> SpellChecker::dictionary() const
{
    const std::lock_guard lock(m_mutex);
    return m_dictionary;
}

namespace {

template <typename Converter>
Converter dictionaryConverter(Hunspell& checker)
{
    Converter converter(checker.get_dict_encoding().c_str());
    return converter.isValid() ? std::move(converter) : Converter(QStringConverter::Utf8);
}

// The word as the dictionary spells its letters; empty when it cannot hold them.
std::optional<std::string> dictionaryWord(Hunspell& checker, const QString& word)
{
    // Dictionaries declare their own encoding; a word it cannot hold is unknown to it.
    auto encoder = dictionaryConverter<QStringEncoder>(checker);
    QString normalized = word;
    normalized.replace(u'\u2019', u'\'');
    const QByteArray bytes = encoder.encode(normalized);
    if (encoder.hasError())
        return std::nullopt;
    return std::string(bytes.constData(), size_t(bytes.size()));
}

} // namespace

bool SpellChecker::isWordMisspelled(const QString& word) const
{
    const std::shared_ptr<Hunspell> checker = dictionary();
    if (!checker || word.isEmpty())
        return false;
    const std::optional<std::string> spelled = dictionaryWord(*checker, word);
    return !spelled || !checker->spell(*spelled);
}

QString SpellChecker::correctionForWord(const QString& word) const
{
    const std::shared_ptr<Hunspell> checker = dictionary();
    if (!checker || word.isEmpty())
        return QString();
    const std::optional<std::string> spelled = dictionaryWord(*checker, word);
    if (!spelled || checker->spell(*spelled))
        return QString();
    const std::vector<std::string> suggestions = checker->suggest(*spelled);
    if (suggestions.empty())
        return QString();
    auto decoder = dictionaryConverter<QStringDecoder>(*checker);
    const QString correction = decoder.decode(QByteArray::fromStdString(suggestions.front()));
    return decoder.hasError() ? QString() : correction;
}

QList<MisspelledWord> SpellChecker::misspelledWordsInText(const QString& text) const
{
    QList<MisspelledWord> words;
    if (!isDictionaryLoaded())
        return words;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.toStart();
    qsizetype start = -1;
    for (qsizetype position = 0; position >= 0; position = finder.toNextBoundary()) {
        const QTextBoundaryFinder::BoundaryReasons reasons = finder.boundaryReasons();
        if (reasons.testFlag(QTextBoundaryFinder::EndOfItem) && start >= 0) {
            qsizetype first = start;
            qsizetype end = position;
            // Quotes around a word are no part of it.
            while (first < end && isApostrophe(text.at(first)))
                ++first;
            while (end > first && isApostrophe(text.at(end - 1)))
                --end;
            bool letters = end > first;
            for (qsizetype i = first; letters && i < end; ++i)
                letters = isWordCharacter(text.at(i));
            if (letters && isWordMisspelled(text.mid(first, end - first)))
                words.append(MisspelledWord{int(first), int(end - first)});
        }
        start = reasons.testFlag(QTextBoundaryFinder::StartOfItem) ? position : -1;
    }
    return words;
}

} // namespace hvcore
