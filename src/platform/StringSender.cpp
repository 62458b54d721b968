/*
 * Moves the text into a QObject, which a given parent then owns.
 */
#include "platform/StringSender.h"

namespace platform {

StringSender::StringSender(QString string, QObject* parent)
    : QObject(parent)
    , m_string(std::move(string))
{
}

StringSender::~StringSender() = default;

} // namespace platform
