/*
 * Converts line breaks and character encoding between stored and shown text.
 */
#include "routes/qt/MultiLineText.h"

#include "platform/qt/Text1252.h"

QString ShownMultiLineText(const std::string& stored)
{
    QString text = platform::qt::FromWindows1252(stored);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string StoredMultiLineText(const QString& shown, int limit)
{
    // Cut before the breaks grow, so the stored text can exceed the limit.
    QString text = shown.left(limit);
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return platform::qt::ToWindows1252(text);
}
