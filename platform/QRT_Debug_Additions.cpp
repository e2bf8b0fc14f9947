// The deliberate failure.
#include "QRT_Debug_Additions.h"

#include "QRT_Debug.h"

#include <QDebug>

namespace QRT_Debug_Additions {

void FailMsg(const QString& message)
{
    const QString text = QStringLiteral("QRT_Debug_Additions.FailMsg: ") + message;
    // noquote keeps Qt's debug stream from wrapping the text in quotes.
    qDebug().noquote() << text;
    // The text is logged before the throw, so it still appears when a caller catches the
    // exception.
    throw QRT_Debug::QRT_AssertFailedException(text);
}

} // namespace QRT_Debug_Additions
