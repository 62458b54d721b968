#pragma once

#include <QByteArray>
#include <QString>

// Changes to PDF data made in memory; the input is never trusted to be a
// well-formed PDF.
namespace hvcore {

// The document's first page alone, with the text as its Title (document
// information); empty, with the reason in `error`, when the data is no PDF.
QByteArray firstPageOfPDFDataWithTitle(const QByteArray& pdf, const QString& title, QString* error = nullptr);

// Every page drawn `factor` times as large, its boxes grown with it; the
// document information stays. Empty when the data is no PDF or the factor is
// not a positive finite number.
QByteArray scalePDFData(const QByteArray& pdf, double factor);

} // namespace hvcore
