/*
 * Gives each test its own temporary folder, which QTemporaryDir removes along with the fixture;
 * write and read take full paths, so relative names go through path first.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tavlo::test {

// A test with a fresh folder of its own and small file helpers.
class FolderFixture : public testing::Test {
protected:
    QString path(const QString& relative) const { return m_folder.path() + QLatin1Char('/') + relative; }

    static void write(const QString& file, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        // A failure here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_folder{QDir::tempPath() + "/fixture-XXXXXX"};
};

} // namespace tavlo::test
