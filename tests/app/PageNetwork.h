/*
 * Answers Qt network requests from memory, so that code which fetches a page can run without a
 * network. The manager turns each request into a reply object, and both work on one server record
 * owned by the test, which holds the page to serve and collects the requests and the aborts. A
 * reply emits its signals on a later turn of the event loop, which leaves the caller time to
 * connect. The server record is held by reference and has to outlive the manager and its replies.
 */
#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <cstring>
#include <optional>

namespace tavlo::test {

// What the maker's site answers for the page.
struct ServedPage {
    QByteArray body;
    QByteArray contentType = "text/html; charset=utf-8";
    // The Content-Length header; none when the length is not declared.
    std::optional<qint64> declaredLength;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // Where redirects ended; empty for the address asked for.
    QUrl finalURL;
};

// Stands in for the internet: every request is recorded and answered with
// the served page a turn later.
struct PageServer {
    ServedPage page;
    QList<QNetworkRequest> requests;
    int aborted = 0;
};

class PageReply : public QNetworkReply {
public:
    PageReply(const QNetworkRequest& request, PageServer& server, QObject* parent)
        : QNetworkReply(parent)
        , m_server(server)
    {
        // Copied now and captured by value below, so a change to the server's page affects later
        // requests only.
        const ServedPage page = server.page;
        setRequest(request);
        setOperation(QNetworkAccessManager::GetOperation);
        setUrl(page.finalURL.isEmpty() ? request.url() : page.finalURL);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (!page.contentType.isEmpty())
            setHeader(QNetworkRequest::ContentTypeHeader, page.contentType);
        if (page.declaredLength)
            setHeader(QNetworkRequest::ContentLengthHeader, *page.declaredLength);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, page.error == NoError ? 200 : 404);
        // The reply is the timer's context object, so deleting it before that turn drops the call.
        QTimer::singleShot(0, this, [this, page] {
            if (m_aborted)
                return;
            // A slot may abort the reply while one of these signals is being emitted, so the flag
            // is read again after each emission before the reply finishes.
            emit metaDataChanged();
            if (m_aborted)
                return;
            if (page.error != NoError) {
                setError(page.error, QStringLiteral("served error"));
                emit errorOccurred(page.error);
            } else {
                m_data = page.body;
                emit readyRead();
            }
            if (m_aborted)
                return;
            setFinished(true);
            emit finished();
        });
    }

    void abort() override
    {
        if (m_aborted)
            return;
        // An early return on the second call keeps the count at one abort per reply. The pending
        // turn sees this flag and returns, so finished is not emitted for a reply aborted before
        // it.
        m_aborted = true;
        ++m_server.aborted;
        m_data.clear();
        setError(OperationCanceledError, QStringLiteral("aborted"));
        setFinished(true);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_data.size() - m_offset + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maximum) override
    {
        const qint64 count = qMin(maximum, qint64(m_data.size()) - m_offset);
        // To QIODevice, -1 means the data has ended and 0 that more may come. A 10-byte body read
        // 8 bytes at a time gives 8, then 2, then 0 until the reply is finished and -1 from then
        // on.
        if (count <= 0)
            return m_aborted || isFinished() ? -1 : 0;
        std::memcpy(data, m_data.constData() + m_offset, size_t(count));
        m_offset += count;
        return count;
    }

private:
    PageServer& m_server;
    QByteArray m_data;
    qint64 m_offset = 0;
    bool m_aborted = false;
};

class PageNetwork : public QNetworkAccessManager {
public:
    PageNetwork(PageServer& server, QObject* parent)
        : QNetworkAccessManager(parent)
        , m_server(server)
    {
    }

protected:
    // The operation and the outgoing data are ignored, so a POST is answered just like a GET.
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override
    {
        m_server.requests.append(request);
        return new PageReply(request, m_server, this);
    }

private:
    PageServer& m_server;
};

} // namespace tavlo::test
