#pragma once
// Descriptions are kept with CR LF line breaks (as the database files store them) and edited
// in a plain text field with line feeds.

#include <QString>
#include <string>

// The field's text of a stored description.
QString ShownMultiLineText(const std::string& stored);
// The stored form of the field's text, cut to `limit` characters of the field.
std::string StoredMultiLineText(const QString& shown, int limit);
