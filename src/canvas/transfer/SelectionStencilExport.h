#pragma once

#include <QString>

namespace canvas {

// The address the style and stencil mails "to Quenfar" go to, for users who
// share theirs with the community; a user default with a placeholder value.
inline const QString kFeedbackEmailAddressKey = QStringLiteral("Feedback Email Address");
inline const QString kDefaultFeedbackEmailAddress = QStringLiteral("feedback@quenfar.example");
QString makerFeedbackAddress();

} // namespace canvas
